// The Score summary: its planar text renderer against the VGA model, and the
// whole screen through the headless host.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <string>
#include <vector>

#include "pc/font.h"
#include "pc/ports.h"
#include "pc/video.h"
#include "screens/score_summary.h"
#include "shell/program.h"
#include "support/scenario.h"

namespace {

// ----- The renderer -------------------------------------------------------------

class PlanarTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgram();
        pc::setVideoMode(pc::modePlanar);
        // A background of every colour, so untouched pixels are recognisable.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 64; ++x) pc::setPlanarPixel(x, y, static_cast<uint8_t>((x + 3 * y) % 16));
    }
    static uint8_t background(int x, int y) { return static_cast<uint8_t>((x + 3 * y) % 16); }
};

TEST_F(PlanarTest, PlotSetsOnePixelAndKeepsTheOtherSevenOfItsByte) {
    for (int colour = 0; colour < 16; ++colour)
        for (int k = 0; k < 8; ++k) {
            SetUp();
            // Whatever the controller held before, each plot sets its own mode.
            pc::outWord(0x3CE, 0x0005);
            pc::outWord(0x3CE, 0x0F01);
            pc::outWord(0x3CE, static_cast<uint16_t>((15 - colour) << 8));
            const int x = 16 + k, y = 7;
            plotPlanarPixel(static_cast<uint8_t>(colour), static_cast<int16_t>(x), static_cast<uint16_t>(y * 80));
            for (int i = 8; i < 32; ++i)
                EXPECT_EQ(pc::planarPixel(i, y), i == x ? colour : background(i, y)) << colour << " " << k << " " << i;
            EXPECT_EQ(pc::video.gc.reg[pc::gcMode] & 3, 3);  // left in write mode 3
            EXPECT_EQ(pc::video.gc.reg[pc::gcSetReset], colour);
            EXPECT_EQ(pc::video.gc.reg[pc::gcBitMask], 0xFF);
        }
}

TEST_F(PlanarTest, GlyphsPlotTheirSetBitsOnlyAndAdvanceEightPixels) {
    drawPlanarText(3, 5, 12, "A#", 1);
    drawPlanarGlyph(30, 20, 200, 12, 1);  // beyond the table: nothing
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 64; ++x) {
            const int cell = (x - 3) / 8;
            const bool inGlyph = x >= 3 && x < 19 && y >= 5 && y < 13;
            const char code = cell == 0 ? 'A' : '#';
            const bool ink = inGlyph && (pc::romFontTable[code * 8 + y - 5] & (0x80 >> ((x - 3) % 8)));
            EXPECT_EQ(pc::planarPixel(x, y), ink ? 12 : background(x, y)) << x << " " << y;
        }
}

// ----- The screen ---------------------------------------------------------------

using scenario::Dump;
using scenario::Folder;
using scenario::SetupFile;

struct Text {
    int x, y;
    std::string text;
    uint8_t colour;
};

const std::vector<Text> labels = {
    {210, 10, "SCORE SUMMARY", 4},
    {380, 20, "reader1     reader2     reader3", 15},
    {20, 30, "SPAN: 1 letter", 15},
    {70, 54, "2 letters", 15},
    {70, 78, "3 letters", 15},
    {20, 126, "RECOGNITION", 15},
    {70, 142, "Character: hor. left number", 15},
    {160, 166, "hor. left letter", 15},
    {160, 190, "hor. right number", 15},
    {160, 214, "hor. right letter", 15},
    {160, 238, "vertical number", 15},
    {160, 262, "vertical letter", 15},
    {70, 296, "Word:      easy", 15},
    {158, 320, "hard", 15},
    {158, 344, "synonym1", 15},
    {158, 368, "synonym2", 15},
    {20, 412, "MIND IMAGING", 15},
    {390, 460, "% score", 3},
    {390, 470, "average time", 9},
};
const int slotRows[14] = {30, 54, 78, 142, 166, 190, 214, 238, 262, 296, 320, 344, 368, 412};

std::string sixTwo(float v) {
    char text[64];
    std::snprintf(text, sizeof text, "%6.2f", v);
    return text;
}

int inkOf(const std::string& text) {
    int bits = 0;
    for (unsigned char c : text)
        for (int r = 0; r < 8; ++r) bits += std::popcount(static_cast<unsigned>(pc::romFontTable[c * 8 + r]));
    return bits;
}

