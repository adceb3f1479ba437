#pragma once
#include <cstdint>

// The one pseudo-random generator of the program, the C library's recurrence:
// state = state * 214013 + 2531011 (mod 2^32), a draw is bits 16..30.
void seedRandom(uint16_t seed);
int drawRandom();  // 0..32767
