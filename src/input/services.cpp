/*
 * Gives the screens one set of input calls over the emulated mouse driver, DOS and BIOS. Mouse
 * requests go through mouseCall by operation number, and the last reading stays in the shared
 * mouseState, so it is only as fresh as the latest readMouseState. Key requests pass straight to
 * the keyboard services.
 */
#include "input/services.h"

#include "input/random.h"
#include "input/sound.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"

MouseState mouseState;
int16_t mouseButtonCount;

void resetInput() {
    mouseState = {};
    mouseButtonCount = 0;
    soundOff = 0;
    seedRandom(1);
}

int16_t mouseCall(int16_t operation, int16_t* x, int16_t* y, int16_t* buttons) {
    switch (operation) {
        case mouseResetDriver: return static_cast<int16_t>(pc::mouseReset(buttons));
        case mouseShow: pc::mouseShowCursor(); return 1;
        case mouseHide: pc::mouseHideCursor(); return 1;
        case mouseReadState: pc::mouseRead(x, y, buttons); return 1;
        default: return 0;
    }
}

void readMouseState() { mouseCall(mouseReadState, &mouseState.x, &mouseState.y, &mouseState.buttons); }

// Tests the stored reading first, so it returns at once unless an earlier read left exactly 1
// there; 3, both buttons held, also ends the wait.
void waitLeftButtonUp() {
    while (mouseState.buttons == 1) readMouseState();
}

int16_t keyWaiting() { return pc::dosKeyWaiting() ? -1 : 0; }

uint8_t readChar() { return pc::dosReadChar(); }

void dropKeyTail() { pc::dropPendingScan(); }

uint8_t readWholeKey() {
    const uint8_t c = readChar();
    if (c == 0) dropKeyTail();  // a 0 always leaves its scan code waiting
    return c;
}

KeyCode peekKeyCode() { return pc::biosPeekKey().value_or(0); }

KeyCode readKeyCode() { return pc::biosReadKey(); }
