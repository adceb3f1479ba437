#pragma once
#include <cstdint>

// The mouse driver (INT 33h functions 0 to 3) and the state the host moves.
// Units follow the video mode: in mode 13h x runs 0..639, two units a pixel
// column, and y 0..199; in mode 12h both are pixels.
namespace pc {

struct Mouse {
    int16_t x = 320;
    int16_t y = 100;
    uint16_t buttons = 0;    // bit 0 left, bit 1 right
    int cursorCounter = -1;  // the cursor shows only at 0
    uint32_t reads = 0;      // function 3 calls so far
};

extern Mouse mouse;

struct MouseRange {
    int16_t maxX;
    int16_t maxY;
};
MouseRange mouseRange();  // of the current video mode

uint16_t mouseReset(int16_t* buttonCount);  // function 0: FFFFh, two buttons
void mouseShowCursor();                      // function 1
void mouseHideCursor();                      // function 2
void mouseRead(int16_t* x, int16_t* y, int16_t* buttons);  // function 3
// A host moves the mouse and its buttons through pc/host_input.h, which
// also tells whether the cursor shows.

} // namespace pc
