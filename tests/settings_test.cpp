// setup.dat: the exact text written and the reading of any white space.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/null/null_host.h"
#include "input/sound.h"
#include "pc/dos_files.h"
#include "store/settings.h"
#include "support/play_folder.h"
#include "support/scenario.h"

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings = Settings{1, 2, 1, 0, 1, 1, 35, 0, 3, 10, 10, 0};
    }
    void readBack(const std::string& text) {
        std::ofstream("setup.dat", std::ios::binary) << text;
        ASSERT_TRUE(openSettingsFile());
        readSettingsGroup1();
        readSettingsGroup2();
        readScoreTable();
    }
    support::CurrentPlayFolder folder{false, "glance-settings"};
};

TEST_F(SettingsFileTest, FormatHasTheDesignedWidths) {
    settings.textColour = 255;
    settings.reader = 2;
    scoreTable[0][0] = {100.0f, 1000.5f};
    scoreTable[0][1] = {87.456f, 2.0f};
    const std::string text = formatSettingsFile();
    // Thirteen integers, each three wide plus a blank, fill 52 characters; reader 2 is stored as
    // 6.
    EXPECT_EQ(text.substr(0, 52), "  1   2   1   0   1   1 255   0   3  10  10   6   0 ");
    // The widths are minimums, five for a percentage and six for a time, so 100.00 and 1000.50
    // each push the following text one character on.
    EXPECT_EQ(text.substr(52, 15), "100.00 1000.50 ");
    EXPECT_EQ(text.substr(67, 13), "87.46   2.00 ");
    EXPECT_EQ(text.back(), ' ');
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

// 52 for the integers plus 39 score pairs of 6 + 7 characters: 52 + 507 = 559.
TEST_F(SettingsFileTest, AllZeroFileIs559Bytes) { EXPECT_EQ(formatSettingsFile().size(), 559u); }

TEST_F(SettingsFileTest, RoundTripRoundsToTwoDecimals) {
    settings.reader = 1;
    scoreTable[1][12] = {87.456f, 0.5f};
    scoreTable[2][3] = {100.0f, 12.344f};
    scoreTable[0][13] = {50.0f, 5.0f};  // Mind Imaging: not kept
    const std::string text = formatSettingsFile();
    // Cleared so that the values checked below can only come from the file.
    settings = Settings{};
    soundOff = 0;
    readBack(text);
    EXPECT_EQ(settings.reader, 1);
    EXPECT_FLOAT_EQ(scoreTable[1][12].percentScore, 87.46f);
    EXPECT_FLOAT_EQ(scoreTable[2][3].percentScore, 100.0f);
    EXPECT_FLOAT_EQ(scoreTable[2][3].averageTime, 12.34f);
    EXPECT_EQ(formatSettingsFile(), text);
}

TEST_F(SettingsFileTest, AnyWhiteSpaceSeparatesTheNumbers) {
    std::string text = formatSettingsFile();
    // Changed after formatting, so a 10 afterwards proves the file was read.
    settings.rounds = 7;
    std::string spaced;
    for (char c : text) spaced += c == ' ' ? std::string("\r\n\t  ") : std::string(1, c);
    readBack(spaced);
    EXPECT_EQ(settings.rounds, 10);
    EXPECT_EQ(formatSettingsFile(), text);
}

TEST_F(SettingsFileTest, StoredReaderIsShiftedAndKeptInRange) {
    struct Case {
        int stored, reader;
    };
    for (const Case c : {Case{4, 0}, Case{5, 1}, Case{6, 2}, Case{3, 0}, Case{7, 0}, Case{-100, 0}}) {
        std::string text = formatSettingsFile();
        // Offset 44 is the twelfth integer, 11 fields of 4 characters in. "-100" is one longer
        // than the field, but the blank after it stays.
        text.replace(44, 3, (c.stored < 0 ? "" : "  ") + std::to_string(c.stored));
        readBack(text);
        EXPECT_EQ(settings.reader, c.reader) << c.stored;
    }
}

// A file the reading would take only in part (a field that does not
// convert ends its group's scan, the rest left at 0 and saved so at quit) is
// kept aside whole, never over an earlier copy, the reader told once; the
// shipped settings are read from a setup.dat written in its place.
TEST_F(SettingsFileTest, AFileTheReadingTakesOnlyInPartIsKeptAsideForTheShippedOne) {
    const std::string shipped = scenario::slurp(std::string(GLANCE_DATA_DIR) + "/setup.dat");
    std::string comma = shipped;
    comma.replace(comma.find("0.00"), 4, "12,00");
    const std::pair<const char*, std::string> cases[] = {
        {"a decimal comma", comma},
        {"a group cut short", "1 - 5 6 7 8 9 10 11 12 13"},
        {"a value short", shipped.substr(0, shipped.rfind("0.00"))},
        {"empty", ""},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        for (const char* aside : {"setup-unreadable.dat", "setup-unreadable-2.dat"}) {
            nullhost::reset();
            settings = Settings{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
            scoreTable[1][2] = {50.0f, 1.0f};
            readBack(text);
            EXPECT_EQ(formatSettingsFile(), shipped);
            EXPECT_EQ(scenario::slurp("setup.dat"), shipped);
            EXPECT_EQ(scenario::slurp(aside), text);
            ASSERT_EQ(nullhost::toldReader().size(), 1u);
            EXPECT_NE(nullhost::toldReader()[0].find(std::string("the old file is kept as ") + aside),
                      std::string::npos)
                << nullhost::toldReader()[0];
        }
        EXPECT_EQ(scenario::slurp("setup-unreadable.dat"), text);  // the first copy stays as it was
        std::filesystem::remove("setup-unreadable.dat");
        std::filesystem::remove("setup-unreadable-2.dat");
    }
}

// A newer build's file, with fields after today's: read as today's, and the
// later fields written back after them as they were.
TEST_F(SettingsFileTest, FieldsAfterTodaysAreKeptWhenWrittenBack) {
    nullhost::reset();
    const std::string today = formatSettingsFile();
    readBack(today + "7 -2.50\r\n 1e3 ");
    EXPECT_TRUE(nullhost::toldReader().empty());
    EXPECT_EQ(formatSettingsFile(), today + "7 -2.50\r\n 1e3 ");
    readBack(today + "7 x");
    EXPECT_EQ(formatSettingsFile(), scenario::slurp(std::string(GLANCE_DATA_DIR) + "/setup.dat"));
    EXPECT_EQ(nullhost::toldReader().size(), 1u);
}

// The start-up reading lets go of setup.dat once the score table is read:
// the save at quit opens it afresh.
TEST_F(SettingsFileTest, TheFileIsClosedAfterTheScoreTable) {
    readBack(formatSettingsFile());
    EXPECT_EQ(pc::dosFilesOpen(), 0u);
}

TEST_F(SettingsFileTest, ReadOnlyFileCannotBeOpenedForUpdate) {
    std::ofstream("setup.dat") << formatSettingsFile();
    ASSERT_TRUE(pc::setReadOnly("setup.dat", true));
    EXPECT_FALSE(openSettingsFile());
    pc::setReadOnly("setup.dat", false);
}

} // namespace
