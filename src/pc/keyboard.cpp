#include "pc/keyboard.h"

#include <cctype>
#include <cstring>

#include "pc/host.h"

namespace pc {

Keyboard keyboard;

namespace {

struct CharKey {
    char normal;
    char shifted;
    uint8_t scan;
};

// The main block of a US keyboard, by scan code.
constexpr CharKey charKeys[] = {
    {'1', '!', 0x02},  {'2', '@', 0x03},  {'3', '#', 0x04},  {'4', '$', 0x05},  {'5', '%', 0x06},
    {'6', '^', 0x07},  {'7', '&', 0x08},  {'8', '*', 0x09},  {'9', '(', 0x0A},  {'0', ')', 0x0B},
    {'-', '_', 0x0C},  {'=', '+', 0x0D},  {'q', 'Q', 0x10},  {'w', 'W', 0x11},  {'e', 'E', 0x12},
    {'r', 'R', 0x13},  {'t', 'T', 0x14},  {'y', 'Y', 0x15},  {'u', 'U', 0x16},  {'i', 'I', 0x17},
    {'o', 'O', 0x18},  {'p', 'P', 0x19},  {'[', '{', 0x1A},  {']', '}', 0x1B},  {'a', 'A', 0x1E},
    {'s', 'S', 0x1F},  {'d', 'D', 0x20},  {'f', 'F', 0x21},  {'g', 'G', 0x22},  {'h', 'H', 0x23},
    {'j', 'J', 0x24},  {'k', 'K', 0x25},  {'l', 'L', 0x26},  {';', ':', 0x27},  {'\'', '"', 0x28},
    {'`', '~', 0x29},  {'\\', '|', 0x2B}, {'z', 'Z', 0x2C},  {'x', 'X', 0x2D},  {'c', 'C', 0x2E},
    {'v', 'V', 0x2F},  {'b', 'B', 0x30},  {'n', 'N', 0x31},  {'m', 'M', 0x32},  {',', '<', 0x33},
    {'.', '>', 0x34},  {'/', '?', 0x35},  {' ', ' ', 0x39},
};

struct NamedKey {
    const char* name;
    uint16_t code;
};

constexpr NamedKey namedKeys[] = {
    {"space", 0x3920},  {"enter", 0x1C0D},    {"esc", 0x011B},    {"escape", 0x011B}, {"backspace", 0x0E08},
    {"tab", 0x0F09},    {"left", 0x4B00},     {"right", 0x4D00},  {"up", 0x4800},     {"down", 0x5000},
    {"pgup", 0x4900},   {"pgdn", 0x5100},     {"home", 0x4700},   {"end", 0x4F00},    {"ins", 0x5200},
    {"del", 0x5300},    {"f1", 0x3B00},       {"f2", 0x3C00},     {"f3", 0x3D00},     {"f4", 0x3E00},
    {"f5", 0x3F00},     {"f6", 0x4000},       {"f7", 0x4100},     {"f8", 0x4200},     {"f9", 0x4300},
    {"f10", 0x4400},    {"f11", 0x8500},      {"f12", 0x8600},    {"minus", 0x0C2D},  {"padenter", 0x1C0D},
    {"padplus", 0x4E2B}, {"padminus", 0x4A2D}, {"padstar", 0x372A}, {"padslash", 0x352F},
};

uint16_t take() {
    const uint16_t code = keyboard.buffer[keyboard.head];
    keyboard.head = (keyboard.head + 1) % (Keyboard::capacity + 1);
    ++keyboard.keysTaken;
    return code;
}

} // namespace

bool pushKey(uint16_t keyCode) {
    const int next = (keyboard.tail + 1) % (Keyboard::capacity + 1);
    if (next == keyboard.head) return false;
    keyboard.buffer[keyboard.tail] = keyCode;
    keyboard.tail = next;
    return true;
}

uint16_t biosReadKey() {
    for (;;) {
        if (!keyboard.empty()) return take();
        host::poll(host::Poll::keyRead);
    }
}

std::optional<uint16_t> biosPeekKey() {
    host::poll(host::Poll::keyStatus);
    if (keyboard.empty()) return std::nullopt;
    return keyboard.buffer[keyboard.head];
}

bool dosKeyWaiting() {
    host::poll(host::Poll::keyStatus);
    return keyboard.scanPending || !keyboard.empty();
}

uint8_t dosReadChar() {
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

uint16_t keyCodeForChar(char c) {
    for (const auto& key : charKeys) {
        if (key.normal == c || key.shifted == c) return static_cast<uint16_t>(key.scan << 8 | static_cast<uint8_t>(c));
    }
    switch (c) {
        case '\r':
        case '\n': return 0x1C0D;
        case '\t': return 0x0F09;
        case '\b': return 0x0E08;
        case 27: return 0x011B;
        default: break;
    }
    // Control characters as Ctrl plus the letter's key.
    if (c >= 1 && c <= 26) return static_cast<uint16_t>((keyCodeForChar(static_cast<char>('a' + c - 1)) & 0xFF00) | c);
    return 0;
}

uint16_t keypadKeyCode(int digit, bool numLock) {
    // Scan codes of the keypad keys 0..9, and what each gives with NumLock off.
    constexpr uint8_t scan[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
    if (digit < 0 || digit > 9) return 0;
    if (numLock) return static_cast<uint16_t>(scan[digit] << 8 | ('0' + digit));
    return static_cast<uint16_t>(scan[digit] << 8);
}

uint16_t keyCodeForName(std::string_view name, bool numLock) {
    if (name.size() == 1) {
        const char c = name[0];
        if (std::isdigit(static_cast<unsigned char>(c)) || std::isalpha(static_cast<unsigned char>(c)) ||
            std::ispunct(static_cast<unsigned char>(c)))
            return keyCodeForChar(c);
        return 0;
    }
    if (name.size() == 4 && name.substr(0, 3) == "pad" && std::isdigit(static_cast<unsigned char>(name[3])))
        return keypadKeyCode(name[3] - '0', numLock);
    for (const auto& key : namedKeys) {
        if (name == key.name) return key.code;
    }
    return 0;
}

} // namespace pc
