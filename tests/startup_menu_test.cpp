// Start-up and the main menu, driven through the headless host.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/scenario.h"

namespace {

using scenario::Folder;
using scenario::SetupFile;

// The picture as the loader's rules decode it: what a menu dump must show.
struct Decoded {
    // Palette indices of the picture, row by row, cut to exactly 64000 (320 by 200).
    std::vector<uint8_t> pixels;
    // Three components for each of 256 colours, 768 in all, in the 0 to 63 range of the DAC.
    std::vector<uint8_t> dac;
};

// Skips the 128-byte header, then unpacks runs: a byte below 192 is one pixel, a higher one
// repeats the next byte. So 195, 7 gives three pixels of 7, and 192 uses up its value byte but
// adds none. Run lengths may cross row ends, as rows are not treated apart.
Decoded decodePcx(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    Decoded d;
    size_t pos = 128;
    // Past the end of the file every read gives 255, which decodes as a run of 63 pixels of 255,
    // so a short file still ends the loop.
    auto next = [&]() -> int { return pos < bytes.size() ? bytes[pos++] : 255; };
    while (d.pixels.size() <= 64000) {
        const int code = next();
        if (code < 192) {
            d.pixels.push_back(static_cast<uint8_t>(code));
        } else {
            const int value = next();
            for (int n = code - 192; n > 0 && d.pixels.size() <= 64000; --n) d.pixels.push_back(static_cast<uint8_t>(value));
        }
    }
    // The loop stops only at 64001 pixels, so the extra one is dropped here.
    d.pixels.resize(64000);
    // The palette is the last 768 bytes of the file. Its 8-bit components lose two bits to fit the
    // DAC: 255 becomes 63.
    for (size_t i = bytes.size() - 768; i < bytes.size(); ++i) d.dac.push_back(bytes[i] >> 2);
    return d;
}

// The recorded tones in order, as bare divisors. In the lists the tests expect, a 0 follows each
// beep and marks its end.
std::vector<int> divisors(const Folder& f, const std::string& name) {
    std::vector<int> out;
    for (const auto& t : scenario::readTones(f.file(name))) out.push_back(t.divisor);
    return out;
}

TEST(Startup, QuitRewritesSetupDatByteExact) {
    Folder f;
    const std::string before = f.read("setup.dat");
    const auto r = f.run("wait 60\nkey 7\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(f.read("setup.dat"), before);
    // A successful save leaves no setup.new behind in the folder.
    EXPECT_FALSE(f.exists("setup.new"));
}

TEST(Startup, MenuShowsTheThemePictureExactly) {
    struct Case {
        int theme;
        const char* picture;
    };
    // Themes 0 and 4 lie outside the stored range 1 to 3, and both must show the same picture as
    // theme 2.
    for (const Case c : {Case{1, "menunat.pcx"}, Case{2, "menutec.pcx"}, Case{3, "menuart.pcx"}, Case{0, "menutec.pcx"},
                         Case{4, "menutec.pcx"}}) {
        Folder f;
        SetupFile setup;
        setup.values[scenario::iTheme] = c.theme;
        f.writeSetup(setup);
        const auto r = f.run(scenario::toMenu() + "dump menu.dump\nkey 7\n");
        ASSERT_EQ(r.status, 0) << c.theme;
        const auto dump = f.dump("menu.dump");
        const auto expected = decodePcx(f.file(c.picture));
        EXPECT_EQ(dump.mode, 0x13);
        // The decoded picture sets the length of the comparison, so all 64000 pixels must agree,
        // not just a prefix.
        EXPECT_TRUE(std::equal(expected.pixels.begin(), expected.pixels.end(), dump.pixels.begin())) << c.picture;
        EXPECT_TRUE(std::equal(expected.dac.begin(), expected.dac.end(), dump.dac.begin())) << c.picture;
    }
}

TEST(Startup, TitleShowsItsTextsAndStaysFiftyTicks) {
    Folder f;
    const auto r = f.run("wait 0\ndump title.dump\nwait 49\nwait 0\ntones t1\nmouse 0 0\ntones t2\nkey 7\n");
    ASSERT_EQ(r.status, 0);
    const auto title = f.dump("title.dump");
    EXPECT_TRUE(scenario::textAt(title, 136, 148, "Glance", 30));
    EXPECT_TRUE(scenario::textAt(title, 64, 160, "a reading-skills trainer", 45));
    // Beeps: 198 until the image buffer exists, 231 while the first settings
    // are read, 198 while the scores are read.
    EXPECT_EQ(divisors(f, "t2"), (std::vector<int>{198, 0, 231, 0, 198, 0}));
}

TEST(Startup, StoredSoundOffSilencesOnlyTheThirdBeep) {
    Folder f;
    SetupFile setup;
    setup.values[scenario::iSoundOff] = 1;
    f.writeSetup(setup);
    const auto r = f.run(scenario::toMenu() + "tones t\nkey 7\n");
    ASSERT_EQ(r.status, 0);
    // The first two beeps sound before the stored setting has been read. The closing 198, 0 of a
    // normal start is what goes missing.
    EXPECT_EQ(divisors(f, "t"), (std::vector<int>{198, 0, 231, 0}));
}

TEST(Startup, MissingSetupDatStopsOnTheTitleWithItsMessage) {
    Folder f;
    f.remove("setup.dat");
    // The key x dismisses the message, after which the program ends with status 0 without a key 7.
    const auto r = f.run("wait 0\ndump a.dump\ntones t\nkey x\n");
    EXPECT_EQ(r.status, 0);
    const auto dump = f.dump("a.dump");
    EXPECT_TRUE(scenario::textAt(dump, 20, 30, "file open failed on setup.dat", 55));
    // The 231 beep shows that the program had got as far as reading the settings when it stopped.
    EXPECT_EQ(divisors(f, "t"), (std::vector<int>{198, 0, 231, 0}));
    // The failed opening must not create an empty setup.dat in passing.
    EXPECT_FALSE(f.exists("setup.dat"));
}

TEST(Startup, ReadOnlySetupDatStopsTheProgramToo) {
    Folder f;
    // The file can still be read, so the message shows that the program asks for write access
    // already at start-up.
    std::filesystem::permissions(f.file("setup.dat"), std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    const auto r = f.run("wait 0\ndump a.dump\nkey x\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(scenario::textAt(f.dump("a.dump"), 20, 30, "file open failed on setup.dat", 55));
}

TEST(Startup, ImageAllocationFailureEndsWithItsMessage) {
    Folder f;
    const auto r = f.run("fail-alloc 1\ndump a.dump\ntones t\nkey x\n");
    EXPECT_EQ(r.status, 0);
    const auto dump = f.dump("a.dump");
    EXPECT_EQ(dump.mode, 0x13);
    EXPECT_TRUE(scenario::textAt(dump, 20, 20, "allocation by halloc failed: image", 55));
    // Only the first beep is there: the run stops before the settings are read, which would add
    // 231.
    EXPECT_EQ(divisors(f, "t"), (std::vector<int>{198, 0}));
}

TEST(Startup, StoredReaderOutOfRangeIsTakenAsTheFirst) {
    Folder f;
    SetupFile setup;
    // Readers are stored as 4 to 6. The 9 is replaced on loading, and the save on quitting writes
    // the replacement back.
    setup.values[scenario::iReader] = 9;
    f.writeSetup(setup);
    ASSERT_EQ(f.run("wait 60\nkey 7\n").status, 0);
    EXPECT_EQ(f.readSetup().values[scenario::iReader], 4);
}

// The save fails only when setup.dat can be written neither beside nor in
// place: here it is no file any more by the time of the save (replaced by a
// folder while the menu waits, the script coming line by line on stdin).
TEST(Startup, FailedSaveShowsItsMessageAndChangesNothing) {
    Folder f;
    const std::string command = "cd '" + f.path().string() + "' && timeout -k 5 60 '" GLANCE_HEADLESS
                                "' - > .stdout 2> .stderr";
    FILE* runner = popen(command.c_str(), "w");
    ASSERT_NE(runner, nullptr);
    std::fputs((scenario::toMenu() + "dump menu.dump\n").c_str(), runner);
    std::fflush(runner);
    for (int i = 0; i < 600 && f.read(".stdout").find("ok menu.dump") == std::string::npos; ++i) usleep(10'000);
    ASSERT_NE(f.read(".stdout").find("ok menu.dump"), std::string::npos);
    f.remove("setup.dat");
    std::filesystem::create_directory(f.file("setup.dat"));
    std::fputs("key 7\nwait 0\ndump text.dump\nkey x\n", runner);
    const int raw = pclose(runner);
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 5);  // the program says 0; the runner says not saved
    EXPECT_TRUE(std::filesystem::is_directory(f.file("setup.dat")));
    EXPECT_FALSE(f.exists("setup.new"));
    const auto text = f.dump("text.dump");
    ASSERT_EQ(text.mode, 0x03);
    std::string firstRow;
    for (int c = 0; c < 21; ++c) firstRow += static_cast<char>(text.pixels[c * 2]);
    EXPECT_EQ(firstRow, "fopen failed to open ");
    std::string secondRow;
    for (int c = 0; c < 25; ++c) secondRow += static_cast<char>(text.pixels[(80 + c) * 2]);
    EXPECT_EQ(secondRow, "it is not a regular file ");  // the cause, on the line below
    EXPECT_NE(f.read(".stderr").find("fopen failed to open"), std::string::npos);
    EXPECT_NE(f.read(".stderr").find("glance: setup.dat could not be saved: it is not a regular file"), std::string::npos);
}

// One score written with a decimal comma: the file is kept aside whole, the
// reader told once on standard error, and play goes on from the shipped
// settings, where once 38 of the 39 scores were saved back as 0.00.
TEST(Startup, AnUnreadableSetupIsKeptAsideAndSaid) {
    Folder f;
    const std::string shipped = f.read("setup.dat");
    SetupFile setup;
    setup.score[1][5][0] = 87.5f;
    std::string comma = setup.text();
    comma.replace(comma.find("87.50"), 5, "87,50");
    f.write("setup.dat", comma);
    const auto r = f.run("wait 60\nkey 7\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(f.read("setup-unreadable.dat"), comma);
    EXPECT_EQ(f.read("setup.dat"), shipped);
    const std::string said = "glance-headless: setup.dat could not be read as Glance's settings, so Glance starts "
                             "with its own; the old file is kept as setup-unreadable.dat.\n";
    EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(said), r.err.rfind(said));
}

TEST(Startup, MissingMenuPictureShowsItsNameThenABlackScreen) {
    Folder f;
    f.remove("menunat.pcx");
    // The key x leaves the message. The menu still works without its picture, as the final key 7
    // has to quit with status 0.
    const auto r = f.run("wait 0\nwait 60\ndump message.dump\nkey x\nmouse 0 0\ndump black.dump\nkey 7\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(scenario::textAt(f.dump("message.dump"), 32, 96, "unable to open file: menunat.pcx", 15));
    const auto black = f.dump("black.dump");
    EXPECT_TRUE(std::all_of(black.pixels.begin(), black.pixels.end(), [](uint8_t p) { return p == 0; }));
    // Entry 15 starts at component 45, and 63 is full intensity. The picture's palette comes from
    // its file, so without the file the default one stays.
    EXPECT_EQ(black.dac[15 * 3], 63);  // the default palette's white
}

// Releases of the left button: only the quit band's strict bounds quit.
TEST(Menu, QuitBandEdges) {
    struct Case {
        int x, y;
        bool quits;
    };
    // Each bound is tested on both sides: x 1 and 205 quit but 0 and 206 do not, y 173 and 194
    // quit but 172 and 195 do not.
    const Case cases[] = {
        {100, 180, true}, {1, 173, true},   {205, 194, true}, {0, 180, false},
        {206, 180, false}, {100, 172, false}, {100, 195, false},
    };
    for (const auto& c : cases) {
        Folder f;
        const auto r = f.run(scenario::toMenu() + "click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n");
        // Status 3 is what the runner returns when the script runs out while the program is still
        // going.
        EXPECT_EQ(r.status, c.quits ? 0 : 3) << c.x << "," << c.y;
    }
}

TEST(Menu, TheReleasePositionDecides) {
    Folder pressElsewhere;
    // Pressed above the band at y 150 and released inside it at y 180: this quits.
    EXPECT_EQ(pressElsewhere.run(scenario::toMenu() + "mouse 100 150\ndown left\nmouse 100 180\nup left\n").status, 0);
    Folder releaseElsewhere;
    // Pressed inside the band but released at x 300, right of it: the program goes on.
    EXPECT_EQ(releaseElsewhere.run(scenario::toMenu() + "mouse 100 180\ndown left\nmouse 300 180\nup left\n").status, 3);
}

TEST(Menu, BothButtonsAreNoClick) {
    Folder f;
    // The left button goes down and up inside the quit band, which would quit on its own, but the
    // right one is held throughout.
    EXPECT_EQ(f.run(scenario::toMenu() + "mouse 100 180\ndown right\ndown left\nup left\nup right\n").status, 3);
}

// Entry 3 runs Word or Synonym Recognition as Setup chooses: every menu
// names both, in the ink of the other labels.
TEST(Menu, TheWordEntryNamesBothExercises) {
    for (int theme : {1, 2, 3}) {
        SCOPED_TRACE(theme);
        Folder f;
        scenario::SetupFile setup;
        setup.values[scenario::iTheme] = theme;
        f.writeSetup(setup);
        ASSERT_EQ(f.run(scenario::toMenu() + "dump menu.dump\nkey 7\n").status, 0);
        const auto menu = f.dump("menu.dump");
        int ink = -1;
        for (int c = 0; c < 256 && ink < 0; ++c)
            if (scenario::textAt(menu, 39, 16, "Recognition Span", static_cast<uint8_t>(c))) ink = c;
        ASSERT_GE(ink, 0);
        EXPECT_TRUE(scenario::textAt(menu, 39, 63, "Word or Synonym", static_cast<uint8_t>(ink)));
        EXPECT_TRUE(scenario::textAt(menu, 39, 73, "Recognition", static_cast<uint8_t>(ink)));
    }
}

// The "PgDn Score Summary" tile is a button: a release inside its strict
// bounds opens the summary as PgDn does, one on or past an edge does not.
TEST(Menu, TheScoreSummaryTileAnswersAClick) {
    struct Case {
        const char* lines;
        bool summary;
    };
    const Case cases[] = {
        {"click 216 174\n", true},  {"click 439 193\n", true},  {"click 300 184\n", true},
        {"click 215 184\n", false}, {"click 440 184\n", false}, {"click 300 173\n", false},
        {"click 300 194\n", false},
        // The release decides: pressed on the tile, let go on the grooves.
        {"mouse 300 184\ndown left\nmouse 300 199\nup left\n", false},
        {"mouse 300 199\ndown left\nmouse 300 184\nup left\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        Folder f;
        const auto r = f.run(scenario::toMenu() + c.lines + "mouse 0 0\ndump after.dump\nkey x\nmouse 1 1\nkey 7\n");
        ASSERT_EQ(r.status, 0) << r.err;
        const auto after = f.dump("after.dump");
        EXPECT_EQ(after.mode, c.summary ? 0x12 : 0x13);
        if (c.summary) {
            EXPECT_TRUE(scenario::planarTextAt(after, 390, 412, "  0.00", 3));
        }
    }
}

TEST(Menu, KeysOfBothDigitRows) {
    struct Case {
        const char* lines;
        int status;
    };
    // Keys with no meaning in the menu are passed over without ending it, and a 7 after one still
    // quits.
    const Case cases[] = {
        {"key 7\n", 0},
        {"key pad7\n", 0},
        {"numlock off\nkey pad7\n", 3},  // Home
        {"key x\nkey esc\nkey pgup\n", 3},
        {"key x\nkey 7\n", 0},
    };
    for (const auto& c : cases) {
        Folder f;
        EXPECT_EQ(f.run(scenario::toMenu() + c.lines).status, c.status) << c.lines;
    }
}

TEST(Menu, KeyAfterAClickOutsideEveryBandIsTakenAfterARedraw) {
    Folder f;
    // The click at x 650 is clamped to 639, outside every band; the key then
    // waits through one more drawing of the menu and quits.
    EXPECT_EQ(f.run(scenario::toMenu() + "click 650 20\nkey 7\n").status, 0);
}

// An exercise's last answer by a key without a character leaves its scan
// code behind; the menu drops it, and still hears the mouse.
TEST(Menu, DropsTheScanCodeOfAnExercisesLastAnswer) {
    Folder f;
    SetupFile setup;
    setup.values[scenario::iSpanLetters] = 1;
    setup.values[scenario::iRounds] = 1;
    f.writeSetup(setup);
    // The click comes after the last verdict's moment in view (18 ticks).
    const auto r = f.run(scenario::toMenu() + "key 1\nwait 40\nkey pgdn\nwait 100\nmouse 0 0\nwait 20\nclick 100 180\n", 20);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(f.exists("history.csv"));  // the round was answered
}

} // namespace
