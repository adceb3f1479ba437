// glance: the reading-skills trainer in a desktop window, run in the current
// folder, which holds its data files. Arguments are ignored.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "host/sdl/desktop.h"
#include "pc/machine.h"
#include "shell/program.h"

namespace desktop {

// SDL's video, without the lines libraries print as they look for a display.
bool initVideo() {
    QuietStandardError quiet;
    return SDL_Init(SDL_INIT_VIDEO) == 0;
}

} // namespace desktop

int main(int, char**) {
    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_APP_NAME, "Glance");
    desktop::chooseRenderer();
    if (!desktop::initVideo()) {
        std::fprintf(stderr, "glance: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    // With no display SDL falls back to drivers that show nothing; a reader
    // would be left with a trainer running unseen.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool unseen = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (unseen && !SDL_getenv("SDL_VIDEODRIVER")) {
        std::fprintf(stderr, "glance: cannot open a window: no display (neither X11 nor Wayland)\n");
        SDL_Quit();
        return 1;
    }
    if (!desktop::openWindow()) {
        SDL_Quit();
        return 1;
    }
    pc::resetMachine();
    desktop::startHost();
    desktop::openAudio();
    const int status = runProgram();
    desktop::stopHost();
    desktop::closeAudio();
    desktop::closeWindow();
    if (!desktop::windowLost()) SDL_Quit();
    return status;
}
