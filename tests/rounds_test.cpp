// The shared round code: answer seconds, the result lines and the score
// table, the verdict, the answer wait's key handling and the generator.
#include <gtest/gtest.h>

#include <string>

#include "exercises/rounds.h"
#include "input/clock.h"
#include "input/random.h"
#include "input/services.h"
#include "pc/font.h"
#include "pc/gfxlib.h"
#include "pc/host_input.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/video.h"
#include "store/settings.h"
#include "support/glyphs.h"
#include "support/play_folder.h"
#include "video/screen.h"

namespace {

// Every set bit of the text's glyphs has the colour.
bool screenTextAt(int x, int y, const std::string& text, uint8_t colour) {
    return support::inkAt(support::framebufferPixels(), x, y, text, colour);
}

// The characters in the graphics library's cells from (row, column), 1-based;
// '?' where a cell matches no glyph.
std::string planarCells(int row, int column, int length) {
    return support::readGlyphs(support::planarPixels(), (column - 1) * 8, (row - 1) * 16, length, 16,
                               [](uint8_t v) { return v != 0; });
}

class RoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::setVideoMode(pc::modeLinear);
        settings.textColour = 35;
        settings.reader = 1;
        for (auto& row : scoreTable)
            for (auto& entry : row) entry = {-1.0f, -1.0f};
    }
    // A recorded answer saves setup.dat and the run under way: here, not
    // where the tests run.
    support::CurrentPlayFolder folder{false, "glance-rounds"};
};

TEST(AnswerSeconds, WholeSecondsRoundedDownPerAnswer) {
    struct Case {
        int16_t total;
        uint16_t start, stop;
        int16_t expected;
    };
    const Case cases[] = {
        {0, 100, 118, 0},      // 18 ticks: 0.99 s adds nothing
        {0, 100, 119, 1},      // 19 ticks: 1.04 s
        {5, 100, 118, 5},
        {5, 118, 100, 5},      // the order of the stamps does not matter
        {0, 0xFFF0, 0x0010, 1},  // 32 ticks across the wrap: 1.76 s
        {0, 0, 182, 10},
        {2, 0, 364, 22},
    };
    for (const auto& c : cases)
        EXPECT_EQ(addAnswerSeconds(c.total, c.start, c.stop), c.expected) << c.start << ".." << c.stop;
    EXPECT_EQ(elapsedTicks(0xFFF0, 0x0010), 32);
}

TEST_F(RoundsTest, ThreeRightOneWrongInTwoSeconds) {
    exerciseRun.hitCount = 3.0f;
    exerciseRun.missCount = 1;
    exerciseRun.totalSeconds = 1;
    exerciseRun.startTicks = 1000;
    exerciseRun.stopTicks = 1019;  // adds the second second
    fillRect(0, 160, 320, 40, 7);
    recordResult(4);

    EXPECT_EQ(exerciseRun.totalSeconds, 2);
    EXPECT_FLOAT_EQ(scoreTable[1][4].averageTime, 0.5f);
    EXPECT_FLOAT_EQ(scoreTable[1][4].percentScore, 75.0f);
    EXPECT_FLOAT_EQ(scoreTable[0][4].percentScore, -1.0f);  // other readers untouched
    // The box x 4..173, y 172..191, and the two lines in the text colour.
    EXPECT_EQ(framebuffer[172 * 320 + 4], colourLightBox);
    EXPECT_EQ(framebuffer[191 * 320 + 173], colourLightBox);
    EXPECT_EQ(framebuffer[172 * 320 + 3], 7);
    EXPECT_EQ(framebuffer[192 * 320 + 4], 7);
    EXPECT_EQ(framebuffer[171 * 320 + 174], 7);
    EXPECT_TRUE(screenTextAt(5, 173, "ave. time:  0.50 sec.", 35));
    EXPECT_TRUE(screenTextAt(5, 183, "score:  75.00", 35));
}

// The score is one single-precision rounding of hits / n x 100, on the
// 320x200 screens and the word screens alike: never the quotient rounded
// first, which gives 29.3749981, 50.6250038, 61.8749962 and 63.1250038 for
// the first four (" 29.37", " 50.63", " 61.87", " 63.13").
TEST_F(RoundsTest, PercentScoreIsRoundedOnce) {
    struct Case {
        int hits, misses;
        float stored;
        const char* shown;  // "%6.2f" of the stored value
    };
    const Case cases[] = {{47, 113, 29.375f, " 29.38"},     {81, 79, 50.625f, " 50.62"},
                          {99, 61, 61.875f, " 61.88"},      {101, 59, 63.125f, " 63.12"},
                          {1, 2, 33.3333321f, " 33.33"},    {2, 1, 66.6666641f, " 66.67"},
                          {3, 1, 75.0f, " 75.00"}};
    for (const Case& c : cases)
        for (bool wordScreen : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.hits << " of " << c.hits + c.misses << (wordScreen ? ", word screen" : ""));
            resetExerciseRun();
            exerciseRun.hitCount = static_cast<float>(c.hits);
            exerciseRun.missCount = static_cast<int16_t>(c.misses);
            exerciseRun.startTicks = exerciseRun.stopTicks = 0;
            if (wordScreen) {
                pc::gfxSetVideoMode(pc::modePlanar);
                recordWordResult(9);
            } else {
                pc::setVideoMode(pc::modeLinear);
                recordResult(0);
            }
            EXPECT_EQ(scoreTable[1][wordScreen ? 9 : 0].percentScore, c.stored);
            char shown[16];
            std::snprintf(shown, sizeof shown, "%6.2f", static_cast<double>(scoreTable[1][wordScreen ? 9 : 0].percentScore));
            EXPECT_STREQ(shown, c.shown);
        }
}

