/*
 * Reads the tick word and measures how far two readings lie apart, whichever came first.
 */
#include "input/clock.h"

#include <cstdlib>

#include "pc/ticks.h"

uint16_t readTicks() { return pc::readTickWord(); }

int elapsedTicks(uint16_t earlier, uint16_t later) {
    // From 0xFFFE to 0x0003 the difference is 0xFFFB, read as -5, so 5 ticks.
    return std::abs(static_cast<int16_t>(static_cast<uint16_t>(earlier - later)));
}
