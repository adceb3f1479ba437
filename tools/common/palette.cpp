/*
 * Builds a 256-entry colour table and does the index and brightness arithmetic that goes with it.
 * placeOf says where each ramp lies, and rampSize, shade and shiftShade all rest on it, working on
 * indices without reading a colour. buildHousePalette writes the colours to those same positions
 * from its own numbers, so a ramp that moves or changes length has to change in both places.
 * luminance and contrastRatio work on whichever palette the caller passes in.
 */
#include "common/palette.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace art {
namespace {

// Entry 6 has its green halved to 21, which makes it brown instead of dark yellow.
constexpr Rgb egaColours[16] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
    {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

// 30, 35, ... 185: a sweep of dark hues, all dark enough for the light box.
constexpr Rgb textColours[textColourCount] = {
    {0, 0, 40},   // 30 navy: exercise title
    {0, 26, 0},   // 35 dark green
    {34, 0, 0},   // 40 maroon: also a dark box
    {28, 0, 36},  // 45 purple
    {0, 24, 24},  // 50 dark teal
    {46, 0, 0},   // 55 strong dark red: errors
    {34, 16, 0},  // 60 brown: Setup cursor
    {0, 10, 46},  // 65 dark blue
    {18, 0, 44},  // 70 blue violet: "LOADING !"
    {0, 20, 36},  // 75 deep sea blue: Mind Imaging question
    {24, 24, 0},  // 80 dark olive
    {40, 0, 28},  // 85 dark magenta
    {0, 24, 12},  // 90 forest green
    {40, 12, 0},  // 95 rust
    {12, 0, 32},  // 100 indigo
    {0, 22, 30},  // 105 dark cyan
    {30, 0, 20},  // 110 plum
    {4, 24, 16},  // 115 sea green
    {32, 0, 12},  // 120 burgundy
    {8, 8, 48},   // 125 royal blue
    {28, 12, 4},  // 130 chocolate
    {0, 22, 18},  // 135 pine
    {44, 0, 12},  // 140 crimson
    {24, 0, 44},  // 145 dark violet
    {14, 24, 0},  // 150 moss
    {6, 16, 36},  // 155 steel blue
    {38, 14, 4},  // 160 sienna
    {34, 4, 38},  // 165 dark orchid
    {10, 18, 22}, // 170 slate
    {30, 20, 0},  // 175 dark ochre
    {42, 4, 20},  // 180 dark rose
    {8, 8, 12},   // 185 charcoal
};

// The four-shade ramps in Ramp order, darkest first.
constexpr Rgb fourShadeRamps[31][4] = {
    {{6, 20, 4}, {10, 30, 6}, {18, 40, 10}, {30, 50, 16}},     // grass
    {{16, 26, 2}, {26, 38, 4}, {38, 48, 8}, {50, 56, 20}},     // leaf
    {{2, 14, 10}, {4, 22, 14}, {8, 30, 20}, {16, 40, 28}},     // pine
    {{18, 18, 6}, {28, 28, 10}, {38, 38, 16}, {48, 48, 26}},   // olive
    {{14, 8, 4}, {22, 13, 6}, {30, 19, 9}, {38, 26, 14}},      // bark
    {{30, 16, 6}, {40, 24, 10}, {50, 33, 16}, {58, 44, 26}},   // wood
    {{40, 32, 18}, {48, 40, 24}, {56, 48, 32}, {62, 56, 42}},  // sand
    {{0, 12, 24}, {2, 20, 34}, {6, 28, 44}, {14, 38, 52}},     // sea
    {{10, 30, 44}, {20, 40, 52}, {32, 48, 58}, {46, 56, 62}},  // water
    {{36, 44, 52}, {44, 52, 58}, {52, 58, 62}, {58, 62, 63}},  // ice
    {{40, 24, 16}, {50, 33, 24}, {58, 42, 32}, {62, 50, 42}},  // skin
    {{20, 11, 6}, {28, 16, 9}, {36, 22, 13}, {44, 30, 19}},    // skinTan
    {{28, 2, 2}, {42, 6, 4}, {54, 12, 8}, {62, 26, 20}},       // red
    {{40, 14, 0}, {52, 24, 2}, {60, 34, 6}, {63, 46, 18}},     // orange
    {{46, 36, 0}, {56, 46, 4}, {62, 56, 12}, {63, 62, 34}},    // yellow
    {{30, 20, 2}, {42, 30, 6}, {54, 42, 12}, {62, 54, 28}},    // gold
    {{16, 4, 24}, {26, 8, 36}, {36, 16, 46}, {46, 28, 56}},    // purple
    {{34, 28, 48}, {42, 36, 54}, {50, 44, 60}, {56, 52, 63}},  // lavender
    {{44, 14, 26}, {54, 24, 36}, {60, 36, 46}, {63, 48, 54}},  // pink
    {{0, 18, 18}, {2, 28, 28}, {8, 38, 36}, {20, 48, 46}},     // teal
    {{14, 18, 24}, {24, 28, 34}, {34, 38, 44}, {46, 50, 56}},  // steel
    {{20, 20, 22}, {32, 32, 34}, {44, 44, 46}, {58, 58, 60}},  // chrome
    {{24, 10, 4}, {38, 18, 8}, {50, 28, 14}, {60, 42, 26}},    // copper
    {{0, 14, 6}, {2, 22, 10}, {6, 30, 14}, {12, 40, 20}},      // circuit
    {{0, 32, 28}, {6, 44, 40}, {20, 56, 52}, {42, 63, 60}},    // glow
    {{2, 2, 12}, {4, 6, 20}, {8, 10, 28}, {14, 16, 36}},       // navy
    {{26, 8, 6}, {36, 14, 10}, {44, 20, 14}, {52, 30, 22}},    // brick
    {{22, 20, 18}, {32, 30, 27}, {42, 40, 36}, {52, 50, 46}},  // stone
    {{48, 46, 38}, {54, 52, 44}, {59, 57, 50}, {63, 62, 57}},  // paper
    {{20, 4, 4}, {30, 8, 6}, {40, 14, 10}, {50, 22, 16}},      // leather
    {{20, 40, 0}, {32, 52, 4}, {44, 60, 12}, {56, 63, 32}},    // lime
};

// A ramp's run of consecutive palette indices, first .. first + size - 1, darkest shade first.
struct RampPlace {
    uint8_t first;
    uint8_t size;
};

RampPlace placeOf(Ramp ramp) {
    const int n = static_cast<int>(ramp);
    // The four-shade ramps need no table because the enum order gives the index: leaf is n = 1, so
    // it starts at 31 + 5 * 1 = 36. This relies on lime staying the last of them; a ramp inserted
    // earlier shifts all those after it.
    if (n <= static_cast<int>(Ramp::lime)) return {static_cast<uint8_t>(31 + 5 * n), 4};
    switch (ramp) {
    case Ramp::grey: return {16, 14};
    case Ramp::sky: return {186, 14};
    case Ramp::foliage: return {201, 9};
    case Ramp::sunset: return {211, 14};
    case Ramp::blue: return {226, 4};
    case Ramp::emerald: return {231, 4};
    case Ramp::night: return {236, 10};
    case Ramp::velvet: return {246, 10};
    // A value outside the enum becomes a one-shade ramp at index 0, so shade returns 0 for it at
    // any level.
    default: return {0, 1};
    }
}

// Fills palette[first .. first+count-1] by piecewise-linear interpolation
// through evenly spaced key colours, in integers so every build agrees.
void interpolate(Palette& palette, int first, int count, std::initializer_list<Rgb> keys) {
    const Rgb* key = keys.begin();
    // Needs at least two keys and a count of at least 2, since the step below divides by count -
    // 1.
    const int segments = static_cast<int>(keys.size()) - 1;
    for (int i = 0; i < count; ++i) {
        // Position along the keys in 1/1000ths.
        const int pos = i * segments * 1000 / (count - 1);
        // The last entry lands exactly on the final key, where pos / 1000 equals segments; the min
        // keeps it in the last segment with frac = 1000, so key[seg + 1] stays in range and the
        // final key is hit exactly.
        const int seg = std::min(pos / 1000, segments - 1);
        const int frac = pos - seg * 1000;
        const Rgb a = key[seg];
        const Rgb b = key[seg + 1];
        auto mix = [frac](int u, int v) {
            // Adding 500 rounds to nearest. For sky, i = 5 gives pos = 15000 / 13 = 1153, so seg 1
            // and frac 153; red is (12 * 847 + 30 * 153 + 500) / 1000 = 15.
            return static_cast<uint8_t>((u * (1000 - frac) + v * frac + 500) / 1000);
        };
        palette[first + i] = {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
    }
}

Palette buildHousePalette() {
    Palette p{};
    for (int i = 0; i < 16; ++i) p[i] = egaColours[i];
    for (int n = 0; n < textColourCount; ++n) p[textColour(n)] = textColours[n];
    // Uses the same 31 + 5 * r spacing as placeOf, so the rows of fourShadeRamps must follow the
    // order of the enum.
    for (int r = 0; r < 31; ++r)
        for (int s = 0; s < 4; ++s) p[31 + 5 * r + s] = fourShadeRamps[r][s];

    // Start and count in these calls repeat the first and size that placeOf returns for the ramp.
    // A mismatch would make shade return indices holding another ramp's colours or unset black.
    interpolate(p, 16, 14, {{3, 3, 4}, {62, 62, 62}});
    interpolate(p, 186, 14, {{4, 8, 30}, {12, 24, 50}, {30, 44, 60}, {52, 58, 63}});
    interpolate(p, 201, 9, {{2, 10, 4}, {10, 28, 8}, {38, 54, 20}});
    interpolate(p, 211, 14, {{16, 4, 20}, {42, 6, 14}, {58, 22, 6}, {63, 42, 10}, {63, 60, 40}});
    interpolate(p, 226, 4, {{4, 10, 40}, {32, 46, 63}});
    interpolate(p, 231, 4, {{0, 30, 10}, {30, 62, 40}});
    interpolate(p, 236, 10, {{1, 1, 6}, {10, 8, 26}, {26, 18, 44}});
    interpolate(p, 246, 10, {{12, 2, 6}, {36, 8, 16}, {56, 32, 38}});

    p[colour::verdictText] = {26, 6, 0};
    p[colour::pictureError] = {60, 4, 4};
    p[colour::verdictBox] = {63, 60, 30};
    p[colour::lightBox] = {62, 62, 58};
    p[colour::setupGround] = {48, 53, 60};
    return p;
}

// Turns a 6-bit component into linear light with the sRGB curve. Near black the curve is a
// straight line: 2 / 63 = 0.032 takes that branch, while 3 / 63 = 0.048 already takes the power.
double linearChannel(uint8_t v6) {
    const double s = (v6 * 255.0 / 63.0) / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

} // namespace

const Palette& housePalette() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const Palette palette = buildHousePalette();
    return palette;
}

int rampSize(Ramp ramp) { return placeOf(ramp).size; }

uint8_t shade(Ramp ramp, int level) {
    const RampPlace place = placeOf(ramp);
    // Clamping lets callers step past either end: grass at level 9 gives 31 + 3 = 34, and a
    // negative level gives 31.
    return static_cast<uint8_t>(place.first + std::clamp(level, 0, place.size - 1));
}

uint8_t shiftShade(uint8_t index, int levels) {
    // The inverse of placeOf, filled once on the first call: the ramp number for each index, or -1
    // where no ramp lies. The loop counts up to velvet, so that must remain the last enumerator,
    // and ramps must not overlap or the later one would claim the shared indices.
    static const auto rampOfIndex = [] {
        std::array<int, 256> table;
        table.fill(-1);
        for (int r = 0; r <= static_cast<int>(Ramp::velvet); ++r) {
            const RampPlace place = placeOf(static_cast<Ramp>(r));
            for (int s = 0; s < place.size; ++s) table[place.first + s] = r;
        }
        return table;
    }();
    const int r = rampOfIndex[index];
    if (r < 0) return index;
    const RampPlace place = placeOf(static_cast<Ramp>(r));
    // shade does the clamping: index 37 is leaf level 1, so moving it by +5 asks for level 6 and
    // gets level 3, index 39.
    return shade(static_cast<Ramp>(r), index - place.first + levels);
}

double luminance(const Palette& palette, uint8_t index) {
    const Rgb c = palette[index];
    // The weights add up to 1, so full white comes out as 1.
    return 0.2126 * linearChannel(c.r) + 0.7152 * linearChannel(c.g) + 0.0722 * linearChannel(c.b);
}

double contrastRatio(const Palette& palette, uint8_t a, uint8_t b) {
    const double la = luminance(palette, a);
    const double lb = luminance(palette, b);
    // Taking max over min makes the order of a and b irrelevant. The 0.05 keeps the divisor above
    // zero for black, and black against full white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace art
