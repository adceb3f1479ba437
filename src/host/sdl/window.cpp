// The window: a 4:3 picture, sharply scaled (whole-factor enlargement with
// nearest pixels, then a smooth fit) and letterboxed; presented only when the
// screen changed, at most once a display refresh. In the graphics modes the
// driver's arrow is the window system's pointer, so moving it presents nothing.
// A renderer scales on the graphics card; where it would do so on the CPU, we
// scale instead, in one pass straight into the window's own surface.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>

#include <png.h>

#include <string>
#include <vector>

#include "host/sdl/gl_choice.h"
#include "host/sdl/pictures_folder.h"
#include "host/common/screen_image.h"
#include "host/window/sharp_scaler.h"
#include "host/window/view_geometry.h"
#include "host/sdl/desktop.h"
#include "pc/mouse.h"
#include "pc/quit.h"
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

Window w;

constexpr int64_t checkIntervalNs = 200'000;

void destroyTextures() {
    if (w.source) SDL_DestroyTexture(w.source);
    if (w.prescaled) SDL_DestroyTexture(w.prescaled);
    w.source = w.prescaled = nullptr;
    w.sourceSize = w.prescaledSize = {};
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
    const int display = SDL_GetWindowDisplayIndex(w.window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        w.refreshNs = 1'000'000'000LL / mode.refresh_rate;
}

bool graphicsMode() { return pc::video.mode == pc::modeLinear || pc::video.mode == pc::modePlanar; }

// The pointer drawn into the frame: only text mode's inverted cell, which
// no pointer picture can show.
window::Pointer currentPointer() {
    if (graphicsMode() || !pc::mouseCursorVisible()) return {};
    return {true, pc::mouse.x, pc::mouse.y};
}

// The drawable's size in pixels.
window::Size outputSize() {
    int outW = 0, outH = 0;
    if (w.renderer) {
        SDL_GetRendererOutputSize(w.renderer, &outW, &outH);
    } else if (SDL_Surface* surface = w.onSurface ? SDL_GetWindowSurface(w.window) : nullptr) {
        outW = surface->w;
        outH = surface->h;
    }
    return {outW, outH};
}

// The frames' 0xAARRGGBB, in the window's own format where that differs
// only by ignoring alpha, so the renderer converts nothing.
Uint32 textureFormat() {
    const Uint32 window = SDL_GetWindowPixelFormat(w.window);
    return window == SDL_PIXELFORMAT_RGB888 ? window : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
}

bool ensureTextures() {
    const window::Size size{w.frame.width, w.frame.height};
    if (!w.source || !(w.sourceSize == size)) {
        if (w.source) SDL_DestroyTexture(w.source);
        w.source = SDL_CreateTexture(w.renderer, textureFormat(), SDL_TEXTUREACCESS_STREAMING, size.w, size.h);
        if (!w.source) return false;
        SDL_SetTextureScaleMode(w.source, w.targets ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        w.sourceSize = size;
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
    SDL_Surface* surface = SDL_GetWindowSurface(w.window);
    if (!surface) return false;
    const window::Rect picture = window::pictureRect(surface->w, surface->h);
    const window::Size size{picture.w, picture.h}, source{w.frame.width, w.frame.height};
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    fillBars(picture, {surface->w, surface->h}, [&](const SDL_Rect& bar) { SDL_FillRect(surface, &bar, black); });
    const Uint32 format = surface->format->format;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
        auto* at = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(picture.y) * surface->pitch +
                   static_cast<ptrdiff_t>(picture.x) * 4;
        w.scaler.scale(w.frame.pixels.data(), source, reinterpret_cast<uint32_t*>(at), size, surface->pitch);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    } else {
        w.scaled.resize(static_cast<size_t>(size.w) * size.h);
        w.scaler.scale(w.frame.pixels.data(), source, w.scaled.data(), size, size.w * 4);
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(w.scaled.data(), size.w, size.h, 32, size.w * 4,
                                                               SDL_PIXELFORMAT_ARGB8888);
        if (!from) return false;
        SDL_Rect to{picture.x, picture.y, picture.w, picture.h};
        SDL_BlitSurface(from, nullptr, surface, &to);
        SDL_FreeSurface(from);
    }
    return SDL_UpdateWindowSurface(w.window) == 0;
}

bool draw() {
    if (w.onSurface) return drawOnSurface();
    if (!ensureTextures()) return false;
    SDL_UpdateTexture(w.source, nullptr, w.frame.pixels.data(), w.frame.width * 4);
    const window::Size output = outputSize();
    const window::Rect picture = window::pictureRect(output.w, output.h);
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    fillBars(picture, output, [](const SDL_Rect& bar) { SDL_RenderFillRect(w.renderer, &bar); });
    const SDL_Rect to{picture.x, picture.y, picture.w, picture.h};
    const window::Size wanted = window::prescaledSize(w.sourceSize.w, w.sourceSize.h, {picture.w, picture.h});
    // A whole-factor enlargement that fills the picture needs no smoothing.
    const bool exact = wanted == window::Size{picture.w, picture.h};
    if (w.targets && !exact && (!w.prescaled || !(w.prescaledSize == wanted))) {
        if (w.prescaled) SDL_DestroyTexture(w.prescaled);
        w.prescaled =
            SDL_CreateTexture(w.renderer, textureFormat(), SDL_TEXTUREACCESS_TARGET, wanted.w, wanted.h);
        w.prescaledSize = wanted;
        if (w.prescaled) SDL_SetTextureScaleMode(w.prescaled, SDL_ScaleModeLinear);
    }
    if (w.targets && !exact && w.prescaled && SDL_SetRenderTarget(w.renderer, w.prescaled) == 0) {
        SDL_RenderCopy(w.renderer, w.source, nullptr, nullptr);
        SDL_SetRenderTarget(w.renderer, nullptr);
        SDL_RenderCopy(w.renderer, w.prescaled, nullptr, &to);
    } else {
        SDL_RenderCopy(w.renderer, w.source, nullptr, &to);
    }
    SDL_RenderPresent(w.renderer);
    return true;
}

// A GL that rasterises on the CPU (Mesa's llvmpipe and kin: under Xvfb, in
// a virtual machine without a graphics card) draws and presents this picture
// more slowly than our own scaling into the window's surface.
bool glOnCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned glRenderer = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(glRenderer)) : nullptr;
    if (!name) return false;
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(name, cpu)) return true;
    return false;
}

