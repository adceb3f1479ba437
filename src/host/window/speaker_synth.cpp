#include "host/window/speaker_synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "pc/speaker.h"

namespace window {

namespace {

constexpr int taps = SpeakerSynth::stepTaps;
constexpr int phases = 512;  // steps land on 1/512 of a sample, the rest interpolated
constexpr int ringMask = 63;
static_assert(taps <= ringMask + 1);

// The band-limited step: the integral of a Kaiser-windowed sinc low-pass.
// Its cutoff sits just under half the sample rate, where the window's
// transition band ends, so content above half the rate is cut by some 80 dB
// and the audible band is left flat.
constexpr double cutoff = 0.445;  // of the sample rate
constexpr double kaiserBeta = 7.9;

double besselI0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 40; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
        if (term < sum * 1e-17) break;
    }
    return sum;
}

double lowPass(double x) {
    constexpr double half = taps / 2.0;
    const double r = x / half;
    if (r <= -1 || r >= 1) return 0;
    const double window = besselI0(kaiserBeta * std::sqrt(1 - r * r)) / besselI0(kaiserBeta);
    const double a = 2 * M_PI * cutoff * x;
    const double sinc = std::abs(a) < 1e-12 ? 1.0 : std::sin(a) / a;
    return 2 * cutoff * sinc * window;
}

// residual[p][j]: the step's value minus 1 at tap j when the step lies p /
// phases of a sample before the first tap's sample.
struct StepTable {
    std::vector<float> residual;  // (phases + 1) x taps

    StepTable() : residual((phases + 1) * taps) {
        // The step on a fine grid: cumulative integral of the low-pass.
        constexpr int fine = 8;  // grid points per phase step
        constexpr int points = taps * phases * fine;
        constexpr double dx = 1.0 / (phases * fine);
        std::vector<double> integral(points + 1, 0.0);
        double previous = lowPass(-taps / 2.0);
        for (int i = 1; i <= points; ++i) {
            const double value = lowPass(-taps / 2.0 + i * dx);
            integral[i] = integral[i - 1] + (previous + value) * dx / 2;
            previous = value;
        }
        const double total = integral[points];
        auto stepAt = [&](double x) {  // x from -taps/2 to taps/2
            const double position = (x + taps / 2.0) / dx;
            const int i = std::clamp(static_cast<int>(std::lround(position)), 0, points);
            return integral[i] / total;
        };
        for (int p = 0; p <= phases; ++p)
            for (int j = 0; j < taps; ++j) {
                const double x = j + static_cast<double>(p) / phases - taps / 2.0;
                residual[p * taps + j] = static_cast<float>(x >= taps / 2.0 ? 0.0 : stepAt(x) - 1.0);
            }
    }
};

const StepTable& stepTable() {
    static const StepTable table;
    return table;
}

} // namespace

SpeakerSynth::SpeakerSynth(int sampleRateHz)
    : sampleRateHz_(sampleRateHz),
      holdSamples_(static_cast<int64_t>(holdMs) * sampleRateHz / 1000),
      maxLagSamples_(static_cast<int64_t>(maxLagMs) * sampleRateHz / 1000),
      rampSamples_(std::max(1, static_cast<int>(std::lround(rampMs * sampleRateHz / 1000)))),
      dcCoefficient_(static_cast<float>(1.0 - 2 * M_PI * 5.0 / sampleRateHz)) {
    stepTable();
}

// A step of `delta` at timer clock `clock`, which lies within the sample
// before the next one to be rendered (sample_).
void SpeakerSynth::step(Voice& voice, int64_t clock, float delta) {
    const int64_t pit = pc::pitClockHz;
    // How far the step lies before sample_, in samples: 0 <= phase < 1.
    const int64_t behind = sample_ * pit - clock * sampleRateHz_;
    const double phase = static_cast<double>(std::clamp<int64_t>(behind, 0, pit - 1)) / pit;
    const double scaled = phase * phases;
    const int p = std::min(static_cast<int>(scaled), phases - 1);
    const float f = static_cast<float>(scaled - p);
    const float* a = &stepTable().residual[p * taps];
    const float* b = a + taps;
    for (int j = 0; j < taps; ++j) voice.spread[(ring_ + j) & ringMask] += delta * (a[j] + (b[j] - a[j]) * f);
    voice.output += delta;
}

// Every flip up to `sample`; after each the count reloads for the high or
// the low half-cycle.
void SpeakerSynth::runEdgesUpTo(Voice& voice, int64_t sample) {
    const int64_t pit = pc::pitClockHz;
    while (voice.on && voice.nextEdgeClock * sampleRateHz_ <= sample * pit) {
        step(voice, voice.nextEdgeClock, voice.output > 0 ? -2 * level : 2 * level);
        const int half = voice.output > 0 ? (voice.divisor + 1) / 2 : voice.divisor / 2;
        voice.nextEdgeClock += std::max(half, 1);
    }
}

void SpeakerSynth::startVoice(Voice& voice, uint16_t divisor) {
    voice = Voice{};
    // The timer clock at (or just before) the next sample.
    const int64_t now = sample_ * pc::pitClockHz / sampleRateHz_;
    voice.on = true;
    voice.divisor = divisor;
    step(voice, now, level);  // the gate opens: the output starts high
    voice.nextEdgeClock = now + std::max((divisor + 1) / 2, 1);
    // The opening step shows latencySamples on: the fade starts with it.
    voice.rampAt = -latencySamples;
    voice.rampDirection = 1;
}

