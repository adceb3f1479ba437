// setup.dat: the exact text written and the reading of any white space.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "input/sound.h"
#include "pc/dos_files.h"
#include "store/settings.h"
#include "support/play_folder.h"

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
    EXPECT_EQ(text.substr(0, 52), "  1   2   1   0   1   1 255   0   3  10  10   6   0 ");
    EXPECT_EQ(text.substr(52, 15), "100.00 1000.50 ");
    EXPECT_EQ(text.substr(67, 13), "87.46   2.00 ");
    EXPECT_EQ(text.back(), ' ');
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST_F(SettingsFileTest, AllZeroFileIs559Bytes) { EXPECT_EQ(formatSettingsFile().size(), 559u); }

TEST_F(SettingsFileTest, RoundTripRoundsToTwoDecimals) {
    settings.reader = 1;
    scoreTable[1][12] = {87.456f, 0.5f};
    scoreTable[2][3] = {100.0f, 12.344f};
    scoreTable[0][13] = {50.0f, 5.0f};  // Mind Imaging: not kept
    const std::string text = formatSettingsFile();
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
        text.replace(44, 3, (c.stored < 0 ? "" : "  ") + std::to_string(c.stored));
        readBack(text);
        EXPECT_EQ(settings.reader, c.reader) << c.stored;
    }
}

// Each group reads as one scan: a field that does not convert (a lone sign
// takes the sign with it) leaves the rest of its group as it was, and the
// next group reads on from there.
TEST_F(SettingsFileTest, AFieldThatDoesNotReadEndsItsGroup) {
    settings = Settings{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    soundOff = 9;
    readBack("1 - 5 6 7 8 9 10 11 12 13");
    EXPECT_EQ(settings.spanLetters, 1);
    EXPECT_EQ(settings.charKind, 9);
    EXPECT_EQ(settings.textColour, 9);
    EXPECT_EQ(settings.scoringOff, 5);
    EXPECT_EQ(settings.reader, 0);  // 9 - 4 is out of range
    EXPECT_EQ(soundOff, 10);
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
