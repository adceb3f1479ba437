/*
 * Lets a host change and read the input state that the keyboard, mouse and quit services work on.
 * Keys are queued at the buffer's tail, to be taken from its head by the BIOS and DOS reads; mouse
 * moves and buttons overwrite the current values.
 */
#include "pc/host_input.h"

#include <algorithm>

#include "pc/far_memory.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/quit.h"

namespace pc {

bool pushKey(uint16_t keyCode) {
    // One of the 16 slots stays free, since head == tail means empty: with head 0 and tail 15,
    // next is 0 and the sixteenth key is refused.
    const int next = (keyboard.tail + 1) % (Keyboard::capacity + 1);
    if (next == keyboard.head) return false;
    keyboard.buffer[keyboard.tail] = keyCode;
    keyboard.tail = next;
    return true;
}

void setNumLock(bool on) { keyboard.numLock = on; }

bool numLockOn() { return keyboard.numLock; }

int keysWaiting() { return keyboard.count(); }

uint32_t keysTaken() { return keyboard.keysTaken; }

void moveMouse(int x, int y) {
    const auto range = mouseRange();
    mouse.x = static_cast<int16_t>(std::clamp(x, 0, static_cast<int>(range.maxX)));
    mouse.y = static_cast<int16_t>(std::clamp(y, 0, static_cast<int>(range.maxY)));
}

void setMouseButtons(uint16_t buttons) { mouse.buttons = buttons & 3; }

int16_t mouseX() { return mouse.x; }

int16_t mouseY() { return mouse.y; }

uint16_t mouseButtons() { return mouse.buttons; }

bool mouseCursorVisible() { return mouse.cursorCounter == 0; }

uint32_t mouseReads() { return mouse.reads; }

void requestQuit() { quitRequestWaiting = true; }

bool quitRequested() { return quitRequestWaiting; }

// A negative count becomes 0, which plans no failure and cancels one still pending.
void failAllocation(int nth) { allocationsBeforeFailure = std::max(nth, 0); }

} // namespace pc
