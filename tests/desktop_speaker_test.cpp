// The desktop speaker's samples: the tone's frequency and level, aliasing
// measured from the spectrum, divisor changes without a phase reset, and
// changes placed at their times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "host/common/speaker_synth.h"
#include "pc/speaker.h"

namespace {

constexpr int rate = 48000;
constexpr int fftSize = 1 << 16;

double toneHz(int divisor) { return static_cast<double>(pc::pitClockHz) / divisor; }

std::vector<float> renderTone(int divisor, int frames, int sampleRate = rate) {
    host::SpeakerSynth synth(sampleRate);
    std::vector<float> skip(4800);
    synth.setDivisor(static_cast<uint16_t>(divisor));
    synth.render(skip.data(), static_cast<int>(skip.size()));  // past the start and the DC block's settling
    std::vector<float> out(frames);
    synth.render(out.data(), frames);
    return out;
}

// A square wave sampled without band-limiting, as a naive synthesizer makes it.
std::vector<float> naiveSquare(int divisor, int frames) {
    std::vector<float> out(frames);
    const double period = static_cast<double>(rate) * divisor / pc::pitClockHz;
    for (int n = 0; n < frames; ++n) out[n] = std::fmod(n + 4800, period) < period / 2 ? 0.2f : -0.2f;
    return out;
}

// Magnitude spectrum under a 4-term Blackman-Harris window (side lobes
// under -92 dB), bin k at k * rate / fftSize Hz.
std::vector<double> spectrum(const std::vector<float>& samples) {
    EXPECT_GE(samples.size(), static_cast<size_t>(fftSize));
    std::vector<std::complex<double>> a(fftSize);
    for (int n = 0; n < fftSize; ++n) {
        const double t = 2 * M_PI * n / fftSize;
        const double w = 0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
        a[n] = samples[n] * w;
    }
    for (int i = 1, j = 0; i < fftSize; ++i) {
        int bit = fftSize >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (int len = 2; len <= fftSize; len <<= 1) {
        const std::complex<double> root = std::polar(1.0, -2 * M_PI / len);
        for (int i = 0; i < fftSize; i += len) {
            std::complex<double> w = 1;
            for (int k = 0; k < len / 2; ++k, w *= root) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
    std::vector<double> magnitude(fftSize / 2);
    for (int k = 0; k < fftSize / 2; ++k) magnitude[k] = std::abs(a[k]);
    return magnitude;
}

struct Spectrum {
    double fundamentalHz;
    double fundamental;  // magnitude at the tone
    double worstAliasDb;  // the strongest component that is no harmonic of the tone, against it
};

// Every bin that is neither near DC nor within the main lobe of a harmonic
// of the tone below half the rate holds aliasing (or noise).
Spectrum analyse(const std::vector<float>& samples, int divisor, int sampleRate = rate) {
    const auto m = spectrum(samples);
    const double binHz = static_cast<double>(sampleRate) / fftSize;
    const double f0 = toneHz(divisor);
    std::vector<bool> harmonic(m.size(), false);
    constexpr int lobe = 6;  // bins either side of a harmonic's peak
    for (int k = 0; k <= lobe; ++k) harmonic[k] = true;
    for (double f = f0; f < sampleRate / 2.0; f += f0) {
        const int centre = static_cast<int>(std::lround(f / binHz));
        for (int k = centre - lobe; k <= centre + lobe; ++k)
            if (k >= 0 && k < static_cast<int>(m.size())) harmonic[k] = true;
    }
    const auto peak = std::max_element(m.begin(), m.end());
    double worst = 0;
    for (size_t k = 0; k < m.size(); ++k)
        if (!harmonic[k]) worst = std::max(worst, m[k]);
    return {static_cast<double>(peak - m.begin()) * binHz, *peak, 20 * std::log10(worst / *peak)};
}

double rmsOf(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(s.size()));
}

TEST(SpeakerSynth, TheMeasureSeesANaiveSquaresAliasing) {
    // Its 7th and 9th harmonics of 6 kHz fold back beside the tone.
    const auto s = analyse(naiveSquare(198, fftSize), 198);
    EXPECT_GT(s.worstAliasDb, -25.0);
    ::testing::Test::RecordProperty("naiveWorstAliasDb", std::to_string(s.worstAliasDb));
}

TEST(SpeakerSynth, TheProgramsTonesHaveNoAliasingWithin60Db) {
    for (int divisor : {198, 231, 396}) {
        const auto s = analyse(renderTone(divisor, fftSize), divisor);
        EXPECT_NEAR(s.fundamentalHz, toneHz(divisor), 1.5) << divisor;
        EXPECT_LT(s.worstAliasDb, -60.0) << divisor;
        ::testing::Test::RecordProperty("worstAliasDb" + std::to_string(divisor), std::to_string(s.worstAliasDb));
    }
}

TEST(SpeakerSynth, TheThreeTonesAreEquallyLoud) {
    std::vector<double> levels;
    for (int divisor : {198, 231, 396}) {
        const double rms = rmsOf(renderTone(divisor, rate));
        levels.push_back(20 * std::log10(rms));
        ::testing::Test::RecordProperty("levelDb" + std::to_string(divisor), std::to_string(levels.back()));
        // About the square's own level, a comfortable one.
        EXPECT_NEAR(rms, host::SpeakerSynth::level, host::SpeakerSynth::level * 0.12) << divisor;
    }
    const auto [low, high] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_LT(*high - *low, 1.0);
}

TEST(SpeakerSynth, AnotherSampleRateKeepsTheBound) {
    for (int divisor : {198, 231, 396}) {
        const auto s = analyse(renderTone(divisor, fftSize, 44100), divisor, 44100);
        EXPECT_NEAR(s.fundamentalHz, toneHz(divisor), 1.5) << divisor;
        EXPECT_LT(s.worstAliasDb, -60.0) << divisor;
    }
}

// Where in a half-cycle the new divisor is written does not matter: it is
// loaded when the half-cycle ends, and the wave's phase runs on.
TEST(SpeakerSynth, ANewDivisorTakesEffectAtTheNextReload) {
    auto run = [](int switchAt) {
        host::SpeakerSynth synth(rate);
        std::vector<float> out(2000);
        synth.setDivisor(396);
        synth.render(out.data(), switchAt);
        synth.setDivisor(198);
        synth.render(out.data() + switchAt, static_cast<int>(out.size()) - switchAt);
        return out;
    };
    // A half-cycle of 396 lasts 198 clocks, some 8 samples; 1000 and 1002
    // fall in the same one (the first edges come at 3.98, 11.95, ... samples).
    const auto early = run(1000), late = run(1002);
    for (size_t i = 0; i < early.size(); ++i) ASSERT_FLOAT_EQ(early[i], late[i]) << i;
    // ...and the change does take effect.
    host::SpeakerSynth unchanged(rate);
    std::vector<float> steady(2000);
    unchanged.setDivisor(396);
    unchanged.render(steady.data(), 2000);
    double difference = 0;
    for (size_t i = 1100; i < steady.size(); ++i)
        difference = std::max<double>(difference, std::abs(steady[i] - early[i]));
    EXPECT_GT(difference, 0.1);
}

TEST(SpeakerSynth, StartsHighAndFallsQuietAfterTheStop) {
    host::SpeakerSynth synth(rate);
    EXPECT_TRUE(synth.quiet());
    std::vector<float> out(4000);
    synth.setDivisor(198);
    EXPECT_FALSE(synth.quiet());
    synth.render(out.data(), 40);
    // The first half-cycle is high; the step shows after the synth's latency.
    EXPECT_NEAR(out[host::SpeakerSynth::latencySamples + 2], host::SpeakerSynth::level, 0.05);
    synth.setDivisor(0);
    synth.render(out.data(), 4000);
    EXPECT_NEAR(out[3999], 0.0f, 1e-4);
    // The DC block lets the last bit die away, then the synth is quiet and exact zeros follow.
    for (int i = 0; i < 50 && !synth.quiet(); ++i) synth.render(out.data(), 4000);
    EXPECT_TRUE(synth.quiet());
    synth.render(out.data(), 100);
    EXPECT_TRUE(std::all_of(out.begin(), out.begin() + 100, [](float v) { return v == 0; }));
}

TEST(SpeakerSynth, ChangesArePlacedWhereTheyFallInTheSpan) {
    // Half a buffer of tone in the middle of a 480-sample (10 ms) span.
    host::SpeakerSynth synth(rate);
    std::vector<float> out(480 + 200, 0.0f);
    const host::ToneChange changes[] = {{2'500'000, 198}, {7'500'000, 0}};
    host::renderSpan(synth, out.data(), 480, changes, 2, 0, 10'000'000);
    synth.render(out.data() + 480, 200);
    auto loud = [&](int from, int to) {
        double peak = 0;
        for (int i = from; i < to; ++i) peak = std::max<double>(peak, std::abs(out[i]));
        return peak;
    };
    constexpr int lag = host::SpeakerSynth::latencySamples;
    EXPECT_LT(loud(0, 120 + lag - 12), 1e-3);
    EXPECT_GT(loud(120 + lag + 4, 360 + lag - 4), 0.15);
    EXPECT_LT(loud(360 + lag + 30, 680), 0.02);
    // Changes before the span count at its start, after it at its end.
    host::SpeakerSynth other(rate);
    const host::ToneChange outside[] = {{-5, 396}};
    host::renderSpan(other, out.data(), 100, outside, 1, 0, 10'000'000);
    EXPECT_GT(loud(lag + 2, 100), 0.15);
}

} // namespace
