#pragma once
#include <filesystem>
#include <string>

// Where a reader keeps pictures, for the desktop's screen pictures: the XDG
// pictures folder (from the environment, or from user-dirs.dirs in the
// configuration folder), else Pictures in the home folder, else the current
// folder. Arguments are the environment's values, null when unset.
namespace desktop {

std::filesystem::path picturesFolder(const char* xdgPicturesDir, const char* xdgConfigHome, const char* home);

// A file name in `folder` for a picture taken at `localTime` (as from
// strftime's %Y%m%d-%H%M%S) that names no file yet.
std::filesystem::path freshPictureName(const std::filesystem::path& folder, const std::string& localTime);

} // namespace desktop
