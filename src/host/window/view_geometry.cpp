/*
 * Fits a 4:3 picture into an output and turns pointer positions back into mouse units, keeping no
 * state. mousePositionAtPoint scales window points to output pixels, takes the rectangle from
 * pictureRect and hands both to mousePositionAt, which treats each axis alone.
 */
#include "host/window/view_geometry.h"

#include <algorithm>
#include <cmath>

namespace window {

Rect pictureRect(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return {};
    Rect r;
    // Compare 4h with 3w in integers: which side limits the picture.
    if (static_cast<int64_t>(outputWidth) * 3 >= static_cast<int64_t>(outputHeight) * 4) {
        r.h = outputHeight;
        // 4/3 of the height to the nearest pixel: 200 gives 1603 / 6 = 267.
        r.w = std::min(outputWidth, static_cast<int>((static_cast<int64_t>(outputHeight) * 8 + 3) / 6));
    } else {
        r.w = outputWidth;
        r.h = std::min(outputHeight, static_cast<int>((static_cast<int64_t>(outputWidth) * 6 + 4) / 8));
    }
    r.x = (outputWidth - r.w) / 2;
    r.y = (outputHeight - r.h) / 2;
    return r;
}

Size prescaledSize(int sourceWidth, int sourceHeight, Size target) {
    // Rounded up: 320 to 1000 gives 1319 / 320 = 4, so 1280. SharpScaler::taps computes the same
    // factor and must stay in step; source must not be 0.
    auto factor = [](int source, int wanted) { return std::max(1, (wanted + source - 1) / source); };
    return {sourceWidth * factor(sourceWidth, target.w), sourceHeight * factor(sourceHeight, target.h)};
}

namespace {

int unitAt(double position, int start, int length, int units) {
    if (length <= 0) return 0;
    // Floored, then clamped while still a double, so a far-off position cannot overflow the int.
    // With 640 units the right edge gives 640 and becomes 639.
    const double u = std::floor((position - start) * units / length);
    return static_cast<int>(std::clamp(u, 0.0, static_cast<double>(units - 1)));
}

} // namespace

MousePosition mousePositionAt(double x, double y, const Rect& picture, MouseUnits units) {
    return {unitAt(x, picture.x, picture.w, units.unitsX), unitAt(y, picture.y, picture.h, units.unitsY)};
}

MousePosition mousePositionAtPoint(int windowX, int windowY, int windowWidth, int windowHeight, int outputWidth,
                                   int outputHeight, MouseUnits units) {
    const double sx = windowWidth > 0 ? static_cast<double>(outputWidth) / windowWidth : 1.0;
    const double sy = windowHeight > 0 ? static_cast<double>(outputHeight) / windowHeight : 1.0;
    return mousePositionAt((windowX + 0.5) * sx, (windowY + 0.5) * sy, pictureRect(outputWidth, outputHeight),
                           units);
}

} // namespace window
