#include "host/window/poll_pacing.h"

#include "pc/mouse.h"

namespace window {

namespace {

// Polls that find nothing new before the host waits: enough for the
// program's longest polling loop to look at everything once after a change.
constexpr int freePolls = 8;

// A button change waits at most this long for the program to read the one
// before; a program that does not read the mouse sees only the latest state.
constexpr int64_t buttonPatienceNs = 250'000'000;

} // namespace

void PollPacing::applyMouse(int x, int y, uint16_t buttons) {
    if (x != pc::mouse.x || y != pc::mouse.y) {
        pc::moveMouse(x, y);
        ++inputs_;
    }
    if (buttons != pc::mouse.buttons) {
        pc::setMouseButtons(buttons);
        readsAtLastChange_ = pc::mouse.reads;
        ++inputs_;
    }
}

PollPacing::MouseChange PollPacing::latestMouse() const {
    if (!buttonChanges_.empty()) return buttonChanges_.back();
    return {pc::mouse.x, pc::mouse.y, pc::mouse.buttons, 0};
}

uint16_t PollPacing::latestButtons() const { return latestMouse().buttons; }

void PollPacing::movePointer(MousePosition p) {
    if (buttonChanges_.empty()) {
        applyMouse(p.x, p.y, pc::mouse.buttons);
    } else {
        buttonChanges_.back().x = p.x;
        buttonChanges_.back().y = p.y;
    }
}

void PollPacing::changeButtons(uint16_t buttons, int64_t now) {
    const MouseChange latest = latestMouse();
    if (buttons == latest.buttons) return;
    if (buttonChanges_.empty() && pc::mouse.reads != readsAtLastChange_)
        applyMouse(latest.x, latest.y, buttons);
    else
        buttonChanges_.push_back({latest.x, latest.y, buttons, now});
}

void PollPacing::releaseButtons() {
    // The reader let go before the focus went: those changes are real.
    if (latestButtons() == 0) return;
    buttonChanges_.clear();
    // A press the program has seen is let go at the screen's corner, where
    // no menu band or zone lies: the program picks on release, and the
    // reader did not release there.
    if (pc::mouse.buttons != 0) applyMouse(0, 0, 0);
}

void PollPacing::deliverButtonChanges(int64_t now) {
    if (buttonChanges_.empty()) return;
    if (now - buttonChanges_.front().time > buttonPatienceNs) {
        const MouseChange last = buttonChanges_.back();
        buttonChanges_.clear();
        applyMouse(last.x, last.y, last.buttons);
        return;
    }
    if (pc::mouse.reads == readsAtLastChange_) return;
    const MouseChange next = buttonChanges_.front();
    buttonChanges_.pop_front();
    applyMouse(next.x, next.y, next.buttons);
}

bool PollPacing::idle(pc::host::Poll kind, uint32_t tick) {
    if (inputs_ != seenInputs_ || tick != seenTick_) {
        seenInputs_ = inputs_;
        seenTick_ = tick;
        idlePolls_ = 0;
        tickReads_ = 0;
    }
    if (kind == pc::host::Poll::tickRead) ++tickReads_;
    return buttonChanges_.empty() && ++idlePolls_ > freePolls;
}

} // namespace window
