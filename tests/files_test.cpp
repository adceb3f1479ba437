// The ground floor of files: what it opens, how a write that the system cuts
// short ends, a replace's temporaries, an append a full disk refuses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "files/append_line.h"
#include "files/plain_file.h"
#include "files/replace_file.h"
#include "progress/history.h"
#include "progress/history_file.h"
#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;
using scenario::Folder;
using scenario::slurp;

std::set<std::string> namesIn(const Folder& f) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(f.path())) names.insert(entry.path().filename().string());
    return names;
}

// Writes past `bytes` fail with EFBIG, as a full disk fails them with
// ENOSPC: a write that crosses the limit is cut short first.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST(Files, OnlyAPlainFileWithinItsLimitIsOpenedAndNothingWaits) {
    Folder f(false);
    f.write("plain", "12345");
    fs::create_directory(f.file("folder"));
    mkfifo(f.file("fifo").c_str(), 0600);  // a FIFO with no writer would hold a blocking open for ever
    const files::PlainFile plain = files::openPlain(f.file("plain").c_str(), O_RDONLY, 5);
    ASSERT_GE(plain.fd, 0);
    EXPECT_EQ(plain.size, 5);
    EXPECT_EQ(fcntl(plain.fd, F_GETFL) & O_NONBLOCK, 0);  // reads wait for the disk as they should
    close(plain.fd);
    const struct {
        const char* name;
        int64_t limit;
        const char* why;
    } refused[] = {
        {"plain", 4, "is larger than 0 MB"},
        {"folder", files::noLimit, "is a folder, not a file"},
        {"fifo", files::noLimit, "is not a plain file"},
        {"missing", files::noLimit, "cannot be read: No such file or directory"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const files::PlainFile file = files::openPlain(f.file(c.name).c_str(), O_RDONLY, c.limit);
        EXPECT_EQ(file.fd, -1);
        EXPECT_EQ(file.why.rfind(c.why, 0), 0u) << file.why;
    }
}

// A system that takes nothing more ends the loop with its reason, a write
// of nothing included (which once spun for ever).
TEST(Files, AWriteTheSystemCutsShortEndsWithItsCause) {
    Folder f(false);
    const int fd = open(f.file("out").c_str(), O_WRONLY | O_CREAT, 0600);
    {
        FileSizeLimit limit(10);
        size_t written = 0;
        EXPECT_FALSE(files::writeAll(fd, "0123456789abcdef", written));
        EXPECT_EQ(errno, EFBIG);
        EXPECT_EQ(written, 10u);
    }
    close(fd);
    EXPECT_EQ(slurp(f.file("out")), "0123456789");
    const int full = open("/dev/full", O_WRONLY);
    if (full >= 0) {
        EXPECT_FALSE(files::writeAll(full, "x"));
        EXPECT_EQ(files::cause(errno), "No space left on device");
        close(full);
    }
}

// Each way names its temporary as it says, leaves none behind, and touches
// no file of the user's: a file named like our temporaries but not ours,
// and one of ours a killed run left, which is cleared.
TEST(Files, AReplaceLeavesTheWholeNewFileAndNoTemporary) {
    Folder f(false);
    const struct {
        const char* name;
        files::Replacing how;
    } ways[] = {{"setup.dat", files::dosFile}, {"page.html", files::pageFile}, {"shot.png", files::recordFile}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const std::string path = f.file(way.name).string();
        f.write(way.name, "old");
        f.write(std::string(way.name) + ".glance-notours", "the user's");
        f.write(std::string(way.name) + ".glance-0badf00d", "left by a killed run");
        const std::set<std::string> before = namesIn(f);
        std::string why;
        ASSERT_TRUE(files::replaceFile(path, "new", way.how, &why)) << why;
        EXPECT_EQ(slurp(path), "new");
        std::set<std::string> after = namesIn(f);
        if (way.how.temporary == files::Replacing::Temporary::ours) {
            EXPECT_EQ(after.count(std::string(way.name) + ".glance-0badf00d"), 0u);  // ours, stale: cleared
            after.insert(std::string(way.name) + ".glance-0badf00d");
        }
        EXPECT_EQ(after, before);
        f.remove(std::string(way.name) + ".glance-0badf00d");
    }
}

// A file made whole or not at all: one already there is left as it is; a
// user's file with the name the old way used stays.
TEST(Files, ANewFileIsMadeWholeOrNotAtAll) {
    Folder f(false);
    const std::string path = f.file("history.csv").string();
    const std::string users = path + "." + std::to_string(getpid());
    f.write("history.csv." + std::to_string(getpid()), "the user's own");
    EXPECT_EQ(files::createWhole(path, "first\r\n", 0666), files::Created::made);
    EXPECT_EQ(files::createWhole(path, "second\r\n", 0666), files::Created::exists);
    EXPECT_EQ(slurp(path), "first\r\n");
    EXPECT_EQ(slurp(users), "the user's own");
    EXPECT_EQ(namesIn(f).size(), 2u);
    {
        FileSizeLimit limit(4);
        std::string why;
        EXPECT_EQ(files::createWhole(f.file("new.csv").string(), "0123456789", 0666, &why), files::Created::failed);
        EXPECT_EQ(why, "File too large");
    }
    EXPECT_FALSE(f.exists("new.csv"));
    EXPECT_EQ(namesIn(f).size(), 2u);
}

