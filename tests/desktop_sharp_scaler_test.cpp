// Sharp scaling on the CPU: the same picture as enlarging by whole factors
// and then fitting smoothly, worked out the long way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "host/window/sharp_scaler.h"

namespace {

using window::SharpScaler;
using window::Size;

std::vector<uint32_t> picture(Size size, uint32_t seed, bool repeatRows = false) {
    std::vector<uint32_t> pixels(static_cast<size_t>(size.w) * size.h);
    for (int y = 0; y < size.h; ++y)
        for (int x = 0; x < size.w; ++x) {
            seed = seed * 1103515245 + 12345;
            const int from = repeatRows && y % 3 != 0 ? y - y % 3 : y;  // rows in threes
            pixels[static_cast<size_t>(y) * size.w + x] =
                from == y ? 0xFF000000u | (seed >> 8) : pixels[static_cast<size_t>(from) * size.w + x];
        }
    return pixels;
}

int channel(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// The enlarged picture made whole, then each output pixel's centre looked up
// in it between the four nearest pixels, in floating point.
std::vector<double> reference(const std::vector<uint32_t>& source, Size from, Size to, int shift) {
    const Size big = window::prescaledSize(from.w, from.h, to);
    auto enlarged = [&](int x, int y) {
        return channel(source[static_cast<size_t>(y / (big.h / from.h)) * from.w + x / (big.w / from.w)], shift);
    };
    auto place = [](int i, int length, int bigLength, int& low, int& high, double& t) {
        const double u = std::clamp((i + 0.5) * bigLength / length - 0.5, 0.0, bigLength - 1.0);
        low = static_cast<int>(std::floor(u));
        high = std::min(low + 1, bigLength - 1);
        t = u - low;
    };
    std::vector<double> out(static_cast<size_t>(to.w) * to.h);
    for (int y = 0; y < to.h; ++y)
        for (int x = 0; x < to.w; ++x) {
            int x0, x1, y0, y1;
            double tx, ty;
            place(x, to.w, big.w, x0, x1, tx);
            place(y, to.h, big.h, y0, y1, ty);
            const double top = enlarged(x0, y0) * (1 - tx) + enlarged(x1, y0) * tx;
            const double bottom = enlarged(x0, y1) * (1 - tx) + enlarged(x1, y1) * tx;
            out[static_cast<size_t>(y) * to.w + x] = top * (1 - ty) + bottom * ty;
        }
    return out;
}

// Within two levels: each of the two passes rounds, and weighs in 256ths.
// One scaler for every case, as the window keeps one while screens change.
TEST(SharpScaler, MatchesEnlargingThenFittingSmoothly) {
    struct Case {
        Size from, to;
        bool repeatRows;
    };
    const Case cases[] = {
        {{3, 2}, {7, 5}, false},
        {{5, 3}, {13, 7}, false},
        {{8, 5}, {24, 18}, false},  // tall pixels, as 320x200 shown 4:3
        {{8, 6}, {13, 10}, true},
        {{6, 4}, {4, 3}, false},    // smaller than the picture
        {{1, 1}, {5, 4}, false},
        {{32, 20}, {100, 75}, true},
        {{64, 48}, {150, 100}, false},
    };
    SharpScaler scaler;
    for (const Case& c : cases) {
        const std::vector<uint32_t> source = picture(c.from, static_cast<uint32_t>(c.to.w * 7 + c.to.h), c.repeatRows);
        std::vector<uint32_t> out(static_cast<size_t>(c.to.w) * c.to.h);
        scaler.scale(source.data(), c.from, out.data(), c.to, c.to.w * 4);
        for (int shift : {0, 8, 16}) {
            const std::vector<double> want = reference(source, c.from, c.to, shift);
            for (size_t i = 0; i < out.size(); ++i)
                ASSERT_LE(std::abs(channel(out[i], shift) - want[i]), 2.0)
                    << c.from.w << "x" << c.from.h << " to " << c.to.w << "x" << c.to.h << " pixel " << i % c.to.w
                    << "," << i / c.to.w << " shift " << shift;
        }
        for (uint32_t p : out) ASSERT_EQ(p >> 24, 0xFFu);
    }
}

// Whole factors across and down (not the same ones) give exact blocks.
TEST(SharpScaler, AWholeFactorFitIsExactBlocks) {
    const Size from{5, 4}, to{15, 8};
    const std::vector<uint32_t> source = picture(from, 99);
    std::vector<uint32_t> out(static_cast<size_t>(to.w) * to.h);
    SharpScaler().scale(source.data(), from, out.data(), to, to.w * 4);
    for (int y = 0; y < to.h; ++y)
        for (int x = 0; x < to.w; ++x)
            ASSERT_EQ(out[static_cast<size_t>(y) * to.w + x], source[static_cast<size_t>(y / 2) * from.w + x / 3])
                << x << "," << y;
}

// Enlarging, the edge pixels are the picture's own.
TEST(SharpScaler, TapsReachNoFurtherThanThePicture) {
    using Tap = SharpScaler::Tap;
    // Two pixels to three: enlarged to four, the middle output pixel's centre
    // falls halfway between them.
    EXPECT_EQ(SharpScaler::taps(2, 3), (std::vector<Tap>{{0, 0}, {0, 128}, {1, 0}}));
    EXPECT_EQ(SharpScaler::taps(3, 6), (std::vector<Tap>{{0, 0}, {0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 0}}));
    for (const auto& [from, to] : {std::pair{320, 960}, {200, 720}, {640, 1333}, {480, 1000}, {200, 1199}}) {
        const std::vector<Tap> taps = SharpScaler::taps(from, to);
        ASSERT_EQ(taps.size(), static_cast<size_t>(to));
        EXPECT_EQ(taps.front(), (Tap{0, 0})) << from << " to " << to;
        EXPECT_EQ(taps.back(), (Tap{from - 1, 0})) << from << " to " << to;
        for (const Tap& tap : taps) {
            ASSERT_LT(tap.weight, 256u);
            ASSERT_LT(tap.index + (tap.weight ? 1 : 0), from);
        }
    }
}

// The picture goes into a part of a wider surface (the letterbox's middle).
TEST(SharpScaler, WritesOnlyThePictureRowsOfAWiderTarget) {
    const Size from{4, 3}, to{10, 7};
    const int pitchPixels = 13;
    const std::vector<uint32_t> source = picture(from, 5);
    std::vector<uint32_t> wide(static_cast<size_t>(pitchPixels) * to.h, 0x12345678u);
    std::vector<uint32_t> alone(static_cast<size_t>(to.w) * to.h);
    SharpScaler scaler;
    scaler.scale(source.data(), from, wide.data(), to, pitchPixels * 4);
    scaler.scale(source.data(), from, alone.data(), to, to.w * 4);
    for (int y = 0; y < to.h; ++y)
        for (int x = 0; x < pitchPixels; ++x) {
            const uint32_t p = wide[static_cast<size_t>(y) * pitchPixels + x];
            ASSERT_EQ(p, x < to.w ? alone[static_cast<size_t>(y) * to.w + x] : 0x12345678u) << x << "," << y;
        }
}

} // namespace
