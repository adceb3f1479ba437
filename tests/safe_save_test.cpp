// The save of setup.dat wherever it lives: a folder the program may not
// write in, a setup.dat that is a link, a file of mode 0600, a setup.new that
// is a link to another file. Each row says where the new content lands and
// checks that nothing else changed. Run as root, the program runs as the
// unprivileged "nobody", so a folder's permissions mean what they do for a reader.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "pc/whole_file.h"
#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;
using scenario::Folder;
using scenario::SetupFile;
using scenario::modeOf;
using scenario::slurp;

constexpr uid_t nobody = 65534;

// A copy of glance-headless that "nobody" may run: the build tree may lie
// below a folder only root can enter (a clone in a mktemp folder, say).
class ReaderProgram {
  public:
    ReaderProgram() {
        char name[] = "/tmp/glance-reader-XXXXXX";
        if (!mkdtemp(name)) return;
        folder_ = name;
        chmod(name, 0755);
        fs::copy_file(GLANCE_HEADLESS, folder_ / "glance-headless");
        chmod((folder_ / "glance-headless").c_str(), 0755);
    }
    ~ReaderProgram() {
        std::error_code ignored;
        if (!folder_.empty()) fs::remove_all(folder_, ignored);
    }
    std::string path() const { return folder_.empty() ? GLANCE_HEADLESS : (folder_ / "glance-headless").string(); }

  private:
    fs::path folder_;
};

// glance-headless in `folder` with the script, as "nobody" when run as root.
int runAsReader(const Folder& f, const fs::path& folder, const std::string& script) {
    static const ReaderProgram program;
    const std::string headless = program.path();
    f.write(".script", script);
    const pid_t child = fork();
    if (child == 0) {
        const int in = open(f.file(".script").c_str(), O_RDONLY);
        const int out = open(f.file(".stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(f.file(".stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(120);
        if (chdir(folder.c_str()) != 0) _exit(121);
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(122);
        alarm(60);
        execl(headless.c_str(), headless.c_str(), "-", static_cast<char*>(nullptr));
        _exit(123);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Owned by the reader the program runs as.
void ownByReader(const fs::path& p) {
    if (geteuid() == 0) {
        EXPECT_EQ(lchown(p.c_str(), nobody, nobody), 0);
    }
}

TEST(SafeSave, WhereTheNewContentLands) {
    for (int row = 0; row < 16; ++row) {
        const bool folderWritable = row & 1, fileWritable = row & 2, linked = row & 4, hostileNew = row & 8;
        SCOPED_TRACE(testing::Message() << "folder " << (folderWritable ? "writable" : "read-only") << ", setup.dat "
                                        << (fileWritable ? "writable" : "read-only") << (linked ? ", a link" : "")
                                        << (hostileNew ? ", setup.new a link to a victim" : ""));
        Folder f;
        // The play folder, and the folder of the file setup.dat links to: both
        // writable or both not, so the row says where the temporary file may go.
        const fs::path play = f.path(), store = f.file("store");
        fs::create_directory(store);
        const fs::path real = linked ? store / "setup.dat" : play / "setup.dat";
        const fs::path besideReal = real.parent_path() / "setup.new";
        SetupFile setup;
        setup.values[scenario::iRounds] = 2;
        {
            FILE* out = std::fopen(real.c_str(), "wb");
            std::fputs(setup.text().c_str(), out);
            std::fclose(out);
        }
        const std::string before = slurp(real);
        if (linked) {
            fs::remove(play / "setup.dat");
            fs::create_symlink(real, play / "setup.dat");
        }
        const fs::path victim = f.file("victim.txt");
        f.write("victim.txt", "not the scores");
        if (hostileNew) fs::create_symlink(victim, besideReal);
        ownByReader(real);
        chmod(real.c_str(), fileWritable ? 0600 : 0400);
        for (const fs::path& folder : {play, store}) {
            ownByReader(folder);
            chmod(folder.c_str(), folderWritable ? 0700 : 0500);
        }
        struct stat owner {};
        stat(real.c_str(), &owner);

        // Setup changes rounds to 5 in memory, then the quit entry saves. A
        // read-only setup.dat stops the start-up at its message and a key.
        const int status = runAsReader(
            f, play,
            fileWritable ? scenario::toMenu() + "key 6\nclick 360 140\ntype 5\nclick 10 10 right\nkey 7\nkey space\n"
                         : "wait 50\nkey space\n");
        for (const fs::path& folder : {play, store}) chmod(folder.c_str(), 0700);
        EXPECT_EQ(status, 0) << slurp(f.file(".stderr"));

        const std::string after = slurp(real);
        if (!fileWritable) {
            // Refused at start-up, as DOS refuses a read-only file: nothing is saved.
            EXPECT_EQ(after, before);
        } else {
            SetupFile back;
            ASSERT_TRUE(scenario::parseSetupFile(after, back)) << after;
            EXPECT_EQ(back.values[scenario::iRounds], 5) << "the session's change is lost";
            EXPECT_EQ(slurp(f.file(".stderr")).find("fopen failed to open"), std::string::npos);
        }
        EXPECT_EQ(modeOf(real), fileWritable ? 0600u : 0400u);
        struct stat now {};
        stat(real.c_str(), &now);
        EXPECT_EQ(now.st_uid, owner.st_uid);
        EXPECT_EQ(now.st_gid, owner.st_gid);
        if (linked) {
            EXPECT_TRUE(fs::is_symlink(play / "setup.dat"));
            EXPECT_EQ(fs::read_symlink(play / "setup.dat"), real);
        }
        EXPECT_EQ(f.read("victim.txt"), "not the scores");
        // A hostile setup.new is removed where the folder lets the save remove it.
        const bool newLeft = fs::exists(fs::symlink_status(besideReal));
        EXPECT_EQ(newLeft, hostileNew && !(folderWritable && fileWritable));
        if (newLeft) {
            EXPECT_TRUE(fs::is_symlink(besideReal));
        }
        if (linked) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(play / "setup.new"))) << "a temporary file beside the link";
        }
    }
}

// The service on its own: a write that fails part way (a file size limit)
// keeps the old file and leaves no temporary file; a stale temporary file
// from a killed run is replaced; a file that is not a plain file is refused.
TEST(SafeSave, WriteWholeFileFailures) {
    Folder f(false);
    const support::CurrentFolder here(f.path());
    f.write("setup.dat", "old");
    f.write("setup.new", "half of an earlier save");
    EXPECT_TRUE(pc::writeWholeFile("setup.dat", "new content"));
    EXPECT_EQ(f.read("setup.dat"), "new content");
    EXPECT_FALSE(f.exists("setup.new"));

    std::string big(4096, 'x');
    rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = pc::writeWholeFile("setup.dat", big);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(f.read("setup.dat"), "new content");
    EXPECT_FALSE(f.exists("setup.new"));

    mkfifo("pipe.dat", 0600);
    EXPECT_FALSE(pc::writeWholeFile("pipe.dat", "x"));

    // In place (setup.new a folder, so no temporary file): the new bytes go
    // over the old, then the file is cut to their length. A write refused at
    // its first byte (a size limit of 0, as a full disk) leaves the old file
    // whole, never an empty one.
    fs::create_directory("setup.new");
    f.write("setup.dat", "the old settings, longer than the new");
    EXPECT_TRUE(pc::writeWholeFile("setup.dat", "the new settings"));
    EXPECT_EQ(f.read("setup.dat"), "the new settings");
    std::signal(SIGXFSZ, SIG_IGN);
    small.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool cut = pc::writeWholeFile("setup.dat", "other settings");
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(cut);
    EXPECT_EQ(f.read("setup.dat"), "the new settings");
}

// A shared sticky folder (mode 1777) holding a setup.dat of another owner
// that the reader may write: the temporary file can be made but not renamed
// over it (EPERM), so the save is made in place and the session kept.
TEST(SafeSave, StickyFolderOfAnotherOwner) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run the program as another user";
    Folder f;
    SetupFile setup;
    setup.values[scenario::iRounds] = 2;
    f.writeSetup(setup);
    chmod(f.file("setup.dat").c_str(), 0666);
    chmod(f.path().c_str(), 01777);
    const int status = runAsReader(
        f, f.path(), scenario::toMenu() + "key 6\nclick 360 140\ntype 5\nclick 10 10 right\nkey 7\nkey space\n");
    chmod(f.path().c_str(), 0700);
    EXPECT_EQ(status, 0) << slurp(f.file(".stderr"));
    EXPECT_EQ(f.readSetup().values[scenario::iRounds], 5) << "the session's change is lost";
    struct stat now {};
    stat(f.file("setup.dat").c_str(), &now);
    EXPECT_EQ(now.st_uid, 0u);
    EXPECT_EQ(now.st_mode & 07777, 0666u);
    EXPECT_FALSE(f.exists("setup.new"));
}

} // namespace

