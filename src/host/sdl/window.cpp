// The window: a 4:3 picture, sharply scaled (whole-factor enlargement with
// nearest pixels, then a smooth fit) and letterboxed; presented only when the
// screen changed, at most once a display refresh. In the graphics modes the
// driver's arrow is the window system's pointer, so moving it presents nothing.
// A renderer scales on the graphics card; where it would do so on the CPU
// (gl_probe.cpp), we scale instead, in one pass straight into the window's
// own surface.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <png.h>

#include "host/sdl/desktop.h"
#include "host/window/sharp_scaler.h"
#include "host/window/view_geometry.h"
#include "pc/host_input.h"
#include "pc/video.h"

namespace desktop {

namespace {

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* source = nullptr;     // the screen at its own resolution
    window::Size sourceSize;
    SDL_Texture* prescaled = nullptr;  // enlarged by whole factors
    window::Size prescaledSize;
    bool targets = false;              // the renderer can draw into textures
    bool onSurface = false;            // no renderer: we draw into the window's surface
    window::SharpScaler scaler;
    std::vector<uint32_t> scaled;      // for a surface of another pixel layout
    window::Frame frame;
    window::ShownScreen shown;
    int64_t refreshNs = 16'666'667;
    int64_t lastPresent = -1;
    int64_t lastCheck = -1;
    bool checkAfterRefresh = false;  // a check fell in the refresh after a present
    bool checkSkipped = false;       // a check fell too soon after the one before
    bool fullScreen = false;
    int windowedX = 0, windowedY = 0, windowedW = 0, windowedH = 0;
    // The pointer: where it was last seen in the window, and what shows.
    int pointerX = -1, pointerY = -1;
    bool focused = false;
    enum class Shows { system, arrow, nothing } shows = Shows::system;
    SDL_Cursor* arrow = nullptr;
    double arrowScaleX = 0, arrowScaleY = 0;
};

Window windowState;

constexpr int64_t checkIntervalNs = 200'000;

void destroyTextures() {
    if (windowState.source) SDL_DestroyTexture(windowState.source);
    if (windowState.prescaled) SDL_DestroyTexture(windowState.prescaled);
    windowState.source = windowState.prescaled = nullptr;
    windowState.sourceSize = windowState.prescaledSize = {};
}

// The size that shows 320x240 at the largest whole factor up to 3 that fits
// the display's usable area, leaving room for the window's frame.
window::Size defaultWindowSize() {
    SDL_Rect usable{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(0, &usable);
    for (int factor = 3; factor > 1; --factor)
        if (320 * factor <= usable.w * 9 / 10 && 240 * factor <= usable.h * 9 / 10) return {320 * factor, 240 * factor};
    return {320, 240};
}

void readRefreshRate() {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(windowState.window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        windowState.refreshNs = 1'000'000'000LL / mode.refresh_rate;
}

bool graphicsMode() { return pc::video.mode == pc::modeLinear || pc::video.mode == pc::modePlanar; }

// The pointer drawn into the frame: only text mode's inverted cell, which
// no pointer picture can show.
window::Pointer currentPointer() {
    if (graphicsMode() || !pc::mouseCursorVisible()) return {};
    return {true, pc::mouseX(), pc::mouseY()};
}

// The drawable's size in pixels.
window::Size outputSize() {
    int outW = 0, outH = 0;
    if (windowState.renderer) {
        SDL_GetRendererOutputSize(windowState.renderer, &outW, &outH);
    } else if (SDL_Surface* surface = windowState.onSurface ? SDL_GetWindowSurface(windowState.window) : nullptr) {
        outW = surface->w;
        outH = surface->h;
    }
    return {outW, outH};
}

// The frames' 0xAARRGGBB, in the window's own format where that differs
// only by ignoring alpha, so the renderer converts nothing.
Uint32 textureFormat() {
    const Uint32 window = SDL_GetWindowPixelFormat(windowState.window);
    return window == SDL_PIXELFORMAT_RGB888 ? window : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
}

bool ensureTextures() {
    const window::Size size{windowState.frame.width, windowState.frame.height};
    if (!windowState.source || !(windowState.sourceSize == size)) {
        if (windowState.source) SDL_DestroyTexture(windowState.source);
        windowState.source = SDL_CreateTexture(windowState.renderer, textureFormat(), SDL_TEXTUREACCESS_STREAMING, size.w, size.h);
        if (!windowState.source) return false;
        SDL_SetTextureScaleMode(windowState.source, windowState.targets ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        windowState.sourceSize = size;
    }
    return true;
}

// Black only beside the picture: the picture covers the rest.
template <class Fill>
void fillBars(const window::Rect& picture, window::Size output, Fill fill) {
    const SDL_Rect bars[] = {{0, 0, picture.x, output.h},
                             {picture.x + picture.w, 0, output.w - picture.x - picture.w, output.h},
                             {picture.x, 0, picture.w, picture.y},
                             {picture.x, picture.y + picture.h, picture.w, output.h - picture.y - picture.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) fill(bar);
}

// The frame scaled by us into the window's surface: in place where the
// surface keeps pixels as the frame does (ignoring alpha), else through a
// conversion by SDL.
bool drawOnSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(windowState.window);
    if (!surface) return false;
    const window::Rect picture = window::pictureRect(surface->w, surface->h);
    const window::Size size{picture.w, picture.h}, source{windowState.frame.width, windowState.frame.height};
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    fillBars(picture, {surface->w, surface->h}, [&](const SDL_Rect& bar) { SDL_FillRect(surface, &bar, black); });
    const Uint32 format = surface->format->format;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
        auto* at = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(picture.y) * surface->pitch +
                   static_cast<ptrdiff_t>(picture.x) * 4;
        windowState.scaler.scale(windowState.frame.pixels.data(), source, reinterpret_cast<uint32_t*>(at), size, surface->pitch);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    } else {
        windowState.scaled.resize(static_cast<size_t>(size.w) * size.h);
        windowState.scaler.scale(windowState.frame.pixels.data(), source, windowState.scaled.data(), size, size.w * 4);
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(windowState.scaled.data(), size.w, size.h, 32, size.w * 4,
                                                               SDL_PIXELFORMAT_ARGB8888);
        if (!from) return false;
        SDL_Rect to{picture.x, picture.y, picture.w, picture.h};
        SDL_BlitSurface(from, nullptr, surface, &to);
        SDL_FreeSurface(from);
    }
    return SDL_UpdateWindowSurface(windowState.window) == 0;
}

bool draw() {
    if (windowState.onSurface) return drawOnSurface();
    if (!ensureTextures()) return false;
    SDL_UpdateTexture(windowState.source, nullptr, windowState.frame.pixels.data(), windowState.frame.width * 4);
    const window::Size output = outputSize();
    const window::Rect picture = window::pictureRect(output.w, output.h);
    SDL_SetRenderDrawColor(windowState.renderer, 0, 0, 0, 255);
    fillBars(picture, output, [](const SDL_Rect& bar) { SDL_RenderFillRect(windowState.renderer, &bar); });
    const SDL_Rect to{picture.x, picture.y, picture.w, picture.h};
    const window::Size wanted = window::prescaledSize(windowState.sourceSize.w, windowState.sourceSize.h, {picture.w, picture.h});
    // A whole-factor enlargement that fills the picture needs no smoothing.
    const bool exact = wanted == window::Size{picture.w, picture.h};
    if (windowState.targets && !exact && (!windowState.prescaled || !(windowState.prescaledSize == wanted))) {
        if (windowState.prescaled) SDL_DestroyTexture(windowState.prescaled);
        windowState.prescaled =
            SDL_CreateTexture(windowState.renderer, textureFormat(), SDL_TEXTUREACCESS_TARGET, wanted.w, wanted.h);
        windowState.prescaledSize = wanted;
        if (windowState.prescaled) SDL_SetTextureScaleMode(windowState.prescaled, SDL_ScaleModeLinear);
    }
    if (windowState.targets && !exact && windowState.prescaled && SDL_SetRenderTarget(windowState.renderer, windowState.prescaled) == 0) {
        SDL_RenderCopy(windowState.renderer, windowState.source, nullptr, nullptr);
        SDL_SetRenderTarget(windowState.renderer, nullptr);
        SDL_RenderCopy(windowState.renderer, windowState.prescaled, nullptr, &to);
    } else {
        SDL_RenderCopy(windowState.renderer, windowState.source, nullptr, &to);
    }
    SDL_RenderPresent(windowState.renderer);
    return true;
}

SDL_Window* createWindow(window::Size size) {
    return SDL_CreateWindow("Glance", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
}

// The window's own icon for task bars that do not go by the desktop entry:
// the installed one beside the program's share folder, or the copy in the
// build tree. Without either the window has none.
void setWindowIcon(SDL_Window* window) {
    char* base = SDL_GetBasePath();
    if (!base) return;
    const std::string folder = base;
    SDL_free(base);
    for (const std::string& path : {folder + "../share/icons/hicolor/64x64/apps/glance.png", folder + "glance.png"}) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path.c_str())) continue;
        image.format = PNG_FORMAT_RGBA;
        std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
        if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
            const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
            SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                                   SDL_PIXELFORMAT_RGBA32);
            if (icon) {
                SDL_SetWindowIcon(window, icon);
                SDL_FreeSurface(icon);
            }
            return;
        }
        png_image_free(&image);
    }
}