void SpeakerSynth::fadeOut(Voice& voice) {
    if (!voice.on || voice.rampDirection < 0) return;
    // At full level, the fade waits for what the voice has already made to
    // show, as a fade-in does; halfway in, it turns back from where it is.
    if (voice.rampAt >= rampSamples_) voice.rampAt = rampSamples_ + latencySamples;
    voice.rampDirection = -1;
}

float SpeakerSynth::nextGain(Voice& voice) {
    voice.rampAt += voice.rampDirection;
    if (voice.rampDirection > 0 && voice.rampAt >= rampSamples_) voice.rampDirection = 0;
    if (voice.rampAt >= rampSamples_) return 1;
    if (voice.rampAt <= 0) {
        if (voice.rampDirection < 0) voice = Voice{};  // faded out: the wave stops
        return 0;
    }
    return static_cast<float>(0.5 - 0.5 * std::cos(M_PI * voice.rampAt / rampSamples_));
}

int64_t SpeakerSynth::lengthOf(const Tone& tone) const {
    return std::max(holdSamples_, tone.programEnd - tone.programStart);
}

void SpeakerSynth::setDivisor(uint16_t divisor) {
    if (divisor == written_) return;  // the same divisor written again runs on
    if (written_ != 0 && toneCount_ > 0) tones_[toneCount_ - 1].programEnd = elapsed_;
    written_ = divisor;
    if (divisor == 0) return;  // the tone ends once it has sounded its length
    const Tone tone{divisor, elapsed_, -1};
    if (toneCount_ > 0) {
        // Where the new tone would start: after every tone before it.
        int64_t start = headStarted_ ? headStart_ : elapsed_;
        for (size_t i = 0; i < toneCount_; ++i) start += lengthOf(tones_[i]);
        if (start - elapsed_ > maxLagSamples_ || toneCount_ == tones_.size()) {
            // Too far behind the program: the newest takes over.
            toneCount_ = 0;
            headStarted_ = false;
        }
    }
    tones_[toneCount_++] = tone;
}

// The first tone starts sounding when a voice is free for it: what sounds
// fades out as it fades in, or, at the same pitch, first fades out. False
// while it has to wait.
bool SpeakerSynth::startHead() {
    const uint16_t divisor = tones_[0].divisor;
    Voice* free = nullptr;
    bool samePitch = false;
    for (Voice& voice : voices_) {
        if (!voice.on)
            free = &voice;
        else if (voice.divisor == divisor)
            samePitch = true;
    }
    for (Voice& voice : voices_) fadeOut(voice);
    if (!free || samePitch) return false;
    startVoice(*free, divisor);
    headStarted_ = true;
    headStart_ = elapsed_;
    return true;
}

// The tones' turns, at the sample about to be rendered.
void SpeakerSynth::followTones() {
    while (toneCount_ > 0) {
        if (!headStarted_) {
            startHead();
            return;
        }
        const Tone& head = tones_[0];
        if (head.programEnd < 0 || elapsed_ < headStart_ + lengthOf(head)) return;
        std::move(tones_.begin() + 1, tones_.begin() + static_cast<ptrdiff_t>(toneCount_), tones_.begin());
        --toneCount_;
        headStarted_ = false;
        if (toneCount_ == 0)
            for (Voice& voice : voices_) fadeOut(voice);
    }
}

bool SpeakerSynth::quiet() const {
    return toneCount_ == 0 && !voices_[0].on && !voices_[1].on && dcLastOut_ == 0;
}

void SpeakerSynth::advance() {
    ++ring_;
    ++elapsed_;
    if (++sample_ == sampleRateHz_) {
        // A whole second: both time lines restart together.
        sample_ = 0;
        for (Voice& voice : voices_) voice.nextEdgeClock -= pc::pitClockHz;
    }
}

void SpeakerSynth::render(float* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (quiet()) {
            out[i] = 0;
            advance();
            continue;
        }
        followTones();
        float wave = 0;
        bool sounding = false;
        for (Voice& voice : voices_) {
            if (!voice.on) continue;
            runEdgesUpTo(voice, sample_);
            float& slot = voice.spread[ring_ & ringMask];
            const float value = voice.output + slot;
            slot = 0;
            wave += value * nextGain(voice);
            sounding = sounding || voice.on;
        }
        float y = wave - dcLastIn_ + dcCoefficient_ * dcLastOut_;
        dcLastIn_ = wave;
        // Once silence has settled, end the decay instead of running into
        // denormal numbers.
        if (!sounding && toneCount_ == 0 && std::abs(y) < 1e-7f) {
            y = 0;
            dcLastIn_ = 0;
        }
        dcLastOut_ = y;
        out[i] = y;
        advance();
    }
}

void renderSpan(SpeakerSynth& synth, float* out, int frames, const pc::ToneChange* changes, size_t count,
                int64_t spanStartNs, int64_t spanNs) {
    int done = 0;
    for (size_t i = 0; i < count; ++i) {
        int at = 0;
        if (spanNs > 0 && changes[i].timeNs > spanStartNs) {
            const double share = static_cast<double>(changes[i].timeNs - spanStartNs) / static_cast<double>(spanNs);
            at = static_cast<int>(std::min<double>(share * frames, frames - 1));
        }
        at = std::max(at, done);
        synth.render(out + done, at - done);
        done = at;
        synth.setDivisor(changes[i].divisor);
    }
    synth.render(out + done, frames - done);
}

} // namespace window
