#include "host/common/key_translation.h"

#include "pc/keyboard.h"

namespace host {

namespace {

// BIOS KeyCodes of the keys that type no character, plain and with each modifier
// (INT 16h, function 0: the extended keys read as their classic codes).
struct NamedKey {
    int hidUsage;
    uint16_t plain, shift, ctrl, alt;
};

constexpr NamedKey namedKeys[] = {
    {usage::enter, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {usage::escape, 0x011B, 0x011B, 0x011B, 0x0100},
    {usage::backspace, 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {usage::tab, 0x0F09, 0x0F00, 0x9400, 0xA500},
    {usage::insert, 0x5200, 0x5200, 0x9200, 0xA200},
    {usage::home, 0x4700, 0x4700, 0x7700, 0x9700},
    {usage::pageUp, 0x4900, 0x4900, 0x8400, 0x9900},
    {usage::del, 0x5300, 0x5300, 0x9300, 0xA300},
    {usage::end, 0x4F00, 0x4F00, 0x7500, 0x9F00},
    {usage::pageDown, 0x5100, 0x5100, 0x7600, 0xA100},
    {usage::right, 0x4D00, 0x4D00, 0x7400, 0x9D00},
    {usage::left, 0x4B00, 0x4B00, 0x7300, 0x9B00},
    {usage::down, 0x5000, 0x5000, 0x9100, 0xA000},
    {usage::up, 0x4800, 0x4800, 0x8D00, 0x9800},
    {usage::padEnter, 0x1C0D, 0x1C0D, 0x1C0A, 0xA600},
    {usage::padSlash, 0x352F, 0x352F, 0x9500, 0xA400},
    {usage::padStar, 0x372A, 0x372A, 0x9600, 0x3700},
    {usage::padMinus, 0x4A2D, 0x4A2D, 0x8E00, 0x4A00},
    {usage::padPlus, 0x4E2B, 0x4E2B, 0x9000, 0x4E00},
};

uint16_t pick(const NamedKey& key, const KeyModifiers& m) {
    if (m.alt) return key.alt;
    if (m.ctrl) return key.ctrl;
    if (m.shift) return key.shift;
    return key.plain;
}

// F1..F10 are scan codes 3Bh..44h; with Shift, Ctrl and Alt they move to
// 54h, 5Eh and 68h on; F11 and F12 have codes of their own.
uint16_t functionKey(int n, const KeyModifiers& m) {
    if (n <= 10) {
        const int base = m.alt ? 0x68 : m.ctrl ? 0x5E : m.shift ? 0x54 : 0x3B;
        return static_cast<uint16_t>((base + n - 1) << 8);
    }
    const int base = m.alt ? 0x8B : m.ctrl ? 0x89 : m.shift ? 0x87 : 0x85;
    return static_cast<uint16_t>((base + n - 11) << 8);
}

uint16_t keypadKey(int hidUsage, const KeyModifiers& m) {
    // Shift turns the digits into cursor keys and back, as it does on the PC.
    const bool digits = m.numLock != m.shift;
    if (hidUsage == usage::padPoint) return digits ? 0x532E : 0x5300;
    const int digit = hidUsage == usage::pad0 ? 0 : hidUsage - usage::pad1 + 1;
    return pc::keypadKeyCode(digit, digits);
}

uint16_t usScanOf(char32_t c) { return c < 0x80 ? pc::keyCodeForChar(static_cast<char>(c)) & 0xFF00 : 0; }

} // namespace

uint16_t keyCodeForPress(int hidUsage, char32_t layoutChar, const KeyModifiers& m) {
    for (const auto& key : namedKeys)
        if (key.hidUsage == hidUsage) return pick(key, m);
    if (hidUsage >= usage::f1 && hidUsage <= usage::f10) return functionKey(hidUsage - usage::f1 + 1, m);
    if (hidUsage == usage::f11 || hidUsage == usage::f12) return functionKey(hidUsage == usage::f11 ? 11 : 12, m);
    if ((hidUsage >= usage::pad1 && hidUsage <= usage::pad0) || hidUsage == usage::padPoint)
        return keypadKey(hidUsage, m);
    if (!m.ctrl && !m.alt) return 0;  // the layout's character comes as text
    if (layoutChar >= 'a' && layoutChar <= 'z') {
        const uint16_t scan = usScanOf(layoutChar);
        // Alt gives the scan code alone; Ctrl the control character.
        if (m.alt) return scan;
        return static_cast<uint16_t>(scan | (layoutChar - 'a' + 1));
    }
    if (m.alt && layoutChar >= '0' && layoutChar <= '9') {
        // Alt with the main-row digits 1..9, 0: 78h..81h.
        const int n = layoutChar == '0' ? 9 : static_cast<int>(layoutChar - '1');
        return static_cast<uint16_t>((0x78 + n) << 8);
    }
    return 0;
}

uint16_t keyCodeForText(char32_t character) {
    if (character < 0x20 || character >= 0x7F) return 0;
    return pc::keyCodeForChar(static_cast<char>(character));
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

} // namespace host
