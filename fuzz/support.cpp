/*
 * Gives every fuzz input the same temporary folder as its working directory. InPlayFolder keeps a
 * descriptor of the old directory, makes the folder on first use and enters it; its destructor
 * goes back through that descriptor. Files stay from one input to the next, so a target must
 * rewrite those its input decides. A failed step ends in fail(), which does not return.
 */
#include "support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "support/play_folder.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

support::PlayFolder* playFolder = nullptr;

void removePlayFolder() {
    delete playFolder;
    playFolder = nullptr;
}

// Runs once per process, so withData counts only for the first InPlayFolder.
void makePlayFolder(bool withData) {
    try {
        playFolder = new support::PlayFolder(withData, "glance-fuzz");
    } catch (const std::exception&) {
        fail("mkdtemp failed");
    }
    std::atexit(removePlayFolder);
}

} // namespace

InPlayFolder::InPlayFolder(bool withData) : previous_(open(".", O_RDONLY | O_DIRECTORY)) {
    if (previous_ < 0) fail("cannot keep the current directory");
    if (!playFolder) makePlayFolder(withData);
    if (chdir(playFolder->path().c_str()) != 0) fail("cannot enter the play folder");
}

InPlayFolder::~InPlayFolder() {
    if (fchdir(previous_) != 0) fail("cannot return from the play folder");
    close(previous_);
}

void writeFile(const char* name, const uint8_t* data, size_t size) {
    std::FILE* out = std::fopen(name, "wb");
    if (!out) fail("cannot write a file in the play folder");
    // Size 0 skips the write and leaves an empty file, so data may then be null.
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
