#pragma once
#include <cstdint>

// The BIOS clock as the program reads it.

// The low word of the BIOS tick count, 18.2 ticks a second.
uint16_t readTicks();
// |a - b| with the difference taken in 16 bits and read as signed, so a wrap
// of the counter between the readings is harmless.
int elapsedTicks(uint16_t earlier, uint16_t later);
