/*
 * Turns pixels back into text by comparing them with the ROM font table. framebufferPixels and
 * planarPixels copy the emulated screens into one common form, and inkAt and readGlyphs work on
 * that form wherever it came from. Both take their font bits from glyphBit, but inkAt checks set
 * bits only, while readGlyphs needs set and clear bits alike to agree.
 */
#include "support/glyphs.h"

#include "pc/font.h"
#include "pc/video.h"

namespace support {

namespace {

bool glyphBit(int code, int row, int column) {
    // The table is read only for codes below 128; higher ones count as blank. Bit 7 is the
    // leftmost column.
    return code < 128 && (pc::romFontTable[code * 8 + row] & (0x80 >> column));
}

} // namespace

Pixels framebufferPixels() {
    const auto& memory = pc::video.linear;
    return {pc::linearWidth, pc::linearHeight,
            std::vector<uint8_t>(memory.begin(), memory.begin() + pc::linearWidth * pc::linearHeight)};
}

Pixels planarPixels() {
    Pixels p{pc::planarWidth, pc::planarHeight, {}};
    p.pixels.reserve(static_cast<size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) p.pixels.push_back(pc::planarPixel(x, y));
    return p;
}

bool inkAt(const Pixels& screen, int x, int y, std::string_view text, uint8_t colour) {
    for (size_t i = 0; i < text.size(); ++i)
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < 8; ++k) {
                // A space has no set bits, so it matches whatever is on the screen, as does an
                // empty text.
                if (!glyphBit(static_cast<uint8_t>(text[i]), r, k)) continue;
                const int px = x + 8 * static_cast<int>(i) + k, py = y + r;
                if (px < 0 || px >= screen.width || py < 0 || py >= screen.height) return false;
                if (screen.at(px, py) != colour) return false;
            }
    return true;
}

std::string readGlyphs(const Pixels& screen, int x, int y, int length, int cellHeight,
                       const std::function<bool(uint8_t)>& ink, int first, int last) {
    // With 16-high cells each glyph row covers two screen rows: rows 0 and 1 use glyph row 0, row
    // 15 uses row 7.
    const int rowRepeat = cellHeight / 8;
    std::string out;
    for (int c = 0; c < length; ++c) {
        const int x0 = x + 8 * c;
        // What the cell shows, read once. A cell past the right edge goes on
        // in the next row, as it does in video memory.
        bool shown[16][8];
        bool inside = true;
        for (int r = 0; r < cellHeight; ++r)
            for (int k = 0; k < 8; ++k) {
                const long at = static_cast<long>(y + r) * screen.width + x0 + k;
                inside = inside && at >= 0 && at < static_cast<long>(screen.pixels.size());
                // Once one pixel falls outside the screen, no more are read and the cell becomes
                // '?'.
                shown[r][k] = inside && ink(screen.pixels[static_cast<size_t>(at)]);
            }
        if (!inside) {
            out += '?';
            continue;
        }
        char found = '?';
        // The first matching code wins, so where two glyphs look alike the order of the range
        // decides.
        for (int n = first; n <= last && found == '?'; ++n) {
            const int code = n & 127;
            bool match = true;
            for (int r = 0; r < cellHeight && match; ++r)
                for (int k = 0; k < 8 && match; ++k) match = glyphBit(code, r / rowRepeat, k) == shown[r][k];
            if (match) found = static_cast<char>(code);
        }
        out += found;
    }
    return out;
}

} // namespace support
