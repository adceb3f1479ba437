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

// Makes `folder` the current folder while it lives (the program opens its
// files by their bare names there), then goes back to the one before.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::filesystem::path& folder);
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path previous_;
};

// A play folder of its own that is the current folder while it lives.
class CurrentPlayFolder {
public:
    explicit CurrentPlayFolder(bool withData, const std::string& prefix = "glance-test",
                               const std::filesystem::path& base = {})
        : folder_(withData, prefix, base), current_(folder_.path()) {}
    // A name alone would be taken for withData.
    explicit CurrentPlayFolder(const char*) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }

private:
    PlayFolder folder_;
    CurrentFolder current_;
};

// A memory file system where there is one (a benchmark's flush then
// measures the program, not the disk), else empty: the temporary folder.
std::filesystem::path memoryFolder();

} // namespace support
