// The emulated PC's host on the desktop: window events become keys and mouse
// moves in the emulated PC, the BIOS clock follows a monotonic clock, and a
// program that polls with nothing new to see waits for events instead of
// spinning.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "host/window/bios_clock.h"
#include "host/window/key_translation.h"
#include "host/window/poll_pacing.h"
#include "host/sdl/desktop.h"
#include "pc/caption.h"
#include "pc/host.h"
#include "pc/host_input.h"
#include "pc/ticks.h"
#include "pc/video.h"
#include "shell/program.h"

// SDL's scancodes are the USB HID usages the translation table is written in.
static_assert(SDL_SCANCODE_A == window::usage::a && SDL_SCANCODE_KP_1 == window::usage::pad1 &&
              SDL_SCANCODE_KP_PERIOD == window::usage::padPoint && SDL_SCANCODE_F11 == window::usage::f11 &&
              SDL_SCANCODE_UP == window::usage::up && SDL_SCANCODE_KP_ENTER == window::usage::padEnter);

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int64_t longestWaitNs = 1'000'000'000;

// Polls in quick succession look for new events this often.
constexpr int64_t pumpIntervalNs = 250'000;

// What a window key did stays in the title this long.
constexpr int64_t noteNs = 5'000'000'000;

// SIGHUP (the terminal closed) or SIGQUIT arrived: the next poll raises a
// quit request, within the host's longest wait, and the program saves and
// ends as on SIGTERM (which SDL itself turns into a quit event).
volatile std::sig_atomic_t stopSignalled = 0;

void onStopSignal(int) { stopSignalled = 1; }

