#pragma once
// What the fuzz targets share: a play folder of their own, made the current
// directory (the program opens every file by its bare name there), and
// writing the fuzzed bytes into it as a file.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// For the time of one input, a temporary folder of this process's own is the
// current directory; libFuzzer's own paths may be relative, so the old one is
// restored after. The folder is made at the first input (with withData, the
// files of data/ are copied in) and removed when the process exits.
class InPlayFolder {
public:
    explicit InPlayFolder(bool withData = false);
    ~InPlayFolder();
    InPlayFolder(const InPlayFolder&) = delete;
    InPlayFolder& operator=(const InPlayFolder&) = delete;

private:
    int previous_;
};

// Writes the bytes as the file `name` in the current directory, replacing it.
void writeFile(const char* name, const uint8_t* data, size_t size);
void writeFile(const char* name, const std::string& content);

// A setup.dat with legal values: theme 1, 5 rounds, reader 0, sound on.
std::string goodSetup();

// Stops the process with a message libFuzzer reports as a crash.
[[noreturn]] void fail(const char* what);

} // namespace fuzz
