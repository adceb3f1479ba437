#pragma once
#include <cstdint>

namespace pc {

// The video BIOS 8x8 character table for codes 0..127, as it lies in ROM at
// F000:FA6E: the glyph of code n is bytes 8n..8n+7, byte r is pixel row r from
// the top, bit 7 is the leftmost pixel. Our own drawing.
extern const uint8_t romFontTable[1024];

} // namespace pc