// An append the disk cannot take whole leaves the file as it was, and says why.
TEST(Files, AnAppendCutShortIsTakenBack) {
    Folder f(false);
    const std::string path = f.file("history.csv").string();
    f.write("history.csv", "header\r\nline 1\r\n");
    {
        FileSizeLimit limit(20);
        std::string why;
        EXPECT_FALSE(files::appendLine(path, "header\r\n", "line 2 is long\r\n", nullptr, &why));
        EXPECT_EQ(why, "File too large");
    }
    EXPECT_EQ(slurp(path), "header\r\nline 1\r\n");
    EXPECT_TRUE(files::appendLine(path, "header\r\n", "line 2\r\n"));
    EXPECT_EQ(slurp(path), "header\r\nline 1\r\nline 2\r\n");
}

// A page is written whole or not at all: a disk that fills on the way
// leaves the old page as it was, and no temporary beside it.
TEST(Files, APageCutShortLeavesTheOldPage) {
    Folder f(false);
    f.write("progress.html", "the old page");
    {
        FileSizeLimit limit(100);
        const std::string why = progress::writePageFile(f.file("progress.html").string(), std::string(1000, 'x'));
        EXPECT_EQ(why, "cannot write " + f.file("progress.html").string() + ": File too large");
    }
    EXPECT_EQ(f.read("progress.html"), "the old page");
    EXPECT_EQ(namesIn(f), std::set<std::string>{"progress.html"});
}

// A system that answers a write with nothing (strace makes it so) ends the
// save with its cause, where a loop that asked again spun for ever.
TEST(Files, AWriteOfNothingEndsTheSaveWithItsCause) {
    if (std::system("strace -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "no strace to answer the write with";
    Folder f;
    f.write("history.csv", std::string(progress::historyHeader) + "\r\n");
    f.write("progress.html", "the old page");
    f.write(".script", "wait 60\nkey 7\nkey x\n");
    const std::string in = "cd '" + f.path().string() + "' && " + scenario::underStrace + "timeout -k 5 20 strace -f -qq -o /dev/null ";
    // The page's first write is the program's first.
    const int page = std::system((in + "-e trace=write -e inject=write:retval=0:when=1 '" GLANCE_PROGRESS
                                       "' history.csv 2> .page.err").c_str());
    EXPECT_EQ(WIFEXITED(page) ? WEXITSTATUS(page) : -1, 1);
    EXPECT_NE(f.read(".page.err").find("No space left on device"), std::string::npos) << f.read(".page.err");
    EXPECT_EQ(f.read("progress.html"), "the old page");
    const int save = std::system((in + "-P '" + f.file("setup.new").string() +
                                  "' -e trace=write -e inject=write:retval=0 '" GLANCE_HEADLESS "' .script 2> .save.err")
                                     .c_str());
    EXPECT_EQ(WIFEXITED(save) ? WEXITSTATUS(save) : -1, 5);
    EXPECT_NE(f.read(".save.err").find("setup.dat could not be saved: No space left on device"), std::string::npos)
        << f.read(".save.err");
}

// A history a spreadsheet saved as UTF-16 gets its new lines in UTF-16,
// either byte order, so that they read as the rest of it does.
TEST(Files, AnAppendToAUtf16FileIsInUtf16) {
    Folder f(false);
    const std::string path = f.file("history.csv").string();
    const std::string header = std::string(progress::historyHeader) + "\r\n";
    const std::string run = "2001-01-01T00:00:01,1,0,SPAN: 1 letter,1,1,100.00,0.00,1,1,3,,,,,\r\n";
    for (const bool little : {true, false}) {
        SCOPED_TRACE(little ? "UTF-16LE" : "UTF-16BE");
        const auto wide = [little](const std::string& text) {
            std::string out;
            for (const char c : text) out += little ? std::string{c, '\0'} : std::string{'\0', c};
            return out;
        };
        const std::string mark = little ? "\xFF\xFE" : "\xFE\xFF";
        f.write("history.csv", mark + wide(header + run));
        ASSERT_TRUE(files::appendLine(path, header, run));
        EXPECT_EQ(f.read("history.csv"), mark + wide(header + run + run));
        EXPECT_EQ(progress::readHistory(f.read("history.csv")).runs.size(), 2u);
    }
}

} // namespace
