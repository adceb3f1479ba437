#include "host/sdl/pictures_folder.h"

#include <sstream>

#include "files/plain_file.h"

namespace desktop {

namespace {

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file: a shell assignment
// of a quoted path that is absolute or starts with $HOME.
std::filesystem::path fromUserDirs(const std::filesystem::path& file, const std::string& home) {
    // Only a plain file, read without waiting: a FIFO in its place holds no start.
    std::string text;
    files::readWholeFile(file.c_str(), 1024 * 1024, text);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::string key = "XDG_PICTURES_DIR=";
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty()) return {};
            value = home + value.substr(5);
        }
        if (value.empty() || value.front() != '/') return {};
        // A pictures folder set to the home folder itself means "none".
        if (std::filesystem::path(value).lexically_normal() == std::filesystem::path(home + "/").lexically_normal())
            return {};
        return value;
    }
    return {};
}

} // namespace

std::filesystem::path picturesFolder(const char* xdgPicturesDir, const char* xdgConfigHome, const char* home) {
    // A relative or empty value counts as unset.
    if (xdgPicturesDir && *xdgPicturesDir == '/') return xdgPicturesDir;
    const std::string homeDir = home ? home : "";
    std::filesystem::path config;
    if (xdgConfigHome && *xdgConfigHome == '/')
        config = xdgConfigHome;
    else if (!homeDir.empty())
        config = std::filesystem::path(homeDir) / ".config";
    if (!config.empty()) {
        auto fromFile = fromUserDirs(config / "user-dirs.dirs", homeDir);
        if (!fromFile.empty()) return fromFile;
    }
    if (!homeDir.empty()) return std::filesystem::path(homeDir) / "Pictures";
    return ".";
}

std::filesystem::path freshPictureName(const std::filesystem::path& folder, const std::string& localTime) {
    const std::string stem = "glance-" + localTime;
    std::filesystem::path name = folder / (stem + ".png");
    std::error_code error;
    // A second picture in the same second ends in -2.png. When exists fails it reports false
    // through the error code, which ends the loop instead of throwing.
    for (int n = 2; std::filesystem::exists(name, error); ++n)
        name = folder / (stem + "-" + std::to_string(n) + ".png");
    return name;
}

} // namespace desktop