// Whether GL would rasterise on the CPU here, asked in a child process of
// its own: a GL library once loaded keeps its threads and its memory for the
// life of the process, even when its renderer is put away again. Asked once
// for each display server (gl_choice.h).
enum class GlProbe { onCpu, onGpu, unknown };

GlProbe probeGl() {
    int result[2];
    if (pipe(result) != 0) return GlProbe::unknown;
    const pid_t child = fork();
    if (child < 0) {
        close(result[0]);
        close(result[1]);
        return GlProbe::unknown;
    }
    if (child == 0) {
        close(result[0]);
        // What the libraries say while they look is not the reader's business.
        const int sink = open("/dev/null", O_WRONLY);
        if (sink >= 0) {
            dup2(sink, STDOUT_FILENO);
            dup2(sink, STDERR_FILENO);
        }
        char answer = '?';
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            SDL_Window* window = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
            SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
            if (renderer) answer = glOnCpu(renderer) ? 'c' : 'g';
        }
        [[maybe_unused]] const ssize_t written = write(result[1], &answer, 1);
        _exit(0);
    }
    close(result[1]);
    char answer = '?';
    pollfd ready{result[0], POLLIN, 0};
    if (poll(&ready, 1, 5000) == 1 && read(result[0], &answer, 1) != 1) answer = '?';
    close(result[0]);
    kill(child, SIGKILL);  // gone already, or stuck
    waitpid(child, nullptr, 0);
    return answer == 'c' ? GlProbe::onCpu : answer == 'g' ? GlProbe::onGpu : GlProbe::unknown;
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
    if (w.arrow && scaleX == w.arrowScaleX && scaleY == w.arrowScaleY) return w.arrow;
    window::Frame image = window::pointerArrow(scaleX, scaleY);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Cursor* cursor = surface ? SDL_CreateColorCursor(surface, 0, 0) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!cursor) return w.arrow;  // the old size rather than none
    if (w.arrow) {
        if (SDL_GetCursor() == w.arrow) SDL_SetCursor(cursor);
        SDL_FreeCursor(w.arrow);
    }
    w.arrow = cursor;
    w.arrowScaleX = scaleX;
    w.arrowScaleY = scaleY;
    return cursor;
}

