#include "host/window/key_translation.h"

#include "pc/keys.h"

namespace window {

namespace {

// The PC key of each USB HID usage that gives its KeyCode at the press, by
// its make code in the one key table (pc/keys.h).
struct HidKey {
    int hidUsage;
    uint16_t makeCode;
};

constexpr HidKey hidKeys[] = {
    {usage::enter, 0x1C},      {usage::escape, 0x01},      {usage::backspace, 0x0E},  {usage::tab, 0x0F},
    {usage::insert, 0xE052},   {usage::home, 0xE047},      {usage::pageUp, 0xE049},   {usage::del, 0xE053},
    {usage::end, 0xE04F},      {usage::pageDown, 0xE051},  {usage::right, 0xE04D},    {usage::left, 0xE04B},
    {usage::down, 0xE050},     {usage::up, 0xE048},        {usage::padEnter, 0xE01C}, {usage::padSlash, 0xE035},
    {usage::padStar, 0x37},    {usage::padMinus, 0x4A},    {usage::padPlus, 0x4E},    {usage::f1, 0x3B},
    {usage::f1 + 1, 0x3C},     {usage::f1 + 2, 0x3D},      {usage::f1 + 3, 0x3E},     {usage::f1 + 4, 0x3F},
    {usage::f1 + 5, 0x40},     {usage::f1 + 6, 0x41},      {usage::f1 + 7, 0x42},     {usage::f1 + 8, 0x43},
    {usage::f10, 0x44},        {usage::f11, 0x57},         {usage::f12, 0x58},
};

// The keypad's digit keys 1..9, 0 and its point, which follow NumLock.
constexpr HidKey hidKeypad[] = {
    {usage::pad1, 0x4F},     {usage::pad1 + 1, 0x50}, {usage::pad1 + 2, 0x51}, {usage::pad1 + 3, 0x4B},
    {usage::pad1 + 4, 0x4C}, {usage::pad1 + 5, 0x4D}, {usage::pad1 + 6, 0x47}, {usage::pad1 + 7, 0x48},
    {usage::pad9, 0x49},     {usage::pad0, 0x52},     {usage::padPoint, 0x53},
};

template <size_t n>
const pc::PcKey* find(const HidKey (&table)[n], int hidUsage) {
    for (const auto& key : table)
        if (key.hidUsage == hidUsage) return pc::keyByMakeCode(key.makeCode);
    return nullptr;
}

// The US character on each key of the main block, by USB HID usage from A
// (4) to the slash (0x38); 0 for Enter, Escape, Backspace and Tab. The
// ISO keyboard's key beside Enter (0x32) sends the backslash key's code.
constexpr char usMainKeys[] = "abcdefghijklmnopqrstuvwxyz1234567890\0\0\0\0 -=[]\\\\;'`,./";

// The scan code of a key of the main block, 0 for any other.
uint8_t mainKeyScanCode(int hidUsage) {
    const int at = hidUsage - usage::a;
    if (at < 0 || at >= static_cast<int>(sizeof usMainKeys) - 1 || usMainKeys[at] == 0) return 0;
    return static_cast<uint8_t>(pc::keyCodeForChar(usMainKeys[at]) >> 8);
}

uint16_t pick(const pc::PcKey& key, const KeyModifiers& m) {
    if (m.alt) return key.alt;
    if (m.ctrl) return key.ctrl;
    if (m.shift) return key.shift;
    return key.plain;
}

} // namespace

uint16_t keyCodeForPress(int hidUsage, char32_t layoutChar, const KeyModifiers& m) {
    if (const pc::PcKey* key = find(hidKeys, hidUsage)) return pick(*key, m);
    // Shift turns the keypad's digits into cursor keys and back, as it does on the PC.
    if (const pc::PcKey* key = find(hidKeypad, hidUsage)) return m.numLock != m.shift ? key->shift : key->plain;
    if (!m.ctrl && !m.alt) return 0;  // the layout's character comes as text
    // Ctrl or Alt with a letter or a main-row digit: the key that types the
    // layout's character on the US keyboard (Ctrl with a digit gives nothing).
    const bool letter = layoutChar >= 'a' && layoutChar <= 'z';
    const bool digit = layoutChar >= '0' && layoutChar <= '9';
    if (!letter && !digit) return 0;
    const uint16_t typed = pc::keyCodeForChar(static_cast<char>(layoutChar));
    for (const pc::PcKey& key : pc::pcKeys)
        if (key.plain == typed) return pick(key, m);
    return 0;
}

uint16_t keyCodeForText(char32_t character, int hidUsage) {
    if (character >= 0x20 && character < 0x7F) return pc::keyCodeForChar(static_cast<char>(character));
    const uint8_t code = pc::codePage437Of(character);
    if (code == 0) return 0;
    return static_cast<uint16_t>(mainKeyScanCode(hidUsage) << 8 | code);
}

bool textIsTyped(const KeyModifiers& m) { return !m.ctrl && !m.alt; }

char32_t nextUtf8(std::string_view& text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra < 0 || text.size() < static_cast<size_t>(extra) + 1) {
        text.remove_prefix(1);
        return 0xFFFD;
    }
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b >> 6) != 2) {
            text.remove_prefix(static_cast<size_t>(i));
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    text.remove_prefix(static_cast<size_t>(extra) + 1);
    return c;
}

} // namespace window
