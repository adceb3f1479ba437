#include "exercises/rounds.h"

#include <cstdio>
#include <cstring>

#include "exercises/exercises.h"
#include "exercises/imaging_material.h"
#include "exercises/word_exercise.h"
#include "input/clock.h"
#include "input/services.h"
#include "input/sound.h"
#include "pc/gfxlib.h"
#include "store/history.h"
#include "store/settings.h"
#include "video/picture.h"
#include "video/screen.h"

ExerciseRun exerciseRun;

namespace {

constexpr uint8_t colourVerdictBox = house::verdictBox;
constexpr uint8_t colourVerdictText = house::verdictText;

// Steps shared by both result routines: the answer's whole seconds, then the
// run's average time and score into the reader's cell.
ScoreEntry& updateScore(int16_t slot) {
    exerciseRun.totalSeconds = addAnswerSeconds(exerciseRun.totalSeconds, exerciseRun.startTicks, exerciseRun.stopTicks);
    // Ticks keep the fractions that whole seconds drop: two answers of 50 ticks add 100 here but
    // only 2 + 2 seconds above.
    exerciseRun.totalTicks += elapsedTicks(exerciseRun.startTicks, exerciseRun.stopTicks);
    // At least 1 once a verdict has been counted; straight after a reset it would be 0 and both
    // divisions below would fail to give a number.
    const float n = static_cast<float>(exerciseRun.missCount) + exerciseRun.hitCount;
    ScoreEntry& entry = scoreTable[settings.reader][slot];
    // Replaces the cell's earlier value: 3 hits, 1 miss and 10 seconds give 10 / 4 = 2.5, and a
    // score of 75.
    entry.averageTime = static_cast<float>(exerciseRun.totalSeconds) / n;
    // One rounding, of the whole expression, into the stored single precision.
    entry.percentScore = static_cast<float>(static_cast<double>(exerciseRun.hitCount) / n * 100.0);
    noteRecordedAnswer(slot, static_cast<int>(n), static_cast<int>(exerciseRun.hitCount), exerciseRun.totalTicks);
    return entry;
}

} // namespace

void resetExercises() {
    exerciseRun = {};
    releaseImagingMaterial();
    std::memset(lineWords, 0, sizeof lineWords);
    std::memset(targetWords, 0, sizeof targetWords);
    wordExerciseSlot = 0;
}

void resetExerciseRun() {
    exerciseRun.hitCount = 0.0f;
    exerciseRun.missCount = 0;
    exerciseRun.totalSeconds = 0;
    exerciseRun.totalTicks = 0;
    exerciseRun.readerEndedRun = 0;
}

void showExerciseBackground(bool hideAfterLoading) {
    drawLoadingBanner();
    switch (settings.theme) {
        case 1: setFileName(pictureName, "bknat.pcx"); break;
        case 2: setFileName(pictureName, "bktec.pcx"); break;
        case 3: setFileName(pictureName, "bkart.pcx"); break;
        default: break;
    }
    loadPicture();
    if (hideAfterLoading) hideMouseCursor();
    showImage(imageBuffer);
}

void beginAnswerWait() {
    showMouseCursor();
    exerciseRun.startTicks = readTicks();
    soundTone(0);  // the previous verdict's tone
}

Answer endAnswerWait(Answer::End end, int value) {
    exerciseRun.stopTicks = readTicks();
    hideMouseCursor();
    if (end != Answer::End::byKey) return {end, value};
    // An extended key gives 0 now; its scan code stays waiting for the next
    // answer wait, which takes it at once.
    const char answerKey = static_cast<char>(readChar());
    if (answerKey == keyEsc) return {Answer::End::runEnds, 0};
    return {Answer::End::byKey, answerKey};
}

void showVerdict(int16_t x, int16_t y, int16_t height, bool correct) {
    fillRect(x, y, 34, height, colourVerdictBox);
    const auto textX = static_cast<int16_t>(x + 1);
    const auto textY = static_cast<int16_t>(y + 1);
    drawText(textX, textY, colourVerdictText, verdictWord(correct), 1);
    // The tone sounds on until the next answer wait begins.
    countVerdict(correct);
}

const char* verdictWord(bool correct) { return correct ? "GOOD" : "MISS"; }

void countVerdict(bool correct) {
    if (correct) {
        soundTone(toneGood);
        exerciseRun.hitCount += 1.0f;
    } else {
        soundTone(toneMiss);
        exerciseRun.missCount = static_cast<int16_t>(exerciseRun.missCount + 1);
    }
}

void recordResult(int16_t slot) {
    // Clears the box first, so the new figures don't overlap the previous ones.
    fillRect(4, 172, 170, 20, colourLightBox);
    const ScoreEntry& entry = updateScore(slot);
    const auto colour = static_cast<uint8_t>(settings.textColour);
    char line[40];
    std::snprintf(line, sizeof line, "ave. time: %5.2f sec.", static_cast<double>(entry.averageTime));
    drawText(5, 173, colour, line, 1);
    std::snprintf(line, sizeof line, "score: %6.2f", static_cast<double>(entry.percentScore));
    drawText(5, 183, colour, line, 1);
}

void recordWordResult(int16_t slot) {
    const ScoreEntry& entry = updateScore(slot);
    char line[40];
    std::snprintf(line, sizeof line, "score: %4.0f %%        ", static_cast<double>(entry.percentScore));
    pc::gfxSetTextPosition(21, 10);
    pc::gfxOutText(line);
    std::snprintf(line, sizeof line, "ave. time: %5.2f sec.", static_cast<double>(entry.averageTime));
    pc::gfxSetTextPosition(20, 10);
    pc::gfxOutText(line);
}

int oneCharacterNumber(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

int16_t addAnswerSeconds(int16_t totalSeconds, uint16_t startTicks, uint16_t stopTicks) {
    // At 18.2 timer ticks a second, 50 ticks on a total of 3 give 5.74..., cut to 5.
    const int elapsed = elapsedTicks(startTicks, stopTicks);
    // Whole seconds are kept, so each answer adds its own time rounded down.
    return static_cast<int16_t>(static_cast<int>(elapsed / 18.2 + totalSeconds));
}

void holdVerdict(AfterVerdict after) {
    soundTone(0);
    const uint16_t start = readTicks();
    int16_t x = 0, y = 0, buttons = 0;
    while (elapsedTicks(start, readTicks()) < verdictHoldTicks) {
        // The BIOS peek and read, so the scan code an extended answer left
        // for the next answer wait stays there.
        if (peekKeyCode() != 0) {
            if (after == AfterVerdict::runGoesOn) readKeyCode();
            return;
        }
        mouseCall(mouseReadState, &x, &y, &buttons);
        if (buttons == 1 || buttons == 2) {
            while (buttons != 0) mouseCall(mouseReadState, &x, &y, &buttons);
            return;
        }
    }
}
