#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "pc/speaker.h"

// The PC speaker as sound samples: the square wave of timer channel 2, made
// from band-limited steps placed at the exact times its output flips, so no
// harmonic above half the sample rate folds back into the audible band.
//
// Timer model (mode 3): the output is high for ceil(N / 2) and low for
// floor(N / 2) counts of the 1,193,182 Hz clock, N the divisor; a tone
// starts high.
//
// What is heard differs from the port writes. A tone the program starts
// sounds at least holdMs (the program turns its beeps and verdicts off some
// microseconds after turning them on, far faster than the machine it was
// made for, and a tone that short is a click). A tone started while an
// earlier one has not yet sounded its hold waits for it, so quick tones are
// heard one after the other at their pitches, as long as the output stays
// within maxLagMs of the program; past that the newest tone takes over at
// once. Every start and stop is faded over rampMs, and a change of pitch
// crossfades over rampMs, so nothing clicks; the same pitch started again
// is struck anew (out, then in).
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
    static constexpr int maxLagMs = 160;
    static constexpr double rampMs = 2.0;

    explicit SpeakerSynth(int sampleRateHz);

    int sampleRateHz() const { return sampleRateHz_; }

    // The divisor the program now sounds, 0 for silence; from the next
    // sample on.
    void setDivisor(uint16_t divisor);

    // The next `frames` mono samples.
    void render(float* out, int frames);

    // Nothing sounds, nothing waits to, and what sounded has died away:
    // render gives zeros until the next setDivisor.
    bool quiet() const;

private:
    // One square wave and its fade. A change of pitch fades one out while
    // the other fades in.
    struct Voice {
        bool on = false;
        uint16_t divisor = 0;
        int64_t nextEdgeClock = 0;
        float output = 0;  // the wave's level after every step so far
        // What the steps still spreading add to the coming samples, by
        // sample modulo the ring's size.
        std::array<float, 64> spread{};
        // The fade: gain rampAt / rampSamples_ on a raised cosine (1 above,
        // 0 below), moving by rampDirection (+1 in, -1 out) each sample.
        int rampAt = 0;
        int rampDirection = 0;
    };
    // A tone the program started: when (in samples since the synth began),
    // and when it turned it off or changed it (-1 while it lasts).
    struct Tone {
        uint16_t divisor = 0;
        int64_t programStart = 0;
        int64_t programEnd = -1;
    };

    void step(Voice& voice, int64_t clock, float delta);
    void runEdgesUpTo(Voice& voice, int64_t sample);
    void startVoice(Voice& voice, uint16_t divisor);
    void fadeOut(Voice& voice);
    float nextGain(Voice& voice);
    int64_t lengthOf(const Tone& tone) const;
    bool startHead();
    void followTones();
    void advance();

    int sampleRateHz_;
    int64_t holdSamples_;
    int64_t maxLagSamples_;
    int rampSamples_;
    // Time runs in samples and in timer clocks; both restart from 0 every
    // second, when exactly sampleRateHz samples and pitClockHz clocks have
    // passed. sample_ is the next sample to render; elapsed_ counts on.
    int64_t sample_ = 0;
    int64_t elapsed_ = 0;
    uint32_t ring_ = 0;  // ring position of sample_
    std::array<Voice, 2> voices_{};
    // The tones to sound, in order: the first sounds (once headStarted_,
    // from headStart_), the others wait their turn.
    std::array<Tone, 8> tones_{};
    size_t toneCount_ = 0;
    bool headStarted_ = false;
    int64_t headStart_ = 0;
    uint16_t written_ = 0;  // the divisor the program last wrote
    // The DC block: a one-pole high-pass at 5 Hz.
    float dcCoefficient_;
    float dcLastIn_ = 0;
    float dcLastOut_ = 0;
};

// Renders `frames` samples that stand for the span of time from spanStartNs,
// spanNs long, with each change (in time order) placed where it falls in the
// span; changes before the span take effect at its start, after it at its
// last sample. Durations of tones are kept to the sample.
void renderSpan(SpeakerSynth& synth, float* out, int frames, const pc::ToneChange* changes, size_t count,
                int64_t spanStartNs, int64_t spanNs);

} // namespace window
