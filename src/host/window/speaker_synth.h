#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The PC speaker as sound samples: the square wave of timer channel 2, made
// from band-limited steps placed at the exact times its output flips, so no
// harmonic above half the sample rate folds back into the audible band.
//
// Timer model (mode 3): the output is high for ceil(N / 2) and low for
// floor(N / 2) counts of the 1,193,182 Hz clock, N the divisor. A divisor
// written while the wave sounds is loaded at the next half-cycle end, so the
// phase runs on; a tone that starts after silence starts high.
//
// What is heard differs from the port writes in two ways. A tone the program
// starts sounds at least holdMs (the program turns its verdicts off some
// microseconds after turning them on, far faster than the machine it was
// made for, and a tone that short is a click), unless the program starts
// another tone first, which takes over at once. And every start and stop is
// faded over rampMs, so the gate does not click.
namespace window {

class SpeakerSynth {
public:
    // The peak level of the wave, a comfortable one.
    static constexpr float level = 0.2f;
    // Steps are spread over this many samples, centred: the output runs
    // latencySamples behind the edges.
    static constexpr int stepTaps = 48;
    static constexpr int latencySamples = stepTaps / 2;
    static constexpr int holdMs = 80;
    static constexpr double rampMs = 2.0;

    explicit SpeakerSynth(int sampleRateHz);

    int sampleRateHz() const { return sampleRateHz_; }

    // The divisor now sounding, 0 for silence; from the next sample on.
    void setDivisor(uint16_t divisor);

    // The next `frames` mono samples.
    void render(float* out, int frames);

    // Silent, and what was sounding has died away: render gives zeros.
    bool quiet() const;

private:
    void step(int64_t clock, float delta);
    void reschedule();
    void runEdgesUpTo(int64_t sample);
    void advance();
    void startWave(uint16_t divisor);
    void endWave();
    float nextGain();

    int sampleRateHz_;
    // Time runs in samples and in timer clocks; both restart from 0 every
    // second, when exactly sampleRateHz samples and pitClockHz clocks have
    // passed. sample_ is the next sample to render.
    int64_t sample_ = 0;
    bool waving_ = false;
    int64_t nextEdgeClock_ = 0;
    uint16_t divisor_ = 0;  // the count of the running half-cycles
    uint16_t pending_ = 0;  // loaded at the next half-cycle end
    float output_ = 0;      // the wave's level after every step so far
    // The program's own state: the divisor it last wrote (0 when it turned
    // the tone off), and whether a stop waits for the hold to end.
    uint16_t written_ = 0;
    bool stopWaiting_ = false;
    int holdLeft_ = 0;      // samples of the hold still to come
    // The fade: gain rampAt_ / rampSamples_ on a raised cosine, moving by
    // rampDirection_ (+1 fading in, -1 fading out) each sample.
    int rampSamples_;
    int rampAt_ = 0;
    int rampDirection_ = 0;
    // What the steps still spreading add to the coming samples, by sample
    // modulo the ring's size.
    std::array<float, 64> spread_{};
    uint32_t ring_ = 0;     // ring position of sample_
    int sinceStep_ = stepTaps;
    // The DC block: a one-pole high-pass at 5 Hz.
    float dcCoefficient_;
    float dcLastIn_ = 0;
    float dcLastOut_ = 0;
};

// A change of the speaker and when it came (any monotonic nanosecond clock).
struct ToneChange {
    int64_t timeNs;
    uint16_t divisor;
};

// Renders `frames` samples that stand for the span of time from spanStartNs,
// spanNs long, with each change (in time order) placed where it falls in the
// span; changes before the span take effect at its start, after it at its
// last sample. Durations of tones are kept to the sample.
void renderSpan(SpeakerSynth& synth, float* out, int frames, const ToneChange* changes, size_t count,
                int64_t spanStartNs, int64_t spanNs);

} // namespace window
