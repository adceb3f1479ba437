#pragma once
#include <cstdint>

// The Score summary's own text renderer for the 640x480 16-colour screen:
// the 8x8 ROM glyphs plotted pixel by pixel through the graphics controller.
// Nothing clips; the transparent flag is accepted and has no effect, since
// only the set bits of a glyph are ever plotted.

// Pixel x of the row starting at byte offset rowOffset (y * 80) takes the
// colour (0..15). Leaves the graphics controller in write mode 3.
void plotPlanarPixel(uint8_t colour, int16_t x, uint16_t rowOffset);
void drawPlanarGlyph(int16_t x, int16_t y, uint8_t code, uint8_t colour, int16_t transparent);
// A fixed advance of 8 pixels, no wrapping, no control characters.
void drawPlanarText(int16_t x, int16_t y, uint8_t colour, const char* text, int16_t transparent);
