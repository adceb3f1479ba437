#pragma once
// A play folder of its own for a test, a fuzz target or a benchmark: a fresh
// temporary folder, with a copy of the files of data/ when asked, removed
// with everything in it (read-only files too) when the object goes.
#include <filesystem>
#include <string>

namespace support {

class PlayFolder {
public:
    // Under `base` (the temporary folder when empty), named prefix-XXXXXX.
    explicit PlayFolder(bool withData, const std::string& prefix = "glance-test",
                        const std::filesystem::path& base = {});
    ~PlayFolder();
    PlayFolder(const PlayFolder&) = delete;
    PlayFolder& operator=(const PlayFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A play folder with a copy of data/ that is the current folder while it
// lives, on a memory file system where there is one (a benchmark's flush
// then measures the program, not the disk).
class CurrentPlayFolder {
public:
    explicit CurrentPlayFolder(const std::string& prefix);
    ~CurrentPlayFolder();

private:
    std::filesystem::path previous_;
    PlayFolder folder_;
};

} // namespace support
