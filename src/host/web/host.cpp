// The emulated PC's host in a browser page: keyboard and pointer events
// become keys and mouse moves in the emulated PC, the BIOS clock follows
// performance.now() from local midnight, and a program that polls with
// nothing new to see sleeps until an event or the next tick it can observe.
#include "pc/host.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "host/web/key_codes.h"
#include "host/web/web.h"
#include "host/window/bios_clock.h"
#include "host/window/desktop_frame.h"
#include "host/window/poll_pacing.h"
#include "host/window/view_geometry.h"
#include "pc/caption.h"
#include "pc/host_input.h"
#include "pc/video.h"

// The page's side of sleeping (glance_web.js): resolves after `ms`, or at
// once when an event wakes the program.
EM_ASYNC_JS(void, glance_sleep, (double ms), { await Module.glanceSleep(ms); });

EM_JS(double, glance_ms_since_midnight, (), {
    // The time of day on the wall clock, as the BIOS counted it from midnight.
    var d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 + d.getMilliseconds();
});

EM_JS(void, glance_page_key, (int which), { Module.glancePageKey(which); });
// The page's title is the machine's caption, as a window's is.
EM_JS(void, glance_set_title, (const char* text), { document.title = UTF8ToString(text); });
EM_JS(void, glance_wake, (), { Module.glanceWake(); });

namespace web {

namespace {

constexpr double longestSleepMs = 1000;
// A program that keeps polling without ever sleeping still lets the page
// draw and take events this often.
constexpr double busiestRunMs = 50;

struct Host {
    double midnightOffsetMs = 0;  // ms since local midnight when performance.now() was 0
    double lastSleepMs = 0;
    window::PollPacing pacing;
    uint32_t captionShown = ~0u;
};

Host h;

int64_t nanosecondsSinceMidnight() { return std::llround((h.midnightOffsetMs + nowMs()) * 1e6); }

// The pacing's clock: performance.now() in nanoseconds.
int64_t nowNs() { return std::llround(nowMs() * 1e6); }

// Keys the page keeps for itself: full screen and the screen picture.
// 1: full screen, 2: screenshot.
int pageKey(const EmscriptenKeyboardEvent& e) {
    const std::string_view code = e.code;
    if (code == "F11" || (e.altKey && (code == "Enter" || code == "NumpadEnter"))) return 1;
    if (e.altKey && code == "KeyS") return 2;
    return 0;
}

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* e, void*) {
    if (const int which = pageKey(*e)) {
        if (!e->repeat) glance_page_key(which);
        return EM_TRUE;
    }
    const KeyResult r = keyCodeFor({.code = e->code,
                                    .key = e->key,
                                    .shift = e->shiftKey != 0,
                                    .ctrl = e->ctrlKey != 0,
                                    .alt = e->altKey != 0,
                                    .meta = e->metaKey != 0});
    if (r.knowsNumLock) pc::setNumLock(r.numLock);
    if (r.keyCode == 0) return EM_FALSE;
    pc::pushKey(r.keyCode);  // a full buffer drops it, as the BIOS does
    inputArrived();
    // Browser shortcuts (Ctrl+R, Ctrl+W...) keep working; every other key
    // the program gets is kept from the page (no scrolling on arrows or space).
    return e->ctrlKey ? EM_FALSE : EM_TRUE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void*) {
    // A button held when the focus went is let go: its release would never come.
    h.pacing.releaseButtons();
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
        const int64_t next = window::startOfBiosTick(window::ticksSinceMidnight(nanosecondsSinceMidnight()) + 1);
        until = std::min(until, next / 1e6 - h.midnightOffsetMs);
    }
    for (const double due : {nextPresentMs(), nextFeedMs()})
        if (due > 0) until = std::min(until, due);
    glance_sleep(std::max(0.0, until - now));
    h.lastSleepMs = nowMs();
}

// Everything a poll does besides sleeping: a held-back button change, the
// screen and the sound out. Once a quit is requested the poll returns at
// once, and the PC unwinds the program to its entry, which saves.
void serviceProgram() {
    h.pacing.deliverButtonChanges(nowNs());
    if (pc::quitRequested()) return;
    if (pc::captionChanges() != h.captionShown) {
        h.captionShown = pc::captionChanges();
        glance_set_title(pc::caption().c_str());
    }
    presentIfChanged(false);
    feedAudio();
}

} // namespace

double nowMs() { return emscripten_get_now(); }

void startHost() {
    h = Host{};
    h.midnightOffsetMs = glance_ms_since_midnight() - nowMs();
    h.lastSleepMs = nowMs();
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, onKeyDown);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onBlur);
}

void inputArrived() {
    h.pacing.inputArrived();
    glance_wake();
}

} // namespace web

// ----- called by the page (glance_web.js) ---------------------------------------

extern "C" {

// The pointer at (x, y) in the canvas's pixels, the canvas being
// width x height pixels (exactly the picture), with these PC button bits.
EMSCRIPTEN_KEEPALIVE void glance_pointer(double x, double y, int width, int height, int buttons) {
    const window::Rect picture{0, 0, width, height};
    web::h.pacing.movePointer(window::mousePositionAt(x, y, picture, window::mouseUnitsOf(pc::video.mode)));
    web::h.pacing.changeButtons(static_cast<uint16_t>(buttons & 3), web::nowNs());
    web::inputArrived();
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
    using web::h;
    web::serviceProgram();
    if (pc::quitRequested()) return;
    if (!h.pacing.idle(kind, ticks())) {
        // Busy, but the page still gets its turn now and then.
        if (web::nowMs() - h.lastSleepMs >= web::busiestRunMs) {
            glance_sleep(0);
            h.lastSleepMs = web::nowMs();
            web::serviceProgram();
        }
        return;
    }
    // A program that reads the clock while it waits is woken at every tick;
    // one that does not can only be waiting for input.
    web::sleepForSomething(h.pacing.watchesClock());
    web::serviceProgram();
}

uint32_t ticks() { return ::window::biosTicksAt(web::nanosecondsSinceMidnight()); }

void speakerChanged(uint16_t divisor) { web::speakerChanged(divisor); }

} // namespace pc::host
