// glance-pictures OUTDIR [NAME...]: draws every registered picture, or only the
// named ones, and writes each as a PCX file into OUTDIR. The output depends on
// nothing but this program, so the files in data/ can be checked against it.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "common/canvas.h"
#include "common/palette.h"
#include "common/pcx.h"
#include "common/registry.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: glance-pictures OUTDIR [NAME...]\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    const std::set<std::string> wanted(argv + 2, argv + argc);
    std::set<std::string> unknown = wanted;

    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    if (error) {
        std::fprintf(stderr, "glance-pictures: cannot create %s: %s\n", outDir.string().c_str(),
                     error.message().c_str());
        return 1;
    }

    int failures = 0;
    for (const art::Picture& picture : art::registeredPictures()) {
        if (!wanted.empty() && !wanted.count(picture.fileName)) continue;
        unknown.erase(picture.fileName);
        art::Canvas canvas;
        picture.draw(canvas);
        const std::string path = (outDir / picture.fileName).string();
        if (!art::writePcx(path, canvas.pixels(), art::housePalette())) {
            std::fprintf(stderr, "glance-pictures: cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    for (const std::string& name : unknown) {
        std::fprintf(stderr, "glance-pictures: no picture named %s\n", name.c_str());
        ++failures;
    }
    return failures ? 1 : 0;
}
