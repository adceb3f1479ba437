// Whatever ends the program, no file stays open or read-only behind it: here
// the headless host stops it (the script ran out) on each screen that holds
// a file across its polls.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "headless/in_process.h"
#include "pc/dos_files.h"
#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;
using scenario::modeOf;

TEST(ProgramEnd, EveryFileIsClosedAndWritableAgain) {
    struct Case {
        const char* screen;
        std::string script;  // ends while the screen waits
        const char* file;    // the file it holds
        std::string leave;   // from there to the quit
    };
    const std::string pages = "key space\nkey space\nkey space\nkey space\nkey space\nkey space\n";
    const Case cases[] = {
        {"a Reading guide topic", scenario::toMenu() + "key 5\nkey 1\n", "readint1.txt", pages + "key 8\nkey 7\n"},
        {"Mind Imaging's text", scenario::toMenu() + "key 4\n", "mindish.txt", "key enter\nclick 300 100 right\nkey 7\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        scenario::Folder f;
        const support::CurrentFolder here(f.path());
        chmod(c.file, 0664);
        EXPECT_EQ(runInProcess(c.script), 3);
        EXPECT_EQ(pc::dosFilesOpen(), 0u);
        EXPECT_EQ(modeOf(c.file), 0664u);
        // The next run finds everything as it was: the screen and a quit.
        EXPECT_EQ(runInProcess(c.script + c.leave), 0);
        EXPECT_EQ(pc::dosFilesOpen(), 0u);
    }
}

} // namespace
