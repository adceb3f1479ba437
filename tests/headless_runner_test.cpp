// The headless runner's own rules: exit statuses, virtual time, records.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/common/virtual_clock.h"
#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;
using scenario::Folder;

TEST(HeadlessRunner, VirtualTicksAre18Point2065ASecond) {
    EXPECT_EQ(common::tickAt(0), 0);
    EXPECT_EQ(common::tickAt(1'000'000'000), 18);
    for (int64_t t : {0, 1, 17, 18, 19, 50, 65535, 65536, 1'000'000})
        EXPECT_EQ(common::tickAt(common::startOfTick(t)), t) << t;
    EXPECT_EQ(common::tickAt(common::startOfTick(5) - 1), 4);
}

TEST(HeadlessRunner, ExitStatuses) {
    struct Case {
        const char* script;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"wait 60\nkey 7\n", 0, ""},
        {"bogus line\n", 2, "unknown command"},
        {"key notakey\n", 2, "unknown key"},
        {"wait 60\n", 3, "waited 60 seconds"},
        // The failed start-up waits for a key and never reads the mouse.
        {"fail-alloc 1\nmouse 1 1\n", 3, "did not take this line"},
    };
    for (const auto& c : cases) {
        Folder f;
        const auto r = f.run(c.script);
        EXPECT_EQ(r.status, c.status) << c.script;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.script << r.err;
    }
}

TEST(HeadlessRunner, WaitAddsExactlyThatManyTicks) {
    Folder f;
    // The first beep sounds at tick 0; the title stamp's poll carries out
    // the first wait, so the later start-up tones sound at tick 7.
    const auto r = f.run("wait 7\nwait 11\ntones t\nwait 60\nkey 7\n");
    ASSERT_EQ(r.status, 0);
    const auto tones = scenario::readTones(f.file("t"));
    ASSERT_EQ(tones.size(), 6u);
    EXPECT_EQ(tones[0].tick, 0);
    EXPECT_EQ(tones[2].tick, 7);   // 231 after the title stamp's wait
    EXPECT_EQ(tones[5].tick, 7);
    EXPECT_EQ(r.out, "ok t\n");
}

TEST(HeadlessRunner, SameScriptSameRecords) {
    Folder a, b;
    const std::string script = scenario::toMenu() + "dump d\nshot s.png\ntones t\nkey 7\n";
    ASSERT_EQ(a.run(script).status, 0);
    ASSERT_EQ(b.run(script).status, 0);
    for (const char* name : {"d", "s.png", "t"}) EXPECT_EQ(a.read(name), b.read(name)) << name;
}

// A record's FILE.part is made afresh: a stale one, or a link planted in its
// place, is removed, never written through. A FILE that is no plain file (a
// folder, a named pipe, a link) is refused by name, and stays as it was.
TEST(HeadlessRunner, RecordsReplaceOnlyPlainFiles) {
    for (const char* command : {"dump", "shot", "tones"}) {
        SCOPED_TRACE(command);
        Folder f;
        f.write("victim.txt", "not a record");
        fs::create_symlink(f.file("victim.txt"), f.file("linked.part"));
        f.write("stale.part", "half of an earlier record");
        fs::create_directory(f.file("folder"));
        mkfifo(f.file("pipe").c_str(), 0600);
        fs::create_symlink(f.file("victim.txt"), f.file("link"));
        const std::string c = command;
        const auto r = f.run(scenario::toMenu() + c + " linked\n" + c + " stale\nkey 7\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(f.read("victim.txt"), "not a record");
        EXPECT_FALSE(fs::exists(fs::symlink_status(f.file("linked.part"))));
        EXPECT_FALSE(f.exists("stale.part"));
        EXPECT_TRUE(fs::is_regular_file(f.file("linked")));
        EXPECT_TRUE(fs::is_regular_file(f.file("stale")));
        for (const char* refused : {"folder", "pipe", "link"}) {
            SCOPED_TRACE(refused);
            const auto no = f.run(scenario::toMenu() + c + " " + refused + "\nkey 7\n");
            EXPECT_EQ(no.status, 2);
            EXPECT_NE(no.err.find(std::string("could not write ") + refused + ": it is not a regular file"),
                      std::string::npos)
                << no.err;
            EXPECT_FALSE(fs::exists(fs::symlink_status(f.file(std::string(refused) + ".part"))));
        }
        EXPECT_TRUE(fs::is_directory(f.file("folder")));
        EXPECT_TRUE(fs::is_fifo(f.file("pipe")));
        EXPECT_TRUE(fs::is_symlink(f.file("link")));
        EXPECT_EQ(f.read("victim.txt"), "not a record");
    }
}

// One program a play folder: while one runner plays, a second start in the
// same folder says so and ends with status 4, touching no file; once the
// first has ended the folder is free again.
TEST(HeadlessRunner, OnePlayFolderOneProgram) {
    Folder f;
    const auto listing = [&] {
        std::string all;
        for (const auto& entry : fs::directory_iterator(f.path())) {
            const std::string name = entry.path().filename().string();
            if (name[0] == '.') continue;  // the runs' own script and output
            all += name + " " + std::to_string(fs::file_size(entry.path())) + " " +
                   std::to_string(fs::last_write_time(entry.path()).time_since_epoch().count()) + "\n";
        }
        return all;
    };
    const std::string command = "cd '" + f.path().string() + "' && exec '" GLANCE_HEADLESS "' - >.first 2>&1";
    std::FILE* first = popen(command.c_str(), "w");
    ASSERT_NE(first, nullptr);
    std::fputs((scenario::toMenu() + "dump playing\n").c_str(), first);
    std::fflush(first);
    for (int i = 0; i < 500 && !f.exists("playing"); ++i) usleep(10'000);
    ASSERT_TRUE(f.exists("playing")) << f.read(".first");
    const std::string before = listing();

    const auto second = f.run(scenario::toMenu() + "key 6\nclick 360 140\ntype 5\nclick 10 10 right\nkey 7\n");
    EXPECT_EQ(second.status, 4);
    EXPECT_NE(second.err.find("Glance is already running with the play folder " + f.path().string()),
              std::string::npos)
        << second.err;
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(listing(), before);

    std::fputs("key 7\n", first);
    const int status = pclose(first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << f.read(".first");
    EXPECT_EQ(f.run(scenario::toMenu() + "key 7\n").status, 0);
}

// Lines of odd bytes: blank lines of any white space are skipped, anything
// else that is no command is refused by name, and nothing crashes the runner.
TEST(HeadlessRunner, OddLines) {
    struct Case {
        const char* name;
        std::string line;
        int status;  // of the script: the line, then a quit from the menu
    };
    const Case cases[] = {
        {"form feed", "\f", 0},
        {"vertical tab", "\v", 0},
        {"two carriage returns", "\r\r", 0},
        {"a blank and two carriage returns", " \r\r", 0},
        {"every white space", " \t\f\v\r", 0},
        {"a comment after white space", "\f # note", 0},
        {"a NUL", std::string(1, '\0'), 2},
        {"a NUL after a number", std::string("wait 5") + '\0', 2},
        {"a NUL inside a command", std::string("wa\0it 5", 7), 2},
        {"a very long blank line", std::string(1 << 20, ' '), 0},
        {"a very long word", std::string(1 << 20, 'w'), 2},
        {"a very long number", "wait " + std::string(100000, '9'), 2},
        {"bytes above 127", "\xff\xfe", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        const auto r = f.run(c.line + "\n" + scenario::toMenu() + "key 7\n");
        EXPECT_EQ(r.status, c.status) << r.err.substr(0, 300);
        if (c.status == 2) {
            EXPECT_NE(r.err.find(".script:1: "), std::string::npos) << "the line is named";
        }
    }
}

// A `#` after a command's arguments starts a comment; `key #` still presses #
// and `type` types the rest of its line.
TEST(HeadlessRunner, CommentsAfterTheArguments) {
    Folder f;
    const auto r = f.run("wait 50 # the title\nmouse 0 0   #done once read\nkey 5 # the guide\nkey 8\t# back\n"
                         "dump menu.dump # here\nkey 7 # quit\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(f.dump("menu.dump").mode, 0x13);
    EXPECT_EQ(r.out, "ok menu.dump\n");
    // Unknown to the menu, # and the typed text are taken as keys and ignored.
    EXPECT_EQ(f.run(scenario::toMenu() + "key #\ntype a # b\nkey 7\n").status, 0);
}

// The README's own example, as it stands there.
TEST(HeadlessRunner, TheReadmeExampleRuns) {
    std::ifstream in(std::string(GLANCE_DATA_DIR) + "/../README.md");
    std::stringstream readme;
    readme << in.rdbuf();
    const std::string text = readme.str();
    const auto intro = text.find("A script that starts the trainer");
    ASSERT_NE(intro, std::string::npos);
    std::istringstream lines(text.substr(text.find('\n', intro) + 1));
    std::string script, line;
    std::getline(lines, line);  // the blank line before the block
    while (std::getline(lines, line) && line.rfind("    ", 0) == 0) script += line.substr(4) + "\n";
    ASSERT_NE(script.find("key 7"), std::string::npos) << script;
    Folder f;
    const auto r = f.run(script);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(f.dump("menu.dump").mode, 0x13);
}

// The clock never goes back: `wait 0` in the middle of a tick leaves it
// there, so the tones log runs forward.
TEST(HeadlessRunner, WaitZeroNeverMovesTheClockBack) {
    Folder f;
    const auto r = f.run("wait 0\nwait 0\nwait 49\nwait 0\nmouse 0 0\nwait 0\nkey 1\nwait 0\nkey a\nwait 0\nkey b\n"
                         "wait 0\nkey esc\nwait 0\ntones t\nkey 7\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto tones = scenario::readTones(f.file("t"));
    ASSERT_GE(tones.size(), 8u);
    for (size_t i = 1; i < tones.size(); ++i) {
        EXPECT_LE(tones[i - 1].millisecond, tones[i].millisecond) << i;
        EXPECT_LE(tones[i - 1].tick, tones[i].tick) << i;
    }
}

// A bad line names its first bad operand.
TEST(HeadlessRunner, OperandsAreCheckedLeftToRight) {
    struct Case {
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"mouse a b", "not a number: a:"},
        {"mouse 1 b", "not a number: b:"},
        {"click a b", "not a number: a:"},
        {"click a b middle", "not a number: a:"},
        {"click 1 2 middle", "expected left or right"},
    };
    for (const Case& c : cases) {
        Folder f;
        const auto r = f.run(std::string(c.line) + "\n");
        EXPECT_EQ(r.status, 2) << c.line;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.line << ": " << r.err;
    }
}

} // namespace