// The arrow at the size the picture is shown at, made again when that changes.
SDL_Cursor* arrowCursor(const window::Rect& picture) {
    const window::Size source = window::screenSizeOf(pc::video.mode);
    const double scaleX = static_cast<double>(picture.w) / source.w, scaleY = static_cast<double>(picture.h) / source.h;
    if (windowState.arrow && scaleX == windowState.arrowScaleX && scaleY == windowState.arrowScaleY) return windowState.arrow;
    window::Frame image = window::pointerArrow(scaleX, scaleY);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Cursor* cursor = surface ? SDL_CreateColorCursor(surface, 0, 0) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!cursor) return windowState.arrow;  // the old size rather than none
    if (windowState.arrow) {
        if (SDL_GetCursor() == windowState.arrow) SDL_SetCursor(cursor);
        SDL_FreeCursor(windowState.arrow);
    }
    windowState.arrow = cursor;
    windowState.arrowScaleX = scaleX;
    windowState.arrowScaleY = scaleY;
    return cursor;
}

// Over the picture of a focused window the pointer is the driver's arrow
// when the driver shows it, and nothing when it hides it (or draws it into
// a text screen); elsewhere the system's own pointer shows.
void updatePointer() {
    if (!windowState.window || (!windowState.renderer && !windowState.onSurface)) return;
    int winW = 0, winH = 0;
    SDL_GetWindowSize(windowState.window, &winW, &winH);
    const auto [outW, outH] = outputSize();
    const window::Rect picture = window::pictureRect(outW, outH);
    const double x = (windowState.pointerX + 0.5) * outW / std::max(winW, 1), y = (windowState.pointerY + 0.5) * outH / std::max(winH, 1);
    const bool over = windowState.pointerX >= 0 && x >= picture.x && x < picture.x + picture.w && y >= picture.y &&
                      y < picture.y + picture.h;
    using Shows = Window::Shows;
    Shows wanted = Shows::system;
    if (windowState.focused && over) wanted = graphicsMode() && pc::mouseCursorVisible() ? Shows::arrow : Shows::nothing;
    SDL_Cursor* cursor = wanted == Shows::arrow ? arrowCursor(picture) : SDL_GetDefaultCursor();
    if (wanted == Shows::arrow && !cursor) wanted = Shows::system;
    if (wanted == windowState.shows && (wanted != Shows::arrow || SDL_GetCursor() == cursor)) return;
    if (wanted != Shows::nothing && cursor && SDL_GetCursor() != cursor) SDL_SetCursor(cursor);
    SDL_ShowCursor(wanted == Shows::nothing ? SDL_DISABLE : SDL_ENABLE);
    windowState.shows = wanted;
}

} // namespace

