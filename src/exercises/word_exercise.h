#pragma once
#include <cstdint>

// Word and Synonym Recognition on the 640x480 screen: a target word at the
// left of text row 10, a line of five words beside it from column 20.

constexpr int wordPairs = 105;      // pairs read from a word file: 210 tokens
constexpr int wordSlotSize = 20;    // a token of up to 19 characters and its NUL
constexpr int lineTextSize = 80;    // the line of five words and its NUL
constexpr int lineTextLimit = 61;   // columns 20..80: what row 10 holds of the line

// Entry k of the word file (counted from 1) is at index k - 1. lineWords holds
// the first token of each pair; targetWords the second (Synonym Recognition)
// or a copy of the first (Word Recognition).
extern char lineWords[wordPairs][wordSlotSize];
extern char targetWords[wordPairs][wordSlotSize];
// The ExerciseSlot of the running variant, 9..12.
extern int16_t wordExerciseSlot;

// The line of one round: the five words in order, each followed by a blank.
struct WordLine {
    char text[lineTextSize];  // cut where row 10 ends: at most lineTextLimit characters
    int16_t bounds[5];        // b1..b5: 150 + 8 x (length of the uncut line up to and with the word's blank)
};
void composeWordLine(const char* const (&words)[5], WordLine& line);

// The draws of one round from the program's generator: the right place (1..5)
// first, then the five entries p1 < ... < p5 (counted from 1), each 1 to 21
// entries on from the one before.
struct WordRound {
    int right;
    int entries[5];
};
WordRound drawWordRound();

// The hit test of a left click at pixel (x, y): 1..5 for the word it hits, -1
// when it hits none. Strict bounds: 140 < y < 170; word 1 is 148 < x < b1 - 5,
// word j is b(j-1) < x < bj - 5, so the blank after a word answers nothing.
int hitWordLine(const WordLine& line, int16_t x, int16_t y);

// Fills lineWords and targetWords from the file named in dataFileName, which
// is read-only while it is read and writable afterwards. False when the file
// could not be opened: nothing is read and the tables are left as they were.
bool readWordFile(bool synonyms);

// The variants; runWordExercise chooses one by wordMode after setting
// dataFileName and wordExerciseSlot. Each returns in mode 13h.
void runWordRecognition();
void runSynonymRecognition();
