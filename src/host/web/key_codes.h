#pragma once
#include <cstdint>
#include <string_view>

// A browser's keydown as the BIOS would report it. KeyboardEvent.code names
// the physical key (US positions, whatever the layout); KeyboardEvent.key is
// what the reader's layout makes of it: a character, or a name like "End".
namespace web {

// The USB HID usage of a KeyboardEvent.code (the numbering of the shared key
// table), or 0 for a key the PC keyboard does not have.
int hidUsageOf(std::string_view code);

struct KeyDown {
    std::string_view code;
    std::string_view key;
    bool shift = false, ctrl = false, alt = false, meta = false;
};

struct KeyResult {
    uint16_t keyCode = 0;  // 0: the program gets nothing
    // For keypad keys: whether NumLock is on, as the layout's answer shows
    // (a digit with NumLock on, a cursor name with it off; Shift inverts).
    bool knowsNumLock = false;
    bool numLock = true;
};

// The KeyCode of a keydown: named keys and the keypad through the shared
// key table, characters through the layout's `key`.
KeyResult keyCodeFor(const KeyDown& press);

} // namespace web
