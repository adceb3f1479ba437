#pragma once
#include <cstdint>
#include <vector>

#include "host/window/view_geometry.h"

// What the desktop window shows: the screen at its own resolution with the
// mouse pointer over it (never in video memory), and a record of what was
// presented last so that an unchanged screen is not presented again.
namespace window {

// A frame as the window's texture takes it: 0xAARRGGBB, row by row.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// The mouse driver's pointer, in driver units of the current mode.
struct Pointer {
    bool visible = false;
    int x = 0, y = 0;
    bool operator==(const Pointer&) const = default;
};

// The classic arrow, hot spot at its tip, drawn at the pointer's pixel: in
// mode 13h x / 2, in mode 12h x itself; in text mode the character cell under
// the pointer is shown inverted.
void drawPointer(Frame& frame, uint8_t mode, const Pointer& pointer);

// The arrow as a picture of its own for the window system's pointer: each
// arrow pixel an x-scale by y-scale block (nearest, so whole or not the
// blocks are sharp), transparent (0) around it, hot spot at (0, 0).
Frame pointerArrow(double scaleX, double scaleY);

// The screen as renderScreen shows it, then the pointer when it is visible.
void composeFrame(Frame& frame, const Pointer& pointer);

// The driver units of the screen shown in `mode`.
MouseUnits mouseUnitsOf(uint8_t mode);

// The source size of a mode's picture (320x200, 640x480, 640x400 for text).
Size screenSizeOf(uint8_t mode);

// A copy of everything a frame is made of: mode, DAC, attribute registers,
// the shown part of video memory and the pointer.
class ShownScreen {
public:
    // True when the screen now differs from the last capture (or none was made).
    bool differs(const Pointer& pointer) const;
    void capture(const Pointer& pointer);
    void forget() { captured_ = false; }

private:
    bool captured_ = false;
    uint8_t mode_ = 0;
    uint8_t pixelMask_ = 0;
    Pointer pointer_;
    std::vector<uint8_t> dac_;
    std::vector<uint8_t> attribute_;
    std::vector<uint8_t> memory_;
};

} // namespace window
