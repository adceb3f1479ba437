// The emulated PC's host in a browser page: keyboard and pointer events
// become keys and mouse moves in the emulated PC, the BIOS clock follows
// performance.now() from local midnight, and a program that polls with
// nothing new to see sleeps until an event or the next tick it can observe.
#include "pc/host.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>

#include "host/web/key_codes.h"
#include "host/web/tap_snap.h"
#include "host/web/web.h"
#include "host/window/bios_clock.h"
#include "host/window/desktop_frame.h"
#include "host/window/key_translation.h"
#include "host/window/poll_pacing.h"
#include "host/window/view_geometry.h"
#include "pc/caption.h"
#include "pc/host_input.h"
#include "pc/tap_targets.h"
#include "pc/ticks.h"
#include "pc/video.h"

// The page's side of sleeping (page/program.js): resolves after `ms`, or at
// once when an event wakes the program.
EM_ASYNC_JS(void, glance_sleep, (double ms), { await Module.glanceSleep(ms); });

EM_JS(double, glance_ms_since_midnight, (), {
    // The time of day on the wall clock, as the BIOS counted it from midnight.
    var d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 + d.getMilliseconds();
});

EM_JS(void, glance_page_key, (int which), { Module.glancePageKey(which); });
// The page's title is the machine's caption, as a window's is.
EM_JS(void, glance_set_title, (const char* text), { Module.glanceSetTitle(UTF8ToString(text)); });
EM_JS(void, glance_wake, (), { Module.glanceWake(); });

namespace web {

namespace {

constexpr const char* canvas = "#screen";
constexpr double longestSleepMs = 1000;
// A program that keeps polling without ever sleeping still lets the page
// draw and take events this often.
constexpr double busiestRunMs = 50;

// A finger's press, from its touch to its lift: where it counts (see
// tap_snap.h) and which button it is.
struct Tap {
    bool down = false;
    window::MousePosition at{};
    uint16_t button = 1;
};

struct Host {
    Tap tap;
    double midnightOffsetMs = 0;  // ms since local midnight when performance.now() was 0
    double lastSleepMs = 0;
    window::PollPacing pacing;
    uint32_t captionShown = ~0u;
};

Host pageHost;

int64_t nanosecondsSinceMidnight() { return std::llround((pageHost.midnightOffsetMs + nowMs()) * 1e6); }

// The pacing's clock: performance.now() in nanoseconds.
int64_t nowNs() { return std::llround(nowMs() * 1e6); }

// Keys the page keeps for itself: full screen and the screen picture.
// 1: full screen, 2: screenshot.
int pageKey(const KeyDown& e) {
    if (e.code == "F11" || (e.alt && (e.code == "Enter" || e.code == "NumpadEnter"))) return 1;
    if (e.alt && e.code == "KeyS") return 2;
    return 0;
}

// Keys left to the browser: Tab (to reach the page's buttons), the function
// keys (F5 reloads) and Ctrl, Alt or Command combinations (the browser's
// shortcuts). The program asks for none of them: its keys are letters,
// digits, Space, Enter, Backspace, Esc, the arrows and PgDn, and a screen
// that waits for any key takes those too. AltGr (Ctrl and Alt together)
// typing a character belongs to the layout and reaches the program.
bool browserKey(const KeyDown& e) {
    const int usage = hidUsageOf(e.code);
    if (usage == window::usage::tab || (usage >= window::usage::f1 && usage <= window::usage::f12)) return true;
    if (e.meta) return true;
    std::string_view rest = e.key;
    const bool typesOne = window::nextUtf8(rest) != 0 && rest.empty();
    const bool altGraph = e.ctrl && e.alt && typesOne;
    return (e.ctrl || e.alt) && !altGraph;
}

// A key pressed on the canvas or on the page's key bar; true when the page
// takes it (the browser then does nothing with it).
bool pressKey(const KeyDown& e, bool repeat) {
    if (const int which = pageKey(e)) {
        if (!repeat) glance_page_key(which);
        return true;
    }
    if (browserKey(e)) return false;
    const KeyResult r = keyCodeFor(e);
    if (r.knowsNumLock) pc::setNumLock(r.numLock);
    if (r.keyCode == 0) return false;
    pc::pushKey(r.keyCode);  // a full buffer drops it, as the BIOS does
    inputArrived();
    return true;  // no scrolling on arrows or space
}

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* e, void*) {
    const KeyDown press{.code = e->code,
                        .key = e->key,
                        .shift = e->shiftKey != 0,
                        .ctrl = e->ctrlKey != 0,
                        .alt = e->altKey != 0,
                        .meta = e->metaKey != 0};
    return pressKey(press, e->repeat != 0) ? EM_TRUE : EM_FALSE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void*) {
    // A button held when the focus went is let go: its release would never come.
    pageHost.pacing.releaseButtons();
    inputArrived();
    return EM_FALSE;
}

// Sleeps until an event, the next tick (when the program watches the
// clock), a frame or a sound feed that is due, at most a second.
void sleepForSomething(bool untilNextTick) {
    presentIfChanged(true);
    const double now = nowMs();
    double until = now + longestSleepMs;
    if (untilNextTick) {
        const int64_t next = pc::startOfTick(pc::tickAt(nanosecondsSinceMidnight()) + 1);
        until = std::min(until, next / 1e6 - pageHost.midnightOffsetMs);
    }
    for (const double due : {nextPresentMs(), nextFeedMs()})
        if (due > 0) until = std::min(until, due);
    glance_sleep(std::max(0.0, until - now));
    pageHost.lastSleepMs = nowMs();
}

// Everything a poll does besides sleeping: a held-back button change, the
// screen and the sound out. Once a quit is requested the poll returns at
// once, and the PC unwinds the program to its entry, which saves.
void serviceProgram() {
    pageHost.pacing.deliverButtonChanges(nowNs());
    if (pc::quitRequested()) return;
    if (pc::captionChanges() != pageHost.captionShown) {
        pageHost.captionShown = pc::captionChanges();
        glance_set_title(pc::caption().c_str());
    }
    presentIfChanged(false);
    feedAudio();
}

} // namespace

