#include <cstdio>

#include "exercises/exercises.h"
#include "exercises/rounds.h"
#include "input/random.h"
#include "input/services.h"
#include "store/settings.h"
#include "video/screen.h"

namespace {

constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyz";
constexpr uint8_t colourTitle = house::exerciseTitle;
constexpr char keySpace = ' ';

// Where a variant draws; the flank groups and the strip move out by 10 pixels
// a step on each side.
struct SpanGeometry {
    int16_t stripX, stripWidth;  // at step 0
    int16_t leftX, centreX, rightX;
    int16_t choiceBoxX, choiceTextX;
    int16_t hitX0, hitX1;        // mouse units, position i adds 32i
    int16_t verdictHeight;       // boxes at y 129, 139, 149
    int16_t limit;               // of the step
};
constexpr SpanGeometry geometries[3] = {
    {131, 50, 132, 152, 172, 133, 134, 263, 287, 10, 13},
    {131, 60, 131, 156, 175, 139, 140, 269, 294, 9, 13},
    {121, 80, 121, 150, 177, 133, 134, 263, 287, 9, 12},
};

int16_t spanExtra;

char drawLetter() { return alphabet[drawRandom() % 26]; }

// A letter different from the first `count` of `others`.
char drawLetterNotIn(const char* others, int count) {
    for (;;) {
        const char c = drawLetter();
        bool taken = false;
        for (int i = 0; i < count; ++i) taken = taken || c == others[i];
        if (!taken) return c;
    }
}

// The letters of one round: the k targets, and the choice line of three.
struct SpanRound {
    int letterCount;
    char targets[3];
    char choiceLine[3];

    bool isTarget(char c) const {
        for (int i = 0; i < letterCount; ++i)
            if (targets[i] == c) return true;
        return false;
    }
};

// Every left click ends the wait: a target letter's place in the choice line
// gives the letter, anything else 0.
int hitChoiceLine(const SpanGeometry& g, const SpanRound& round, int16_t x, int16_t y) {
    for (int i = 0; i < 3; ++i)
        if (g.hitX0 + 32 * i < x && x < g.hitX1 + 32 * i && 90 < y && y < 105)
            return round.isTarget(round.choiceLine[i]) ? round.choiceLine[i] : 0;
    return 0;
}

enum class RoundEnd { done, again, runEnds };

RoundEnd runRound(const SpanGeometry& g, int letters, int16_t slot) {
    SpanRound round{letters, {}, {}};
    char (&targets)[3] = round.targets;
    char (&choiceLine)[3] = round.choiceLine;
    const int k = letters;
    // The draw order decides the letters a seed gives.
    char centre = 0;
    char distractors[2] = {};
    if (k == 1) {
        centre = drawLetter();
        targets[0] = drawLetter();
        distractors[0] = drawLetterNotIn(targets, 1);
        const char taken[2] = {targets[0], distractors[0]};
        distractors[1] = drawLetterNotIn(taken, 2);
    } else {
        targets[0] = drawLetter();
        targets[1] = drawLetterNotIn(targets, 1);
        if (k == 2) {
            distractors[0] = drawLetterNotIn(targets, 2);
            const char taken[3] = {targets[0], targets[1], distractors[0]};
            centre = drawLetterNotIn(taken, 3);
        } else {
            targets[2] = drawLetterNotIn(targets, 2);
            centre = drawLetterNotIn(targets, 3);
        }
    }

    const int16_t s = static_cast<int16_t>(settings.spanWidth + spanExtra);
    const auto colour = static_cast<uint8_t>(settings.textColour);
    char text[8];
    fillRect(static_cast<int16_t>(g.stripX - 10 * s), 79, static_cast<int16_t>(g.stripWidth + 20 * s), 10, colourLightBox);
    if (k == 1) std::snprintf(text, sizeof text, "%c", targets[0]);
    if (k == 2) std::snprintf(text, sizeof text, "%c%c", targets[0], targets[1]);
    if (k == 3) std::snprintf(text, sizeof text, "%c%c%c", targets[0], targets[1], targets[2]);
    drawText(static_cast<int16_t>(g.leftX - 10 * s), 80, colour, text, 1);
    char centreText[2];
    std::snprintf(centreText, sizeof centreText, "%c", centre);
    drawText(g.centreX, 80, colour, centreText, 1);
    drawText(static_cast<int16_t>(g.rightX + 10 * s), 80, colour, text, 1);

    // T1, then the second letter, then the third take the three places.
    const char offered[3] = {targets[0], k == 1 ? distractors[0] : targets[1],
                             k == 1 ? distractors[1] : k == 2 ? distractors[0] : targets[2]};
    const int p = drawRandom() % 3;
    int q = drawRandom() % 3;
    while (q == p) q = drawRandom() % 3;
    choiceLine[p] = offered[0];
    choiceLine[q] = offered[1];
    choiceLine[3 - p - q] = offered[2];
    char line[8];
    std::snprintf(line, sizeof line, "%c %c %c", choiceLine[0], choiceLine[1], choiceLine[2]);
    fillRect(g.choiceBoxX, 94, 42, 10, colourLightBox);
    drawText(g.choiceTextX, 95, colour, line, 1);

    RoundEnd end = RoundEnd::done;
    for (int j = 0; j < k; ++j) {
        const Answer answer =
            awaitAnswer([&](int16_t x, int16_t y) { return hitChoiceLine(g, round, x, y); });
        if (answer.end == Answer::End::runEnds) return RoundEnd::runEnds;
        // The letter typed, or the one the click stands for.
        const char answerKey = static_cast<char>(answer.value);
        if (answerKey == keySpace) {
            // Wider from now on; the round is asked again with new letters.
            spanExtra = static_cast<int16_t>(spanExtra + 1);
            if (settings.spanWidth + spanExtra > g.limit) spanExtra = static_cast<int16_t>(g.limit - settings.spanWidth);
            end = RoundEnd::again;
            break;
        }
        showVerdict(139, static_cast<int16_t>(129 + 10 * j), g.verdictHeight, answerKey == targets[j]);
        // Recorded before the button is let go.
        if (settings.scoringOff == 0) recordResult(slot);
        if (j + 1 < k) waitLeftButtonUp();
    }
    waitLeftButtonUp();
    return end;
}

void runSpan(int letters) {
    const SpanGeometry& g = geometries[letters - 1];
    spanExtra = 0;
    resetExerciseRun();
    drawText(100, 20, colourTitle, "Recognition Span", 1);
    for (int16_t round = 0; round < settings.rounds; ++round) {
        const RoundEnd end = runRound(g, letters, static_cast<int16_t>(slotSpan(letters)));
        if (end == RoundEnd::runEnds) return;
        if (end == RoundEnd::again) --round;  // a round broken off does not count
    }
    if (settings.rounds > 0) holdVerdict(AfterVerdict::runIsOver);
}

} // namespace

void runRecognitionSpan() {
    showExerciseBackground(true);
    if (settings.spanLetters >= 1 && settings.spanLetters <= 3) runSpan(settings.spanLetters);
}
