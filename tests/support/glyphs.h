#pragma once
// Reading the 8x8 ROM glyphs back off a screen: what every test that checks
// text on a picture, a dump or the emulated screen uses.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace support {

// A screen to read: one value a pixel (a palette index, or a colour 0..15).
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
Pixels framebufferPixels();  // the emulated mode-13h screen, as it is now
Pixels planarPixels();       // the emulated mode-12h screen, as it is now

// True when every set bit of the glyphs of `text`, drawn from (x, y), has the
// colour; clear bits are not looked at, and a glyph past the edge fails.
bool inkAt(const Pixels& screen, int x, int y, std::string_view text, uint8_t colour);

// The characters of `length` cells from (x, y), 8 wide and `cellHeight`
// high (8, or 16 for the graphics library's cells of doubled rows), each
// matched exactly: a glyph bit set where `ink` holds for the pixel, clear
// where it does not; a cell past the right edge goes on in the next row, as
// in video memory. Codes are tried from `first` to `last` (taken mod 128);
// '?' for a cell that matches none.
std::string readGlyphs(const Pixels& screen, int x, int y, int length, int cellHeight,
                       const std::function<bool(uint8_t)>& ink, int first = 32, int last = 126);

} // namespace support
