// Faults from outside, each through the whole program: every data file
// missing, unreadable, empty or cut short; setup.dat too short or out of
// range; every far allocation failing; a save that cannot be completed. Each
// must end with the program's own exit (no crash, no hang), show its message
// where the program has one, and leave setup.dat either the complete new file
// or the old one untouched. Run under the sanitizer suite, a read from a file
// that was not opened would be a report.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;
using scenario::Dump;
using scenario::Folder;
using scenario::Result;
using scenario::SetupFile;

// ----- What a row expects ---------------------------------------------------------

enum class Kept { newFile, oldFile };

// Where a message stands, checked on a dump taken while it waits for its key.
using MessageCheck = std::function<void(const Result&, const Folder&)>;

MessageCheck pictureMessage(std::string name) {
    return [name](const Result&, const Folder& f) {
        const std::string text = "unable to open file: " + name;
        const Dump d = f.dump("fault.dump");
        ASSERT_EQ(d.mode, 0x13);
        EXPECT_TRUE(scenario::textAt(d, (320 - 8 * static_cast<int>(text.size())) / 2, 96, text, 15)) << text;
    };
}

// DOS standard output: at the text cursor, and a copy on standard error.
MessageCheck consoleMessage(std::string text) {
    return [text](const Result& r, const Folder&) { EXPECT_NE(r.err.find(text), std::string::npos) << text; };
}

MessageCheck drawnMessage(int x, int y, uint8_t colour, std::string text) {
    return [=](const Result&, const Folder& f) {
        const Dump d = f.dump("fault.dump");
        ASSERT_EQ(d.mode, 0x13);
        EXPECT_TRUE(scenario::textAt(d, x, y, text, colour)) << text;
    };
}

MessageCheck guideMessage() {
    return [](const Result&, const Folder& f) {
        const Dump d = f.dump("fault.dump");
        ASSERT_EQ(d.mode, 0x12);
        EXPECT_EQ(scenario::cellText(d, 2, 2, 25), "unable to open file: tran");
        EXPECT_EQ(d.at(320, 0), 0);  // no page frame: the pager had nothing to page
    };
}

// A complete setup.dat: the 91 numbers, on one line, ending with a space.
void expectCompleteSetup(const Folder& f) {
    ASSERT_TRUE(fs::is_regular_file(f.file("setup.dat")));
    const std::string text = f.read("setup.dat");
    SetupFile back;
    EXPECT_TRUE(scenario::parseSetupFile(text, back)) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.back(), ' ');
}

void expectNoPartialSave(const Folder& f) {
    std::error_code ec;
    EXPECT_FALSE(fs::exists(fs::symlink_status(f.file("setup.new"), ec))) << "setup.new left behind";
}

// The settings of the rows, as stored: 1 round, so every run is short.
SetupFile baseSetup() {
    SetupFile s;
    s.values[scenario::iRounds] = 1;
    return s;
}

SetupFile withSettings(std::initializer_list<std::pair<scenario::SettingIndex, int>> changes) {
    SetupFile s = baseSetup();
    for (const auto& [index, value] : changes) s.values[index] = value;
    return s;
}

// ----- The data files and the way to each ---------------------------------------

// Reaching the place where a file is read and, from there, the way out.
struct Route {
    std::string file;
    SetupFile setup;
    std::string enter;    // the lines up to the read
    std::string leave;    // from a read that worked (perhaps of an empty file) to the quit
    std::string recover;  // after the key that dismisses the message, to the quit
    MessageCheck message;
};

const std::string quit = "key 7\n";

