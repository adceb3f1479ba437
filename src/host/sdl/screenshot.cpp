// Alt+S: the screen as a person sees it, a PNG in the pictures folder.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "host/common/screen_image.h"
#include "host/sdl/desktop.h"
#include "host/sdl/pictures_folder.h"

namespace desktop {

// Returns one sentence for success and failure alike, since the key handler puts whatever comes
// back in the window title.
std::string saveScreenPicture() {
    const std::filesystem::path folder =
        picturesFolder(SDL_getenv("XDG_PICTURES_DIR"), SDL_getenv("XDG_CONFIG_HOME"), SDL_getenv("HOME"));
    std::error_code error;
    // Makes missing parent folders too; with the error code it does not throw, and a folder that
    // could not be made shows up as a failed write below.
    std::filesystem::create_directories(folder, error);
    char stamp[32] = "";
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // The stamp counts whole seconds, so a second picture within one gets "-2" before ".png".
    const std::filesystem::path file = freshPictureName(folder, stamp);
    std::string why;
    const std::string said = common::writePng(file.string(), common::renderScreen(), &why)
                                 ? "the screen is saved in " + file.string()
                                 : "could not save the screen in " + file.string() + ": " + why;
    std::fprintf(stderr, "glance: %s\n", said.c_str());
    return said;
}

} // namespace desktop
