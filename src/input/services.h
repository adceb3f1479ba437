#pragma once
#include <cstdint>

// Mouse, keyboard, clock and speaker: the services every screen polls.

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

// Function 3 into the shared MouseState.
void readMouseState();
// While the left button is held (as last read), read the mouse again.
void waitLeftButtonUp();

// A BIOS KeyCode: scan code in the high byte, character in the low byte.
using KeyCode = uint16_t;
constexpr KeyCode keyLeft = 0x4B00;
constexpr KeyCode keyRight = 0x4D00;
constexpr KeyCode keyDown = 0x5000;
constexpr KeyCode keyUp = 0x4800;
constexpr KeyCode keyEnter = 0x1C0D;
constexpr KeyCode keyPgDn = 0x5100;
constexpr KeyCode keyBackspace = 0x0E08;
constexpr KeyCode keyDigit1 = 0x0231, keyDigit2 = 0x0332, keyDigit3 = 0x0433, keyDigit4 = 0x0534,
                  keyDigit5 = 0x0635, keyDigit6 = 0x0736, keyDigit7 = 0x0837, keyDigit8 = 0x0938,
                  keyDigit9 = 0x0A39, keyDigit0 = 0x0B30;
constexpr KeyCode keyPad1 = 0x4F31, keyPad2 = 0x5032, keyPad3 = 0x5133, keyPad4 = 0x4B34, keyPad5 = 0x4C35,
                  keyPad6 = 0x4D36, keyPad7 = 0x4737, keyPad8 = 0x4838, keyPad9 = 0x4939, keyPad0 = 0x5230;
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

// The low word of the BIOS tick count, 18.2 ticks a second.
uint16_t readTicks();
// |a - b| with the difference taken in 16 bits and read as signed, so a wrap
// of the counter between the readings is harmless.
int elapsedTicks(uint16_t earlier, uint16_t later);

// Timer channel 2 drives the speaker at 1,193,182 / divisor Hz until the next
// call; divisor 0 silences it. Callers check soundOff, this does not.
void playTone(uint16_t divisor);
constexpr uint16_t toneStartup = 198;
constexpr uint16_t toneSettings = 231;
constexpr uint16_t toneGood = 396;
constexpr uint16_t toneMiss = 198;