TEST(ScoreSummary, ShowsEveryValueOfEveryReaderAtItsPlace) {
    Folder f;
    SetupFile setup;
    setup.values[scenario::iReader] = 5;  // the current reader changes nothing here
    for (int r = 0; r < 3; ++r)
        for (int s = 0; s < 13; ++s)
            setup.score[r][s][0] = 31.0f * r + 2.5f * s + 0.25f, setup.score[r][s][1] = r + 1.25f * s + 0.5f;
    setup.score[0][0][0] = 100.0f;
    setup.score[1][5][0] = 0.0f;
    setup.score[2][12][1] = 1234.5f;
    f.writeSetup(setup);
    ASSERT_EQ(f.run(scenario::toMenu() + "key pgdn\ndump s\nkey x\nkey 7\n").status, 0);
    const Dump d = f.dump("s");
    ASSERT_EQ(d.mode, 0x12);

    std::vector<Text> drawn = labels;
    for (int r = 0; r < 3; ++r)
        for (int s = 0; s < 14; ++s) {
            const float score = s < 13 ? setup.score[r][s][0] : 0.0f, time = s < 13 ? setup.score[r][s][1] : 0.0f;
            drawn.push_back({390 + 90 * r, slotRows[s], sixTwo(score), 3});
            drawn.push_back({390 + 90 * r, slotRows[s] + 10, sixTwo(time), 9});
        }
    int ink = 0;
    for (const Text& t : drawn) {
        EXPECT_TRUE(scenario::planarTextAt(d, t.x, t.y, t.text, t.colour)) << t.text << " at " << t.x << "," << t.y;
        ink += inkOf(t.text);
    }
    // The edges of the format, and slot 13 at 0 after a start.
    EXPECT_TRUE(scenario::planarTextAt(d, 390, 30, "100.00", 3));
    EXPECT_TRUE(scenario::planarTextAt(d, 480, 190, "  0.00", 3));
    EXPECT_TRUE(scenario::planarTextAt(d, 570, 378, "1234.50", 9));
    for (int r = 0; r < 3; ++r) EXPECT_TRUE(scenario::planarTextAt(d, 390 + 90 * r, 422, "  0.00", 9));
    // Nothing else is drawn: blanks leave the black background.
    int lit = 0;
    for (uint8_t pixel : d.pixels) lit += pixel != 0;
    EXPECT_EQ(lit, ink);
}

TEST(ScoreSummary, EndsOnAKeyOrOneButtonAlone) {
    struct Case {
        const char* name;
        std::string lines;  // from the menu; "dump during" on the summary, "dump after" once it has ended
    };
    const Case cases[] = {
        {"letter key", "key pgdn\ndump during\nkey a\ndump after\n"},
        {"left click", "key pgdn\ndump during\nclick 100 100\ndump after\n"},
        {"right click", "key pgdn\ndump during\nclick 600 400 right\ndump after\n"},
        // Both buttons held before it starts; letting go of the right leaves the left alone.
        {"both buttons", "down right\ndown left\nkey pgdn\nmouse 5 5\ndump during\nup right\ndump after\nup left\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        ASSERT_EQ(f.run(scenario::toMenu() + c.lines + "key 7\n").status, 0);
        EXPECT_EQ(f.dump("during").mode, 0x12);
        EXPECT_EQ(f.dump("after").mode, 0x13);
    }
}

TEST(ScoreSummary, AKeyWithoutACharacterIsTakenWhole) {
    // PgDn into the summary and PgDn out: nothing of it is left, so the next
    // summary waits, and the menu reads the mouse again (a click on the quit band quits).
    for (const char* key : {"pgdn", "a", "right", "f1"}) {
        SCOPED_TRACE(key);
        Folder f;
        const std::string script = scenario::toMenu() + "key pgdn\nkey " + key +
                                   "\nkey pgdn\nmouse 0 0\ndump again\nkey x\nclick 100 180\n";
        ASSERT_EQ(f.run(script).status, 0);
        EXPECT_EQ(f.dump("again").mode, 0x12);
    }
}

// A hand-edited setup.dat may hold any single-precision value: each is drawn
// with all its digits (past the right edge, where the renderer's rows run on).
TEST(ScoreSummary, LargeValuesAreShownWhole) {
    Folder f;
    SetupFile setup;
    setup.score[2][12][1] = 2e28f;
    f.writeSetup(setup);
    ASSERT_EQ(f.run(scenario::toMenu() + "key pgdn\ndump s\nkey x\nkey 7\n").status, 0);
    const SetupFile read = f.readSetup();
    int ink = 0;
    for (const Text& t : labels) ink += inkOf(t.text);
    for (int r = 0; r < 3; ++r)
        for (int s = 0; s < 14; ++s) {
            const float score = s < 13 ? read.score[r][s][0] : 0.0f, time = s < 13 ? read.score[r][s][1] : 0.0f;
            ink += inkOf(sixTwo(score)) + inkOf(sixTwo(time));
        }
    ASSERT_EQ(sixTwo(read.score[2][12][1]).size(), 32u);
    const Dump d = f.dump("s");
    int lit = 0;
    for (uint8_t pixel : d.pixels) lit += pixel != 0;
    EXPECT_EQ(lit, ink);
    EXPECT_TRUE(scenario::planarTextAt(d, 570, 378, sixTwo(read.score[2][12][1]).substr(0, 8), 9));
}

} // namespace
