// Key presses of the desktop window as the BIOS KeyCodes the program reads.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "host/window/key_translation.h"
#include "pc/keys.h"
#include "input/services.h"

namespace {

namespace usage = window::usage;
using window::KeyModifiers;

constexpr KeyModifiers plain{};
constexpr KeyModifiers numLockOff{.numLock = false};
constexpr KeyModifiers shifted{.shift = true};

TEST(KeyTranslation, NamedKeysOfTheProgram) {
    struct Case {
        int usage;
        KeyCode expected;
    };
    const Case cases[] = {
        {usage::left, keyLeft},         {usage::right, keyRight},     {usage::down, keyDown},
        {usage::up, keyUp},             {usage::enter, keyEnter},     {usage::padEnter, keyEnter},
        {usage::pageDown, keyPgDn},     {usage::backspace, keyBackspace},
        {usage::escape, 0x011B},        {usage::tab, 0x0F09},         {usage::pageUp, 0x4900},
        {usage::home, 0x4700},          {usage::end, 0x4F00},         {usage::insert, 0x5200},
        {usage::del, 0x5300},           {usage::f1, 0x3B00},          {usage::f10, 0x4400},
        {usage::f12, 0x8600},           {usage::padPlus, 0x4E2B},     {usage::padMinus, 0x4A2D},
        {usage::padStar, 0x372A},       {usage::padSlash, 0x352F},
    };
    for (const auto& c : cases) {
        // NumLock and the layout do not matter to these keys.
        EXPECT_EQ(window::keyCodeForPress(c.usage, 0, plain), c.expected) << std::hex << c.usage;
        EXPECT_EQ(window::keyCodeForPress(c.usage, 0, numLockOff), c.expected) << std::hex << c.usage;
    }
}

TEST(KeyTranslation, KeypadFollowsNumLockAndShiftInvertsIt) {
    const int pads[10] = {usage::pad0, usage::pad1, usage::pad1 + 1, usage::pad1 + 2, usage::pad1 + 3,
                          usage::pad1 + 4, usage::pad1 + 5, usage::pad1 + 6, usage::pad1 + 7, usage::pad9};
    // With NumLock off: Ins End Down PgDn Left (centre) Right Home Up PgUp.
    const KeyCode cursor[10] = {0x5200, 0x4F00, keyDown, keyPgDn, keyLeft, 0x4C00, keyRight, 0x4700, keyUp, 0x4900};
    for (int digit = 0; digit < 10; ++digit) {
        EXPECT_EQ(window::keyCodeForPress(pads[digit], 0, plain), keyPads[digit]) << digit;
        EXPECT_EQ(window::keyCodeForPress(pads[digit], 0, numLockOff), cursor[digit]) << digit;
        EXPECT_EQ(window::keyCodeForPress(pads[digit], 0, shifted), cursor[digit]) << digit;
        EXPECT_EQ(window::keyCodeForPress(pads[digit], 0, {.shift = true, .numLock = false}), keyPads[digit]) << digit;
    }
    EXPECT_EQ(window::keyCodeForPress(usage::padPoint, 0, plain), 0x532E);
    EXPECT_EQ(window::keyCodeForPress(usage::padPoint, 0, numLockOff), 0x5300);
}

TEST(KeyTranslation, CharactersComeAsTextWithTheirUsScanCodes) {
    for (int digit = 0; digit < 10; ++digit) {
        const int key = digit == 0 ? usage::digit0 : usage::digit1 + digit - 1;
        EXPECT_EQ(window::keyCodeForPress(key, U'0' + digit, plain), 0) << "the text gives it";
        EXPECT_EQ(window::keyCodeForText(U'0' + digit), keyDigits[digit]);
    }
    EXPECT_EQ(window::keyCodeForText(U'a'), 0x1E61);
    EXPECT_EQ(window::keyCodeForText(U'A'), 0x1E41);
    EXPECT_EQ(window::keyCodeForText(U' '), 0x3920);
    EXPECT_EQ(window::keyCodeForText(U'!'), 0x0221);  // Shift+1 on the US keyboard
    EXPECT_EQ(window::keyCodeForText(U'/'), 0x352F);
    // What the PC cannot type gives nothing.
    EXPECT_EQ(window::keyCodeForText(U'\u20ac'), 0);  // the euro sign
    EXPECT_EQ(window::keyCodeForText(U'\u0153', usage::a + 14), 0);  // oe
    EXPECT_EQ(window::keyCodeForText(U'\x7f'), 0);
    EXPECT_EQ(window::keyCodeForText(U'\r'), 0);
    EXPECT_EQ(window::keyCodeForText(U'\x80'), 0);
}

// Beyond ASCII a layout's characters come as code page 437 gives them, as a
// DOS keyboard driver for that layout would: the character's code, with the
// US scan code of the key pressed.
TEST(KeyTranslation, LayoutCharactersComeInCodePage437) {
    struct Typed {
        char32_t character;
        uint8_t code;
    };
    constexpr Typed typed[] = {
        {U'\u00e9', 0x82}, {U'\u00fc', 0x81}, {U'\u00e7', 0x87}, {U'\u00df', 0xE1}, {U'\u00e0', 0x85},
        {U'\u00e8', 0x8A}, {U'\u00f9', 0x97}, {U'\u00e2', 0x83}, {U'\u00ea', 0x88}, {U'\u00ee', 0x8C},
        {U'\u00f4', 0x93}, {U'\u00fb', 0x96}, {U'\u00eb', 0x89}, {U'\u00ef', 0x8B}, {U'\u00e4', 0x84},
        {U'\u00f6', 0x94}, {U'\u00c4', 0x8E}, {U'\u00d6', 0x99}, {U'\u00dc', 0x9A}, {U'\u00c9', 0x90},
        {U'\u00f1', 0xA4}, {U'\u00d1', 0xA5}, {U'\u00a3', 0x9C}, {U'\u00a7', 0x15}, {U'\u00b0', 0xF8},
        {U'\u00b5', 0xE6}, {U'\u00b2', 0xFD}, {U'\u00c7', 0x80}, {U'\u00e5', 0x86}, {U'\u00bf', 0xA8},
        {U'\u00a1', 0xAD}, {U'\u00bd', 0xAB}, {U'\u00a0', 0xFF}, {U'\u03b2', 0xE1},
    };
    for (const Typed& t : typed)
        EXPECT_EQ(window::keyCodeForText(t.character), t.code) << std::hex << static_cast<uint32_t>(t.character);
    // The whole upper half, each code from its own character.
    for (int code = 0x80; code <= 0xFF; ++code)
        EXPECT_EQ(window::keyCodeForText(pc::codePage437High[code - 0x80]), code) << std::hex << code;
    // The key pressed gives the scan code: a French keyboard's 2 (e acute),
    // 0 (a grave), 9 (c cedilla), its key right of P (circumflex, dead) then
    // E; a German keyboard's key right of P (u umlaut), of L (o umlaut) and
    // of 0 (sharp s); the ISO key beside Enter. Keys outside the main block
    // give scan code 0.
    EXPECT_EQ(window::keyCodeForText(U'\u00e9', usage::digit1 + 1), 0x0382);
    EXPECT_EQ(window::keyCodeForText(U'\u00e0', usage::digit0), 0x0B85);
    EXPECT_EQ(window::keyCodeForText(U'\u00e7', usage::digit1 + 8), 0x0A87);
    EXPECT_EQ(window::keyCodeForText(U'\u00ea', usage::a + 4), 0x1288);
    EXPECT_EQ(window::keyCodeForText(U'\u00fc', 0x2F), 0x1A81);
    EXPECT_EQ(window::keyCodeForText(U'\u00f6', 0x33), 0x2794);
    EXPECT_EQ(window::keyCodeForText(U'\u00df', usage::minus), 0x0CE1);
    EXPECT_EQ(window::keyCodeForText(U'\u00b5', 0x32), 0x2BE6);
    EXPECT_EQ(window::keyCodeForText(U'\u00e9', usage::enter), 0x0082);
    EXPECT_EQ(window::keyCodeForText(U'\u00e9', usage::pad1), 0x0082);
}

TEST(KeyTranslation, ModifiedKeys) {
    // The physical key is the A of an AZERTY layout (US Q): the layout's letter counts.
    constexpr int usQ = 0x14;
    EXPECT_EQ(window::keyCodeForPress(usQ, U'a', {.ctrl = true}), 0x1E01);
    EXPECT_EQ(window::keyCodeForPress(usQ, U'a', {.alt = true}), 0x1E00);
    EXPECT_EQ(window::keyCodeForPress(usQ, U'a', plain), 0);
    EXPECT_EQ(window::keyCodeForPress(usage::digit1, U'1', {.alt = true}), 0x7800);
    EXPECT_EQ(window::keyCodeForPress(usage::digit0, U'0', {.alt = true}), 0x8100);
    EXPECT_EQ(window::keyCodeForPress(usage::tab, 0, shifted), 0x0F00);
    EXPECT_EQ(window::keyCodeForPress(usage::enter, 0, {.ctrl = true}), 0x1C0A);
    EXPECT_EQ(window::keyCodeForPress(usage::f1, 0, shifted), 0x5400);
    EXPECT_EQ(window::keyCodeForPress(usage::f1, 0, {.ctrl = true}), 0x5E00);
    EXPECT_EQ(window::keyCodeForPress(usage::f10, 0, {.alt = true}), 0x7100);
    EXPECT_EQ(window::keyCodeForPress(usage::left, 0, {.ctrl = true}), 0x7300);
    // Text typed while Ctrl or the left Alt is held belongs to the press.
    EXPECT_TRUE(window::textIsTyped(plain));
    EXPECT_TRUE(window::textIsTyped(shifted));
    EXPECT_FALSE(window::textIsTyped({.ctrl = true}));
    EXPECT_FALSE(window::textIsTyped({.alt = true}));
}

TEST(KeyTranslation, Utf8Text) {
    std::string_view text = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xff" "b\xc3";
    std::vector<char32_t> got;
    while (!text.empty()) got.push_back(window::nextUtf8(text));
    EXPECT_EQ(got, (std::vector<char32_t>{U'a', 0xE9, 0x20AC, 0x1F600, 0xFFFD, U'b', 0xFFFD}));
}

} // namespace