namespace {

// One lock every user of a play folder shares: glance.lock is made 0666
// whatever the umask (so a second user opens it, read-only if need be, and
// finds it held), and a user who can open it neither way is refused, never
// let in on a lock of another object.
TEST(PlayFolderLock, EveryUserMeetsTheSameLock) {
    Folder f;
    chmod(f.path().c_str(), 0777);
    const mode_t mask = umask(077);
    const std::string command = "cd '" + f.path().string() + "' && timeout -k 5 60 '" GLANCE_HEADLESS
                                "' - > .first.out 2> .first.err";
    FILE* first = popen(command.c_str(), "w");
    umask(mask);
    ASSERT_NE(first, nullptr);
    std::fputs((scenario::toMenu() + "dump menu.dump\n").c_str(), first);
    std::fflush(first);
    for (int i = 0; i < 600 && f.read(".first.out").find("ok menu.dump") == std::string::npos; ++i) usleep(10'000);
    ASSERT_NE(f.read(".first.out").find("ok menu.dump"), std::string::npos);
    EXPECT_EQ(modeOf(f.file("glance.lock")), 0666);
    if (geteuid() == 0) {
        EXPECT_EQ(runAsReader(f, f.path(), "wait 60\nkey 7\n"), 4);
        EXPECT_NE(f.read(".stderr").find("Glance is already running with the play folder"), std::string::npos)
            << f.read(".stderr");
    }
    std::fputs("key 7\n", first);
    EXPECT_EQ(pclose(first), 0);
    if (geteuid() != 0) GTEST_SKIP() << "a second user needs root to be";
    chmod(f.file("glance.lock").c_str(), 0);
    EXPECT_EQ(runAsReader(f, f.path(), "wait 60\nkey 7\n"), 4);
    EXPECT_NE(f.read(".stderr").find("glance.lock cannot be opened (Permission denied)"), std::string::npos)
        << f.read(".stderr");
    chmod(f.file("glance.lock").c_str(), 0644);  // the owner's, opened read-only by the other
    EXPECT_EQ(runAsReader(f, f.path(), "wait 60\nkey 7\n"), 0) << f.read(".stderr");
}

} // namespace