std::vector<Route> routes() {
    const std::string menu = scenario::toMenu();
    std::vector<Route> r;
    r.push_back({"titlep2.pcx", baseSetup(), "", menu + quit, menu + quit, pictureMessage("titlep2.pcx")});
    const char* menus[] = {"menunat.pcx", "menutec.pcx", "menuart.pcx"};
    const char* backgrounds[] = {"bknat.pcx", "bktec.pcx", "bkart.pcx"};
    for (int theme = 1; theme <= 3; ++theme) {
        const SetupFile s = withSettings({{scenario::iTheme, theme}});
        r.push_back({menus[theme - 1], s, "wait 0\nwait 60\n", "mouse 0 0\n" + quit, "mouse 0 0\n" + quit,
                     pictureMessage(menus[theme - 1])});
        r.push_back({backgrounds[theme - 1], s, menu + "key 1\n", "key esc\n" + quit, "key esc\n" + quit,
                     pictureMessage(backgrounds[theme - 1])});
    }
    r.push_back({"help.pcx", baseSetup(), menu + "key 5\n", "key 8\n" + quit, "key 8\n" + quit,
                 pictureMessage("help.pcx")});
    r.push_back({"setup3.pcx", baseSetup(), menu + "key 6\n", "click 10 10 right\n" + quit,
                 "click 10 10 right\n" + quit, pictureMessage("setup3.pcx")});
    // Mind Imaging: Enter ends the reading, a right click on the choices ends the run.
    const std::string imagingOut = "key enter\nclick 300 100 right\n" + quit;
    for (const char* picture : {"m1.pcx", "m2.pcx", "m3.pcx", "m4.pcx", "mibk.pcx"})
        r.push_back({picture, withSettings({{scenario::iImagingMode, 1}}), menu + "key 4\n", imagingOut,
                     "mouse 0 0\n" + quit, pictureMessage(picture)});
    r.push_back({"mindi.txt", withSettings({{scenario::iImagingMode, 1}}), menu + "key 4\n", imagingOut,
                 "mouse 0 0\n" + quit, pictureMessage("mindi.txt")});
    r.push_back({"mindish.txt", withSettings({{scenario::iImagingMode, 0}}), menu + "key 4\n", imagingOut,
                 "mouse 0 0\n" + quit, pictureMessage("mindish.txt")});
    r.push_back({"easy.txt", withSettings({{scenario::iWordMode, 1}}), menu + "key 3\n", "key esc\n" + quit, quit,
                 consoleMessage("unable to open file: tran")});
    r.push_back({"hard.txt", withSettings({{scenario::iWordMode, 4}}), menu + "key 3\n", "key esc\n" + quit, quit,
                 consoleMessage("unable to open file: tran")});
    for (int topic = 1; topic <= 7; ++topic) {
        // Page turns beyond the text's last page reach the guide menu, which ignores them.
        std::string pages;
        for (int turn = 0; turn < 6; ++turn) pages += "key space\n";
        r.push_back({"readint" + std::to_string(topic) + ".txt", baseSetup(),
                     menu + "key 5\nkey " + std::to_string(topic) + "\n", pages + "key 8\n" + quit, "key 8\n" + quit,
                     guideMessage()});
    }
    return r;
}

// ----- Running a row ---------------------------------------------------------------

enum class Fault { missing, directory, fifo, empty, truncated };

const char* faultName(Fault fault) {
    switch (fault) {
        case Fault::missing: return "missing";
        case Fault::directory: return "a directory of that name";
        case Fault::fifo: return "a FIFO nothing ever writes to";
        case Fault::empty: return "empty";
        case Fault::truncated: return "cut to half its length";
    }
    return "";
}

// A directory of the file's name cannot be opened as a file: the open fails
// for root as well, where taking the read permission away would not stop it.
// A FIFO would block an open or a read where no poll runs: it is refused
// as a missing file is.
void applyFault(const Folder& f, const std::string& name, Fault fault) {
    const std::string content = f.read(name);
    f.remove(name);
    switch (fault) {
        case Fault::missing: break;
        case Fault::directory: fs::create_directory(f.file(name)); break;
        case Fault::fifo: mkfifo(f.file(name).c_str(), 0644); break;
        case Fault::empty: f.write(name, ""); break;
        case Fault::truncated: f.write(name, content.substr(0, content.size() / 2)); break;
    }
}

void expectOrderlyEnd(const Result& r) {
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
}

