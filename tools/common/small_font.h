#pragma once
#include <cstdint>

// Our compact proportional font for places where the 8x8 ROM font has no room:
// capitals and digits 5 pixels high, lower case with ascenders to the cap
// height and descenders 2 pixels below the baseline, 7 rows in all.
namespace art {

constexpr int smallFontHeight = 7;
constexpr int smallFontSpacing = 1;  // blank columns after each glyph

struct SmallGlyph {
    int width;                      // 1..5 columns
    uint8_t rows[smallFontHeight];  // bit (width - 1 - c) set = column c inked
};

// The glyph of a character; characters without one get a hollow box.
const SmallGlyph& smallGlyph(char code);

} // namespace art