void endOnStopSignals() {
    for (const int signal : {SIGHUP, SIGQUIT}) {
        struct sigaction old {};
        sigaction(signal, nullptr, &old);
        if (old.sa_handler == SIG_IGN) continue;  // as nohup asked
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

struct Host {
    Clock::time_point start = Clock::now();
    int64_t midnightOffset = 0;  // nanoseconds since local midnight at the start
    bool focused = false;
    window::PollPacing pacing;
    // The last key press gave its KeyCode itself; the text it types is not
    // a second key.
    bool pressGaveKey = false;
    int lastKeyUsage = 0;  // the key whose text comes next
    // Latency log (GLANCE_LATENCY_LOG): from a key reaching the host to the
    // first frame presented after it.
    std::FILE* latencyLog = nullptr;
    int64_t keyArrived = -1;
    int64_t lastPump = -1'000'000'000;
    // The title: the machine's caption, then for a while what a window key did.
    uint32_t captionShown = ~0u;
    std::string note;
    int64_t noteUntil = 0;
    bool running = false;      // the program runs (between startHost and stopHost)
    bool finished = false;     // it has run and ended
    bool displayGone = false;  // nothing may speak to the window system again
};

// The desktop host's state, one for the process.
Host host;

int64_t nanosecondsSinceMidnight() { return host.midnightOffset + now(); }

int64_t readMidnightOffset() {
    const auto wall = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(wall);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(wall.time_since_epoch()).count();
    const int64_t subSecond = sinceEpoch % 1'000'000'000LL;
    return (local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec) * 1'000'000'000LL + subSecond;
}

window::KeyModifiers modifiers(uint16_t mod) {
    return {.shift = (mod & KMOD_SHIFT) != 0,
            .ctrl = (mod & KMOD_CTRL) != 0,
            .alt = (mod & KMOD_LALT) != 0,
            .numLock = (mod & KMOD_NUM) != 0};
}

void deliverKey(uint16_t code) {
    if (code == 0) return;
    pc::pushKey(code);  // a full buffer drops it, as the BIOS does
    host.pacing.inputArrived();
    if (host.latencyLog && host.keyArrived < 0) host.keyArrived = now();
}

void showTitle() {
    std::string title = pc::caption();
    if (!host.note.empty()) title += " - " + host.note;
    setWindowTitle(title);
}

// Says in the title, for a few seconds, what a window key did.
void showNote(std::string note) {
    host.note = std::move(note);
    host.noteUntil = now() + noteNs;
    showTitle();
}

void updateTitle() {
    bool changed = pc::captionChanges() != host.captionShown;
    host.captionShown = pc::captionChanges();
    if (!host.note.empty() && now() >= host.noteUntil) {
        host.note.clear();
        changed = true;
    }
    if (changed) showTitle();
}

// Keys the window keeps for itself: full screen, the screen picture, the
// progress report, and Ctrl+Q, which quits as closing the window does.
bool windowKey(const SDL_KeyboardEvent& key) {
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    const SDL_Scancode code = key.keysym.scancode;
    const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    const bool fullScreenKey = code == SDL_SCANCODE_F11 || (alt && enter);
    const bool pictureKey = alt && key.keysym.sym == SDLK_s;
    const bool progressKey = alt && key.keysym.sym == SDLK_p;
    const bool quitKey = ctrl && !alt && key.keysym.sym == SDLK_q;
    if (!fullScreenKey && !pictureKey && !progressKey && !quitKey) return false;
    if (!key.repeat) {
        if (quitKey) {
            pc::requestQuit();
        } else if (progressKey) {
            const std::string said = writeProgressReport();
            std::fprintf(stderr, "glance: %s\n", said.c_str());
            showNote(said);
        } else if (pictureKey) {
            showNote(saveScreenPicture());
        } else {
            toggleFullScreen();
        }
    }
    return true;
}

void handleKeyDown(const SDL_KeyboardEvent& key) {
    host.pressGaveKey = false;
    host.lastKeyUsage = key.keysym.scancode;
    if (windowKey(key)) {
        host.pressGaveKey = true;
        return;
    }
    const window::KeyModifiers m = modifiers(key.keysym.mod);
    pc::setNumLock(m.numLock);
    const SDL_Keycode sym = key.keysym.sym;
    const char32_t layoutChar = sym > 0 && sym < 0x80 ? static_cast<char32_t>(sym) : 0;
    const uint16_t code = window::keyCodeForPress(key.keysym.scancode, layoutChar, m);
    if (code) {
        deliverKey(code);
        host.pressGaveKey = true;
    }
}

void handleText(const SDL_TextInputEvent& text) {
    if (host.pressGaveKey) {
        host.pressGaveKey = false;
        return;
    }
    if (!window::textIsTyped(modifiers(static_cast<uint16_t>(SDL_GetModState())))) return;
    for (std::string_view rest = text.text; !rest.empty();)
        deliverKey(window::keyCodeForText(window::nextUtf8(rest), host.lastKeyUsage));
}

void handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: {
            host.focused = true;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            showSystemPointer(x, y, true);
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A button held when the focus went is let go: its release
            // would never be seen.
            host.focused = false;
            host.pacing.releaseButtons();
            showSystemPointer(0, 0, false);
            break;
        case SDL_WINDOWEVENT_CLOSE: pc::requestQuit(); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: redrawWindow(); break;
        default: break;
    }
}

uint16_t buttonBit(uint8_t button) {
    if (button == SDL_BUTTON_LEFT) return 1;
    if (button == SDL_BUTTON_RIGHT) return 2;
    return 0;
}

// Takes in what the window system has for us; `ask` false when SDL has
// just done so (it pumps while it waits) and only its queue is left.
void pumpEvents(bool ask = true) {
    host.lastPump = now();
    if (ask) SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handleEvent(event);
}

// The screen out, and the latency of the key that led to it when logged,
// with the size of the screen it showed.
void present(bool beforeWaiting) {
    if (presentIfChanged(beforeWaiting) && host.keyArrived >= 0) {
        const window::Size shown = window::screenSizeOf(pc::video.mode);
        std::fprintf(host.latencyLog, "%lld %dx%d\n", static_cast<long long>(now() - host.keyArrived), shown.w,
                     shown.h);
        std::fflush(host.latencyLog);
        host.keyArrived = -1;
    }
}

// Everything a poll does besides waiting: events in, the screen out. Once a
// quit is requested the poll returns at once, and the PC unwinds the program.
void serviceWindow(bool afterWaiting) {
    if (stopSignalled) pc::requestQuit();
    host.pacing.deliverButtonChanges(now());
    // A burst of polls asks the window system once.
    if (afterWaiting)
        pumpEvents(false);
    else if (now() - host.lastPump >= pumpIntervalNs)
        pumpEvents();
    if (pc::quitRequested()) return;
    updateTitle();
    present(false);
}

// Waits for an event, the end of the refresh after a present, or (when the
// program watches the clock) the next BIOS tick, whichever comes first; at
// most a second.
void waitForSomething(bool untilNextTick) {
    present(true);
    int64_t until = now() + longestWaitNs;
    if (untilNextTick) {
        const int64_t sinceMidnight = nanosecondsSinceMidnight();
        until = pc::startOfTick(pc::tickAt(sinceMidnight) + 1) - host.midnightOffset;
    }
    if (const int64_t check = nextPresentTime(); check > 0 && check < until) until = check;
    if (!host.note.empty() && host.noteUntil < until) until = host.noteUntil;
    const int64_t left = until - now();
    if (left <= 0) return;
    const int ms = static_cast<int>((left + 999'999) / 1'000'000);
    SDL_Event event;
    const bool got = SDL_WaitEventTimeout(&event, ms) != 0;
    programDidNotRun();
    if (got) handleEvent(event);
}

} // namespace

int64_t now() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - host.start).count(); }

