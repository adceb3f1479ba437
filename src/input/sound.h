#pragma once
#include <cstdint>

// The PC speaker as the program plays it, and the reader's sound setting.

// Timer channel 2 drives the speaker at 1,193,182 / divisor Hz until the next
// call; divisor 0 silences it. Callers check soundOff, this does not.
void playTone(uint16_t divisor);

// The reader's sound setting (nonzero: no speaker call at all). It is stored
// in setup.dat with the other settings, and kept here, with the speaker it
// governs, so that every layer can obey it without knowing the store.
extern int16_t soundOff;
// The sound rule: a tone, or the silence of divisor 0, only while soundOff is 0.
void soundTone(uint16_t divisor);
constexpr uint16_t toneStartup = 198;
constexpr uint16_t toneSettings = 231;
constexpr uint16_t toneGood = 396;
constexpr uint16_t toneMiss = 198;