TEST(FaultTable, EveryDataFileMissingUnreadableEmptyAndTruncated) {
    for (const Route& route : routes())
        for (Fault fault : {Fault::missing, Fault::directory, Fault::fifo, Fault::empty, Fault::truncated}) {
            SCOPED_TRACE(route.file + " " + faultName(fault));
            Folder f;
            f.writeSetup(route.setup);
            applyFault(f, route.file, fault);
            const bool unopenable = fault == Fault::missing || fault == Fault::directory || fault == Fault::fifo;
            const std::string script =
                unopenable ? route.enter + "dump fault.dump\nkey space\n" + route.recover : route.enter + route.leave;
            const Result r = f.run(script, 30);
            expectOrderlyEnd(r);
            if (unopenable) route.message(r, f);
            expectCompleteSetup(f);
            expectNoPartialSave(f);
        }
}

// setup.dat itself: without it the program stops at its message and creates
// nothing; read short, it goes on with what it found and saves a whole file.
TEST(FaultTable, SetupFileMissingUnreadableEmptyAndTruncated) {
    const auto message = drawnMessage(20, 30, 55, "file open failed on setup.dat");
    for (Fault fault : {Fault::missing, Fault::directory, Fault::fifo, Fault::empty, Fault::truncated}) {
        SCOPED_TRACE(faultName(fault));
        Folder f;
        f.writeSetup(baseSetup());
        applyFault(f, "setup.dat", fault);
        const bool unopenable = fault == Fault::missing || fault == Fault::directory || fault == Fault::fifo;
        // The title is complete at the first poll; the message comes at the next.
        const Result r = f.run(unopenable ? "wait 0\ndump fault.dump\nkey space\n" : scenario::toMenu() + quit, 30);
        expectOrderlyEnd(r);
        if (unopenable) {
            message(r, f);
            EXPECT_EQ(fs::exists(f.file("setup.dat")), fault != Fault::missing);
            EXPECT_EQ(fs::is_directory(f.file("setup.dat")), fault == Fault::directory);
        } else {
            expectCompleteSetup(f);
        }
        expectNoPartialSave(f);
    }
}

// A visit to every screen that ends wherever a setting sends it: each entry
// may return at once, run its rounds or wait for an answer.
std::string everyScreen() {
    return scenario::toMenu() +
           "key 1\nkey esc\n"                                // Recognition Span
           "key 2\nkey esc\n"                                // Character Recognition
           "key 3\nkey esc\n"                                // Word exercise
           "key 4\nkey enter\nclick 300 100 right\n"         // Mind Imaging
           "key 5\nkey 1\nkey space\nkey space\nkey space\n"  // Reading guide: every page of topic 1,
           "key space\nkey space\nkey 8\n"                   // then spaces the guide menu ignores
           "key 6\nclick 10 10 right\n"                      // Setup screen
           "key pgdn\nkey space\n"                           // Score summary
           "key esc\nkey esc\nkey esc\n" + quit;
}

