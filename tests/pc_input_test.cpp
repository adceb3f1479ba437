// Keyboard buffer, the DOS 0-then-scan-code rule, the mouse cursor counter.
#include <gtest/gtest.h>

#include "host/headless/key_names.h"
#include "input/clock.h"
#include "input/services.h"
#include "pc/host_input.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/video.h"

namespace {

// A key code holds the scan code in its high byte and the character in its low byte. keyPgDn is
// 0x5100, so the first readChar gives the low byte 0 and the next gives 0x51.
TEST(InputTest, AKeyWithoutCharacterReadsAsZeroThenItsScanCode) {
    pc::pushKey(keyPgDn);
    pc::pushKey(0x1E61);  // 'a'
    EXPECT_NE(keyWaiting(), 0);
    EXPECT_EQ(readChar(), 0);
    EXPECT_NE(keyWaiting(), 0);  // the scan code still counts as waiting
    EXPECT_EQ(readChar(), 0x51);
    EXPECT_EQ(readChar(), 'a');
    EXPECT_EQ(keyWaiting(), 0);
}

TEST(InputTest, BiosReadsGiveTheWholeKeyCode) {
    pc::pushKey(keyLeft);
    // Peeking leaves the key in the buffer, so the read below gets the same code; once it is
    // taken, a peek answers 0.
    EXPECT_EQ(peekKeyCode(), keyLeft);
    EXPECT_EQ(readKeyCode(), keyLeft);
    EXPECT_EQ(peekKeyCode(), 0);
}

// The count holds only if the buffer is empty when the test starts; a sixteenth push is refused
// with false.
TEST(InputTest, TheBufferHoldsFifteenKeys) {
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(pc::pushKey(keyEnter));
    EXPECT_FALSE(pc::pushKey(keyEnter));
}

TEST(InputTest, KeypadFollowsNumLock) {
    struct Case {
        int digit;
        KeyCode on, off;
    };
    const Case cases[] = {
        {3, keyPad3, keyPgDn}, {2, keyPad2, keyDown}, {4, keyPad4, keyLeft},
        {6, keyPad6, keyRight}, {8, keyPad8, keyUp}, {0, keyPad0, 0x5200},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pc::keypadKeyCode(c.digit, true), c.on) << c.digit;
        EXPECT_EQ(pc::keypadKeyCode(c.digit, false), c.off) << c.digit;
    }
}

// The program's named keys, as the key table gives them.
static_assert(keyLeft == 0x4B00 && keyRight == 0x4D00 && keyDown == 0x5000 && keyUp == 0x4800);
static_assert(keyEnter == 0x1C0D && keyPgDn == 0x5100 && keyBackspace == 0x0E08);
static_assert(keyDigit1 == 0x0231 && keyDigit9 == 0x0A39 && keyDigit0 == 0x0B30);
// A keypad digit shares its character with the top-row digit but not its scan code: 0x4F31 against
// 0x0231, both '1'.
static_assert(keyPad1 == 0x4F31 && keyPad5 == 0x4C35 && keyPad9 == 0x4939 && keyPad0 == 0x5230);

TEST(InputTest, KeyNamesGiveUsKeyboardCodes) {
    EXPECT_EQ(headless::keyCodeForName("7", true), keyDigit7);
    EXPECT_EQ(headless::keyCodeForName("0", true), keyDigit0);
    EXPECT_EQ(headless::keyCodeForName("enter", true), keyEnter);
    EXPECT_EQ(headless::keyCodeForName("backspace", true), keyBackspace);
    EXPECT_EQ(headless::keyCodeForName("esc", true), 0x011B);
    EXPECT_EQ(headless::keyCodeForName("A", true), 0x1E41);
    // The flag is the Num Lock state, which turns pad4 into the left arrow when off.
    EXPECT_EQ(headless::keyCodeForName("pad4", false), keyLeft);
    EXPECT_EQ(pc::keyCodeForChar(' '), 0x3920);
    EXPECT_EQ(headless::keyCodeForName("nonsense", true), 0);
}

TEST(InputTest, CursorShowsOnlyWhenTheCounterIsBackAtZero) {
    pc::setVideoMode(pc::modeLinear);
    int16_t buttons = 0;
    EXPECT_EQ(static_cast<uint16_t>(mouseCall(mouseResetDriver, nullptr, nullptr, &buttons)), 0xFFFF);
    EXPECT_EQ(buttons, 2);
    // The reset leaves the counter at -1, so the hide below takes it to -2 and two shows are
    // needed to reach 0.
    EXPECT_FALSE(pc::mouseCursorVisible());
    hideMouseCursor();
    showMouseCursor();
    EXPECT_FALSE(pc::mouseCursorVisible());  // -2 + 1
    showMouseCursor();
    EXPECT_TRUE(pc::mouseCursorVisible());
    // Were the counter to rise to 1 here, the single hide after it would stop at 0 and the cursor
    // would stay visible.
    showMouseCursor();  // never above 0
    hideMouseCursor();
    EXPECT_FALSE(pc::mouseCursorVisible());
}

TEST(InputTest, MouseUnitsFollowTheMode) {
    pc::setVideoMode(pc::modeLinear);
    pc::moveMouse(700, 300);
    int16_t x = 0, y = 0, b = 0;
    mouseCall(mouseReadState, &x, &y, &b);
    // 700 and 300 lie outside the range of this mode and are held to its last column and row; in
    // the planar mode row 300 fits and is kept.
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 199);
    pc::setVideoMode(pc::modePlanar);
    pc::moveMouse(700, 300);
    mouseCall(mouseReadState, &x, &y, &b);
    EXPECT_EQ(y, 300);
}

TEST(Ticks, ElapsedTicksSurviveTheWrap) {
    // Six ticks lead up to 65536 and ten follow it, which makes 16.
    EXPECT_EQ(elapsedTicks(65530, 10), 16);
    // With the arguments swapped, a plain 16-bit difference would be 65520; the shorter way round
    // is expected.
    EXPECT_EQ(elapsedTicks(10, 65530), 16);
    EXPECT_EQ(elapsedTicks(0xFFF0, 0x0010), 32);
    EXPECT_EQ(elapsedTicks(100, 150), 50);
}

} // namespace
