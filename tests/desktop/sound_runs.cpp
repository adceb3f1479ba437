// sound_runs FILE RATE: the tones in a recording of 32-bit float mono
// samples (what SDL's disk audio driver writes), a line each: start and
// length in milliseconds, pitch in Hz.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "support/tone_runs.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sound_runs FILE RATE\n");
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "rb");
    if (!file) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<float> samples;
    float buffer[4096];
    for (size_t got; (got = std::fread(buffer, sizeof(float), 4096, file)) > 0;)
        samples.insert(samples.end(), buffer, buffer + got);
    std::fclose(file);
    for (const auto& run : tone_runs::find(samples.data(), samples.size(), std::atoi(argv[2])))
        std::printf("%.1f %.1f %.0f\n", run.startMs, run.lengthMs, run.pitchHz);
    return 0;
}
