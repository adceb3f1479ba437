/*
 * Emulates the VGA on one shared Video. A mode set lays down memory, palette and registers; port
 * writes then change the DAC, the map mask and the graphics controller, whose registers steer
 * planar reads and writes. A planar read fills four latches that later writes mix in, so the order
 * of reads and writes matters. The pixel functions work on the planes directly, past registers and
 * latches.
 */
#include "pc/video.h"

#include <algorithm>
#include <cstring>

#include "pc/font.h"
#include "pc/gfxlib.h"

namespace pc {

Video video;

namespace {

// The 16 colours reach the DAC through these attribute registers, as the
// BIOS programs them for the 16-colour modes.
constexpr std::array<uint8_t, 16> defaultAttributes{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                    0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

std::array<uint8_t, 192> makeEgaPalette() {
    std::array<uint8_t, 192> p{};
    // For example 0x14 has bit 2 (red, 42) and bit 4 (a third of green, 21), which gives 42, 21,
    // 0: the brown that defaultAttributes assigns to colour 6.
    for (int i = 0; i < 64; ++i) {
        // Bits 2, 1, 0 are red, green, blue at two thirds; bits 5, 4, 3 add a third.
        p[i * 3 + 0] = static_cast<uint8_t>(((i >> 2) & 1) * 42 + ((i >> 5) & 1) * 21);
        p[i * 3 + 1] = static_cast<uint8_t>(((i >> 1) & 1) * 42 + ((i >> 4) & 1) * 21);
        p[i * 3 + 2] = static_cast<uint8_t>(((i >> 0) & 1) * 42 + ((i >> 3) & 1) * 21);
    }
    return p;
}

std::array<uint8_t, 768> makeLinearPalette() {
    std::array<uint8_t, 768> p{};
    const auto& ega = egaPalette();
    // Entries 0..15 repeat the 16-colour set by way of its attribute numbers: entry 8 takes EGA
    // colour 0x38, which is 21, 21, 21.
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c) p[i * 3 + c] = ega[defaultAttributes[i] * 3 + c];
    constexpr uint8_t greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c) p[(16 + i) * 3 + c] = greys[i];
    // Nine blocks of 24 hues: three intensities, each at three saturations.
    // Each row holds the five levels from the low component to the high one.
    constexpr uint8_t levels[9][5] = {
        {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
        {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
        {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
    };
    // Around the colour circle from blue: a component rises to the top level or
    // falls to the bottom one in four steps while the other two stay put.
    constexpr int hue[24][3] = {
        {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
        {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
        {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
    };
    int entry = 32;
    for (const auto& level : levels)
        for (const auto& h : hue) {
            // The hue table holds positions in the level row, not levels: {1, 0, 4} in the first
            // row gives 16, 0, 63. Nine rows of 24 hues fill entries 32..247.
            for (int c = 0; c < 3; ++c) p[entry * 3 + c] = level[h[c]];
            ++entry;
        }
    return p;  // 248..255 stay black
}

// Rotates right: 0x01 by 1 gives 0x80. With a count of 0 the left shift moves the value out of the
// low byte, so the cast returns it unchanged.
uint8_t rotate(uint8_t value, int count) {
    count &= 7;
    return static_cast<uint8_t>((value >> count) | (value << (8 - count)));
}

uint8_t combine(uint8_t value, uint8_t latch, int function) {
    switch (function) {
        case 1: return value & latch;
        case 2: return value | latch;
        case 3: return value ^ latch;
        default: return value;
    }
}

// The count is in bytes, three to an entry: 192 fills entries 0..63 and leaves the others as they
// were.
void loadDac(const uint8_t* rgb, size_t count) {
    std::copy_n(rgb, count, video.dac.rgb.begin());
}

} // namespace

const std::array<uint8_t, 192>& egaPalette() {
    static const auto palette = makeEgaPalette();
    return palette;
}

const std::array<uint8_t, 768>& defaultLinearPalette() {
    static const auto palette = makeLinearPalette();
    return palette;
}

void setVideoMode(uint8_t mode) {
    video.mode = mode;
    video.linear.fill(0);
    for (auto& plane : video.planes) plane.fill(0);
    for (size_t i = 0; i < video.text.size(); i += 2) {
        video.text[i] = ' ';
        video.text[i + 1] = 0x07;
    }
    // Also puts the pixel mask back to 0xFF and both indices to entry 0, red.
    video.dac = Dac{};
    video.dac.rgb.fill(0);
    if (mode == modeLinear) {
        loadDac(defaultLinearPalette().data(), 768);
    } else {
        loadDac(egaPalette().data(), 192);
    }
    video.attribute = defaultAttributes;
    video.gc = GraphicsController{};
    video.gc.reg[gcMisc] = mode == modeText ? 0x0E : 0x05;
    // These two cannot stay 0: with no plane compared, read mode 1 would match every pixel, and
    // with an empty bit mask write modes 0, 2 and 3 would store only the latches.
    video.gc.reg[gcColourDontCare] = 0x0F;
    video.gc.reg[gcBitMask] = 0xFF;
    video.sequencerIndex = 0;
    video.mapMask = 0x0F;
    video.cursorRow = 0;
    video.cursorColumn = 0;
    gfxReset();
    ++video.generation;
}

uint8_t readPlanar(uint16_t offset) {
    auto& gc = video.gc;
    // The latches load in both read modes, since writePlanar takes its kept bits from them.
    for (int p = 0; p < 4; ++p) gc.latch[p] = video.planes[p][offset];
    if (gc.reg[gcMode] & 0x08) {
        // Read mode 1: a set bit where the pixel's colour matches the compare
        // colour in every plane that the don't-care register keeps.
        uint8_t match = 0xFF;
        for (int p = 0; p < 4; ++p) {
            if (!((gc.reg[gcColourDontCare] >> p) & 1)) continue;
            // With compare colour 5, planes 0 and 2 want 0xFF and planes 1 and 3 want 0; a bit
            // that differs in any compared plane drops out of the match.
            const uint8_t want = ((gc.reg[gcColourCompare] >> p) & 1) ? 0xFF : 0x00;
            match &= static_cast<uint8_t>(~(gc.latch[p] ^ want));
        }
        return match;
    }
    return gc.latch[gc.reg[gcReadMapSelect] & 3];
}

void writePlanar(uint16_t offset, uint8_t value) {
    auto& gc = video.gc;
    const int writeMode = gc.reg[gcMode] & 3;
    const int function = (gc.reg[gcDataRotate] >> 3) & 3;
    const uint8_t rotated = rotate(value, gc.reg[gcDataRotate] & 7);
    uint8_t mask = gc.reg[gcBitMask];
    // In write mode 3 the rotated byte only narrows the mask; the colour comes from set/reset.
    if (writeMode == 3) mask &= rotated;
    for (int p = 0; p < 4; ++p) {
        if (!((video.mapMask >> p) & 1)) continue;
        const uint8_t latch = gc.latch[p];
        uint8_t result;
        if (writeMode == 1) {
            // Copies the latched bytes of the enabled planes, with neither bit mask nor function
            // applied.
            result = latch;
        } else {
            uint8_t source;
            if (writeMode == 0)
                source = ((gc.reg[gcEnableSetReset] >> p) & 1) ? (((gc.reg[gcSetReset] >> p) & 1) ? 0xFF : 0x00)
                                                               : rotated;
            else if (writeMode == 2)
                source = ((value >> p) & 1) ? 0xFF : 0x00;
            else
                source = ((gc.reg[gcSetReset] >> p) & 1) ? 0xFF : 0x00;
            const uint8_t combined = combine(source, latch, function);
            // Bits outside the mask come from the latch, not from memory, so neighbouring pixels
            // survive only if this same offset was read last.
            result = static_cast<uint8_t>((combined & mask) | (latch & ~mask));
        }
        video.planes[p][offset] = result;
    }
}

void videoOut(uint16_t port, uint8_t value) {
    auto& dac = video.dac;
    switch (port) {
        case 0x3C4: video.sequencerIndex = value; break;
        case 0x3C5:
            if ((video.sequencerIndex & 7) == 2) video.mapMask = value & 0x0F;
            break;
        case 0x3C6: dac.pixelMask = value; ++video.generation; break;
        case 0x3C7: dac.readIndex = value; dac.readComponent = 0; break;
        case 0x3C8: dac.writeIndex = value; dac.writeComponent = 0; break;
        case 0x3C9:
            // Only six bits are kept. The highest place is 255 * 3 + 2 = 767, the last byte of the
            // array.
            dac.rgb[dac.writeIndex * 3 + dac.writeComponent] = value & 0x3F;
            if (++dac.writeComponent == 3) {
                dac.writeComponent = 0;
                ++dac.writeIndex;  // wraps from 255 to 0
            }
            ++video.generation;
            break;
        case 0x3CE: video.gc.index = value & 0x0F; break;
        case 0x3CF:
            // The index can be 0..15 but there are nine registers, so writes to 9..15 are dropped.
            if (video.gc.index < video.gc.reg.size()) video.gc.reg[video.gc.index] = value;
            break;
        default: break;
    }
}

uint8_t videoIn(uint16_t port) {
    auto& dac = video.dac;
    switch (port) {
        case 0x3C5: return (video.sequencerIndex & 7) == 2 ? video.mapMask : 0;
        case 0x3C6: return dac.pixelMask;
        case 0x3C8: return dac.writeIndex;
        case 0x3C9: {
            // Reading has its own index and component, so it does not disturb a palette write in
            // progress.
            const uint8_t v = dac.rgb[dac.readIndex * 3 + dac.readComponent];
            if (++dac.readComponent == 3) {
                dac.readComponent = 0;
                ++dac.readIndex;
            }
            return v;
        }
        case 0x3CE: return video.gc.index;
        case 0x3CF: return video.gc.index < video.gc.reg.size() ? video.gc.reg[video.gc.index] : 0;
        default: return 0xFF;
    }
}

// The index is a DAC entry: the attribute registers are not consulted here, so a 16-colour number
// must go through video.attribute first.
Rgb6 dacColour(uint8_t index) {
    index &= video.dac.pixelMask;
    const uint8_t* c = &video.dac.rgb[index * 3];
    return {c[0], c[1], c[2]};
}

uint8_t planarPixel(int x, int y) {
    const size_t offset = static_cast<size_t>(y) * planarBytesPerRow + x / 8;
    // The leftmost pixel is the top bit: x = 10 lies in byte 1 of its row, bit 5. Neither x nor y
    // is checked.
    const int bit = 7 - (x & 7);
    uint8_t colour = 0;
    for (int p = 0; p < 4; ++p) colour |= static_cast<uint8_t>(((video.planes[p][offset] >> bit) & 1) << p);
    return colour;
}

void setPlanarPixel(int x, int y, uint8_t colour) {
    const size_t offset = static_cast<size_t>(y) * planarBytesPerRow + x / 8;
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
    for (int p = 0; p < 4; ++p) {
        if ((colour >> p) & 1)
            video.planes[p][offset] |= bit;
        else
            video.planes[p][offset] &= static_cast<uint8_t>(~bit);
    }
}

void scrollUp(uint8_t* memory, size_t screenBytes, size_t rowBytes, std::span<const uint8_t> blank) {
    // The destination starts below the source, so a forward copy is right although the two
    // overlap.
    std::copy(memory + rowBytes, memory + screenBytes, memory);
    // The pattern is counted from the start of memory, so a character and attribute pair stays
    // aligned when the row starts at an even offset. It must not be empty, as its size is the
    // divisor.
    for (size_t i = screenBytes - rowBytes; i < screenBytes; ++i) memory[i] = blank[i % blank.size()];
}

// Rows 6 and 7 both show ROM row 3. The row must be 0..15; 16 would already reach the next
// character's glyph.
uint8_t glyph8x16Row(uint8_t code, int row) { return code < 128 ? romFontTable[code * 8 + row / 2] : 0; }

} // namespace pc
