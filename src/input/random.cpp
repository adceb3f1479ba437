/*
 * Steps one shared 32-bit state, so every caller draws from the same sequence.
 */
#include "input/random.h"

namespace {
uint32_t randomState = 1;
}

void seedRandom(uint16_t seed) { randomState = seed; }

int drawRandom() {
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFF);
}
