#pragma once
// The soak's input: a seeded random script for the headless host that goes
// through every screen with keys, clicks, drags, both buttons and waits, and
// ends by the program's own quit. The same seed gives the same script.
#include <cstdint>
#include <string>

namespace scenario {

// At least `events` script lines after the start (each key, click, button,
// move, wait or NumLock line is one), then lines that bring any screen back to
// the main menu and quit there with "7". The random part never quits: it has
// no "7" key of either row and releases no left button in the quit band; it
// never sends a key while a button is held (a screen that waits for the
// release reads no key), and after Enter it sends a key that is not an arrow
// (the Setup screen's colour adjustment reads only keys).
std::string soakScript(uint64_t seed, int events);

} // namespace scenario
