#pragma once
#include <cstdint>

// The 640x480 graphics library the word screens and the guide's pager draw
// with. It paints straight into the planar video memory, whatever state the
// program left the graphics controller in.
namespace pc {

// The drawing colour back to 15; every mode set calls it (and puts the text
// position at row 1, column 1 itself).
void gfxReset();

void gfxSetVideoMode(uint8_t mode);
void gfxSetColour(int colour);  // drawing colour for rectangles, 0..15

// Both corners inclusive, in either order; clipped at the screen's edge.
void gfxRectangle(bool filled, int x1, int y1, int x2, int y2);

// Row and column count from 1 on 30 rows of 80 cells of 8x16 pixels; values
// outside the grid move to the nearest cell.
void gfxSetTextPosition(int row, int column);

// Each character paints its whole cell: glyph in colour 15, the rest 0. A line
// end moves to column 1 of the next row; past the last row the screen scrolls.
void gfxOutText(const char* text);

void gfxClearScreen();

// One character cell of text output, shared with the BIOS teletype in mode 12h.
void gfxPutChar(uint8_t code);

} // namespace pc
