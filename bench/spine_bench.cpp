// Picture loading and a whole headless start-up, in process.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "host/headless/runner.h"
#include "pc/far_memory.h"
#include "shell/program.h"
#include "support/play_folder.h"
#include "pc/video.h"
#include "video/picture.h"
#include "video/screen.h"

namespace fs = std::filesystem;

namespace {

// The benchmarks run in a play folder of their own.
struct PlayFolder : support::CurrentPlayFolder {
    PlayFolder() : CurrentPlayFolder(true, "glance-bench", support::memoryFolder()) {}
};

void loadPictureFromWarmCache(benchmark::State& state) {
    PlayFolder folder;
    resetProgram();
    pc::setVideoMode(pc::modeLinear);
    imageBuffer = static_cast<uint8_t*>(pc::farAlloc(imageBufferBytes));
    setFileName(pictureName, "menunat.pcx");
    loadPicture();
    for (auto _ : state) {
        loadPicture();
        benchmark::DoNotOptimize(imageBuffer[1000]);
    }
    pc::farFree(imageBuffer);
    imageBuffer = nullptr;
}
BENCHMARK(loadPictureFromWarmCache)->Unit(benchmark::kMicrosecond);

// Start-up with the title's 50 ticks skipped by the script, the first menu
// wait, and the quit that saves setup.dat.
void headlessStartupToMenuAndQuit(benchmark::State& state) {
    PlayFolder folder;
    for (auto _ : state) {
        char script[] = "wait 50\nmouse 0 0\nkey 7\n";
        std::FILE* in = fmemopen(script, sizeof script - 1, "r");
        const int status = headless::runScript(in, "bench");
        std::fclose(in);
        if (status != 0) state.SkipWithError("the program did not quit cleanly");
    }
}
BENCHMARK(headlessStartupToMenuAndQuit)->Unit(benchmark::kMillisecond);

} // namespace
