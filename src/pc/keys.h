#pragma once
#include <cstdint>

// The keys of the US PC keyboard and the KeyCodes the BIOS gives for them
// (INT 16h, function 0: scan code high byte, character low byte). This is
// the one key table: the keyboard services, the hosts' key translations and
// the program's named keys all read it.
namespace pc {

struct PcKey {
    // The key's make code in scan code set 1. The grey cursor block and the
    // keypad's Enter and slash send E0 before the code they share with
    // another key, so they are 0xE0nn here.
    uint16_t makeCode;
    // The KeyCode alone and with Shift, Ctrl or Alt held; 0 where the
    // keyboard gives none (or where we give none: Ctrl with a digit or a
    // punctuation key). For the keypad's digit keys, `plain` is what they
    // give with NumLock off (their cursor function), `shift` their digit.
    uint16_t plain, shift, ctrl, alt;
};

inline constexpr PcKey pcKeys[] = {
    // The main block, by make code. Ctrl with a letter gives its control
    // character; Alt with a letter its scan code alone; Alt with a digit of
    // the main row 78h..81h.
    {0x01, 0x011B, 0x011B, 0x011B, 0x0100},  // Esc
    {0x02, 0x0231, 0x0221, 0, 0x7800},       // 1 !
    {0x03, 0x0332, 0x0340, 0, 0x7900},       // 2 @
    {0x04, 0x0433, 0x0423, 0, 0x7A00},       // 3 #
    {0x05, 0x0534, 0x0524, 0, 0x7B00},       // 4 $
    {0x06, 0x0635, 0x0625, 0, 0x7C00},       // 5 %
    {0x07, 0x0736, 0x075E, 0, 0x7D00},       // 6 ^
    {0x08, 0x0837, 0x0826, 0, 0x7E00},       // 7 &
    {0x09, 0x0938, 0x092A, 0, 0x7F00},       // 8 *
    {0x0A, 0x0A39, 0x0A28, 0, 0x8000},       // 9 (
    {0x0B, 0x0B30, 0x0B29, 0, 0x8100},       // 0 )
    {0x0C, 0x0C2D, 0x0C5F, 0, 0},            // - _
    {0x0D, 0x0D3D, 0x0D2B, 0, 0},            // = +
    {0x0E, 0x0E08, 0x0E08, 0x0E7F, 0x0E00},  // Backspace
    {0x0F, 0x0F09, 0x0F00, 0x9400, 0xA500},  // Tab
    {0x10, 0x1071, 0x1051, 0x1011, 0x1000},  // q
    {0x11, 0x1177, 0x1157, 0x1117, 0x1100},  // w
    {0x12, 0x1265, 0x1245, 0x1205, 0x1200},  // e
    {0x13, 0x1372, 0x1352, 0x1312, 0x1300},  // r
    {0x14, 0x1474, 0x1454, 0x1414, 0x1400},  // t
    {0x15, 0x1579, 0x1559, 0x1519, 0x1500},  // y
    {0x16, 0x1675, 0x1655, 0x1615, 0x1600},  // u
    {0x17, 0x1769, 0x1749, 0x1709, 0x1700},  // i
    {0x18, 0x186F, 0x184F, 0x180F, 0x1800},  // o
    {0x19, 0x1970, 0x1950, 0x1910, 0x1900},  // p
    {0x1A, 0x1A5B, 0x1A7B, 0, 0},            // [ {
    {0x1B, 0x1B5D, 0x1B7D, 0, 0},            // ] }
    {0x1C, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},  // Enter
    {0x1E, 0x1E61, 0x1E41, 0x1E01, 0x1E00},  // a
    {0x1F, 0x1F73, 0x1F53, 0x1F13, 0x1F00},  // s
    {0x20, 0x2064, 0x2044, 0x2004, 0x2000},  // d
    {0x21, 0x2166, 0x2146, 0x2106, 0x2100},  // f
    {0x22, 0x2267, 0x2247, 0x2207, 0x2200},  // g
    {0x23, 0x2368, 0x2348, 0x2308, 0x2300},  // h
    {0x24, 0x246A, 0x244A, 0x240A, 0x2400},  // j
    {0x25, 0x256B, 0x254B, 0x250B, 0x2500},  // k
    {0x26, 0x266C, 0x264C, 0x260C, 0x2600},  // l
    {0x27, 0x273B, 0x273A, 0, 0},            // ; :
    {0x28, 0x2827, 0x2822, 0, 0},            // ' "
    {0x29, 0x2960, 0x297E, 0, 0},            // ` ~
    {0x2B, 0x2B5C, 0x2B7C, 0, 0},            // \ |
    {0x2C, 0x2C7A, 0x2C5A, 0x2C1A, 0x2C00},  // z
    {0x2D, 0x2D78, 0x2D58, 0x2D18, 0x2D00},  // x
    {0x2E, 0x2E63, 0x2E43, 0x2E03, 0x2E00},  // c
    {0x2F, 0x2F76, 0x2F56, 0x2F16, 0x2F00},  // v
    {0x30, 0x3062, 0x3042, 0x3002, 0x3000},  // b
    {0x31, 0x316E, 0x314E, 0x310E, 0x3100},  // n
    {0x32, 0x326D, 0x324D, 0x320D, 0x3200},  // m
    {0x33, 0x332C, 0x333C, 0, 0},            // , <
    {0x34, 0x342E, 0x343E, 0, 0},            // . >
    {0x35, 0x352F, 0x353F, 0, 0},            // / ?
    {0x39, 0x3920, 0x3920, 0, 0},            // Space
    // Function keys.
    {0x3B, 0x3B00, 0x5400, 0x5E00, 0x6800},  // F1
    {0x3C, 0x3C00, 0x5500, 0x5F00, 0x6900},  // F2
    {0x3D, 0x3D00, 0x5600, 0x6000, 0x6A00},  // F3
    {0x3E, 0x3E00, 0x5700, 0x6100, 0x6B00},  // F4
    {0x3F, 0x3F00, 0x5800, 0x6200, 0x6C00},  // F5
    {0x40, 0x4000, 0x5900, 0x6300, 0x6D00},  // F6
    {0x41, 0x4100, 0x5A00, 0x6400, 0x6E00},  // F7
    {0x42, 0x4200, 0x5B00, 0x6500, 0x6F00},  // F8
    {0x43, 0x4300, 0x5C00, 0x6600, 0x7000},  // F9
    {0x44, 0x4400, 0x5D00, 0x6700, 0x7100},  // F10
    {0x57, 0x8500, 0x8700, 0x8900, 0x8B00},  // F11
    {0x58, 0x8600, 0x8800, 0x8A00, 0x8C00},  // F12
    // The keypad. Its digit keys give `plain` or `shift` only: NumLock
    // decides, and Shift inverts NumLock (keypadKeyCode).
    {0x52, 0x5200, 0x5230, 0, 0},             // 0 Ins
    {0x4F, 0x4F00, 0x4F31, 0, 0},             // 1 End
    {0x50, 0x5000, 0x5032, 0, 0},             // 2 Down
    {0x51, 0x5100, 0x5133, 0, 0},             // 3 PgDn
    {0x4B, 0x4B00, 0x4B34, 0, 0},             // 4 Left
    {0x4C, 0x4C00, 0x4C35, 0, 0},             // 5
    {0x4D, 0x4D00, 0x4D36, 0, 0},             // 6 Right
    {0x47, 0x4700, 0x4737, 0, 0},             // 7 Home
    {0x48, 0x4800, 0x4838, 0, 0},             // 8 Up
    {0x49, 0x4900, 0x4939, 0, 0},             // 9 PgUp
    {0x53, 0x5300, 0x532E, 0, 0},             // . Del
    {0x37, 0x372A, 0x372A, 0x9600, 0x3700},  // *
    {0x4A, 0x4A2D, 0x4A2D, 0x8E00, 0x4A00},  // -
    {0x4E, 0x4E2B, 0x4E2B, 0x9000, 0x4E00},  // +
    {0xE01C, 0x1C0D, 0x1C0D, 0x1C0A, 0xA600},  // Enter
    {0xE035, 0x352F, 0x352F, 0x9500, 0xA400},  // /
    // The grey block between the main keys and the keypad.
    {0xE052, 0x5200, 0x5200, 0x9200, 0xA200},  // Insert
    {0xE053, 0x5300, 0x5300, 0x9300, 0xA300},  // Delete
    {0xE047, 0x4700, 0x4700, 0x7700, 0x9700},  // Home
    {0xE04F, 0x4F00, 0x4F00, 0x7500, 0x9F00},  // End
    {0xE049, 0x4900, 0x4900, 0x8400, 0x9900},  // Page Up
    {0xE051, 0x5100, 0x5100, 0x7600, 0xA100},  // Page Down
    {0xE048, 0x4800, 0x4800, 0x8D00, 0x9800},  // Up
    {0xE050, 0x5000, 0x5000, 0x9100, 0xA000},  // Down
    {0xE04B, 0x4B00, 0x4B00, 0x7300, 0x9B00},  // Left
    {0xE04D, 0x4D00, 0x4D00, 0x7400, 0x9D00},  // Right
};

// The key of a make code; null for one the table does not hold.
constexpr const PcKey* keyByMakeCode(uint16_t makeCode) {
    for (const PcKey& key : pcKeys)
        if (key.makeCode == makeCode) return &key;
    return nullptr;
}

// Make codes of the keypad's digit keys 0..9.
inline constexpr uint8_t keypadMakeCodes[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};

// A keypad digit key: its digit when `digits` (NumLock on, or off with
// Shift held), its cursor function otherwise; 0 for a digit outside 0..9.
constexpr uint16_t keypadKeyCode(int digit, bool digits) {
    if (digit < 0 || digit > 9) return 0;
    const PcKey* key = keyByMakeCode(keypadMakeCodes[digit]);
    return digits ? key->shift : key->plain;
}

// The KeyCode a press of the key that types this character gives (Shift
// included; a control character 1..26 as Ctrl with its letter; CR and LF
// as Enter), or 0 for a character no key types. The main block comes first
// in the table, so a character the keypad types too ('*', '-', a digit) is
// its main key's.
constexpr uint16_t keyCodeForChar(char c) {
    const auto character = static_cast<uint8_t>(c);
    if (character == 0) return 0;
    if (c == '\n') return keyByMakeCode(0x1C)->plain;
    for (const PcKey& key : pcKeys) {
        if ((key.plain & 0xFF) == character) return key.plain;
        if ((key.shift & 0xFF) == character) return key.shift;
    }
    if (character <= 26)
        for (const PcKey& key : pcKeys)
            if ((key.ctrl & 0xFF) == character) return key.ctrl;
    return 0;
}

// Code page 437, the PC's own character set: the character of each code
// 80h..FFh, in Unicode.
inline constexpr char32_t codePage437High[128] = {
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',  // 80
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',  // 88
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',  // 90
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',  // 98
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',  // A0
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',  // A8
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',  // B0
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',  // B8
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',  // C0
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',  // C8
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',  // D0
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',  // D8
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',  // E0
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',  // E8
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',  // F0
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',  // F8
};

// The code page 437 character for a character outside ASCII, as a DOS
// keyboard driver gives it when the layout types one (a French keyboard's
// unshifted 2 gives 82h, its e acute); 0 where the code page has none. The
// section and pilcrow signs are codes 15h and 14h; the Greek beta and mu
// and the ohm sign share the codes of the letters drawn like them.
constexpr uint8_t codePage437Of(char32_t character) {
    if (character < 0x80) return 0;
    for (int i = 0; i < 128; ++i)
        if (codePage437High[i] == character) return static_cast<uint8_t>(0x80 + i);
    switch (character) {
        case U'\u00A7': return 0x15;  // section sign
        case U'\u00B6': return 0x14;  // pilcrow
        case U'\u03B2': return 0xE1;  // beta, drawn as the sharp s
        case U'\u03BC': return 0xE6;  // mu, as the micro sign
        case U'\u2126': return 0xEA;  // ohm sign, as omega
        default: return 0;
    }
}

} // namespace pc
