#pragma once
#include <array>
#include <cstdint>

#include "video/colours.h"

// The house palette: one 256-colour palette shared by every picture, so that the
// fixed colour indices the program draws with look right on every screen.
// Components are 6-bit DAC values, 0..63.
//
// Index map
//   0..15     the 16 standard EGA/VGA text colours (0 black ... 15 white);
//             console messages are drawn in 15 on opaque 0 cells.
//   16..29    Ramp::grey, 14 shades, near black to near white.
//   30, 35, 40, ... 185 (every multiple of 5 in that range, 32 entries)
//             text colours: dark, saturated hues, each at least 4.5:1 in
//             luminance contrast against the light box 230. Named uses:
//             30 the exercise title, 40 also a dark box behind 230-coloured
//             text, 55 error messages, 60 the Setup cursor mark, 70 the
//             "LOADING !" text, 75 the Mind Imaging question.
//   31..34, 36..39, ... 181..184 (the four indices after each text colour)
//             31 four-shade art ramps, see Ramp (grass at 31..34, leaf at
//             36..39, ... lime at 181..184).
//   186..199  Ramp::sky, 14 shades, deep zenith blue to pale horizon.
//   200       the verdict word, very dark red-brown on 225.
//   201..209  Ramp::foliage, 9 greens, shadow to sunlit.
//   210       a strong red for error messages over a picture.
//   211..224  Ramp::sunset, 14 shades, dusk purple through red and orange to
//             pale yellow (fire, gold lettering, warm light).
//   225       the verdict box, a clear light yellow.
//   226..229  Ramp::blue, a saturated paint blue.
//   230       the light box behind texts, near white.
//   231..234  Ramp::emerald, a saturated paint green.
//   235       the Setup screen's ground under its marks (light blue-grey).
//   236..245  Ramp::night, 10 shades, near black blue to dusk violet.
//   246..255  Ramp::velvet, 10 shades, deep wine to dusty rose.
//
// Shade level 0 of every ramp is its darkest colour.
namespace art {

struct Rgb {
    uint8_t r, g, b;  // 0..63 each
};

using Palette = std::array<Rgb, 256>;

// The palette every picture is written with.
const Palette& housePalette();

// Fixed indices the program draws with.
namespace colour {
constexpr uint8_t black = 0;
constexpr uint8_t blue = 1;
constexpr uint8_t green = 2;
constexpr uint8_t cyan = 3;
constexpr uint8_t red = 4;
constexpr uint8_t magenta = 5;
constexpr uint8_t brown = 6;
constexpr uint8_t lightGrey = 7;
constexpr uint8_t darkGrey = 8;
constexpr uint8_t lightBlue = 9;
constexpr uint8_t lightGreen = 10;
constexpr uint8_t lightCyan = 11;
constexpr uint8_t lightRed = 12;
constexpr uint8_t lightMagenta = 13;
constexpr uint8_t yellow = 14;
constexpr uint8_t white = 15;

// The program's house colours (video/colours.h).
constexpr uint8_t exerciseTitle = house::exerciseTitle;
constexpr uint8_t darkBox = house::darkBox;
constexpr uint8_t errorText = house::failureText;
constexpr uint8_t setupCursor = house::setupCursor;
constexpr uint8_t loadingText = house::loadingText;
constexpr uint8_t questionText = house::questionText;
constexpr uint8_t verdictText = house::verdictText;
constexpr uint8_t pictureError = house::allocationFailure;
constexpr uint8_t verdictBox = house::verdictBox;
constexpr uint8_t lightBox = house::lightBox;
constexpr uint8_t setupGround = house::setupGround;
} // namespace colour

// The 32 text colours are textColour(0) = 30 .. textColour(31) = 185.
constexpr int textColourCount = house::textColourCount;
constexpr uint8_t textColour(int n) { return house::textColour(n); }

enum class Ramp : uint8_t {
    // Four-shade ramps, in index order from 31..34 on.
    grass, leaf, pine, olive, bark, wood, sand, sea, water, ice, skin, skinTan,
    red, orange, yellow, gold, purple, lavender, pink, teal, steel, chrome, copper,
    circuit, glow, navy, brick, stone, paper, leather, lime,
    // Longer ramps.
    grey, sky, foliage, sunset, blue, emerald, night, velvet,
};

// Number of shades of a ramp (4, 9, 10 or 14).
int rampSize(Ramp ramp);

// The palette index of a ramp's shade; level is clamped to 0..rampSize-1.
uint8_t shade(Ramp ramp, int level);

// The lightest shade of a ramp.
inline uint8_t lightest(Ramp ramp) { return shade(ramp, rampSize(ramp) - 1); }

// Moves an index `levels` shades along the ramp it belongs to (negative
// darker), clamped at the ramp's ends. Indices of no ramp (the text colours,
// the EGA colours and the fixed colours) come back unchanged.
uint8_t shiftShade(uint8_t index, int levels);

// WCAG relative luminance (0..1) of a palette entry, and the contrast ratio
// (1..21) between two entries; used to keep text colours readable.
double luminance(const Palette& palette, uint8_t index);
double contrastRatio(const Palette& palette, uint8_t a, uint8_t b);

} // namespace art
