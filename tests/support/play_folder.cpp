/*
 * Gives tests a temporary folder and a change of current folder, both undone by destructors. These
 * pass error codes to the file system calls, because an exception leaving a destructor would end
 * the program.
 */
#include "support/play_folder.h"

#include <unistd.h>

#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace support {

PlayFolder::PlayFolder(bool withData, const std::string& prefix, const fs::path& base) {
    // mkdtemp writes the final name over the X's, so it needs a modifiable string.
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

CurrentFolder::CurrentFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }

// In a CurrentPlayFolder this runs before the folder is removed, as members are destroyed in
// reverse order.
CurrentFolder::~CurrentFolder() {
    std::error_code ec;
    fs::current_path(previous_, ec);
}

fs::path memoryFolder() { return fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::path(); }

} // namespace support
