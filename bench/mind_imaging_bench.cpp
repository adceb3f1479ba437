// Mind Imaging's loading, done at the start of every run: four tile pictures
// and the background decoded, 32 tiles cut, about 320 KB of far memory; and
// one paragraph read from its indexed place and drawn.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "exercises/imaging_material.h"
#include "pc/far_memory.h"
#include "pc/video.h"
#include "shell/program.h"
#include "store/settings.h"
#include "support/play_folder.h"
#include "video/screen.h"

namespace fs = std::filesystem;

namespace {

// A copy of data/ made current, and the machine set up for Mind Imaging.
struct ImagingFolder : support::CurrentPlayFolder {
    ImagingFolder() : CurrentPlayFolder(true, "glance-imaging-bench", support::memoryFolder()) {
        resetProgram();
        pc::setVideoMode(pc::modeLinear);
        imageBuffer = static_cast<uint8_t*>(pc::farAlloc(imageBufferBytes));
        settings.imagingMode = 1;
        settings.textColour = 35;
    }
    ~ImagingFolder() {
        releaseImagingMaterial();
        pc::farFree(imageBuffer);
        imageBuffer = nullptr;
    }
};

void loadAndReleaseImagingMaterial(benchmark::State& state) {
    ImagingFolder folder;
    for (auto _ : state) {
        const bool loaded = loadImagingMaterial() && openImagingText();
        benchmark::DoNotOptimize(loaded);
        releaseImagingMaterial();
    }
}
BENCHMARK(loadAndReleaseImagingMaterial)->Unit(benchmark::kMillisecond);

void showLongestParagraph(benchmark::State& state) {
    ImagingFolder folder;
    openImagingText();
    int longest = 0;
    for (int a = 0; a < paragraphCount; ++a)
        if (paragraphIndex[a].weight > paragraphIndex[longest].weight) longest = a;
    for (auto _ : state) {
        showParagraph(longest);
        benchmark::DoNotOptimize(framebuffer[10 * screenWidth + 10]);
    }
}
BENCHMARK(showLongestParagraph)->Unit(benchmark::kMicrosecond);

} // namespace
