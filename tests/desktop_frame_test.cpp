// The frames the desktop window presents: colours as the monitor shows them,
// the pointer over the picture, and the record of what was presented.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <tuple>

#include "host/window/desktop_frame.h"
#include "host/common/screen_image.h"
#include "pc/ports.h"
#include "pc/video.h"

namespace {

using Rgb = std::array<int, 3>;

// Unpacks one 0xAARRGGBB pixel, and checks on the way that it is opaque. The check is an EXPECT,
// so a wrong alpha is reported and the colour still returned. x and y must lie inside the frame:
// nothing here tests them.
Rgb pixelOf(const window::Frame& frame, int x, int y) {
    const uint32_t p = frame.pixels[static_cast<size_t>(y) * frame.width + x];
    EXPECT_EQ(p >> 24, 0xFFu);
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

class FrameTest : public ::testing::Test {
protected:
    window::Frame image;
    const window::Pointer hidden{};
};

TEST_F(FrameTest, EverySixBitLevelIsShownRounded) {
    pc::setVideoMode(pc::modeLinear);
    // Port 0x3C8 sets the DAC entry to write; each three bytes to 0x3C9 then fill one entry and
    // step to the next, so one index serves all 64 colours.
    pc::outByte(0x3C8, 0);
    for (int v = 0; v < 64; ++v) {
        pc::outByte(0x3C9, static_cast<uint8_t>(v));
        pc::outByte(0x3C9, static_cast<uint8_t>(63 - v));
        pc::outByte(0x3C9, static_cast<uint8_t>(v / 2));
        pc::video.linear[v] = static_cast<uint8_t>(v);
    }
    window::composeFrame(image, hidden);
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 200);
    // Level 32 gives 32 * 255 / 63 = 129.5, shown as 130; a plain shift left by two would give
    // 128, and 63 would stop at 252 instead of 255.
    auto shown = [](int v) { return static_cast<int>(std::lround(v * 255.0 / 63.0)); };
    for (int v = 0; v < 64; ++v) EXPECT_EQ(pixelOf(image, v, 0), (Rgb{shown(v), shown(63 - v), shown(v / 2)})) << v;
}

TEST_F(FrameTest, ModeTwelveShowsTheSixteenColoursOfTheVga) {
    pc::setVideoMode(pc::modePlanar);
    for (int c = 0; c < 16; ++c) pc::setPlanarPixel(c, 0, static_cast<uint8_t>(c));
    window::composeFrame(image, hidden);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    // Colour 6 breaks the pattern: its green is halved to 85, which makes brown where 170, 170, 0
    // would be dark yellow.
    const Rgb expected[16] = {
        {0, 0, 0},      {0, 0, 170},    {0, 170, 0},    {0, 170, 170},  {170, 0, 0},    {170, 0, 170},
        {170, 85, 0},   {170, 170, 170}, {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
        {255, 85, 85},  {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
    };
    for (int c = 0; c < 16; ++c) EXPECT_EQ(pixelOf(image, c, 0), expected[c]) << c;
}

// The window's frames are the screen shot's pixels, in every mode.
TEST_F(FrameTest, FramesShowWhatTheScreenShotShows) {
    uint32_t seed = 12345;
    // The fixed seed gives the same bytes on every run, so a failure can be repeated. The unsigned
    // product wraps by definition, and bits 16 to 23 are taken because the low bits of such a
    // generator repeat after short periods.
    auto next = [&] { return static_cast<uint8_t>((seed = seed * 1103515245 + 12345) >> 16); };
    for (uint8_t mode : {pc::modeLinear, pc::modePlanar, pc::modeText}) {
        pc::setVideoMode(mode);
        for (auto& b : pc::video.linear) b = next();
        for (auto& plane : pc::video.planes)
            for (auto& b : plane) b = next();
        for (auto& b : pc::video.text) b = next();
        // A step of 7 is no multiple of 3, so the writes fall on red, green and blue in turn,
        // reaching entry 109 at index 329. The mask keeps each within the DAC's six bits.
        for (int i = 0; i < 48; ++i) pc::video.dac.rgb[i * 7] = next() & 0x3F;
        const common::RgbImage shot = common::renderScreen();
        window::composeFrame(image, hidden);
        // These must be ASSERTs: the loops below index both pictures with the shot's size.
        ASSERT_EQ(image.width, shot.width);
        ASSERT_EQ(image.height, shot.height);
        // Counted, not expected one by one, so that a broken mode gives one line of output and not
        // one for each of its pixels.
        size_t differing = 0;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                const uint8_t* p = &shot.rgb[(static_cast<size_t>(y) * shot.width + x) * 3];
                if (pixelOf(image, x, y) != Rgb{p[0], p[1], p[2]}) ++differing;
            }
        EXPECT_EQ(differing, 0u) << "mode " << int(mode);
    }
}

TEST_F(FrameTest, PointerTipSitsOnTheDriversPixel) {
    pc::setVideoMode(pc::modeLinear);
    std::fill_n(pc::video.linear.begin(), 64000, 4);  // red under everything
    window::composeFrame(image, hidden);
    // Taken from a frame without the pointer, so the checks below hold whatever shade the palette
    // gives colour 4.
    const Rgb ground = pixelOf(image, 0, 0);
    // Mode 13h: two units a pixel column.
    window::composeFrame(image, {true, 101, 50});
    // 101 halves to column 50 with the remainder dropped, while the row is used as it stands.
    EXPECT_EQ(pixelOf(image, 50, 50), (Rgb{0, 0, 0}));          // the tip's outline
    EXPECT_EQ(pixelOf(image, 51, 52), (Rgb{255, 255, 255}));    // inside the arrow
    EXPECT_EQ(pixelOf(image, 49, 50), ground);
    EXPECT_EQ(pixelOf(image, 50, 49), ground);
    // At the far corner only the tip is on the screen.
    window::composeFrame(image, {true, 639, 199});
    // 639 / 2 = 319, the last column, and 199 is the last row, so the rest of the arrow has to be
    // clipped.
    EXPECT_EQ(pixelOf(image, 319, 199), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixelOf(image, 318, 199), ground);
    // Mode 12h: one unit a pixel.
    pc::setVideoMode(pc::modePlanar);
    window::composeFrame(image, {true, 101, 50});
    EXPECT_EQ(pixelOf(image, 101, 50), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixelOf(image, 102, 52), (Rgb{255, 255, 255}));
}

// The window system's pointer is the same arrow, each pixel a block of the
// scale the picture is shown at.
TEST_F(FrameTest, ThePointersOwnPictureIsTheArrowScaled) {
    pc::setVideoMode(pc::modePlanar);
    std::fill(pc::video.planes.begin()->begin(), pc::video.planes.begin()->end(), 0);
    // With the tip at the origin, pixel (x, y) of the arrow lands on pixel (x, y) of the screen,
    // and the two compare without an offset.
    window::composeFrame(image, {true, 0, 0});
    const window::Frame one = window::pointerArrow(1, 1);
    ASSERT_EQ(one.width, 11);
    ASSERT_EQ(one.height, 16);
    for (int y = 0; y < one.height; ++y)
        for (int x = 0; x < one.width; ++x) {
            const uint32_t p = one.pixels[static_cast<size_t>(y) * one.width + x];
            // The black outline is not caught by this, since opaque black carries 0xFF in its top
            // byte.
            if (p == 0) continue;  // transparent: the screen shows through
            EXPECT_EQ(p, image.pixels[static_cast<size_t>(y) * image.width + x]) << x << "," << y;
        }
    // Mode 13h at 960x720: 3 across, 3.6 down.
    const window::Frame big = window::pointerArrow(3, 3.6);
    EXPECT_EQ(big.width, 33);
    // 16 rows * 3.6 = 57.6, which becomes 58 whole rows.
    EXPECT_EQ(big.height, 58);
    // Each big pixel comes from column x / 3 and row y / 3.6, both rounded down: (5, 8) is column
    // 1, row 2, so index 2 * 11 + 1 = 23, and (0, 57) is row 15, index 165.
    for (const auto& [x, y, from] : {std::tuple{2, 3, 0}, {5, 8, 23}, {0, 57, 165}})
        EXPECT_EQ(big.pixels[static_cast<size_t>(y) * big.width + x], one.pixels[static_cast<size_t>(from)]) << x << "," << y;
}

TEST_F(FrameTest, TextModePointerInvertsItsCell) {
    pc::setVideoMode(pc::modeText);
    window::composeFrame(image, hidden);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 400);
    // Units 8 a cell: (100, 50) is column 12, row 6.
    window::composeFrame(image, {true, 100, 50});
    // A cell is 8 by 16 pixels, so this one covers 96 to 103 across and 96 to 111 down. Two
    // opposite corners are checked, then the first pixel past it on the right and below.
    EXPECT_EQ(pixelOf(image, 96, 96), (Rgb{255, 255, 255}));
    EXPECT_EQ(pixelOf(image, 103, 111), (Rgb{255, 255, 255}));
    EXPECT_EQ(pixelOf(image, 104, 96), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixelOf(image, 96, 112), (Rgb{0, 0, 0}));
}

TEST_F(FrameTest, ShownScreenNoticesWhatAFrameShows) {
    window::ShownScreen shown;
    pc::setVideoMode(pc::modeLinear);
    // Nothing has been captured yet, and that must count as a difference or the first frame would
    // never be shown.
    EXPECT_TRUE(shown.differs(hidden));
    shown.capture(hidden);
    EXPECT_FALSE(shown.differs(hidden));
    pc::video.linear[64000] = 9;  // past the shown screen
    EXPECT_FALSE(shown.differs(hidden));
    pc::video.linear[63999] = 9;
    EXPECT_TRUE(shown.differs(hidden));
    shown.capture(hidden);
    pc::outByte(0x3C8, 200);
    // Entry 200 starts at byte 600. Writing back its own values shows that contents are compared,
    // not that a port was touched.
    for (int i = 0; i < 3; ++i) pc::outByte(0x3C9, pc::video.dac.rgb[600 + i]);  // the same colour again
    EXPECT_FALSE(shown.differs(hidden));
    pc::outByte(0x3C8, 200);
    // Only the entry's first component is written, and that alone has to be noticed.
    pc::outByte(0x3C9, 1);
    EXPECT_TRUE(shown.differs(hidden));
    shown.capture(hidden);
    EXPECT_TRUE(shown.differs({true, 0, 0}));
    shown.capture({true, 0, 0});
    // Two units are one pixel column in this mode, so the arrow really moves.
    EXPECT_TRUE(shown.differs({true, 2, 0}));
    pc::setVideoMode(pc::modePlanar);
    // The pointer is as last captured, so the change of mode must tell.
    EXPECT_TRUE(shown.differs({true, 0, 0}));
    shown.capture(hidden);
    // 640 / 8 = 80 bytes a row, and 80 * 480 = 38400 is the first byte not displayed.
    pc::video.planes[2][38400] = 0xFF;  // below the last row
    EXPECT_FALSE(shown.differs(hidden));
    // Byte 100 is in row 1, and its lowest bit is a single pixel, column 20 * 8 + 7 = 167: one bit
    // in one plane is enough.
    pc::video.planes[3][100] = 0x01;
    EXPECT_TRUE(shown.differs(hidden));
    shown.capture(hidden);
    // The attribute registers choose the DAC entry for each of the 16 colours, so a frame can
    // change with no plane byte altered.
    pc::video.attribute[5] = 0x3F;
    EXPECT_TRUE(shown.differs(hidden));
}

} // namespace