double nowMs() { return emscripten_get_now(); }

void startHost() {
    pageHost = Host{};
    pageHost.midnightOffsetMs = glance_ms_since_midnight() - nowMs();
    pageHost.lastSleepMs = nowMs();
    // Keys reach the program while its canvas has the focus; elsewhere on
    // the page (the buttons) they do what they do there.
    emscripten_set_keydown_callback(canvas, nullptr, EM_FALSE, onKeyDown);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onBlur);
}

void stopHost() {
    emscripten_set_keydown_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
}

void inputArrived() {
    pageHost.pacing.inputArrived();
    glance_wake();
}

} // namespace web

// ----- called by the page (page/*.js) ---------------------------------------------

extern "C" {

// The pointer at (x, y) in the canvas's pixels, the canvas being
// width x height pixels (exactly the picture), with these PC button bits.
// For a finger, `tapRadius` is how far (canvas pixels) a tap may land from
// the one zone near it and still count for it; 0 for a mouse or pen. A
// finger's press keeps the place it counted at until the finger lifts, and
// on a page that turns on the right button it is that button.
EMSCRIPTEN_KEEPALIVE void glance_pointer(double x, double y, int width, int height, int buttons, double tapRadius) {
    const window::Rect picture{0, 0, width, height};
    const window::MouseUnits units = window::mouseUnitsOf(pc::video.mode);
    window::MousePosition at = window::mousePositionAt(x, y, picture, units);
    auto pressed = static_cast<uint16_t>(buttons & 3);
    web::Tap& tap = web::pageHost.tap;
    if (tapRadius > 0 && !tap.down && pressed == 1) {
        const pc::TapTargets& targets = pc::tapTargets();
        const web::TapScale scale{static_cast<double>(width) / units.unitsX, static_cast<double>(height) / units.unitsY,
                                  tapRadius};
        tap = {true, web::snapTap(at, targets.zones, scale), static_cast<uint16_t>(targets.tapIsRightButton ? 2 : 1)};
    }
    if (tap.down) {
        at = tap.at;
        if (pressed != 0) pressed = tap.button;
        else tap.down = false;
    }
    web::pageHost.pacing.movePointer(at);
    web::pageHost.pacing.changeButtons(pressed, web::nowNs());
    web::inputArrived();
}

// The browser took the pointer (a touch gesture, a system dialog): the press
// is cancelled, not released where it stood, so no menu band is picked.
EMSCRIPTEN_KEEPALIVE void glance_pointer_cancel() {
    web::pageHost.tap.down = false;
    web::pageHost.pacing.releaseButtons();
    web::inputArrived();
}

// A key of the page's key bar, by its KeyboardEvent code and key: the same
// path as a key pressed on a keyboard.
EMSCRIPTEN_KEEPALIVE void glance_key(const char* code, const char* key) {
    web::pressKey({.code = code, .key = key}, false);
}

// The page is going away: the program saves and ends from its next poll, as
// the quit entry does.
EMSCRIPTEN_KEEPALIVE void glance_request_quit() {
    pc::requestQuit();
    web::inputArrived();
}

} // extern "C"

namespace pc::host {

void poll(Poll kind) {
    using web::pageHost;
    web::serviceProgram();
    if (pc::quitRequested()) return;
    if (!pageHost.pacing.idle(kind, ticks())) {
        // Busy, but the page still gets its turn now and then.
        if (web::nowMs() - pageHost.lastSleepMs >= web::busiestRunMs) {
            glance_sleep(0);
            pageHost.lastSleepMs = web::nowMs();
            web::serviceProgram();
        }
        return;
    }
    // A program that reads the clock while it waits is woken at every tick;
    // one that does not can only be waiting for input.
    web::sleepForSomething(pageHost.pacing.watchesClock());
    web::serviceProgram();
}

uint32_t ticks() { return ::window::biosTicksAt(web::nanosecondsSinceMidnight()); }

void speakerChanged(uint16_t divisor) { web::speakerChanged(divisor); }

// The page sets aside a stored file it cannot read before the program
// starts; what is left shows in the browser's console.
void tellReader(const char* message) { std::fprintf(stderr, "glance: %s\n", message); }

} // namespace pc::host
