#include "support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace fuzz {

namespace {

fs::path playFolder;

void removePlayFolder() {
    std::error_code ec;
    // Files left read-only must not stop the clean-up.
    for (const auto& entry : fs::recursive_directory_iterator(playFolder, ec))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(playFolder, ec);
}

void makePlayFolder(bool withData) {
    std::string pattern = (fs::temp_directory_path() / "glance-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) fail("mkdtemp failed");
    playFolder = pattern;
    std::atexit(removePlayFolder);
    if (withData)
        for (const auto& entry : fs::directory_iterator(GLANCE_DATA_DIR))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), playFolder / entry.path().filename());
}

} // namespace

InPlayFolder::InPlayFolder(bool withData) : previous_(open(".", O_RDONLY | O_DIRECTORY)) {
    if (previous_ < 0) fail("cannot keep the current directory");
    if (playFolder.empty()) makePlayFolder(withData);
    if (chdir(playFolder.c_str()) != 0) fail("cannot enter the play folder");
}

InPlayFolder::~InPlayFolder() {
    if (fchdir(previous_) != 0) fail("cannot return from the play folder");
    close(previous_);
}

void writeFile(const char* name, const uint8_t* data, size_t size) {
    std::FILE* out = std::fopen(name, "wb");
    if (!out) fail("cannot write a file in the play folder");
    if (size && std::fwrite(data, 1, size, out) != size) fail("short write in the play folder");
    std::fclose(out);
}

void writeFile(const char* name, const std::string& content) {
    writeFile(name, reinterpret_cast<const uint8_t*>(content.data()), content.size());
}

std::string goodSetup() {
    std::string s = "  1   2   1   0   1   1  35   0   3   5  10   4   0 ";
    for (int i = 0; i < 39; ++i) s += " 0.00   0.00 ";
    return s;
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz target: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

} // namespace fuzz
