#pragma once
#include <cstdint>

#include "input/services.h"

// What every exercise shares: the run record, the answer wait, the verdict
// and the two result routines.

struct ExerciseRun {
    float hitCount;        // +1.0 per GOOD
    int16_t missCount;     // +1 per MISS
    int16_t totalSeconds;  // whole seconds of the recorded answers
    uint16_t startTicks;   // when the current answer wait began
    uint16_t stopTicks;    // when its answer came
    int16_t readerEndedRun; // 1 once the reader ended the run (the right button)
    // Beside the design's whole seconds, for the history only: every
    // recorded answer's own ticks, summed.
    int32_t totalTicks;
};
extern ExerciseRun exerciseRun;

// hitCount, missCount, totalSeconds, totalTicks and readerEndedRun back to 0.
void resetExerciseRun();

// The theme's background picture over the "LOADING !" banner. The cursor is
// hidden once: by the caller before this (hideAfterLoading false), or here
// between loading the picture and showing it (true). A theme outside 1..3
// names no picture, so the last one named is loaded again.
void showExerciseBackground(bool hideAfterLoading);

// The character of Esc, which ends a run wherever an answer is awaited.
constexpr char keyEsc = 27;

// How one answer wait ended, and what it answered: the one channel of an
// answer, by key or by mouse.
struct Answer {
    enum class End { runEnds, byMouse, byKey };
    End end;
    int value;  // byMouse: the hit test's value; byKey: the character typed; runEnds: 0
};

// The steps of every answer wait around its polling loop: before it, the
// cursor shown, startTicks stamped and the last verdict's tone silenced;
// after it, stopTicks stamped, the cursor hidden, and for a key its
// character read (Esc ends the run).
void beginAnswerWait();
Answer endAnswerWait(Answer::End end, int value);

// Waits for one answer: a key, or a left click at (x, y) in mouse units that
// hitTest(x, y) answers with a value of 0 or more; a negative value ignores
// the click and the wait goes on. The right button ends the run. The hit
// test is any callable, so it carries the round it tests.
template <typename HitTest>
Answer awaitAnswer(const HitTest& hitTest) {
    beginAnswerWait();
    for (;;) {
        if (keyWaiting()) return endAnswerWait(Answer::End::byKey, 0);
        readMouseState();
        if (mouseState.buttons == 2) {
            exerciseRun.readerEndedRun = 1;
            return endAnswerWait(Answer::End::runEnds, 0);
        }
        if (mouseState.buttons == 1) {
            const int value = hitTest(mouseState.x, mouseState.y);
            if (value >= 0) return endAnswerWait(Answer::End::byMouse, value);
        }
    }
}

// The verdict of an answer: its word, and its tone and count (GOOD: 396 and
// hitCount + 1; MISS: 198 and missCount + 1). showVerdict draws the word in
// its box on the 320x200 screens and counts it; the word screens write the
// word themselves.
const char* verdictWord(bool correct);
void countVerdict(bool correct);
void showVerdict(int16_t x, int16_t y, int16_t height, bool correct);
void recordResult(int16_t slot);      // 320x200 screens
void recordWordResult(int16_t slot);  // 640x480 word screens

// An answer character read as a one-character decimal number: '0'..'9' give
// 0..9, anything else 0.
int oneCharacterNumber(char c);

// Pure arithmetic of the result routines, for the screens and for tests.
int16_t addAnswerSeconds(int16_t totalSeconds, uint16_t startTicks, uint16_t stopTicks);

// The verdict that ends a screen stays in view a moment before the next
// screen replaces it: about a second, or until a key or a click, which ends
// the moment and does nothing else (a button is let go first). While the run
// goes on the key is taken, so that it never answers or cuts short the next
// screen; once the run is over it is left for the main menu, where it chooses
// as it would have. The verdict's tone is as short as before. The answer's
// time was stamped before, so the moment is no part of it.
enum class AfterVerdict { runGoesOn, runIsOver };
constexpr int verdictHoldTicks = 18;
void holdVerdict(AfterVerdict after);
