// The emulated PC's host in a browser page: keyboard and pointer events
// become keys and mouse moves in the emulated PC, the BIOS clock follows
// performance.now() from local midnight, and a program that polls with
// nothing new to see sleeps until an event or the next tick it can observe.
#include "pc/host.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <deque>

#include "host/web/key_codes.h"
#include "host/web/web.h"
#include "host/window/bios_clock.h"
#include "host/window/desktop_frame.h"
#include "host/window/view_geometry.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/quit.h"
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
EM_JS(void, glance_wake, (), { Module.glanceWake(); });

namespace web {

namespace {

// Polls that find nothing new before the host sleeps: enough for the
// program's longest polling loop to look at everything once after a change.
constexpr int freePolls = 8;
constexpr double longestSleepMs = 1000;
// A program that keeps polling without ever sleeping still lets the page
// draw and take events this often.
constexpr double busiestRunMs = 50;
// A button change waits at most this long for the program to read the one
// before; a program that does not read the mouse sees only the latest state.
constexpr double buttonPatienceMs = 250;

struct MouseChange {
    int x, y;
    uint16_t buttons;
    double timeMs;
};

struct Host {
    double midnightOffsetMs = 0;  // ms since local midnight when performance.now() was 0
    uint32_t inputs = 0;
    uint32_t seenInputs = ~0u;
    uint32_t seenTick = ~0u;
    int idlePolls = 0;
    int tickReads = 0;
    double lastSleepMs = 0;
    // Button changes not yet shown to the program: each is delivered once
    // the program has read the mouse since the one before, so a quick click
    // whose press and release came in one sleep is still seen.
    std::deque<MouseChange> buttonChanges;
    uint32_t readsAtLastChange = 0;
};

Host h;

int64_t nanosecondsSinceMidnight() { return std::llround((h.midnightOffsetMs + nowMs()) * 1e6); }

void applyMouse(int x, int y, uint16_t buttons) {
    if (x != pc::mouse.x || y != pc::mouse.y) {
        pc::moveMouse(x, y);
        ++h.inputs;
    }
    if (buttons != pc::mouse.buttons) {
        pc::setMouseButtons(buttons);
        h.readsAtLastChange = pc::mouse.reads;
        ++h.inputs;
    }
}

MouseChange latestMouse() {
    if (!h.buttonChanges.empty()) return h.buttonChanges.back();
    return {pc::mouse.x, pc::mouse.y, pc::mouse.buttons, 0};
}

void deliverButtonChanges() {
    if (h.buttonChanges.empty()) return;
    if (nowMs() - h.buttonChanges.front().timeMs > buttonPatienceMs) {
        const MouseChange last = h.buttonChanges.back();
        h.buttonChanges.clear();
        applyMouse(last.x, last.y, last.buttons);
        return;
    }
    if (pc::mouse.reads == h.readsAtLastChange) return;
    const MouseChange next = h.buttonChanges.front();
    h.buttonChanges.pop_front();
    applyMouse(next.x, next.y, next.buttons);
}

void changeButtons(uint16_t buttons) {
    const MouseChange latest = latestMouse();
    if (buttons == latest.buttons) return;
    if (h.buttonChanges.empty() && pc::mouse.reads != h.readsAtLastChange)
        applyMouse(latest.x, latest.y, buttons);
    else
        h.buttonChanges.push_back({latest.x, latest.y, buttons, nowMs()});
}

void movePointer(window::MousePosition p) {
    if (h.buttonChanges.empty()) {
        applyMouse(p.x, p.y, pc::mouse.buttons);
    } else {
        h.buttonChanges.back().x = p.x;
        h.buttonChanges.back().y = p.y;
    }
}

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
    if (r.knowsNumLock) pc::keyboard.numLock = r.numLock;
    if (r.keyCode == 0) return EM_FALSE;
    pc::pushKey(r.keyCode);  // a full buffer drops it, as the BIOS does
    inputArrived();
    // Browser shortcuts (Ctrl+R, Ctrl+W...) keep working; every other key
    // the program gets is kept from the page (no scrolling on arrows or space).
    return e->ctrlKey ? EM_FALSE : EM_TRUE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void*) {
    // A button held when the focus went is let go: its release would never come.
    h.buttonChanges.clear();
    applyMouse(pc::mouse.x, pc::mouse.y, 0);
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
    deliverButtonChanges();
    if (pc::quitRequested()) return;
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
    ++h.inputs;
    glance_wake();
}

} // namespace web

// ----- called by the page (glance_web.js) ---------------------------------------

extern "C" {

// The pointer at (x, y) in the canvas's pixels, the canvas being
// width x height pixels (exactly the picture), with these PC button bits.
EMSCRIPTEN_KEEPALIVE void glance_pointer(double x, double y, int width, int height, int buttons) {
    const window::Rect picture{0, 0, width, height};
    web::movePointer(window::mousePositionAt(x, y, picture, window::mouseUnitsOf(pc::video.mode)));
    web::changeButtons(static_cast<uint16_t>(buttons & 3));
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
    const uint32_t tick = ticks();
    if (h.inputs != h.seenInputs || tick != h.seenTick) {
        h.seenInputs = h.inputs;
        h.seenTick = tick;
        h.idlePolls = 0;
        h.tickReads = 0;
    }
    if (kind == Poll::tickRead) ++h.tickReads;
    if (!h.buttonChanges.empty() || ++h.idlePolls <= web::freePolls) {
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
    web::sleepForSomething(h.tickReads > 0);
    web::serviceProgram();
}

uint32_t ticks() { return ::window::biosTicksAt(web::nanosecondsSinceMidnight()); }

void speakerChanged(uint16_t divisor) { web::speakerChanged(divisor); }

} // namespace pc::host
