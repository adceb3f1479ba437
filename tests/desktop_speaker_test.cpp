// The desktop speaker's samples: the tone's frequency and level, aliasing
// measured from the spectrum, changes placed at their times, the hold of a
// short tone, tones heard in turn (pitch and length of each by its zero
// crossings), and the click of a start, a stop or a change of pitch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <initializer_list>
#include <utility>
#include <vector>

#include "host/window/speaker_synth.h"
#include "pc/speaker.h"
#include "support/tone_runs.h"

namespace {

constexpr int rate = 48000;
constexpr int fftSize = 1 << 16;

double toneHz(int divisor) { return static_cast<double>(pc::pitClockHz) / divisor; }

std::vector<float> renderTone(int divisor, int frames, int sampleRate = rate) {
    window::SpeakerSynth synth(sampleRate);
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
        EXPECT_NEAR(rms, window::SpeakerSynth::level, window::SpeakerSynth::level * 0.12) << divisor;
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

TEST(SpeakerSynth, StartsHighAndFallsQuietAfterTheStop) {
    window::SpeakerSynth synth(rate);
    EXPECT_TRUE(synth.quiet());
    std::vector<float> out(4000);
    synth.setDivisor(198);
    EXPECT_FALSE(synth.quiet());
    synth.render(out.data(), 400);
    // The first half-cycle is high; once faded in, the wave is at its level.
    const auto first = std::find_if(out.begin(), out.end(), [](float v) { return std::abs(v) > 1e-3f; });
    ASSERT_NE(first, out.end());
    EXPECT_GT(*first, 0.0f);
    EXPECT_NEAR(*std::max_element(out.begin() + 200, out.begin() + 400), window::SpeakerSynth::level, 0.05);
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
    // 100 ms of tone in the middle of a 9600-sample (200 ms) span.
    window::SpeakerSynth synth(rate);
    std::vector<float> out(9600 + 400, 0.0f);
    const pc::ToneChange changes[] = {{50'000'000, 198}, {150'000'000, 0}};
    window::renderSpan(synth, out.data(), 9600, changes, 2, 0, 200'000'000);
    synth.render(out.data() + 9600, 400);
    auto loud = [&](int from, int to) {
        double peak = 0;
        for (int i = from; i < to; ++i) peak = std::max<double>(peak, std::abs(out[i]));
        return peak;
    };
    constexpr int lag = window::SpeakerSynth::latencySamples, ramp = 96;
    EXPECT_LT(loud(0, 2400 + lag), 1e-3);
    EXPECT_GT(loud(2400 + lag + ramp, 7200), 0.15);
    EXPECT_LT(loud(7200 + ramp + 30, 10000), 0.02);
    // Changes before the span count at its start, after it at its end.
    window::SpeakerSynth other(rate);
    const pc::ToneChange outside[] = {{-5, 396}};
    window::renderSpan(other, out.data(), 400, outside, 1, 0, 10'000'000);
    EXPECT_GT(loud(lag + ramp, 400), 0.15);
}

// ----- Held tones and clicks -------------------------------------------------

// The samples of a script of speaker changes: each divisor sounds for the
// given number of samples after it is set; then a quarter second more.
std::vector<float> play(std::initializer_list<std::pair<int, int>> script) {
    window::SpeakerSynth synth(rate);
    std::vector<float> out;
    for (const auto& [divisor, frames] : script) {
        synth.setDivisor(static_cast<uint16_t>(divisor));
        const size_t at = out.size();
        out.resize(at + frames);
        synth.render(out.data() + at, frames);
    }
    const size_t at = out.size();
    out.resize(at + rate / 4);
    synth.render(out.data() + at, rate / 4);
    return out;
}

// First and last sample that are heard (above -40 dB of the tone).
std::pair<int, int> soundingSpan(const std::vector<float>& s) {
    const float floor = window::SpeakerSynth::level * 0.01f;
    int first = -1, last = -1;
    for (int i = 0; i < static_cast<int>(s.size()); ++i)
        if (std::abs(s[i]) > floor) {
            if (first < 0) first = i;
            last = i;
        }
    return {first, last};
}

double ms(int samples) { return samples * 1000.0 / rate; }

// The pitch between two samples, from the wave's rising zero crossings.
double pitchHz(const std::vector<float>& s, int from, int to) {
    int first = -1, last = -1, count = 0;
    for (int i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) {
            if (first < 0) first = i;
            last = i;
            ++count;
        }
    if (count < 2) return 0;
    return (count - 1) * static_cast<double>(rate) / (last - first);
}

// A steep low-pass at 1.5 kHz (Blackman-windowed sinc, stop band under
// -74 dB from 1.65 kHz): what is left of a tone of 3 kHz and more is its click.
std::vector<double> below1500Hz(const std::vector<float>& s) {
    constexpr int taps = 2047, half = taps / 2;
    constexpr double cutoff = 1500.0 / rate;
    std::vector<double> h(taps);
    for (int k = 0; k < taps; ++k) {
        const double x = k - half, t = 2 * M_PI * k / (taps - 1);
        const double sinc = x == 0 ? 2 * cutoff : std::sin(2 * M_PI * cutoff * x) / (M_PI * x);
        h[k] = sinc * (0.42 - 0.5 * std::cos(t) + 0.08 * std::cos(2 * t));
    }
    std::vector<double> out(s.size(), 0.0);
    for (int n = 0; n < static_cast<int>(s.size()); ++n) {
        double sum = 0;
        for (int k = std::max(0, n + half - static_cast<int>(s.size()) + 1); k < taps && n + half - k >= 0; ++k)
            sum += h[k] * s[n + half - k];
        out[n] = sum;
    }
    return out;
}

// The loudest the low band gets between two samples, in dB against the tone's level.
double clickDb(const std::vector<double>& low, int from, int to) {
    double peak = 1e-12;
    for (int i = std::max(from, 0); i < std::min<int>(to, static_cast<int>(low.size())); ++i)
        peak = std::max(peak, std::abs(low[i]));
    return 20 * std::log10(peak / window::SpeakerSynth::level);
}

// A key answer's verdict: the program turns the tone off some 20
// microseconds (one sample) after turning it on; it still sounds 80 ms, at
// its pitch.
TEST(SpeakerSynth, AToneTurnedOffAtOnceIsHeldFor80Ms) {
    for (int divisor : {198, 396}) {
        const auto s = play({{divisor, 1}, {0, 1}});
        const auto [first, last] = soundingSpan(s);
        ASSERT_GE(first, 0) << divisor;
        EXPECT_GE(ms(last - first), 80.0) << divisor;
        EXPECT_LE(ms(last - first), 84.0) << divisor;
        EXPECT_NEAR(pitchHz(s, first + rate / 100, last - rate / 100), toneHz(divisor), 10) << divisor;
        ::testing::Test::RecordProperty("heldMs" + std::to_string(divisor), std::to_string(ms(last - first)));
    }
}

// A tone kept longer than the hold sounds as long as it is kept.
TEST(SpeakerSynth, ALongerToneKeepsItsLength) {
    const auto kept = play({{396, rate / 5}, {0, 1}});
    const auto [keptFirst, keptLast] = soundingSpan(kept);
    EXPECT_NEAR(ms(keptLast - keptFirst), 200.0, 3.0);
}

struct Heard {
    int divisor;
    double lengthMs;
};

// Tones started while one is held are heard in turn, each at its pitch and
// for its length, the next one straight after: start-up's three beeps (on
// for a sample each, some milliseconds apart), verdicts in quick succession
// (the same pitch twice is struck anew), a kept tone behind a held one.
TEST(SpeakerSynth, TonesStartedWithinAHoldSoundInTurn) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> script;
        std::vector<Heard> heard;
    };
    const Case cases[] = {
        {"start-up", {{198, 1}, {0, 240}, {231, 1}, {0, 48}, {198, 1}, {0, 1}}, {{198, 80}, {231, 80}, {198, 80}}},
        {"good then miss", {{396, 1}, {0, 1440}, {198, 1}, {0, 1}}, {{396, 80}, {198, 80}}},
        {"miss twice", {{198, 1}, {0, 960}, {198, 1}, {0, 1}}, {{198, 80}, {198, 80}}},
        {"a kept tone", {{198, 1}, {0, 480}, {396, rate / 5}, {0, 1}}, {{198, 80}, {396, 200}}},
        {"a change while sounding", {{396, rate / 10}, {198, rate / 10}, {0, 1}}, {{396, 100}, {198, 100}}},
    };
    for (const Case& c : cases) {
        window::SpeakerSynth synth(rate);
        std::vector<float> s;
        for (const auto& [divisor, frames] : c.script) {
            synth.setDivisor(static_cast<uint16_t>(divisor));
            const size_t at = s.size();
            s.resize(at + frames);
            synth.render(s.data() + at, frames);
        }
        const size_t at = s.size();
        s.resize(at + rate);
        synth.render(s.data() + at, rate);
        const auto runs = tone_runs::find(s.data(), s.size(), rate);
        ASSERT_EQ(runs.size(), c.heard.size()) << c.name;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_NEAR(runs[i].pitchHz, toneHz(c.heard[i].divisor), 3) << c.name << " " << i;
            // The faded ends add a little.
            EXPECT_NEAR(runs[i].lengthMs, c.heard[i].lengthMs + 0.5, 2) << c.name << " " << i;
            if (i > 0) {
                EXPECT_LT(runs[i].startMs - runs[i - 1].startMs - runs[i - 1].lengthMs, 3.5) << c.name << " " << i;
            }
        }
        EXPECT_LT(runs[0].startMs, 1.0) << c.name;
        EXPECT_TRUE(synth.quiet()) << c.name;
    }
}