TEST_F(RoundsTest, ShortAnswersAverageZeroAndScoresInSinglePrecision) {
    // Three answers of 18 ticks each, one of them right.
    const bool right[] = {true, false, false};
    for (bool r : right) {
        exerciseRun.startTicks = 50;
        exerciseRun.stopTicks = 68;
        showVerdict(139, 129, 10, r);
        recordResult(0);
    }
    EXPECT_EQ(exerciseRun.totalSeconds, 0);
    EXPECT_EQ(scoreTable[1][0].averageTime, 0.0f);
    EXPECT_EQ(scoreTable[1][0].percentScore, static_cast<float>(1.0 / 3.0 * 100.0));
    EXPECT_TRUE(screenTextAt(5, 173, "ave. time:  0.00 sec.", 35));
    EXPECT_TRUE(screenTextAt(5, 183, "score:  33.33", 35));
}

TEST_F(RoundsTest, WordScreenLines) {
    pc::setVideoMode(pc::modePlanar);
    pc::gfxReset();
    exerciseRun.hitCount = 3.0f;
    exerciseRun.missCount = 1;
    exerciseRun.totalSeconds = 2;
    exerciseRun.startTicks = exerciseRun.stopTicks = 7;
    pc::gfxSetTextPosition(21, 10);
    pc::gfxOutText("XXXXXXXXXXXXXXXXXXXXXX");  // the trailing blanks clear an older line
    recordWordResult(11);
    EXPECT_FLOAT_EQ(scoreTable[1][11].averageTime, 0.5f);
    EXPECT_FLOAT_EQ(scoreTable[1][11].percentScore, 75.0f);
    EXPECT_EQ(planarCells(21, 10, 22), "score:   75 %        X");
    EXPECT_EQ(planarCells(20, 10, 21), "ave. time:  0.50 sec.");
}

TEST_F(RoundsTest, VerdictBoxTextAndCounts) {
    fillRect(130, 120, 60, 40, 7);
    showVerdict(139, 139, 9, true);
    showVerdict(140, 129, 10, false);
    EXPECT_FLOAT_EQ(exerciseRun.hitCount, 1.0f);
    EXPECT_EQ(exerciseRun.missCount, 1);
    EXPECT_TRUE(screenTextAt(140, 140, "GOOD", 200));
    EXPECT_TRUE(screenTextAt(141, 130, "MISS", 200));
    EXPECT_EQ(framebuffer[147 * 320 + 172], 225);  // box (139, 139, 34, 9)
    EXPECT_EQ(framebuffer[148 * 320 + 172], 7);
    EXPECT_EQ(framebuffer[139 * 320 + 173], 7);
}

int neverHits(int16_t, int16_t) { return -1; }

TEST_F(RoundsTest, ExtendedKeyAnswersZeroThenItsScanCode) {
    pc::pushKey(keyLeft);
    pc::pushKey(0x011B);  // Esc
    Answer answer = awaitAnswer(neverHits);
    ASSERT_EQ(answer.end, Answer::End::byKey);
    EXPECT_EQ(answer.value, 0);
    answer = awaitAnswer(neverHits);
    ASSERT_EQ(answer.end, Answer::End::byKey);
    EXPECT_EQ(answer.value, 0x4B);
    EXPECT_EQ(awaitAnswer(neverHits).end, Answer::End::runEnds);
    EXPECT_EQ(exerciseRun.readerEndedRun, 0);
    EXPECT_FALSE(pc::mouseCursorVisible());  // shown for the wait, hidden after
}

TEST_F(RoundsTest, ClickAnswersWithWhatItsHitTestGives) {
    pc::moveMouse(200, 50);
    pc::setMouseButtons(1);
    const int placeOfTheRound = 4;
    const Answer answer =
        awaitAnswer([&](int16_t x, int16_t y) { return x == 200 && y == 50 ? placeOfTheRound : -1; });
    EXPECT_EQ(answer.end, Answer::End::byMouse);
    EXPECT_EQ(answer.value, 4);
    pc::setMouseButtons(2);
    EXPECT_EQ(awaitAnswer(neverHits).end, Answer::End::runEnds);
    EXPECT_EQ(exerciseRun.readerEndedRun, 1);
    pc::setMouseButtons(0);
}

TEST(OneCharacterNumber, DigitsAndEverythingElse) {
    for (char c = '0'; c <= '9'; ++c) EXPECT_EQ(oneCharacterNumber(c), c - '0');
    for (char c : {'\0', ' ', 'a', '/', ':', '\x1b', '\x4b'}) EXPECT_EQ(oneCharacterNumber(c), 0);
}

TEST(Random, FollowsTheRecurrence) {
    // The first draws after seed 1, as the C library's generator gives them.
    seedRandom(1);
    EXPECT_EQ(drawRandom(), 41);
    EXPECT_EQ(drawRandom(), 18467);
    EXPECT_EQ(drawRandom(), 6334);
    for (uint16_t seed : {0, 1, 12345, 0xFFFF}) {
        seedRandom(seed);
        uint32_t state = seed;
        for (int i = 0; i < 1000; ++i) {
            state = state * 214013u + 2531011u;
            ASSERT_EQ(drawRandom(), static_cast<int>((state >> 16) & 0x7FFF)) << seed << " draw " << i;
        }
    }
}

} // namespace