// Over the picture of a focused window the pointer is the driver's arrow
// when the driver shows it, and nothing when it hides it (or draws it into
// a text screen); elsewhere the system's own pointer shows.
void updatePointer() {
    if (!w.window || (!w.renderer && !w.onSurface)) return;
    int winW = 0, winH = 0;
    SDL_GetWindowSize(w.window, &winW, &winH);
    const auto [outW, outH] = outputSize();
    const window::Rect picture = window::pictureRect(outW, outH);
    const double x = (w.pointerX + 0.5) * outW / std::max(winW, 1), y = (w.pointerY + 0.5) * outH / std::max(winH, 1);
    const bool over = w.pointerX >= 0 && x >= picture.x && x < picture.x + picture.w && y >= picture.y &&
                      y < picture.y + picture.h;
    using Shows = Window::Shows;
    Shows wanted = Shows::system;
    if (w.focused && over) wanted = graphicsMode() && pc::mouseCursorVisible() ? Shows::arrow : Shows::nothing;
    SDL_Cursor* cursor = wanted == Shows::arrow ? arrowCursor(picture) : SDL_GetDefaultCursor();
    if (wanted == Shows::arrow && !cursor) wanted = Shows::system;
    if (wanted == w.shows && (wanted != Shows::arrow || SDL_GetCursor() == cursor)) return;
    if (wanted != Shows::nothing && cursor && SDL_GetCursor() != cursor) SDL_SetCursor(cursor);
    SDL_ShowCursor(wanted == Shows::nothing ? SDL_DISABLE : SDL_ENABLE);
    w.shows = wanted;
}

} // namespace

// An X error, after the window is made, is taken as the window gone (one
// destroyed from outside, as a crashing compositor may): the session is saved
// and ended as a close does, not cut short by Xlib's own handler, which exits.
// The calls on the window that follow fail harmlessly.
bool xFailed = false;

int onXError(void*, void*) {
    if (!xFailed) pc::requestQuit();
    xFailed = true;
    return 0;
}

// The connection to the X server lost (the window killed from outside, the
// server gone at logout): Xlib would print its line and exit. The program
// ends here instead, saving as a close does, and the process exits; this
// handler never returns to Xlib.
int onXConnectionLost(void*) {
    xFailed = true;
    displayLost();
}

void survivingXErrors() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return;
    using Handler = int (*)(void*, void*);
    using SetHandler = Handler (*)(Handler);
    if (const auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetErrorHandler"))) set(onXError);
    using IoHandler = int (*)(void*);
    using SetIoHandler = IoHandler (*)(IoHandler);
    if (const auto set = reinterpret_cast<SetIoHandler>(dlsym(x11, "XSetIOErrorHandler"))) set(onXConnectionLost);
    dlclose(x11);  // SDL holds it open
}

