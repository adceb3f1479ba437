// The desktop window's geometry: where the 4:3 picture lies, the sharp
// prescale, the pointer in mouse driver units, and the BIOS tick clock.
#include <gtest/gtest.h>

#include <cmath>

#include "host/window/bios_clock.h"
#include "host/window/view_geometry.h"

namespace {

using window::MousePosition;
using window::Rect;

TEST(PictureRect, LargestCentredFourByThree) {
    struct Case {
        int w, h;
        Rect expected;
    };
    const Case cases[] = {
        {960, 720, {0, 0, 960, 720}},     // the default window
        {1280, 720, {160, 0, 960, 720}},  // wide: bars left and right
        {800, 800, {0, 100, 800, 600}},   // tall: bars above and below
        {1366, 768, {171, 0, 1024, 768}},
        {1001, 750, {0, 0, 1000, 750}},
        {321, 240, {0, 0, 320, 240}},
        {0, 480, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(window::pictureRect(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

TEST(Prescale, WholeFactorsToAtLeastTheTarget) {
    EXPECT_EQ(window::prescaledSize(320, 200, {960, 720}), (window::Size{960, 800}));
    EXPECT_EQ(window::prescaledSize(640, 480, {1280, 960}), (window::Size{1280, 960}));  // exact: no smoothing left
    EXPECT_EQ(window::prescaledSize(640, 400, {960, 720}), (window::Size{1280, 800}));
    EXPECT_EQ(window::prescaledSize(320, 200, {200, 150}), (window::Size{320, 200}));    // never below 1
    for (int w = 100; w < 2000; w += 37) {
        const window::Size s = window::prescaledSize(320, 200, {w, w * 3 / 4});
        EXPECT_GE(s.w, w);
        EXPECT_GE(s.h, w * 3 / 4);
        EXPECT_LT(s.w - 320, std::max(w, 320)) << "one factor fewer would do";
        EXPECT_LT(s.h - 200, std::max(w * 3 / 4, 200));
    }
}

TEST(MouseMapping, KnownPoints) {
    constexpr window::MouseUnits low{640, 200}, high{640, 480};
    // Window points, window size, drawable size.
    EXPECT_EQ(window::mousePositionAtPoint(0, 0, 960, 720, 960, 720, low), (MousePosition{0, 0}));
    EXPECT_EQ(window::mousePositionAtPoint(959, 719, 960, 720, 960, 720, low), (MousePosition{639, 199}));
    EXPECT_EQ(window::mousePositionAtPoint(480, 360, 960, 720, 960, 720, low), (MousePosition{320, 100}));
    // Pillarboxed: the bars clamp to the picture's edges.
    EXPECT_EQ(window::mousePositionAtPoint(100, 0, 1280, 720, 1280, 720, low), (MousePosition{0, 0}));
    EXPECT_EQ(window::mousePositionAtPoint(1119, 719, 1280, 720, 1280, 720, low), (MousePosition{639, 199}));
    EXPECT_EQ(window::mousePositionAtPoint(1279, 300, 1280, 720, 1280, 720, low).x, 639);
    // Letterboxed above and below.
    EXPECT_EQ(window::mousePositionAtPoint(400, 50, 800, 800, 800, 800, high), (MousePosition{320, 0}));
    EXPECT_EQ(window::mousePositionAtPoint(400, 750, 800, 800, 800, 800, high), (MousePosition{320, 479}));
    // HiDPI: a point covers 2x2 pixels; its centre decides.
    EXPECT_EQ(window::mousePositionAtPoint(480, 360, 960, 720, 1920, 1440, low), (MousePosition{320, 100}));
    // Mode 12h in a 640x480 window: one unit a pixel.
    for (int x : {0, 1, 317, 638, 639}) EXPECT_EQ(window::mousePositionAtPoint(x, x * 3 / 4, 640, 480, 640, 480, high),
                                                   (MousePosition{x, x * 3 / 4}));
}

// Every pointer position inside the picture lies within the unit reported
// (at most half a unit from its centre); outside it, the nearest edge unit.
TEST(MouseMapping, AtMostHalfAUnitOffAtAnySize) {
    struct Case {
        int windowW, windowH, outputW, outputH;
        window::MouseUnits units;
    };
    const Case cases[] = {
        {960, 720, 960, 720, {640, 200}},     {1280, 720, 1280, 720, {640, 200}}, {700, 900, 700, 900, {640, 480}},
        {333, 250, 333, 250, {640, 200}},     {960, 720, 1920, 1440, {640, 480}}, {1000, 750, 1500, 1125, {640, 200}},
        {1917, 1083, 1917, 1083, {640, 480}}, {321, 241, 642, 482, {640, 200}},
    };
    for (const auto& c : cases) {
        const Rect picture = window::pictureRect(c.outputW, c.outputH);
        const double sx = static_cast<double>(c.outputW) / c.windowW;
        const double sy = static_cast<double>(c.outputH) / c.windowH;
        const double unitW = static_cast<double>(picture.w) / c.units.unitsX;
        const double unitH = static_cast<double>(picture.h) / c.units.unitsY;
        int previous = -1, reached = 0;
        for (int x = 0; x < c.windowW; ++x) {
            const auto p = window::mousePositionAtPoint(x, c.windowH / 2, c.windowW, c.windowH, c.outputW, c.outputH,
                                                      c.units);
            const double centre = (x + 0.5) * sx;
            if (centre < picture.x) {
                EXPECT_EQ(p.x, 0);
            } else if (centre >= picture.x + picture.w) {
                EXPECT_EQ(p.x, c.units.unitsX - 1);
            } else {
                EXPECT_LE(std::abs(centre - (picture.x + (p.x + 0.5) * unitW)), unitW / 2 + 1e-9)
                    << c.windowW << "x" << c.windowH << " point " << x;
            }
            EXPECT_GE(p.x, previous);
            if (p.x != previous) ++reached;
            previous = p.x;
        }
        // A picture with at least a point per unit reaches every unit.
        if (picture.w / sx >= c.units.unitsX) {
            EXPECT_EQ(reached, c.units.unitsX) << c.windowW;
        }
        for (int y = 0; y < c.windowH; ++y) {
            const auto p = window::mousePositionAtPoint(c.windowW / 2, y, c.windowW, c.windowH, c.outputW, c.outputH,
                                                      c.units);
            const double centre = (y + 0.5) * sy;
            if (centre >= picture.y && centre < picture.y + picture.h)
                EXPECT_LE(std::abs(centre - (picture.y + (p.y + 0.5) * unitH)), unitH / 2 + 1e-9);
            else
                EXPECT_EQ(p.y, centre < picture.y ? 0 : c.units.unitsY - 1);
        }
    }
}

TEST(BiosClock, EighteenPointTwoTicksASecondFromMidnight) {
    constexpr int64_t second = 1'000'000'000;
    EXPECT_EQ(window::biosTicksAt(0), 0u);
    EXPECT_EQ(window::biosTicksAt(10 * second), 182u);
    EXPECT_EQ(window::biosTicksAt(3600 * second), 65543u);  // 3600 x 18.2065
    for (int64_t tick : {1, 2, 17, 18, 65535, 65536, 1'000'000}) {
        EXPECT_EQ(window::biosTicksAt(pc::startOfTick(tick)), tick);
        EXPECT_EQ(window::biosTicksAt(pc::startOfTick(tick) - 1), tick - 1);
    }
}

TEST(BiosClock, RollsOverAtADaysCount) {
    const int64_t rollover = pc::startOfTick(pc::ticksPerDay);
    EXPECT_EQ(window::biosTicksAt(rollover - 1), 0x1800AFu);
    EXPECT_EQ(window::biosTicksAt(rollover), 0u);
    // The count's day is 2.6 ticks short of the clock's.
    EXPECT_LT(rollover, window::nanosecondsPerDay);
    EXPECT_EQ(window::biosTicksAt(window::nanosecondsPerDay), 2u);
}

} // namespace
