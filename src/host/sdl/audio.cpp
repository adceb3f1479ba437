// The speaker through the sound device: the program's thread queues each
// change with its time; the audio callback renders the span of time since
// its last call with every change at its place, so tones keep their lengths.
// While the speaker is silent the device sleeps: the callback waits for the
// next change instead of handing SDL a buffer of silence some 190 times a
// second (SDL's own pause would still have its thread write silence that
// often). The device plays out the silence it holds and waits; the next tone
// wakes the callback, which renders it from its start.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "host/window/speaker_synth.h"
#include "host/sdl/desktop.h"

namespace desktop {

namespace {

constexpr int wantedRateHz = 48000;
constexpr int bufferFrames = 256;  // 5.3 ms at 48 kHz

struct Audio {
    SDL_AudioDeviceID device = 0;
    window::SpeakerSynth* synth = nullptr;
    std::mutex lock;
    std::condition_variable changed;
    // The callback runs on a thread of SDL's own, which may wait; drivers
    // that call it from their sound server's thread must not be held up.
    bool mayWait = false;
    bool closing = false;
    std::array<pc::ToneChange, 64> queue{};
    size_t queued = 0;
    int64_t lastCallback = -1;
    int64_t bufferNs = 0;
};

// Never destroyed: at an exit that skips closeAudio the device's thread may
// still be waiting on it.
Audio& audio = *new Audio;

void callback(void*, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(sizeof(float));
    std::array<pc::ToneChange, 64> changes;
    size_t count = 0;
    bool slept = false;
    {
        std::unique_lock<std::mutex> hold(audio.lock);
        auto silent = [] { return !audio.closing && audio.queued == 0 && audio.synth->quiet(); };
        // At most a second at a time: SDL takes the device's lock for its
        // own reasons too (a device unplugged), and waits for it no longer.
        if (audio.mayWait && silent()) {
            audio.changed.wait_for(hold, std::chrono::seconds(1), [&] { return !silent(); });
            slept = true;
        }
        count = audio.queued;
        std::copy_n(audio.queue.begin(), count, changes.begin());
        audio.queued = 0;
    }
    const int64_t t = now();
    // This buffer stands for the time since the last call; after a pause
    // (the first call, a device that stalled) for one buffer's time. Woken by
    // a change, it starts with that change, so the tone is heard at once.
    int64_t start = audio.lastCallback;
    if (start < 0 || t - start > 4 * audio.bufferNs) start = t - audio.bufferNs;
    if (slept && count > 0) start = std::clamp(changes[0].timeNs, t - audio.bufferNs, t);
    window::renderSpan(*audio.synth, out, frames, changes.data(), count, start, t - start);
    audio.lastCallback = t;
}

void noSound(const char* why) { std::fprintf(stderr, "glance: no sound: %s\n", why); }

// The device, or 0 with the reason in `why`.
SDL_AudioDeviceID openDevice(SDL_AudioSpec& have, std::string& why) {
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return 0;
    }
    // The dummy driver takes the samples and plays nothing.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) {
        why = "no sound device (the dummy audio driver)";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    SDL_AudioSpec want{};
    want.freq = wantedRateHz;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = bufferFrames;
    want.callback = callback;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return device;
}

} // namespace

QuietStandardError::QuietStandardError() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int sink = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
    if (sink >= 0) close(sink);
}

QuietStandardError::~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ >= 0) {
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
}

void openAudio() {
    SDL_AudioSpec have{};
    std::string why;
    audio.device = openDevice(have, why);
    if (audio.device == 0) {
        noSound(why.c_str());
        return;
    }
    audio.synth = new window::SpeakerSynth(have.freq);
    audio.bufferNs = static_cast<int64_t>(have.samples) * 1'000'000'000LL / have.freq;
    const char* driver = SDL_GetCurrentAudioDriver();
    audio.mayWait = !driver || (std::strcmp(driver, "pipewire") != 0 && std::strcmp(driver, "jack") != 0);
    audio.closing = false;
    SDL_PauseAudioDevice(audio.device, 0);
}

void closeAudio() {
    if (audio.device) {
        {
            std::lock_guard<std::mutex> hold(audio.lock);
            audio.closing = true;  // SDL waits for the callback to return
        }
        audio.changed.notify_all();
        SDL_CloseAudioDevice(audio.device);
    }
    audio.device = 0;
    delete audio.synth;
    audio.synth = nullptr;
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void playDivisor(uint16_t divisor) {
    if (!audio.device) return;
    std::lock_guard<std::mutex> hold(audio.lock);
    // A full queue keeps the latest state in its last place.
    if (audio.queued == audio.queue.size()) --audio.queued;
    audio.queue[audio.queued++] = {now(), divisor};
    audio.changed.notify_one();
}

} // namespace desktop
