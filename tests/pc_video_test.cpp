// The VGA model: DAC ports, the graphics controller's write modes, mode sets.
#include <gtest/gtest.h>

#include "pc/console.h"
#include "pc/ports.h"
#include "pc/video.h"

namespace {

TEST(VideoTest, DacLevelsExpandToEightBitsRounded) {
    for (int v = 0; v < 64; ++v) {
        const int expected = static_cast<int>(v * 255.0 / 63.0 + 0.5);
        EXPECT_EQ(pc::expandDac(static_cast<uint8_t>(v)), expected) << v;
    }
}

TEST(VideoTest, DacWritesAutoIncrementThroughTheEntries) {
    pc::outByte(0x3C8, 254);
    for (uint8_t v : {1, 2, 3, 4, 5, 6, 7, 8, 9}) pc::outByte(0x3C9, v);
    EXPECT_EQ(pc::video.dac.rgb[254 * 3], 1);
    EXPECT_EQ(pc::video.dac.rgb[255 * 3 + 2], 6);
    EXPECT_EQ(pc::video.dac.rgb[0], 7);  // the index wraps past 255
    pc::outByte(0x3C8, 10);
    pc::outByte(0x3C9, 0xFF);  // only six bits reach the DAC
    EXPECT_EQ(pc::video.dac.rgb[30], 0x3F);
}

TEST(VideoTest, ModeSetsLoadTheirDefaultPalettes) {
    pc::setVideoMode(pc::modeLinear);
    const auto c = pc::dacColour(6);
    EXPECT_EQ((std::array<int, 3>{c.r, c.g, c.b}), (std::array<int, 3>{42, 21, 0}));  // brown
    EXPECT_EQ(pc::dacColour(31).r, 63);                                           // end of the grey ramp
    pc::setVideoMode(pc::modePlanar);
    // Colour 6 and 8 pass through attribute registers 14h and 38h.
    const auto brown = pc::dacColour(pc::video.attribute[6]);
    const auto grey = pc::dacColour(pc::video.attribute[8]);
    EXPECT_EQ((std::array<int, 3>{brown.r, brown.g, brown.b}), (std::array<int, 3>{42, 21, 0}));
    EXPECT_EQ((std::array<int, 3>{grey.r, grey.g, grey.b}), (std::array<int, 3>{21, 21, 21}));
    EXPECT_EQ(pc::expandDac(21), 85);
}

TEST(VideoTest, WriteModeThreeSetsOnePixelAndKeepsTheLatchedOnes) {
    pc::setVideoMode(pc::modePlanar);
    for (int x = 0; x < 8; ++x) pc::setPlanarPixel(x, 3, static_cast<uint8_t>(x + 1));
    pc::outWord(0x3CE, 0x0305);          // write mode 3
    pc::outWord(0x3CE, 12 << 8);         // set/reset = colour 12
    const uint16_t offset = 3 * 80;
    pc::readPlanar(offset);              // loads the latches
    pc::writePlanar(offset, 0x80 >> 5);  // pixel 5 alone
    for (int x = 0; x < 8; ++x) EXPECT_EQ(pc::planarPixel(x, 3), x == 5 ? 12 : x + 1) << x;
}

TEST(VideoTest, WriteModeZeroHonoursBitMaskAndSetReset) {
    pc::setVideoMode(pc::modePlanar);
    pc::outWord(0x3CE, 0x0F01);  // enable set/reset on every plane
    pc::outWord(0x3CE, 0x0900);  // set/reset colour 9
    pc::outWord(0x3CE, 0x0F08);  // bit mask: the right four pixels
    pc::readPlanar(0);
    pc::writePlanar(0, 0x00);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(pc::planarPixel(x, 0), x >= 4 ? 9 : 0) << x;
}

TEST(VideoTest, ReadModeOneComparesColours) {
    pc::setVideoMode(pc::modePlanar);
    pc::setPlanarPixel(2, 0, 7);
    pc::setPlanarPixel(6, 0, 7);
    pc::outWord(0x3CE, 0x0805);  // read mode 1
    pc::outWord(0x3CE, 0x0702);  // compare with colour 7
    EXPECT_EQ(pc::readPlanar(0), 0x22);
}

TEST(VideoTest, ModeSetClearsTheScreen) {
    pc::setVideoMode(pc::modeLinear);
    pc::video.linear[100] = 5;
    pc::setVideoMode(pc::modeLinear);
    EXPECT_EQ(pc::video.linear[100], 0);
}

// A line end on the last row scrolls each mode's screen up one row of cells
// and blanks the new last row: 8 pixel rows in mode 13h, an 80-cell row of
// character and attribute in text mode, 16 pixel rows of every plane in 12h.
TEST(VideoTest, TheLastRowScrollsUpInEveryMode) {
    struct Case {
        uint8_t mode;
        int rows;
    };
    for (const Case c : {Case{pc::modeLinear, 25}, Case{pc::modeText, 25}, Case{pc::modePlanar, 30}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        pc::setVideoMode(c.mode);
        // A marker pixel (or character) at the start of every row of cells.
        const auto written = [&](int row) { return c.mode == pc::modeText ? 'A' + row : row % 15 + 1; };
        const auto marker = [&](int row) -> int {
            if (c.mode == pc::modeLinear) return pc::video.linear[row * 8 * 320];
            if (c.mode == pc::modeText) return pc::video.text[row * 160];
            return pc::planarPixel(0, row * 16);
        };
        for (int row = 0; row < c.rows; ++row) {
            const auto value = static_cast<uint8_t>(written(row));
            if (c.mode == pc::modeLinear) pc::video.linear[row * 8 * 320] = value;
            if (c.mode == pc::modeText) pc::video.text[row * 160] = value;
            if (c.mode == pc::modePlanar) pc::setPlanarPixel(0, row * 16, value);
        }
        pc::video.cursorRow = c.rows - 1;
        pc::video.cursorColumn = 5;
        pc::consoleWrite("\n");
        EXPECT_EQ(pc::video.cursorRow, c.rows - 1);
        for (int row = 0; row + 1 < c.rows; ++row) EXPECT_EQ(marker(row), written(row + 1)) << row;
        EXPECT_EQ(marker(c.rows - 1), c.mode == pc::modeText ? ' ' : 0);
        if (c.mode == pc::modeText) {
            EXPECT_EQ(pc::video.text.back(), 0x07);  // the blank cells' attribute
        }
    }
}

} // namespace