namespace {

// The key an answer is kept under: this machine, the display server's
// socket as this run of the server made it, and the settings that choose a
// GL. Empty where the server cannot be told apart (no local socket).
std::string glKey() {
    const std::string socket = displaySocketPath(std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"),
                                                 std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_RUNTIME_DIR"));
    struct stat made {};
    if (socket.empty() || stat(socket.c_str(), &made) != 0 || !S_ISSOCK(made.st_mode)) return {};
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    std::string key = std::string(host) + " " + socket + " " + std::to_string(made.st_dev) + ":" +
                      std::to_string(made.st_ino) + ":" + std::to_string(made.st_mtim.tv_sec) + "." +
                      std::to_string(made.st_mtim.tv_nsec);
    for (const char* name : {"SDL_VIDEODRIVER", "GALLIUM_DRIVER", "MESA_LOADER_DRIVER_OVERRIDE", "DRI_PRIME",
                             "__GLX_VENDOR_LIBRARY_NAME", "__EGL_VENDOR_LIBRARY_FILENAMES"})
        if (const char* value = std::getenv(name)) key += std::string(" ") + name + "=" + value;
    return key;
}

// $XDG_CACHE_HOME/glance/renderer, or ~/.cache/glance/renderer; empty
// without either folder.
std::filesystem::path glCacheFile() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && cache[0] == '/') return std::filesystem::path(cache) / "glance" / "renderer";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::filesystem::path(home) / ".cache" / "glance" / "renderer";
    return {};
}

std::string readSmallFile(const std::filesystem::path& file) {
    std::string text;
    const int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[4096];
    for (ssize_t got; text.size() < 65536 && (got = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    close(fd);
    return text;
}

// Written whole beside the file and renamed over it, so that two starts at
// once leave one answer or the other, never a mixture.
void writeSmallFile(const std::filesystem::path& file, const std::string& text) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const std::filesystem::path fresh = file.string() + "." + std::to_string(getpid()) + ".new";
    const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const bool whole = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    if (!whole || std::rename(fresh.c_str(), file.c_str()) != 0) unlink(fresh.c_str());
}

GlProbe rememberedOrProbed() {
    const std::string key = glKey();
    const std::filesystem::path file = key.empty() ? std::filesystem::path() : glCacheFile();
    const std::string remembered = file.empty() ? std::string() : readSmallFile(file);
    switch (rememberedAnswer(remembered, key)) {
        case 'c': return GlProbe::onCpu;
        case 'g': return GlProbe::onGpu;
        case '?': return GlProbe::unknown;
        default: break;
    }
    const GlProbe answer = probeGl();
    if (!file.empty()) {
        const char letter = answer == GlProbe::onCpu ? 'c' : answer == GlProbe::onGpu ? 'g' : '?';
        writeSmallFile(file, withAnswer(remembered, key, letter));
    }
    return answer;
}

} // namespace

