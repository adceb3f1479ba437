// The headless runner's script parser, through the whole program: the fuzzed
// bytes are the script. Any status is fine (the program's own, 2 for a line
// the runner cannot read, 3 for a run that waits); a crash, a sanitizer
// report or a file left open is not. Scripts naming a path with a slash are
// passed over, so records land in the play folder only.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/headless/runner.h"
#include "pc/dos_files.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (std::memchr(data, '/', size)) return 0;
    const fuzz::InPlayFolder here(true);
    fuzz::writeFile("setup.dat", fuzz::goodSetup());
    std::string lines(reinterpret_cast<const char*>(data), size);
    std::FILE* in = fmemopen(lines.data(), lines.size(), "r");
    if (!in) return 0;  // an empty script: fmemopen takes no empty buffer
    headless::runScript(in, "fuzz");
    std::fclose(in);
    if (pc::dosFilesOpen() != 0) fuzz::fail("a file was left open");
    return 0;
}
