#include "support/play_folder.h"

#include <unistd.h>

#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace support {

PlayFolder::PlayFolder(bool withData, const std::string& prefix, const fs::path& base) {
    std::string pattern = ((base.empty() ? fs::temp_directory_path() : base) / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    if (withData)
        for (const auto& entry : fs::directory_iterator(GLANCE_DATA_DIR))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), path_ / entry.path().filename());
}

PlayFolder::~PlayFolder() {
    std::error_code ec;
    // Files made read-only must not stop the clean-up.
    for (const auto& entry : fs::recursive_directory_iterator(path_, ec))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

CurrentPlayFolder::CurrentPlayFolder(const std::string& prefix)
    : previous_(fs::current_path()),
      folder_(true, prefix, fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::path()) {
    fs::current_path(folder_.path());
}

CurrentPlayFolder::~CurrentPlayFolder() { fs::current_path(previous_); }

} // namespace support