void chooseRenderer() {
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);  // the reader's choice, if any
    if (!chosen) {
        const std::optional<bool> told = softwareByEnvironment(
            std::getenv("LIBGL_ALWAYS_SOFTWARE"), std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"),
            std::getenv("WAYLAND_DISPLAY"));
        // A GL that cannot tell where it draws is no better bet than our
        // own scaling, which is quick enough everywhere.
        if (told ? *told : rememberedOrProbed() != GlProbe::onGpu) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
            chosen = "software";
        }
    }
    // Without a renderer we draw into the window's own surface, which SDL
    // would otherwise keep in a GL texture: the window system's shared
    // memory is the cheaper way to the screen, and loads no GL.
    if (chosen && std::strcmp(chosen, "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

bool openWindow() {
    // A trainer waiting at its menu lets the screen saver run, and leaves
    // the desktop's compositor on.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    const window::Size size = defaultWindowSize();
    w.window = createWindow(size);
    if (!w.window) {
        std::fprintf(stderr, "glance: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    // "software" names no renderer here: SDL's would scale in two passes and
    // copy the result once more, several times slower than our one pass
    // into the window's surface.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!driver || std::strcmp(driver, "software") != 0)
        w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    w.onSurface = !w.renderer;
    if (w.onSurface && !SDL_GetWindowSurface(w.window)) {
        std::fprintf(stderr, "glance: cannot draw in the window: %s\n", SDL_GetError());
        return false;
    }
    survivingXErrors();
    SDL_SetWindowMinimumSize(w.window, 320, 240);
    setWindowIcon(w.window);
    SDL_ShowWindow(w.window);
    w.targets = w.renderer && SDL_RenderTargetSupported(w.renderer) == SDL_TRUE;
    readRefreshRate();
    return true;
}

void closeWindow() {
    destroyTextures();
    if (w.arrow) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(w.arrow);
    }
    if (w.renderer) SDL_DestroyRenderer(w.renderer);
    if (w.window) SDL_DestroyWindow(w.window);
    w = Window{};
}

bool windowLost() { return xFailed; }

uint32_t windowId() { return w.window ? SDL_GetWindowID(w.window) : 0; }

void redrawWindow() {
    w.shown.forget();
    readRefreshRate();
}

void rendererReset() {
    destroyTextures();
    redrawWindow();
}

void programDidNotRun() {
    if (w.lastCheck >= 0 && !w.checkSkipped) w.lastCheck = now();
}

int64_t nextPresentTime() { return w.checkAfterRefresh ? w.lastPresent + w.refreshNs : 0; }

bool presentIfChanged(bool beforeWaiting) {
    if (!w.renderer && !w.onSurface) return false;
    const int64_t t = now();
    if (w.lastPresent >= 0 && t - w.lastPresent < w.refreshNs) {
        w.checkAfterRefresh = true;  // look again when this refresh is over
        return false;
    }
    w.checkAfterRefresh = false;
    // A burst of polls compares the screen once, and once more before the
    // host waits.
    if (!beforeWaiting && w.lastCheck >= 0 && t - w.lastCheck < checkIntervalNs) {
        w.checkSkipped = true;
        return false;
    }
    if (beforeWaiting && !w.checkSkipped) return false;
    w.checkSkipped = false;
    w.lastCheck = t;
    updatePointer();  // the driver's counter, the mode or the size may have changed
    const window::Pointer pointer = currentPointer();
    if (!w.shown.differs(pointer)) return false;
    window::composeFrame(w.frame, pointer);
    if (!draw()) return false;
    w.shown.capture(pointer);
    w.lastPresent = now();
    return true;
}

window::MousePosition mousePositionAt(int windowX, int windowY) {
    int winW = 0, winH = 0;
    SDL_GetWindowSize(w.window, &winW, &winH);
    const auto [outW, outH] = outputSize();
    return window::mousePositionAtPoint(windowX, windowY, winW, winH, outW, outH, window::mouseUnitsOf(pc::video.mode));
}

void showSystemPointer(int windowX, int windowY, bool focused) {
    w.pointerX = windowX;
    w.pointerY = windowY;
    w.focused = focused;
    updatePointer();
}

void toggleFullScreen() {
    if (!w.fullScreen) {
        SDL_GetWindowPosition(w.window, &w.windowedX, &w.windowedY);
        SDL_GetWindowSize(w.window, &w.windowedW, &w.windowedH);
        if (SDL_SetWindowFullscreen(w.window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) w.fullScreen = true;
    } else {
        SDL_SetWindowFullscreen(w.window, 0);
        // Back to exactly the window there was before.
        SDL_SetWindowSize(w.window, w.windowedW, w.windowedH);
        SDL_SetWindowPosition(w.window, w.windowedX, w.windowedY);
        w.fullScreen = false;
    }
    redrawWindow();
}

void setWindowTitle(const std::string& title) {
    if (w.window && !xFailed) SDL_SetWindowTitle(w.window, title.c_str());
}

std::string saveScreenPicture() {
    const std::filesystem::path folder =
        picturesFolder(SDL_getenv("XDG_PICTURES_DIR"), SDL_getenv("XDG_CONFIG_HOME"), SDL_getenv("HOME"));
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    char stamp[32] = "";
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::filesystem::path file = freshPictureName(folder, stamp);
    std::string why;
    const std::string said = common::writePng(file.string(), common::renderScreen(), &why)
                                 ? "the screen is saved in " + file.string()
                                 : "could not save the screen in " + file.string() + ": " + why;
    std::fprintf(stderr, "glance: %s\n", said.c_str());
    return said;
}

} // namespace desktop
