/*
 * Draws rectangles and 8x16 text pixel by pixel into the planar video memory. Rectangles use
 * drawColour, while text is painted in 15 on 0 whatever that colour is. The text position lives in
 * the shared video state, counted from 0 there and from 1 in gfxSetTextPosition; newLine keeps it
 * inside the grid by scrolling.
 */
#include "pc/gfxlib.h"

#include <algorithm>

#include "pc/font.h"
#include "pc/video.h"

namespace pc {

namespace {

constexpr int cellWidth = 8;
constexpr int cellHeight = 16;
constexpr int gridRows = planarHeight / cellHeight;  // 30
constexpr int gridColumns = planarWidth / cellWidth;  // 80

int drawColour = 15;

void fillSpan(int x1, int x2, int y, uint8_t colour) {
    for (int x = x1; x <= x2; ++x) setPlanarPixel(x, y, colour);
}

// The four arguments must agree in bytes: the whole plane's size, then the 16 pixel rows that make
// one text row.
void scrollPlanesUp() {
    constexpr uint8_t black[] = {0};
    for (auto& plane : video.planes)
        scrollUp(plane.data(), static_cast<size_t>(planarBytesPerRow) * planarHeight,
                 static_cast<size_t>(planarBytesPerRow) * cellHeight, black);
}

void newLine() {
    video.cursorColumn = 0;
    // Row 29 is the last; a step to 30 scrolls and puts the cursor back on 29, so later drawing
    // stays inside the planes.
    if (++video.cursorRow >= gridRows) {
        scrollPlanesUp();
        video.cursorRow = gridRows - 1;
    }
}

} // namespace

void gfxReset() { drawColour = 15; }

void gfxSetVideoMode(uint8_t mode) { setVideoMode(mode); }

void gfxSetColour(int colour) { drawColour = colour & 0x0F; }

void gfxRectangle(bool filled, int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const auto colour = static_cast<uint8_t>(drawColour);
    // The clipped bounds are kept apart from x1..y2, because the outline below still needs to know
    // where the real edges lie.
    const int left = std::max(x1, 0), right = std::min(x2, planarWidth - 1);
    const int top = std::max(y1, 0), bottom = std::min(y2, planarHeight - 1);
    if (left > right || top > bottom) return;
    if (filled) {
        for (int y = top; y <= bottom; ++y) fillSpan(left, right, y, colour);
        return;
    }
    // An edge outside the screen is left out, not moved to the border: with x1 = -10, left is 0
    // but no vertical line appears in column 0. One test per edge is enough, since the return
    // above has ruled out a rectangle wholly off the screen.
    if (y1 >= 0) fillSpan(left, right, y1, colour);
    if (y2 < planarHeight && y2 != y1) fillSpan(left, right, y2, colour);
    for (int y = top; y <= bottom; ++y) {
        if (x1 >= 0) setPlanarPixel(x1, y, colour);
        if (x2 < planarWidth) setPlanarPixel(x2, y, colour);
    }
}

void gfxSetTextPosition(int row, int column) {
    video.cursorRow = std::clamp(row, 1, gridRows) - 1;
    video.cursorColumn = std::clamp(column, 1, gridColumns) - 1;
}

void gfxPutChar(uint8_t code) {
    if (code == '\n') {
        newLine();
        return;
    }
    const int x0 = video.cursorColumn * cellWidth;
    const int y0 = video.cursorRow * cellHeight;
    for (int r = 0; r < cellHeight; ++r) {
        const uint8_t bits = glyph8x16Row(code, r);
        for (int k = 0; k < cellWidth; ++k) setPlanarPixel(x0 + k, y0 + r, (bits & (0x80 >> k)) ? 15 : 0);
    }
    // The wrap comes as soon as column 80 is filled, so a character in the last cell of row 30
    // scrolls at once, and a line end straight after it moves down one row more.
    if (++video.cursorColumn >= gridColumns) newLine();
}

void gfxOutText(const char* text) {
    for (; *text; ++text) gfxPutChar(static_cast<uint8_t>(*text));
}

void gfxClearScreen() {
    for (auto& plane : video.planes) plane.fill(0);
    video.cursorRow = 0;
    video.cursorColumn = 0;
}

} // namespace pc
