#pragma once
#include <optional>
#include <string>
#include <string_view>

// Whether the window draws with GL, decided once for each display server.
// A GL that rasterises on the processor (Mesa's llvmpipe under Xvfb, a
// virtual machine without a graphics card) draws this picture more slowly
// than our own scaling, and finding out costs a child process that loads GL
// (some 140 ms at every start). So the answer is kept in a small file in the
// user's cache folder, a line for each display server it was found on: a
// server's socket is made anew when it starts, so a new server (another
// session, another Xvfb) is asked anew. Pure parts here; gl_probe.cpp asks.
namespace desktop {

// What the environment tells without asking GL: true (draw in software)
// where GL is forced onto the processor (LIBGL_ALWAYS_SOFTWARE), where SDL
// is told to show nothing (SDL_VIDEODRIVER offscreen or dummy), or where
// there is no display to draw on at all; nullopt where GL must be asked.
// Arguments are the environment's values, null when unset.
std::optional<bool> softwareByEnvironment(const char* alwaysSoftware, const char* videoDriver, const char* display,
                                          const char* waylandDisplay);

// The socket of the local display server SDL will use (the X server of
// DISPLAY=":N", else the Wayland compositor of WAYLAND_DISPLAY in
// XDG_RUNTIME_DIR), or "" for none known (a display over the network).
std::string displaySocketPath(const char* videoDriver, const char* display, const char* waylandDisplay,
                              const char* runtimeDir);

// The answer kept in `remembered` (the cache file's text) for `key`: 'c'
// (GL on the processor), 'g' (on a graphics card), '?' (GL could not
// tell), or 0 when there is none.
char rememberedAnswer(std::string_view remembered, std::string_view key);

// The cache file's text with `answer` for `key` first and the other
// servers' answers after it, eight at most; a key's line breaks become
// spaces.
std::string withAnswer(std::string_view remembered, std::string_view key, char answer);

} // namespace desktop
