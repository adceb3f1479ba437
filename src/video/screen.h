#pragma once
#include <cstdint>

#include "video/colours.h"

// The 320x200 screen and the off-screen picture buffer, with the few
// primitives every 320x200 screen is drawn with. Nothing here clips: callers
// keep what they draw inside the screen.

constexpr int screenWidth = 320;
constexpr int screenHeight = 200;
constexpr int screenBytes = screenWidth * screenHeight;  // 64,000
constexpr int imageBufferBytes = screenBytes + 1;        // one byte for the decoder's overrun

// The mode-13h video memory at A000:0000, pixel (x, y) at y * 320 + x. The
// segment is 64 KB, so writes a little past the screen's end are harmless.
extern uint8_t* const framebuffer;
// The far buffer every picture is decoded into; allocated once at start-up.
extern uint8_t* imageBuffer;
// The BIOS 8x8 font table at F000:FA6E, codes 0..127.
extern const uint8_t* const romFont;

void showImage(const uint8_t* image);                          // first 64,000 bytes to the screen
void copyImage(const uint8_t* source, uint8_t* destination);  // 64,000 bytes
// A height of 0 or less still fills one row; a width of 0 fills nothing.
void fillRect(int16_t x, int16_t y, int16_t width, int16_t height, uint8_t colour);
void drawGlyph(int16_t x, int16_t y, uint8_t code, uint8_t colour, int16_t transparent);
void drawText(int16_t x, int16_t y, uint8_t colour, const char* text, int16_t transparent);
void drawLoadingBanner();

constexpr uint8_t colourLightBox = house::lightBox;
constexpr uint8_t colourLoadingText = house::loadingText;
