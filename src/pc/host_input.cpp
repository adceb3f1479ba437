/*
 * Stores a host's NumLock setting in the shared keyboard state and hands out key and mouse values
 * as they stand, without polling.
 */
#include "pc/host_input.h"

#include "pc/keyboard.h"
#include "pc/mouse.h"

namespace pc {

void setNumLock(bool on) { keyboard.numLock = on; }

bool numLockOn() { return keyboard.numLock; }

int keysWaiting() { return keyboard.count(); }

uint32_t keysTaken() { return keyboard.keysTaken; }

int16_t mouseX() { return mouse.x; }

int16_t mouseY() { return mouse.y; }

uint16_t mouseButtons() { return mouse.buttons; }

uint32_t mouseReads() { return mouse.reads; }

} // namespace pc
