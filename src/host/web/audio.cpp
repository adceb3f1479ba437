// The speaker through WebAudio: the desktop's band-limited synthesis renders
// the speaker's output a little ahead of the clock, with every change at its
// place, and the page queues each piece right after the one before. Only the
// program's polls and speaker changes give the host a turn, so a tone is
// rendered ahead as it starts: it is heard without waiting for the next poll,
// and a change that comes sooner takes effect where the rendering stopped.
// The audio context can only start at the reader's first key or click; tones
// before that are not heard.
#include <emscripten.h>

#include <cmath>
#include <memory>
#include <vector>

#include "host/web/web.h"
#include "host/window/speaker_synth.h"
#include "pc/speaker.h"

// Plays `frames` samples after the ones queued before; `restart` when the
// stream starts again after silence.
EM_JS(void, glance_play, (const float* samples, int frames, int restart),
      { Module.glancePlay(samples, frames, restart); });
EM_JS(void, glance_sound_stopped, (), { Module.glanceSoundStopped(); });

namespace web {

namespace {

// What is rendered ahead of the clock, and how often it is topped up: a tone
// starts within the page's short lead and the output's delay; a later change
// may wait up to aheadMs more, under 50 ms in all.
constexpr double aheadMs = 25;
constexpr double feedIntervalMs = 10;

struct Audio {
    std::unique_ptr<window::SpeakerSynth> synth;
    std::vector<pc::ToneChange> changes;
    std::vector<float> samples;
    bool streaming = false;
    bool restart = false;
    double streamStartMs = 0;
    double renderedToMs = 0;
    int64_t framesRendered = 0;
};

Audio pageAudio;

int64_t nanoseconds(double ms) { return std::llround(ms * 1e6); }

void startStream(double t) {
    pageAudio.streaming = true;
    pageAudio.restart = true;
    pageAudio.streamStartMs = pageAudio.renderedToMs = t;
    pageAudio.framesRendered = 0;
}

void render(double t) {
    const int rate = pageAudio.synth->sampleRateHz();
    // Frames follow the clock from the stream's start, so pieces never drift.
    const auto due = static_cast<int64_t>(std::floor((t - pageAudio.streamStartMs) * rate / 1000.0));
    const int frames = static_cast<int>(due - pageAudio.framesRendered);
    if (frames <= 0) return;
    pageAudio.samples.resize(static_cast<size_t>(frames));
    window::renderSpan(*pageAudio.synth, pageAudio.samples.data(), frames, pageAudio.changes.data(), pageAudio.changes.size(),
                       nanoseconds(pageAudio.renderedToMs), nanoseconds(t - pageAudio.renderedToMs));
    pageAudio.changes.clear();
    pageAudio.framesRendered = due;
    pageAudio.renderedToMs = t;
    glance_play(pageAudio.samples.data(), frames, pageAudio.restart ? 1 : 0);
    pageAudio.restart = false;
    if (pageAudio.synth->quiet()) {
        pageAudio.streaming = false;
        glance_sound_stopped();
    }
}

} // namespace

void speakerChanged(uint16_t divisor) {
    if (!pageAudio.synth) return;  // no audio context yet: not heard
    const double t = nowMs();
    const bool starting = !pageAudio.streaming;
    if (starting) {
        // Silence after silence changes nothing there is to hear.
        if (divisor == 0 && pageAudio.synth->quiet()) return;
        startStream(t);
    }
    pageAudio.changes.push_back({nanoseconds(t), divisor});
    if (starting) render(t + aheadMs);
}

void feedAudio() {
    if (!pageAudio.streaming) return;
    const double until = nowMs() + aheadMs;
    if (until - pageAudio.renderedToMs >= feedIntervalMs) render(until);
}

double nextFeedMs() { return pageAudio.streaming ? pageAudio.renderedToMs - aheadMs + feedIntervalMs : 0; }

} // namespace web

extern "C" {

// The page's audio context runs, at this rate: the speaker is heard from
// now on, starting with what it sounds now.
EMSCRIPTEN_KEEPALIVE void glance_audio_started(int sampleRateHz) {
    using web::pageAudio;
    pageAudio.synth = std::make_unique<window::SpeakerSynth>(sampleRateHz);
    if (const uint16_t now = pc::speaker.sounding()) web::speakerChanged(now);
}

} // extern "C"
