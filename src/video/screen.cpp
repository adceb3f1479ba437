/*
 * Draws 320x200 screens by writing palette indexes straight into video memory. Text breaks down
 * into 8x8 glyphs, and glyphs and rectangles into bytes at y * 320 + x, an offset kept to 16 bits.
 * Whole pictures move as blocks of 64,000 bytes. imageBuffer starts null and must be given memory
 * before it is used.
 */
#include "video/screen.h"

#include <algorithm>
#include <cstring>

#include "pc/font.h"
#include "pc/video.h"

constinit uint8_t* const framebuffer = pc::video.linear.data();
uint8_t* imageBuffer = nullptr;
constinit const uint8_t* const romFont = pc::romFontTable;

void showImage(const uint8_t* image) { std::memcpy(framebuffer, image, screenBytes); }

void copyImage(const uint8_t* source, uint8_t* destination) { std::memmove(destination, source, screenBytes); }

// Offsets are 16-bit within the A000 segment, as the program's far pointers
// are: a write past the segment's end lands at its start, never outside it.
void fillRect(int16_t x, int16_t y, int16_t width, int16_t height, uint8_t colour) {
    uint16_t row = static_cast<uint16_t>(y * screenWidth + x);
    // A negative width is taken as 0 here; cast straight to size_t it would become an enormous
    // count.
    const size_t count = width > 0 ? static_cast<size_t>(width) : 0;
    int rowsDone = 0;
    do {
        // A row that reaches the segment's end is split: at offset 65,500 a count of 100 puts 36
        // bytes there and the other 64 at offset 0.
        const size_t first = std::min<size_t>(count, 0x10000 - row);
        std::memset(framebuffer + row, colour, first);
        std::memset(framebuffer, colour, count - first);
        row = static_cast<uint16_t>(row + screenWidth);
        ++rowsDone;
    } while (rowsDone < height);
}

void drawGlyph(int16_t x, int16_t y, uint8_t code, uint8_t colour, int16_t transparent) {
    // The ROM table covers codes 0..127; higher codes draw as a blank cell.
    const uint8_t* glyph = code < 128 ? romFont + code * 8 : nullptr;
    uint16_t row = static_cast<uint16_t>(y * screenWidth + x);
    for (int r = 0; r < 8; ++r, row = static_cast<uint16_t>(row + screenWidth)) {
        const uint8_t bits = glyph ? glyph[r] : 0;
        for (int k = 0; k < 8; ++k) {
            uint8_t& pixel = framebuffer[static_cast<uint16_t>(row + k)];
            if (bits & (0x80 >> k))
                pixel = colour;
            else if (!transparent)
                pixel = 0;
        }
    }
}

void drawText(int16_t x, int16_t y, uint8_t colour, const char* text, int16_t transparent) {
    for (int i = 0; text[i] != '\0'; ++i)
        drawGlyph(static_cast<int16_t>(x + 8 * i), y, static_cast<uint8_t>(text[i]), colour, transparent);
}

void drawLoadingBanner() {
    fillRect(224, 184, 72, 10, colourLightBox);
    // With the last argument 1, the box shows between the strokes.
    drawText(225, 185, colourLoadingText, "LOADING !", 1);
}
