#pragma once
#include <cstdint>

// Where the picture goes in a window, and where the pointer is in the mouse
// driver's units. All sizes are in output pixels (the drawable, which on a
// HiDPI display holds more pixels than the window has points).
namespace window {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

// Every screen is shown 4:3, as on the monitor it was made for: the largest
// 4:3 rectangle that fits the output, centred, the rest left black.
Rect pictureRect(int outputWidth, int outputHeight);

struct Size {
    int w = 0, h = 0;
    bool operator==(const Size&) const = default;
};

// Sharp scaling: the picture is first enlarged by whole factors (each source
// pixel an exact block) to at least the size of `target`, and that is then
// smoothly fitted into `target`, so edges blur by at most one output pixel.
Size prescaledSize(int sourceWidth, int sourceHeight, Size target);

// The mouse driver's range of the screen shown: `unitsX` by `unitsY` units
// over the whole picture (mode 13h and text 640 x 200, mode 12h 640 x 480).
struct MouseUnits {
    int unitsX, unitsY;
};

// The driver position of a pointer whose centre lies at (x, y) in output
// pixels (continuous: pixel i spans i .. i + 1, its centre is i + 0.5). The
// unit whose share of the picture holds the point, so the error is at most
// half a unit; clamped to the range outside the picture.
struct MousePosition {
    int x, y;
    bool operator==(const MousePosition&) const = default;
};
MousePosition mousePositionAt(double x, double y, const Rect& picture, MouseUnits units);

// The same for a pointer reported in window points: the centre of point
// (windowX, windowY) in a window of windowWidth x windowHeight points whose
// drawable is outputWidth x outputHeight pixels.
MousePosition mousePositionAtPoint(int windowX, int windowY, int windowWidth, int windowHeight, int outputWidth,
                                   int outputHeight, MouseUnits units);

} // namespace window
