// glance: the reading-skills trainer in a desktop window, run in the current
// folder, which holds its data files, or in a pupil's own folder under it
// (--pupil NAME). It takes no other arguments but --help and --version.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host/common/play_folder_lock.h"
#include "host/common/pupil_folder.h"
#include "host/sdl/desktop.h"
#include "shell/program.h"

namespace {

constexpr const char* usage =
    "usage: glance [--pupil NAME]\n"
    "Runs the Glance reading-skills trainer in a desktop window, in the current\n"
    "folder, which holds its data files and the readers' setup.dat. Start it\n"
    "with glance-launch, which prepares a play folder of your own.\n"
    "\n"
    "  --pupil NAME  play in the pupil's own folder, pupils/NAME, made and\n"
    "                seeded from the current folder's pictures and texts\n"
    "  --help        show this and end\n"
    "  --version     show the version and end\n";

std::string pupil;  // --pupil's

// -1 to go on; otherwise the status to end with at once.
int readArguments(int argc, char** argv) {
    if (argc < 2) return -1;
    const char* arg = argv[1];
    if (std::strcmp(arg, "--pupil") == 0) {
        if (argc < 3) {
            std::fprintf(stderr, "glance: --pupil needs a name\n(glance --help tells the usage)\n");
            return 2;
        }
        if (argc > 3) {
            std::fprintf(stderr, "glance: no arguments are taken after --pupil NAME (%s)\n", argv[3]);
            return 2;
        }
        if (const std::string problem = common::choosePupil(argv[2], pupil); !problem.empty()) {
            std::fprintf(stderr, "glance: \"%s\" is not a pupil's name: %s\n", argv[2], problem.c_str());
            return 2;
        }
        return -1;
    }
    if (std::strcmp(arg, "--help") == 0) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (std::strcmp(arg, "--version") == 0) {
        std::printf("glance %s\n", GLANCE_VERSION);
        return 0;
    }
    if (arg[0] == '-')
        std::fprintf(stderr, "glance: unknown option %s\n(glance --help tells the usage)\n", arg);
    else
        std::fprintf(stderr, "glance: no arguments are taken (%s)\n(glance --help tells the usage)\n", arg);
    return 2;
}

// Another Glance plays in this folder: said on standard error and, for a
// reader who started it from the desktop menu, in a message box.
void sayWhyNot(common::FolderLock lock) {
    const std::string message =
        lock == common::FolderLock::held ? common::alreadyRunningMessage() : common::lockRefusedMessage();
    std::fprintf(stderr, "glance: %s\n", message.c_str());
    desktop::QuietStandardError quiet;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Glance", (message + ".").c_str(), nullptr);
}

} // namespace

namespace desktop {

// SDL's video, without the lines libraries print as they look for a display.
bool initVideo() {
    QuietStandardError quiet;
    return SDL_Init(SDL_INIT_VIDEO) == 0;
}

} // namespace desktop

int main(int argc, char** argv) {
    if (const int status = readArguments(argc, argv); status >= 0) return status;
    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_APP_NAME, "Glance");
    desktop::chooseRenderer();
    if (!pupil.empty())
        if (const std::string problem = common::enterPupilFolder(pupil); !problem.empty()) {
            std::fprintf(stderr, "glance: %s\n", problem.c_str());
            return 1;
        }
    // After the renderer's probe, whose child process would otherwise share
    // the lock (and keep it, were this process killed while it looks).
    if (const common::FolderLock lock = common::lockPlayFolder();
        lock == common::FolderLock::held || lock == common::FolderLock::refused) {
        sayWhyNot(lock);
        return 1;
    }
    if (!pupil.empty())
        if (const std::string problem = common::seedPupilFolder(); !problem.empty()) {
            std::fprintf(stderr, "glance: %s\n", problem.c_str());
            return 1;
        }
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
    resetProgram();
    playForPupil(pupil);
    desktop::startHost();
    desktop::openAudio();
    const int status = runProgram();
    desktop::stopHost();
    desktop::closeAudio();
    desktop::closeWindow();
    if (!desktop::windowLost()) SDL_Quit();
    return status;
}