TEST(FaultTable, SetupFileWithTooFewNumbersOrValuesOutOfRange) {
    struct Case {
        const char* name;
        std::string content;
    };
    SetupFile wildVariants = baseSetup();  // no exercise variant that exists
    wildVariants.values = {0, 3, 0, 2, 0, 0, 300, 2, 0, -4, 0, 3, 2};
    SetupFile wildNumbers = baseSetup();  // the variants exist; the numbers do not fit them
    wildNumbers.values = {3, 1, 3, 1, 9, 4, -1, -1, 300, 2, 500, 9, 7};
    SetupFile extremes = baseSetup();
    extremes.values = {-32768, 32767, -32768, 32767, -32768, 32767, 32767, -32768, 32767, 3, 1, -32768, 0};
    const Case cases[] = {
        {"three numbers", "  1   2   1"},
        {"the settings only", "  1   2   1   0   1   1  35   0   3   1  10   4   0"},
        {"settings and half the scores", baseSetup().text().substr(0, 300)},
        {"variants out of range", wildVariants.text()},
        {"numbers out of range", wildNumbers.text()},
        {"16-bit extremes", extremes.text()},
        {"not numbers", "setup: one, two\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        f.write("setup.dat", c.content);
        const Result r = f.run(everyScreen(), 60);
        expectOrderlyEnd(r);
        expectCompleteSetup(f);
        expectNoPartialSave(f);
    }
}

// The start-up's own allocation, then each of Mind Imaging's 33 in turn (the
// background, then the 32 tiles): the message, one key, the end. Nothing is
// saved, so setup.dat stays as it was.
TEST(FaultTable, EveryFarAllocationFailingInTurn) {
    struct Case {
        std::string script;
        MessageCheck message;
    };
    std::vector<Case> cases;
    cases.push_back({"fail-alloc 1\ndump fault.dump\nkey space\n",
                     drawnMessage(20, 20, 55, "allocation by halloc failed: image")});
    const std::string toImaging = scenario::toMenu() + "fail-alloc ";
    cases.push_back({toImaging + "1\nkey 4\nkey space\n", consoleMessage("allocation by halloc failed: bkgrd")});
    for (int n = 2; n <= 33; ++n)
        cases.push_back({toImaging + std::to_string(n) + "\nkey 4\ndump fault.dump\nkey space\n",
                         drawnMessage(10, 50, 210, "allocation by halloc failed: buffi")});
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i << ": " << cases[i].script);
        Folder f;
        f.writeSetup(withSettings({{scenario::iImagingMode, 1}}));
        const std::string before = f.read("setup.dat");
        const Result r = f.run(cases[i].script, 30);  // no quit line: the key ends it
        expectOrderlyEnd(r);
        cases[i].message(r, f);
        EXPECT_EQ(f.read("setup.dat"), before);
    }
}

// In the way of the save: a setup.new that cannot be made is passed by (the
// file is written in place), one that is a link is removed, not followed, and
// a partial file from an earlier failure is replaced. A write that fails part
// way is tried on the service itself (SafeSave).
TEST(FaultTable, SavesThatFailPartWay) {
    struct Case {
        const char* name;
        std::function<void(const Folder&)> prepare;
        Kept kept;
    };
    const Case cases[] = {
        {"setup.new cannot be made (a directory)",
         [](const Folder& f) {
             fs::create_directory(f.file("setup.new"));
             f.write("setup.new/file", "");
         },
         Kept::newFile},
        {"setup.new leads to /dev/full", [](const Folder& f) { fs::create_symlink("/dev/full", f.file("setup.new")); },
         Kept::newFile},
        {"a setup.new left by an earlier failure", [](const Folder& f) { f.write("setup.new", "1 2 3"); },
         Kept::newFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name).find("/dev/full") != std::string::npos && !fs::exists("/dev/full")) continue;
        Folder f;
        SetupFile setup = baseSetup();
        setup.values[scenario::iRounds] = 2;
        f.writeSetup(setup);
        const std::string before = f.read("setup.dat");
        c.prepare(f);
        // Setup changes rounds to 5 in memory, so a new file differs from the old one.
        const Result r =
            f.run(scenario::toMenu() + "key 6\nclick 360 140\ntype 5\nclick 10 10 right\nkey 7\nkey space\n", 30);
        expectOrderlyEnd(r);
        if (c.kept == Kept::oldFile) {
            EXPECT_EQ(f.read("setup.dat"), before);
            EXPECT_NE(r.err.find("fopen failed to open "), std::string::npos);
            EXPECT_EQ(fs::is_directory(f.file("setup.new")), std::string(c.name).find("directory") != std::string::npos);
            if (!fs::is_directory(f.file("setup.new"))) expectNoPartialSave(f);
        } else {
            expectCompleteSetup(f);
            EXPECT_EQ(f.readSetup().values[scenario::iRounds], 5);
            EXPECT_EQ(r.err.find("fopen failed to open "), std::string::npos);
            if (fs::is_directory(f.file("setup.new")))
                EXPECT_TRUE(f.exists("setup.new/file"));  // what is not ours is left alone
            else
                expectNoPartialSave(f);
        }
    }
}

} // namespace
