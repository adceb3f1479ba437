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
      rampSamples_(std::max(1, static_cast<int>(std::lround(rampMs * sampleRateHz / 1000)))),
      dcCoefficient_(static_cast<float>(1.0 - 2 * M_PI * 5.0 / sampleRateHz)) {
    stepTable();
}

// A step of `delta` at timer clock `clock`, which lies within the sample
// before the next one to be rendered (sample_).
void SpeakerSynth::step(int64_t clock, float delta) {
    const int64_t pit = pc::pitClockHz;
    // How far the step lies before sample_, in samples: 0 <= phase < 1.
    const int64_t behind = sample_ * pit - clock * sampleRateHz_;
    const double phase = static_cast<double>(std::clamp<int64_t>(behind, 0, pit - 1)) / pit;
    const double scaled = phase * phases;
    const int p = std::min(static_cast<int>(scaled), phases - 1);
    const float f = static_cast<float>(scaled - p);
    const float* a = &stepTable().residual[p * taps];
    const float* b = a + taps;
    for (int j = 0; j < taps; ++j) spread_[(ring_ + j) & ringMask] += delta * (a[j] + (b[j] - a[j]) * f);
    output_ += delta;
    sinceStep_ = 0;
}

// The wave has just flipped at nextEdgeClock_: the count reloads, and the
// next half-cycle is the high or the low one of the divisor now in force.
void SpeakerSynth::reschedule() {
    if (pending_) divisor_ = pending_;
    const int half = output_ > 0 ? (divisor_ + 1) / 2 : divisor_ / 2;
    nextEdgeClock_ += std::max(half, 1);
}

void SpeakerSynth::runEdgesUpTo(int64_t sample) {
    const int64_t pit = pc::pitClockHz;
    while (waving_ && nextEdgeClock_ * sampleRateHz_ <= sample * pit) {
        step(nextEdgeClock_, output_ > 0 ? -2 * level : 2 * level);
        reschedule();
    }
}

void SpeakerSynth::setDivisor(uint16_t divisor) {
    runEdgesUpTo(sample_);
    const uint16_t before = written_;
    written_ = divisor;
    if (divisor == 0) {
        if (!waving_ || rampDirection_ < 0) return;
        if (holdLeft_ > 0) {
            stopWaiting_ = true;  // ends with the hold
            return;
        }
        rampDirection_ = -1;
        return;
    }
    stopWaiting_ = false;
    // A new tone (after a stop, or at another pitch) is held from now; the
    // same divisor written again runs on.
    if (divisor != before) holdLeft_ = static_cast<int>(static_cast<int64_t>(holdMs) * sampleRateHz_ / 1000);
    if (waving_) {
        pending_ = divisor;  // loaded when this half-cycle ends
        rampDirection_ = rampAt_ < rampSamples_ ? 1 : 0;
        return;
    }
    startWave(divisor);
}

void SpeakerSynth::startWave(uint16_t divisor) {
    // The timer clock at (or just before) the next sample.
    const int64_t now = sample_ * pc::pitClockHz / sampleRateHz_;
    divisor_ = divisor;
    pending_ = 0;
    step(now, level);  // the gate opens: the output starts high
    waving_ = true;
    nextEdgeClock_ = now;
    reschedule();
    // The opening step shows latencySamples on: the fade starts with it.
    rampAt_ = -latencySamples;
    rampDirection_ = 1;
}

// The fade-out is over: the wave, silent now, stops.
void SpeakerSynth::endWave() {
    waving_ = false;
    divisor_ = pending_ = 0;
    output_ = 0;
    spread_.fill(0);
    sinceStep_ = taps;
    rampAt_ = 0;
    rampDirection_ = 0;
}

float SpeakerSynth::nextGain() {
    if (holdLeft_ > 0 && --holdLeft_ == 0 && stopWaiting_) {
        stopWaiting_ = false;
        rampDirection_ = -1;
    }
    rampAt_ += rampDirection_;
    if (rampAt_ >= rampSamples_) {
        rampAt_ = rampSamples_;
        rampDirection_ = 0;
        return 1;
    }
    if (rampAt_ <= 0) {
        if (rampDirection_ < 0) endWave();
        return 0;
    }
    return static_cast<float>(0.5 - 0.5 * std::cos(M_PI * rampAt_ / rampSamples_));
}

bool SpeakerSynth::quiet() const { return !waving_ && sinceStep_ >= taps && dcLastOut_ == 0; }

void SpeakerSynth::advance() {
    ++ring_;
    if (++sample_ == sampleRateHz_) {
        // A whole second: both time lines restart together.
        sample_ = 0;
        nextEdgeClock_ -= pc::pitClockHz;
    }
}

void SpeakerSynth::render(float* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (quiet()) {
            out[i] = 0;
            advance();
            continue;
        }
        runEdgesUpTo(sample_);
        const float gain = waving_ ? nextGain() : 1.0f;
        float& slot = spread_[ring_ & ringMask];
        const float wave = (output_ + slot) * gain;
        slot = 0;
        if (sinceStep_ < taps) ++sinceStep_;
        float y = wave - dcLastIn_ + dcCoefficient_ * dcLastOut_;
        dcLastIn_ = wave;
        // Once silence has settled, end the decay instead of running into
        // denormal numbers.
        if (!waving_ && sinceStep_ >= taps && std::abs(y) < 1e-7f) {
            y = 0;
            dcLastIn_ = 0;
            output_ = 0;
        }
        dcLastOut_ = y;
        out[i] = y;
        advance();
    }
}

void renderSpan(SpeakerSynth& synth, float* out, int frames, const ToneChange* changes, size_t count,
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
