#pragma once
// The tones in a stretch of sound, by its zero crossings: a run is a
// stretch of rising crossings at an even period, so each pitch heard is one
// run, with its start, its length and its frequency. Silence ends a run, and
// so does a change of period by more than 3%; runs under 5 ms or of fewer
// than 8 periods (the mixture inside a crossfade, a stray crossing in a
// fading tail) are left out.
#include <cmath>
#include <cstddef>
#include <vector>

namespace tone_runs {

struct Run {
    double startMs = 0;
    double lengthMs = 0;
    double pitchHz = 0;
};

inline std::vector<Run> find(const float* samples, size_t count, int rateHz, float silence = 1e-3f) {
    std::vector<Run> runs;
    double first = -1, last = -1, period = 0;
    int periods = 0;
    auto close = [&] {
        if (periods >= 8 && (last - first) * 1000.0 / rateHz >= 5.0)
            runs.push_back({first * 1000.0 / rateHz, (last - first) * 1000.0 / rateHz, periods * rateHz / (last - first)});
        first = last = -1;
        periods = 0;
    };
    float loudest = 0;  // since the last crossing
    for (size_t i = 1; i < count; ++i) {
        loudest = std::max(loudest, std::abs(samples[i]));
        if (!(samples[i - 1] < 0 && samples[i] >= 0)) continue;
        const double at = static_cast<double>(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
        const bool heard = loudest > silence;
        loudest = 0;
        if (!heard) {
            close();
            continue;
        }
        if (first < 0) {
            first = last = at;
            continue;
        }
        const double p = at - last;
        if (periods > 0 && std::abs(p - period) > 0.03 * period) {
            close();
            first = last = at;
            continue;
        }
        last = at;
        ++periods;
        period = (last - first) / periods;
    }
    close();
    return runs;
}

} // namespace tone_runs
