#pragma once
#include <cstdint>

// All that a host may write into the emulated PC, and all it may read of the
// PC's input side: keys, the mouse and its buttons, NumLock, the quit request
// and a planned allocation failure go in; the counters of what the program
// has taken, and the mouse as its driver holds it, come out. Defined here
// alone, over the parts' state (pc/keyboard.h, pc/mouse.h, pc/quit.h,
// pc/far_memory.h). A host shows the PC through pc/video.h, pc/caption.h and
// pc/speaker.h, and answers its polls through pc/host.h.
namespace pc {

// A key press into the BIOS type-ahead buffer. Returns false when the buffer
// is full (the BIOS beeps and drops the key).
bool pushKey(uint16_t keyCode);
// The keyboard's NumLock, which the keypad's KeyCodes follow (on at power-on).
void setNumLock(bool on);
bool numLockOn();
// KeyCodes waiting in the buffer, and those the program has taken out so far.
int keysWaiting();
uint32_t keysTaken();

// A move, clamped to the current video mode's range (mouse units, see
// pc/mouse.h), and the buttons: bit 0 left, bit 1 right.
void moveMouse(int x, int y);
void setMouseButtons(uint16_t buttons);
// The mouse as the driver holds it, and whether its cursor shows (a host
// draws its own pointer there).
int16_t mouseX();
int16_t mouseY();
uint16_t mouseButtons();
bool mouseCursorVisible();
// The program's mouse reads (driver function 3) so far.
uint32_t mouseReads();

// A request from outside the program to end it (the window closed, a stop
// signal): the program's next poll takes it (pc/quit.h). Safe to call more
// than once. Whether one waits: a host then returns from its poll at once.
void requestQuit();
bool quitRequested();

// A fault planted from outside (the headless script's fail-alloc): the Nth
// far allocation from now fails (1: the next one); 0 plans none.
void failAllocation(int nth);

} // namespace pc
