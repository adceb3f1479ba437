// The canvas: the screen as the desktop window shows it, handed to the page
// only when it changed. In the graphics modes the driver's arrow is the
// page's pointer (a CSS cursor over the canvas), so a mouse move presents
// nothing; text mode's inverted cell is drawn into the frame. The page scales it the desktop's way: whole factors with
// nearest pixels, then a smooth fit into the 4:3 picture.
#include <emscripten.h>

#include <vector>

#include "host/web/web.h"
#include "host/window/desktop_frame.h"
#include "host/window/view_geometry.h"
#include "pc/host_input.h"
#include "pc/video.h"

EM_JS(void, glance_show, (const uint8_t* rgba, int width, int height), { Module.glanceShow(rgba, width, height); });
EM_JS(void, glance_cursor, (int arrow, int width, int height), { Module.glanceCursor(arrow, width, height); });

namespace web {

namespace {

// Busy polls look at the screen at most this often (a frame at 60 Hz).
constexpr double lookIntervalMs = 1000.0 / 60;

struct Screen {
    window::Frame frame;
    window::ShownScreen shown;
    std::vector<uint8_t> rgba;
    double lastLookMs = -1;
    bool lookSkipped = false;
    int arrowShown = -1;  // what the page's pointer shows: 1 the arrow, 0 nothing, -1 not told yet
    uint8_t arrowMode = 0;
};

Screen pageScreen;

bool graphicsMode() { return pc::video.mode == pc::modeLinear || pc::video.mode == pc::modePlanar; }

// The pointer drawn into the frame: only text mode's inverted cell, which
// no pointer picture can show.
window::Pointer currentPointer() {
    if (graphicsMode() || !pc::mouseCursorVisible()) return {};
    return {true, pc::mouseX(), pc::mouseY()};
}

// The page shows the arrow over the canvas while the driver shows it in a
// graphics mode, at the scale of that mode's picture.
void tellPointer() {
    const int arrow = graphicsMode() && pc::mouseCursorVisible() ? 1 : 0;
    if (arrow == pageScreen.arrowShown && (arrow == 0 || pageScreen.arrowMode == pc::video.mode)) return;
    pageScreen.arrowShown = arrow;
    pageScreen.arrowMode = pc::video.mode;
    const window::Size source = window::screenSizeOf(pc::video.mode);
    glance_cursor(arrow, source.w, source.h);
}

// ImageData takes red, green, blue, alpha bytes; the frame holds 0xAARRGGBB words.
const std::vector<uint8_t>& rgbaOf(const window::Frame& frame) {
    pageScreen.rgba.resize(frame.pixels.size() * 4);
    uint8_t* out = pageScreen.rgba.data();
    for (const uint32_t p : frame.pixels) {
        *out++ = static_cast<uint8_t>(p >> 16);
        *out++ = static_cast<uint8_t>(p >> 8);
        *out++ = static_cast<uint8_t>(p);
        *out++ = 0xFF;
    }
    return pageScreen.rgba;
}

} // namespace

void presentIfChanged(bool beforeSleeping) {
    tellPointer();
    const double t = nowMs();
    if (beforeSleeping) {
        if (!pageScreen.lookSkipped && pageScreen.lastLookMs >= 0) return;
    } else if (pageScreen.lastLookMs >= 0 && t - pageScreen.lastLookMs < lookIntervalMs) {
        pageScreen.lookSkipped = true;
        return;
    }
    pageScreen.lookSkipped = false;
    pageScreen.lastLookMs = t;
    const window::Pointer pointer = currentPointer();
    if (!pageScreen.shown.differs(pointer)) return;
    window::composeFrame(pageScreen.frame, pointer);
    glance_show(rgbaOf(pageScreen.frame).data(), pageScreen.frame.width, pageScreen.frame.height);
    pageScreen.shown.capture(pointer);
}

double nextPresentMs() { return pageScreen.lookSkipped ? pageScreen.lastLookMs + lookIntervalMs : 0; }

} // namespace web

extern "C" {

// The picture's place in a stage of outputWidth x outputHeight pixels and the
// size the page enlarges a width x height screen to first:
// x, y, w, h, then the enlarged w, h.
EMSCRIPTEN_KEEPALIVE const int* glance_layout(int width, int height, int outputWidth, int outputHeight) {
    static int out[6];
    const window::Rect r = window::pictureRect(outputWidth, outputHeight);
    const window::Size pre = window::prescaledSize(width, height, {r.w, r.h});
    out[0] = r.x, out[1] = r.y, out[2] = r.w, out[3] = r.h, out[4] = pre.w, out[5] = pre.h;
    return out;
}

// The driver's arrow as the desktop's pointer picture: each arrow pixel a
// scaleX by scaleY block, as RGBA bytes (transparent around it), hot spot at
// the top left; its size in `size` (width, height).
EMSCRIPTEN_KEEPALIVE const uint8_t* glance_arrow(double scaleX, double scaleY, int* size) {
    static window::Frame image;
    static std::vector<uint8_t> rgba;
    image = window::pointerArrow(scaleX, scaleY);
    rgba.resize(image.pixels.size() * 4);
    uint8_t* out = rgba.data();
    for (const uint32_t p : image.pixels) {
        *out++ = static_cast<uint8_t>(p >> 16);
        *out++ = static_cast<uint8_t>(p >> 8);
        *out++ = static_cast<uint8_t>(p);
        *out++ = static_cast<uint8_t>(p >> 24);
    }
    size[0] = image.width;
    size[1] = image.height;
    return rgba.data();
}

// The screen as a person sees it, without the pointer, for the screenshot
// button: RGBA bytes; its size in `size` (width, height).
EMSCRIPTEN_KEEPALIVE const uint8_t* glance_screenshot(int* size) {
    static window::Frame frame;
    window::composeFrame(frame, window::Pointer{});
    size[0] = frame.width;
    size[1] = frame.height;
    return web::rgbaOf(frame).data();
}

} // extern "C"
