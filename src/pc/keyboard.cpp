/*
 * Serves BIOS and DOS key reads from one ring buffer, polling the host so that new keys can
 * arrive. Both kinds of read remove a KeyCode through take, which also counts it; the peek and the
 * status call leave the buffer as it is. The pending scan code belongs to the DOS calls alone.
 */
#include "pc/keyboard.h"

#include "pc/host.h"
#include "pc/quit.h"

namespace pc {

Keyboard keyboard;

namespace {

uint16_t take() {
    const uint16_t code = keyboard.buffer[keyboard.head];
    keyboard.head = (keyboard.head + 1) % (Keyboard::capacity + 1);
    ++keyboard.keysTaken;
    return code;
}

} // namespace

uint16_t biosReadKey() {
    for (;;) {
        if (!keyboard.empty()) return take();
        pollHost(host::Poll::keyRead);
    }
}

std::optional<uint16_t> biosPeekKey() {
    pollHost(host::Poll::keyStatus);
    if (keyboard.empty()) return std::nullopt;
    return keyboard.buffer[keyboard.head];
}

bool dosKeyWaiting() {
    pollHost(host::Poll::keyStatus);
    return keyboard.scanPending || !keyboard.empty();
}

uint8_t dosReadChar() {
    // A key such as 0x4B00 takes two calls: the first returns 0 and keeps 0x4B, the second returns
    // 0x4B from here without touching the buffer or polling.
    if (keyboard.scanPending) {
        keyboard.scanPending = false;
        return keyboard.pendingScan;
    }
    const uint16_t code = biosReadKey();
    const auto character = static_cast<uint8_t>(code & 0xFF);
    if (character == 0) {
        keyboard.scanPending = true;
        keyboard.pendingScan = static_cast<uint8_t>(code >> 8);
    }
    return character;
}

void dropPendingScan() { keyboard.scanPending = false; }

} // namespace pc
