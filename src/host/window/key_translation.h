#pragma once
#include <cstdint>
#include <string_view>

// Key presses as the BIOS would report them. Physical keys are named by their
// USB HID usage on the keyboard page, the numbering SDL's scancodes follow
// (4 is A, 0x59..0x62 the keypad digits 1..9 and 0, ...).
namespace window {

namespace usage {
constexpr int a = 0x04, z = 0x1D;
constexpr int digit1 = 0x1E, digit0 = 0x27;
constexpr int enter = 0x28, escape = 0x29, backspace = 0x2A, tab = 0x2B, space = 0x2C;
constexpr int minus = 0x2D, slash = 0x38;
constexpr int f1 = 0x3A, f10 = 0x43, f11 = 0x44, f12 = 0x45;
constexpr int insert = 0x49, home = 0x4A, pageUp = 0x4B, del = 0x4C, end = 0x4D, pageDown = 0x4E;
constexpr int right = 0x4F, left = 0x50, down = 0x51, up = 0x52;
constexpr int padSlash = 0x54, padStar = 0x55, padMinus = 0x56, padPlus = 0x57, padEnter = 0x58;
constexpr int pad1 = 0x59, pad9 = 0x61, pad0 = 0x62, padPoint = 0x63;
} // namespace usage

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;  // the left Alt; AltGr belongs to the layout
    bool numLock = true;
};

// The KeyCode a press gives at once, or 0. Named keys (Enter, the arrows, the
// function keys...), the keypad (digits with NumLock on, cursor keys with it
// off, Shift inverting NumLock as on the PC) and Ctrl or Alt with a letter or
// digit give theirs here. A key that types a character through the reader's
// layout gives 0: its character comes as text (keyCodeForText). `layoutChar`
// is the lower-case character the layout puts on the key, 0 when none.
uint16_t keyCodeForPress(int hidUsage, char32_t layoutChar, const KeyModifiers& modifiers);

// The KeyCode of a typed character. An ASCII character comes with the US
// scan code of the key that types it there. One outside ASCII comes as the
// code page 437 character a DOS keyboard driver gives (e acute 82h), with
// the US scan code of the key pressed (`hidUsage`, 0 when not known: then
// scan code 0); one the code page does not hold gives 0.
uint16_t keyCodeForText(char32_t character, int hidUsage = 0);

// Whether text typed with these modifiers is the character the reader meant:
// with Ctrl or the left Alt held the press itself has already given the key.
bool textIsTyped(const KeyModifiers& modifiers);

// The characters of UTF-8 text, one at a time; malformed bytes give U+FFFD.
char32_t nextUtf8(std::string_view& text);

} // namespace window
