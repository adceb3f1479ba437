#pragma once
#include <cstdint>

#include "input/services.h"  // waitLeftButtonUp

// What every exercise shares: the run record, the answer wait, the verdict
// and the two result routines.

struct ExerciseRun {
    float hitCount;        // +1.0 per GOOD
    int16_t missCount;     // +1 per MISS
    int16_t totalSeconds;  // whole seconds of the recorded answers
    uint16_t startTicks;   // when the current answer wait began
    uint16_t stopTicks;    // when its answer came
    int16_t quitRequested; // 1 once the right button ended the run
    char answerKey;        // the typed character, or what a click stands for
};
extern ExerciseRun exerciseRun;

// hitCount, missCount, totalSeconds and quitRequested back to 0.
void resetExerciseRun();

// The theme's background picture over the "LOADING !" banner. The cursor is
// hidden once: by the caller before this (hideAfterLoading false), or here
// between loading the picture and showing it (true). A theme outside 1..3
// names no picture, so the last one named is loaded again.
void showExerciseBackground(bool hideAfterLoading);

enum class Answer { runEnds, byMouse, byKey };
// A left click at (x, y) in mouse units: the value it answers, or -1 to
// ignore the click and go on waiting.
using HitTest = int (*)(int16_t x, int16_t y);
// Waits for one answer. byMouse leaves the hit test's value in mouseAnswer;
// byKey leaves the character in exerciseRun.answerKey; runEnds for the right
// button or Esc.
Answer awaitAnswer(HitTest hitTest, int& mouseAnswer);

void showVerdict(int16_t x, int16_t y, int16_t height, bool correct);
void recordResult(int16_t slot);      // 320x200 screens
void recordWordResult(int16_t slot);  // 640x480 word screens

// An answer character read as a one-character decimal number: '0'..'9' give
// 0..9, anything else 0.
int oneCharacterNumber(char c);

// Pure arithmetic of the result routines, for the screens and for tests.
int16_t addAnswerSeconds(int16_t totalSeconds, uint16_t startTicks, uint16_t stopTicks);
