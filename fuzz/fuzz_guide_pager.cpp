// The Reading guide's pager on any text, through the whole program: the
// fuzzed file is topic 1, a script opens it, turns every page, leaves the
// guide and quits. The run must end by the program's own quit.
#include <cstdio>
#include <string>

#include "host/headless/runner.h"
#include "support.h"

namespace {

// More than the pages the pager can show: a line read takes at most 75
// characters or stops at a line end, and a page holds 25 of them.
int pageTurns(const uint8_t* data, size_t size) {
    size_t reads = size / 75 + 1;
    for (size_t i = 0; i < size; ++i) reads += data[i] == '\n';
    return static_cast<int>(reads / 25 + 2);
}

std::string script(int turns) {
    std::string s = "wait 50\nmouse 0 0\nkey 5\nkey 1\n";
    // Turns beyond the last page reach the guide menu, which ignores a space.
    for (int i = 0; i < turns; ++i) s += "key space\n";
    return s + "key 8\nkey 7\n";
}

// The pictures around the pager only have to decode: flat ones keep the
// time of a run for the pager itself.
void flattenPictures() {
    static bool flat = false;
    if (flat) return;
    flat = true;
    std::string picture(128, '\0');
    for (int i = 0; i < 64000 / 63; ++i) picture += "\xFF\x07";
    picture += static_cast<char>(0xC0 + 64000 % 63);
    picture += "\x07\x0C";
    picture += std::string(768, '\x20');
    for (const char* name : {"titlep2.pcx", "menunat.pcx", "menutec.pcx", "menuart.pcx", "help.pcx"})
        fuzz::writeFile(name, picture);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InPlayFolder here(true);
    flattenPictures();
    fuzz::writeFile("readint1.txt", data, size);
    fuzz::writeFile("setup.dat", fuzz::goodSetup());
    std::string lines = script(pageTurns(data, size));
    std::FILE* in = fmemopen(lines.data(), lines.size(), "r");
    if (!in) fuzz::fail("fmemopen failed");
    const int status = headless::runScript(in, "pager");
    std::fclose(in);
    if (status != 0) fuzz::fail("the run did not end by the program's quit");
    return 0;
}
