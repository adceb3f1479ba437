// glance-headless: the trainer with scripted input and a virtual clock, run in
// the current folder like the desktop program. The script comes from the file
// named on the command line, or from standard input.
#include <cstdio>
#include <cstring>

#include "host/headless/runner.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: glance-headless [SCRIPT]\n");
        return 2;
    }
    const bool fromStdin = argc < 2 || std::strcmp(argv[1], "-") == 0;
    std::FILE* script = fromStdin ? stdin : std::fopen(argv[1], "r");
    if (!script) {
        std::fprintf(stderr, "glance-headless: cannot open the script %s\n", argv[1]);
        return 2;
    }
    const int status = headless::runScript(script, fromStdin ? "stdin" : argv[1]);
    if (!fromStdin) std::fclose(script);
    std::fflush(stdout);
    return status;
}