// Past maxLagMs behind the program the newest tone takes over at once: the
// fourth of four tones started together would wait 240 ms.
TEST(SpeakerSynth, TonesTooFarBehindGiveWayToTheNewest) {
    const auto s = play({{198, 1}, {0, 1}, {231, 1}, {0, 1}, {396, 1}, {0, 1}, {330, 1}, {0, 1}});
    const auto runs = tone_runs::find(s.data(), s.size(), rate);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].pitchHz, toneHz(330), 3);
    EXPECT_NEAR(runs[0].lengthMs, 80, 3);
    // Within the limit the third still waits its turn: 160 ms behind.
    const auto within = play({{198, 1}, {0, 1}, {231, 1}, {0, 1}, {396, 1}, {0, 1}});
    const auto three = tone_runs::find(within.data(), within.size(), rate);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_NEAR(three[2].startMs, 160, 3);
}

// Starts and stops are ramped: below 1.5 kHz, where none of the program's
// tones lies, a start or a stop leaves less than -40 dB of the tone.
TEST(SpeakerSynth, StartsAndStopsDoNotClick) {
    constexpr int tone = rate / 5;  // 200 ms, the stop well after the start
    for (int divisor : {198, 231, 396}) {
        const auto low = below1500Hz(play({{divisor, tone}, {0, 1}}));
        const double start = clickDb(low, 0, tone / 2), stop = clickDb(low, tone / 2, tone + rate / 8);
        EXPECT_LT(start, -40.0) << divisor;
        EXPECT_LT(stop, -40.0) << divisor;
        ::testing::Test::RecordProperty("startClickDb" + std::to_string(divisor), std::to_string(start));
        ::testing::Test::RecordProperty("stopClickDb" + std::to_string(divisor), std::to_string(stop));
    }
}

// A change of pitch crossfades: below 1.5 kHz it leaves less than -40 dB
// of the tone, wherever in the wave's cycle it falls, whether the program
// changes the divisor of a sounding tone or a tone waits for a held one.
TEST(SpeakerSynth, APitchChangeDoesNotClick) {
    constexpr int tone = rate / 5;
    for (int offset : {0, 1, 2, 3, 5, 7}) {
        const auto direct = below1500Hz(play({{396, tone + offset}, {198, tone}, {0, 1}}));
        const double directDb = clickDb(direct, tone / 2, tone + tone / 2);
        EXPECT_LT(directDb, -40.0) << offset;
        // Silence first moves the first tone's phase against the samples.
        const auto queued = below1500Hz(play({{0, offset}, {198, 1}, {0, 1200}, {231, 1}, {0, 1}}));
        const double queuedDb = clickDb(queued, rate / 40, rate / 8);  // the switch at 80 ms
        EXPECT_LT(queuedDb, -40.0) << offset;
        ::testing::Test::RecordProperty("changeClickDb" + std::to_string(offset), std::to_string(directDb));
        ::testing::Test::RecordProperty("waitedChangeClickDb" + std::to_string(offset), std::to_string(queuedDb));
    }
}

} // namespace
