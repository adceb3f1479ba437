/*
 * Maps a key's script name to its KeyCode in three steps: single characters, then the keypad
 * digits, then a table of names. Names must match exactly, in lower case, and a name that fits
 * none of the steps gives 0.
 */
#include "host/headless/key_names.h"

#include <cctype>

#include "pc/keys.h"

namespace headless {

namespace {

struct NamedKey {
    const char* name;
    uint16_t makeCode;  // of the key in pc/keys.h; the name gives its plain KeyCode
};

// A key may have several names, as esc and escape do. Each make code here must be one
// keyByMakeCode finds, because the lookup uses its result at once.
constexpr NamedKey namedKeys[] = {
    {"space", 0x39},     {"enter", 0x1C},      {"esc", 0x01},       {"escape", 0x01},     {"backspace", 0x0E},
    {"tab", 0x0F},       {"left", 0xE04B},     {"right", 0xE04D},   {"up", 0xE048},       {"down", 0xE050},
    {"pgup", 0xE049},    {"pgdn", 0xE051},     {"home", 0xE047},    {"end", 0xE04F},      {"ins", 0xE052},
    {"del", 0xE053},     {"f1", 0x3B},         {"f2", 0x3C},        {"f3", 0x3D},         {"f4", 0x3E},
    {"f5", 0x3F},        {"f6", 0x40},         {"f7", 0x41},        {"f8", 0x42},         {"f9", 0x43},
    {"f10", 0x44},       {"f11", 0x57},        {"f12", 0x58},       {"minus", 0x0C},      {"padenter", 0xE01C},
    {"padplus", 0x4E},   {"padminus", 0x4A},   {"padstar", 0x37},   {"padslash", 0xE035},
};

} // namespace

uint16_t keyCodeForName(std::string_view name, bool numLock) {
    if (name.size() == 1) {
        // The ctype functions need a value in unsigned char's range; a plain char may be negative.
        const auto c = static_cast<unsigned char>(name[0]);
        if (std::isdigit(c) || std::isalpha(c) || std::ispunct(c)) return pc::keyCodeForChar(name[0]);
        return 0;
    }
    // Exactly one digit after pad, so padplus and the like go on to the table.
    if (name.size() == 4 && name.substr(0, 3) == "pad" && std::isdigit(static_cast<unsigned char>(name[3])))
        return pc::keypadKeyCode(name[3] - '0', numLock);
    for (const auto& key : namedKeys)
        if (name == key.name) return pc::keyByMakeCode(key.makeCode)->plain;
    return 0;
}

} // namespace headless