void startHost() {
    host = Host{};
    host.midnightOffset = readMidnightOffset();
    if (const char* log = std::getenv("GLANCE_LATENCY_LOG"); log && *log) host.latencyLog = std::fopen(log, "w");
    host.focused = (SDL_GetWindowFlags(SDL_GetWindowFromID(windowId())) & SDL_WINDOW_INPUT_FOCUS) != 0;
    pc::setNumLock((SDL_GetModState() & KMOD_NUM) != 0);
    endOnStopSignals();
    updateTitle();
    host.running = true;
}

void stopHost() {
    host.running = false;
    host.finished = true;
    if (host.latencyLog) std::fclose(host.latencyLog);
    host.latencyLog = nullptr;
}

void displayLost() {
    const bool ending = host.displayGone;  // lost again while the program ends: just go
    host.displayGone = true;
    int status = host.running || host.finished ? 0 : 1;
    if (!ending) {
        std::fprintf(stderr, "glance: the connection to the display was lost\n");
        if (host.running) status = endProgramInPlace();
    }
    std::fflush(nullptr);
    // Not exit(): the audio callback may still run, and nothing of the
    // window system may be ended.
    _exit(status);
}

void handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: pc::requestQuit(); break;
        case SDL_WINDOWEVENT: handleWindowEvent(event.window); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: rendererReset(); break;
        case SDL_KEYDOWN:
            if (host.focused) handleKeyDown(event.key);
            break;
        case SDL_TEXTINPUT:
            if (host.focused) handleText(event.text);
            break;
        case SDL_MOUSEMOTION:
            showSystemPointer(event.motion.x, event.motion.y, host.focused);
            if (host.focused) host.pacing.movePointer(mousePositionAt(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (!host.focused) break;
            host.pacing.movePointer(mousePositionAt(event.button.x, event.button.y));
            if (const uint16_t bit = buttonBit(event.button.button)) {
                const uint16_t held = host.pacing.latestButtons();
                host.pacing.changeButtons(event.type == SDL_MOUSEBUTTONDOWN ? (held | bit) : (held & ~bit), now());
            }
            break;
        default: break;
    }
}

} // namespace desktop

namespace pc::host {

void poll(Poll kind) {
    auto& state = desktop::host;
    // The program ends without the window: whatever it waits for now ends at once.
    if (state.displayGone) {
        pc::requestQuit();
        return;
    }
    desktop::serviceWindow(false);
    if (pc::quitRequested()) return;
    // Polls that may not have looked at everything yet, or a button change
    // waiting for the program's next mouse read: no waiting.
    if (!state.pacing.idle(kind, ticks())) return;
    // A program that reads the clock while it waits is woken at every tick;
    // one that does not can only be waiting for input.
    desktop::waitForSomething(state.pacing.watchesClock());
    desktop::serviceWindow(true);
}

uint32_t ticks() { return window::biosTicksAt(desktop::nanosecondsSinceMidnight()); }

LocalDateTime localDateTime() { return window::localDateTimeNow(); }

void speakerChanged(uint16_t divisor) { desktop::playDivisor(divisor); }

void tellReader(const char* message) {
    std::fprintf(stderr, "glance: %s\n", message);
    // SDL's box on X11 does not wrap its text: lines of a few words.
    std::string wrapped;
    size_t lineStart = 0;
    for (std::string_view rest = message; !rest.empty();) {
        const size_t space = rest.find(' ');
        const std::string_view word = rest.substr(0, space);
        rest.remove_prefix(space == std::string_view::npos ? rest.size() : space + 1);
        if (wrapped.size() > lineStart && wrapped.size() - lineStart + word.size() > 60) {
            wrapped += '\n';
            lineStart = wrapped.size();
        } else if (!wrapped.empty()) {
            wrapped += ' ';
        }
        wrapped += word;
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Glance", wrapped.c_str(),
                             SDL_GetWindowFromID(desktop::windowId()));
    // The box may come in the middle of an exercise: keys and clicks that
    // reached the window while it was up were meant for the box, and would
    // otherwise be taken as answers.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    SDL_FlushEvent(SDL_MOUSEBUTTONDOWN);
}

} // namespace pc::host
