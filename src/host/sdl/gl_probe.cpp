// Whether the window draws with GL: GL asked, in a child process, whether it
// rasterises on the processor, and the answer kept for each display server
// in the user's cache folder (the pure parts are gl_choice.h's).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "files/plain_file.h"
#include "files/replace_file.h"
#include "host/sdl/desktop.h"
#include "host/sdl/gl_choice.h"

namespace desktop {

namespace {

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
    files::readWholeFile(file.c_str(), 65536, text);
    return text;
}

// Written whole beside the file and renamed over it, so that two starts at
// once leave one answer or the other, never a mixture.
void writeSmallFile(const std::filesystem::path& file, const std::string& text) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    files::replaceFile(file.string(), text, files::pageFile);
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

} // namespace desktop
