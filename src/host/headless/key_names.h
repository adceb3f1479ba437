#pragma once
#include <cstdint>
#include <string_view>

// The headless script's names of keys (`key NAME`): a digit, letter or
// punctuation character of the main block, "pad0".."pad9" (the keypad, which
// follows NumLock), and the names of the keys that type no character.
namespace headless {

// The KeyCode of a press of the named key, or 0 for a name of no key.
uint16_t keyCodeForName(std::string_view name, bool numLock);

} // namespace headless
