#pragma once
#include <cstdint>

#include "pc/keys.h"

// The mouse and the keyboard: the services every screen polls for input.
// The clock is input/clock.h, the speaker input/sound.h.

// The services' state as at power-on: MouseState, the button count and
// soundOff 0, the generator's state 1 (as before any seedRandom).
void resetInput();

struct MouseState {
    int16_t x;        // 0..639; in mode 13h two units a pixel column
    int16_t y;        // 0..199 (0..479 on the 640x480 screens)
    int16_t buttons;  // bit 0 left, bit 1 right; compared as a whole value
};
extern MouseState mouseState;
extern int16_t mouseButtonCount;  // what the last reset reported; nothing reads it

enum MouseOperation : int16_t {
    mouseResetDriver = 0,
    mouseShow = 1,
    mouseHide = 2,
    mouseReadState = 3,
};

// INT 33h with AX = operation; pointers an operation does not use may be null.
int16_t mouseCall(int16_t operation, int16_t* x, int16_t* y, int16_t* buttons);
// Functions 2 and 1: the cursor hidden (the driver counts hides) and shown.
inline void hideMouseCursor() { mouseCall(mouseHide, nullptr, nullptr, nullptr); }
inline void showMouseCursor() { mouseCall(mouseShow, nullptr, nullptr, nullptr); }

// Function 3 into the shared MouseState.
void readMouseState();
// While the left button is held (as last read), read the mouse again.
void waitLeftButtonUp();

// A BIOS KeyCode: scan code in the high byte, character in the low byte.
// The named ones the screens compare against, read from the key table.
using KeyCode = uint16_t;
constexpr KeyCode keyLeft = pc::keyByMakeCode(0xE04B)->plain;   // 4B00
constexpr KeyCode keyRight = pc::keyByMakeCode(0xE04D)->plain;  // 4D00
constexpr KeyCode keyDown = pc::keyByMakeCode(0xE050)->plain;   // 5000
constexpr KeyCode keyUp = pc::keyByMakeCode(0xE048)->plain;     // 4800
constexpr KeyCode keyEnter = pc::keyCodeForChar('\r');          // 1C0D
constexpr KeyCode keyPgDn = pc::keyByMakeCode(0xE051)->plain;   // 5100
constexpr KeyCode keyBackspace = pc::keyCodeForChar('\b');      // 0E08
constexpr KeyCode keyDigit1 = pc::keyCodeForChar('1'), keyDigit2 = pc::keyCodeForChar('2'),
                  keyDigit3 = pc::keyCodeForChar('3'), keyDigit4 = pc::keyCodeForChar('4'),
                  keyDigit5 = pc::keyCodeForChar('5'), keyDigit6 = pc::keyCodeForChar('6'),
                  keyDigit7 = pc::keyCodeForChar('7'), keyDigit8 = pc::keyCodeForChar('8'),
                  keyDigit9 = pc::keyCodeForChar('9'), keyDigit0 = pc::keyCodeForChar('0');
constexpr KeyCode keyPad1 = pc::keypadKeyCode(1, true), keyPad2 = pc::keypadKeyCode(2, true),
                  keyPad3 = pc::keypadKeyCode(3, true), keyPad4 = pc::keypadKeyCode(4, true),
                  keyPad5 = pc::keypadKeyCode(5, true), keyPad6 = pc::keypadKeyCode(6, true),
                  keyPad7 = pc::keypadKeyCode(7, true), keyPad8 = pc::keypadKeyCode(8, true),
                  keyPad9 = pc::keypadKeyCode(9, true), keyPad0 = pc::keypadKeyCode(0, true);
// Indexed by the digit: keyDigits[7] is keyDigit7.
constexpr KeyCode keyDigits[10] = {keyDigit0, keyDigit1, keyDigit2, keyDigit3, keyDigit4,
                                   keyDigit5, keyDigit6, keyDigit7, keyDigit8, keyDigit9};
constexpr KeyCode keyPads[10] = {keyPad0, keyPad1, keyPad2, keyPad3, keyPad4,
                                 keyPad5, keyPad6, keyPad7, keyPad8, keyPad9};

int16_t keyWaiting();    // DOS 0Bh: nonzero when a character can be read; never waits
uint8_t readChar();      // DOS 08h: waits; a key without a character gives 0, then its scan code
// A wait for "a key": DOS 08h, and for a key without a character its scan
// code too, so no half of the key is left for the next screen.
uint8_t readWholeKey();
// Drops the scan code of a key whose 0 was read last, if it still waits.
void dropKeyTail();
KeyCode peekKeyCode();   // BIOS 01h: the waiting KeyCode, 0 when none
KeyCode readKeyCode();   // BIOS 00h: the next KeyCode, waits
