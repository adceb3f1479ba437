// The browser page's keys: KeyboardEvent.code and .key as the BIOS would
// report the press, through the shared key table.
#include <gtest/gtest.h>

#include "host/web/key_codes.h"

namespace {

struct Case {
    const char* code;
    const char* key;
    bool shift, ctrl, alt, meta;
    uint16_t keyCode;
};

constexpr Case cases[] = {
    // Digits of both rows; the keypad with NumLock on and off (Shift inverts it).
    {"Digit1", "1", false, false, false, false, 0x0231},
    {"Digit0", "0", false, false, false, false, 0x0B30},
    {"Numpad1", "1", false, false, false, false, 0x4F31},
    {"Numpad7", "7", false, false, false, false, 0x4737},
    {"Numpad0", "0", false, false, false, false, 0x5230},
    {"Numpad1", "End", false, false, false, false, 0x4F00},
    {"Numpad3", "PageDown", false, false, false, false, 0x5100},
    {"Numpad3", "PageDown", true, false, false, false, 0x5100},
    {"NumpadDecimal", ",", false, false, false, false, 0x532E},
    {"NumpadEnter", "Enter", false, false, false, false, 0x1C0D},
    // The named keys the program compares.
    {"ArrowLeft", "ArrowLeft", false, false, false, false, 0x4B00},
    {"ArrowRight", "ArrowRight", false, false, false, false, 0x4D00},
    {"ArrowUp", "ArrowUp", false, false, false, false, 0x4800},
    {"ArrowDown", "ArrowDown", false, false, false, false, 0x5000},
    {"PageDown", "PageDown", false, false, false, false, 0x5100},
    {"Escape", "Escape", false, false, false, false, 0x011B},
    {"Enter", "Enter", false, false, false, false, 0x1C0D},
    {"Backspace", "Backspace", false, false, false, false, 0x0E08},
    {"Space", " ", false, false, false, false, 0x3920},
    {"F1", "F1", false, false, false, false, 0x3B00},
    // Letters as the reader's layout types them, on the US key that types them.
    {"KeyA", "a", false, false, false, false, 0x1E61},
    {"KeyA", "A", true, false, false, false, 0x1E41},
    {"KeyQ", "a", false, false, false, false, 0x1E61},  // AZERTY
    {"KeyZ", "y", false, false, false, false, 0x1579},  // QWERTZ
    {"Digit1", "!", true, false, false, false, 0x0221},
    {"Minus", "-", false, false, false, false, 0x0C2D},
    // Characters outside ASCII in code page 437, on the key pressed: a
    // German keyboard's a umlaut, a French one's e acute and (after the dead
    // circumflex) e circumflex.
    {"Quote", "\xC3\xA4", false, false, false, false, 0x2884},
    {"Digit2", "\xC3\xA9", false, false, false, false, 0x0382},
    {"BracketLeft", "Dead", false, false, false, false, 0},
    {"KeyE", "\xC3\xAA", false, false, false, false, 0x1288},
    {"Digit2", "\xC3\x89", true, false, false, false, 0x0390},  // E acute
    // Ctrl and Alt with a letter; what the PC cannot type gives nothing.
    {"KeyC", "c", false, true, false, false, 0x2E03},
    {"KeyX", "x", false, false, true, false, 0x2D00},
    {"KeyE", "\xE2\x82\xAC", false, false, false, false, 0},  // the euro sign
    {"KeyC", "c", false, false, false, true, 0},           // Command-C is the browser's
    {"ShiftLeft", "Shift", true, false, false, false, 0},
    {"Unidentified", "Unidentified", false, false, false, false, 0},
};

TEST(WebKeys, KeyDownGivesTheBiosKeyCode) {
    for (const Case& c : cases) {
        const web::KeyResult r = web::keyCodeFor({c.code, c.key, c.shift, c.ctrl, c.alt, c.meta});
        EXPECT_EQ(r.keyCode, c.keyCode) << c.code << " " << c.key << std::hex << " gave 0x" << r.keyCode;
    }
}

TEST(WebKeys, TheKeypadTellsNumLock) {
    struct NumLockCase {
        const char* key;
        bool shift, numLock;
    };
    for (const NumLockCase& c : {NumLockCase{"1", false, true}, NumLockCase{"End", false, false},
                                 NumLockCase{"End", true, true}, NumLockCase{"1", true, false}}) {
        const web::KeyResult r = web::keyCodeFor({"Numpad1", c.key, c.shift, false, false, false});
        EXPECT_TRUE(r.knowsNumLock);
        EXPECT_EQ(r.numLock, c.numLock) << c.key << (c.shift ? " with Shift" : "");
    }
    EXPECT_FALSE(web::keyCodeFor({"Digit1", "1"}).knowsNumLock);
}

TEST(WebKeys, CodesNameUsbUsages) {
    struct UsageCase {
        const char* code;
        int usage;
    };
    for (const UsageCase& c :
         {UsageCase{"KeyA", 0x04}, UsageCase{"KeyZ", 0x1D}, UsageCase{"Digit1", 0x1E}, UsageCase{"Digit0", 0x27},
          UsageCase{"Numpad1", 0x59}, UsageCase{"Numpad0", 0x62}, UsageCase{"F12", 0x45}, UsageCase{"F13", 0},
          UsageCase{"KeyAB", 0}, UsageCase{"Key", 0}, UsageCase{"Digit10", 0}, UsageCase{"", 0}})
        EXPECT_EQ(web::hidUsageOf(c.code), c.usage) << c.code;
}

} // namespace
