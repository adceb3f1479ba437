// glance: the reading-skills trainer in a desktop window, run in the current
// folder, which holds its data files. Arguments are ignored.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>

#include "host/sdl/desktop.h"
#include "pc/machine.h"
#include "shell/program.h"

int main(int, char**) {
    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_APP_NAME, "Glance");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "glance: cannot open a window: %s\n", SDL_GetError());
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
    SDL_Quit();
    return status;
}
