#include "host/web/key_codes.h"

#include "host/window/key_translation.h"

namespace web {

namespace {

struct CodeUsage {
    std::string_view code;
    int usage;
};

// The codes whose usages do not follow from a run (letters, digits, F-keys,
// keypad digits are computed below).
// clang-format off
constexpr CodeUsage namedCodes[] = {
    {"Enter", 0x28}, {"Escape", 0x29}, {"Backspace", 0x2A}, {"Tab", 0x2B},
    {"Space", 0x2C}, {"Minus", 0x2D}, {"Equal", 0x2E}, {"BracketLeft", 0x2F},
    {"BracketRight", 0x30}, {"Backslash", 0x31}, {"Semicolon", 0x33}, {"Quote", 0x34},
    {"Backquote", 0x35}, {"Comma", 0x36}, {"Period", 0x37}, {"Slash", 0x38},
    {"CapsLock", 0x39}, {"PrintScreen", 0x46}, {"ScrollLock", 0x47}, {"Pause", 0x48},
    {"Insert", 0x49}, {"Home", 0x4A}, {"PageUp", 0x4B}, {"Delete", 0x4C},
    {"End", 0x4D}, {"PageDown", 0x4E}, {"ArrowRight", 0x4F}, {"ArrowLeft", 0x50},
    {"ArrowDown", 0x51}, {"ArrowUp", 0x52}, {"NumLock", 0x53}, {"NumpadDivide", 0x54},
    {"NumpadMultiply", 0x55}, {"NumpadSubtract", 0x56}, {"NumpadAdd", 0x57}, {"NumpadEnter", 0x58},
    {"NumpadDecimal", 0x63}, {"IntlBackslash", 0x64},
};
// clang-format on

// "F7" -> 7, "Digit3" -> 3 and the like: the number after `prefix`, or -1.
int numberAfter(std::string_view code, std::string_view prefix) {
    if (!code.starts_with(prefix) || code.size() == prefix.size() || code.size() > prefix.size() + 2) return -1;
    int n = 0;
    for (char c : code.substr(prefix.size())) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The one character `key` holds, or 0 when it holds a name or nothing.
char32_t singleCharacter(std::string_view key) {
    std::string_view rest = key;
    const char32_t c = window::nextUtf8(rest);
    return rest.empty() ? c : 0;
}

bool isKeypadDigitOrPoint(int usage) {
    return (usage >= window::usage::pad1 && usage <= window::usage::pad0) || usage == window::usage::padPoint;
}

} // namespace

int hidUsageOf(std::string_view code) {
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        return window::usage::a + (code[3] - 'A');
    if (const int d = numberAfter(code, "Digit"); d >= 0 && d <= 9)
        return d == 0 ? window::usage::digit0 : window::usage::digit1 + d - 1;
    if (const int d = numberAfter(code, "Numpad"); d >= 0 && d <= 9)
        return d == 0 ? window::usage::pad0 : window::usage::pad1 + d - 1;
    if (const int f = numberAfter(code, "F"); f >= 1 && f <= 12) return window::usage::f1 + f - 1;
    for (const auto& named : namedCodes)
        if (named.code == code) return named.usage;
    return 0;
}

KeyResult keyCodeFor(const KeyDown& press) {
    KeyResult result;
    // Command-key combinations belong to the browser.
    if (press.meta) return result;
    const int usage = hidUsageOf(press.code);
    const char32_t typed = singleCharacter(press.key);
    window::KeyModifiers m{.shift = press.shift, .ctrl = press.ctrl, .alt = press.alt, .numLock = true};
    if (isKeypadDigitOrPoint(usage)) {
        // The browser does not tell NumLock, but the layout's answer shows it
        // with Shift already applied: a digit (or the decimal point) means the
        // keypad types, a name like "End" that it moves.
        const bool types = typed != 0;
        m.numLock = types;
        m.shift = false;
        result.knowsNumLock = true;
        result.numLock = types != press.shift;
    }
    if (usage != 0) {
        const char32_t lower = typed >= 'A' && typed <= 'Z' ? typed - 'A' + 'a' : typed;
        result.keyCode = window::keyCodeForPress(usage, lower < 0x80 ? lower : 0, m);
        if (result.keyCode != 0) return result;
    }
    if (typed != 0 && window::textIsTyped(m)) result.keyCode = window::keyCodeForText(typed, usage);
    return result;
}

} // namespace web