bool openWindow() {
    // A trainer waiting at its menu lets the screen saver run, and leaves
    // the desktop's compositor on.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    const window::Size size = defaultWindowSize();
    windowState.window = createWindow(size);
    if (!windowState.window) {
        std::fprintf(stderr, "glance: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    // "software" names no renderer here: SDL's would scale in two passes and
    // copy the result once more, several times slower than our one pass
    // into the window's surface.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!driver || std::strcmp(driver, "software") != 0)
        windowState.renderer = SDL_CreateRenderer(windowState.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    windowState.onSurface = !windowState.renderer;
    if (windowState.onSurface && !SDL_GetWindowSurface(windowState.window)) {
        std::fprintf(stderr, "glance: cannot draw in the window: %s\n", SDL_GetError());
        return false;
    }
    surviveXErrors();
    SDL_SetWindowMinimumSize(windowState.window, 320, 240);
    setWindowIcon(windowState.window);
    SDL_ShowWindow(windowState.window);
    windowState.targets = windowState.renderer && SDL_RenderTargetSupported(windowState.renderer) == SDL_TRUE;
    readRefreshRate();
    return true;
}

void closeWindow() {
    destroyTextures();
    if (windowState.arrow) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(windowState.arrow);
    }
    if (windowState.renderer) SDL_DestroyRenderer(windowState.renderer);
    if (windowState.window) SDL_DestroyWindow(windowState.window);
    windowState = Window{};
}

uint32_t windowId() { return windowState.window ? SDL_GetWindowID(windowState.window) : 0; }

void redrawWindow() {
    windowState.shown.forget();
    readRefreshRate();
}

void rendererReset() {
    destroyTextures();
    redrawWindow();
}

void programDidNotRun() {
    if (windowState.lastCheck >= 0 && !windowState.checkSkipped) windowState.lastCheck = now();
}

int64_t nextPresentTime() { return windowState.checkAfterRefresh ? windowState.lastPresent + windowState.refreshNs : 0; }

bool presentIfChanged(bool beforeWaiting) {
    if (!windowState.renderer && !windowState.onSurface) return false;
    const int64_t t = now();
    if (windowState.lastPresent >= 0 && t - windowState.lastPresent < windowState.refreshNs) {
        windowState.checkAfterRefresh = true;  // look again when this refresh is over
        return false;
    }
    windowState.checkAfterRefresh = false;
    // A burst of polls compares the screen once, and once more before the
    // host waits.
    if (!beforeWaiting && windowState.lastCheck >= 0 && t - windowState.lastCheck < checkIntervalNs) {
        windowState.checkSkipped = true;
        return false;
    }
    if (beforeWaiting && !windowState.checkSkipped) return false;
    windowState.checkSkipped = false;
    windowState.lastCheck = t;
    updatePointer();  // the driver's counter, the mode or the size may have changed
    const window::Pointer pointer = currentPointer();
    if (!windowState.shown.differs(pointer)) return false;
    window::composeFrame(windowState.frame, pointer);
    if (!draw()) return false;
    windowState.shown.capture(pointer);
    windowState.lastPresent = now();
    return true;
}

window::MousePosition mousePositionAt(int windowX, int windowY) {
    int winW = 0, winH = 0;
    SDL_GetWindowSize(windowState.window, &winW, &winH);
    const auto [outW, outH] = outputSize();
    return window::mousePositionAtPoint(windowX, windowY, winW, winH, outW, outH, window::mouseUnitsOf(pc::video.mode));
}

void showSystemPointer(int windowX, int windowY, bool focused) {
    windowState.pointerX = windowX;
    windowState.pointerY = windowY;
    windowState.focused = focused;
    updatePointer();
}

void toggleFullScreen() {
    if (!windowState.fullScreen) {
        SDL_GetWindowPosition(windowState.window, &windowState.windowedX, &windowState.windowedY);
        SDL_GetWindowSize(windowState.window, &windowState.windowedW, &windowState.windowedH);
        if (SDL_SetWindowFullscreen(windowState.window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) windowState.fullScreen = true;
    } else {
        SDL_SetWindowFullscreen(windowState.window, 0);
        // Back to exactly the window there was before.
        SDL_SetWindowSize(windowState.window, windowState.windowedW, windowState.windowedH);
        SDL_SetWindowPosition(windowState.window, windowState.windowedX, windowState.windowedY);
        windowState.fullScreen = false;
    }
    redrawWindow();
}

void setWindowTitle(const std::string& title) {
    if (windowState.window && !windowLost()) SDL_SetWindowTitle(windowState.window, title.c_str());
}

} // namespace desktop
