// Mind Imaging: read a paragraph for a time set by its length, then pick the
// picture and the key word that go with it; three callers and three clues a
// round, then name the caller of a note.
#include <cstring>

#include "exercises/exercises.h"
#include "exercises/imaging_material.h"
#include "exercises/rounds.h"
#include "input/clock.h"
#include "input/random.h"
#include "input/services.h"
#include "input/sound.h"
#include "store/settings.h"
#include "video/screen.h"

namespace {

constexpr uint8_t colourWordHighlight = house::darkBox;
constexpr uint8_t colourQuestion = house::questionText;

struct Place {
    int16_t x, y;
};
// Picture positions 1..6 (index 0 unused), and the final question's A, B, C.
constexpr Place picturePlaces[7] = {{0, 0}, {95, 0}, {170, 0}, {245, 0}, {95, 100}, {170, 100}, {245, 100}};
constexpr Place candidatePlaces[3] = {{50, 100}, {125, 100}, {200, 100}};
constexpr int candidateRows = 97;

// The left-click regions of a choice screen in mouse units, bounds strict,
// tested in this order.
struct Region {
    char answer;
    int16_t x0, x1, y0, y1;
};
constexpr Region choiceRegions[] = {
    {'1', 190, 339, 0, 99},    {'2', 340, 489, 0, 99},    {'3', 490, 640, 0, 99},
    {'4', 190, 339, 101, 200}, {'5', 340, 489, 101, 200}, {'6', 490, 640, 101, 200},
    {'a', 0, 180, 40, 50},     {'b', 0, 180, 60, 70},     {'c', 0, 180, 80, 90},
    {'d', 0, 180, 100, 110},   {'e', 0, 180, 120, 130},   {'f', 0, 180, 140, 150},
};

struct Round {
    int callers[3];  // first-set values, all different
    int clues[3];    // second-set values, all different
    int callerAnswer;
};

struct ChoiceScreen {
    int tileAt[7];  // picture positions 1..6
    int rightPicture;
    int wordAt[6];  // word positions a..f
    int rightWord;
};

// This exercise reads the mouse into its own variables, not the shared MouseState.
struct Mouse {
    int16_t x, y, buttons;
};
Mouse mouse;

void readMouse() { mouseCall(mouseReadState, &mouse.x, &mouse.y, &mouse.buttons); }

void copyTile(int t, Place at, int rows) {
    for (int r = 0; r < rows; ++r)
        std::memcpy(imageBuffer + (at.y + r) * screenWidth + at.x, tileSet[t] + r * tileWidth, tileWidth);
}

void frameTile(Place at) {
    const auto colour = static_cast<uint8_t>(settings.textColour);
    fillRect(at.x, at.y, 75, 2, colour);
    fillRect(at.x, at.y, 2, 100, colour);
    fillRect(static_cast<int16_t>(at.x + 73), at.y, 2, 100, colour);
    fillRect(at.x, static_cast<int16_t>(at.y + 98), 75, 2, colour);
}

int16_t wordY(int p) { return static_cast<int16_t>(40 + 20 * p); }
int16_t wordWidth(int w) { return static_cast<int16_t>(8 * std::strlen(keyWords[w])); }

void drawWord(int w, int p) {
    fillRect(0, static_cast<int16_t>(wordY(p) - 1), wordWidth(w), 10, colourLightBox);
    drawText(0, wordY(p), static_cast<uint8_t>(settings.textColour), keyWords[w], 1);
}

void highlightWord(int w, int p) {
    fillRect(0, static_cast<int16_t>(wordY(p) - 1), wordWidth(w), 10, colourWordHighlight);
    drawText(0, wordY(p), colourLightBox, keyWords[w], 1);
}

// Draws the choice screen of value v of a set (0 callers, 1 clues).
void showChoices(ChoiceScreen& screen, int v, int set) {
    screen.rightPicture = drawRandom() % 6 + 1;
    screen.tileAt[screen.rightPicture] = 16 * set + v;
    // Steps of 1..3 from v, wrapping within the set: five more tiles of the
    // set, all different and none of them v (the steps add up to 15 at most).
    int n = v;
    for (int i = 1; i <= 6; ++i) {
        if (i == screen.rightPicture) continue;
        n += drawRandom() % 3 + 1;
        if (n > 15) n -= 16;
        screen.tileAt[i] = 16 * set + n;
    }
    copyImage(imagingBackground, imageBuffer);
    for (int i = 1; i <= 6; ++i) copyTile(screen.tileAt[i], picturePlaces[i], tileHeight);
    showImage(imageBuffer);

    screen.rightWord = drawRandom() % 6;
    screen.wordAt[screen.rightWord] = 16 * set + v;
    drawWord(screen.wordAt[screen.rightWord], screen.rightWord);
    // Steps of 1..5 over all 32 words: five more, from either set.
    n = 16 * set + v;
    for (int p = 0; p < 6; ++p) {
        if (p == screen.rightWord) continue;
        n += drawRandom() % 5 + 1;
        if (n > 31) n -= 32;
        screen.wordAt[p] = n;
        drawWord(n, p);
    }
}

// A key held down repeats: the BIOS hands the repeats out as more of the same
// KeyCode, the first after a quarter of a second to a second, the next 2 to
// 30 a second. The last key an exposure took, and copies of it that follow
// one another within this window, are that key held: an Enter held a moment
// past its paragraph would answer the choice screen after it. A fresh press
// after the window, or another key, is an answer as ever.
constexpr int typematicWindow = 20;  // ticks: just past the slowest delay, a second
struct HeldKey {
    KeyCode code;  // 0: none held
    uint16_t lastSeen;
};
HeldKey heldKey;

// True when the waiting key repeats the held one, which it then drops.
bool dropHeldRepeat() {
    const KeyCode waiting = peekKeyCode();
    const uint16_t now = readTicks();
    if (heldKey.code != 0 && waiting == heldKey.code && elapsedTicks(heldKey.lastSeen, now) <= typematicWindow) {
        readKeyCode();
        heldKey.lastSeen = now;
        return true;
    }
    heldKey.code = 0;
    return false;
}

// Shows the paragraph until its time is up, Enter, or a right click (on
// its release); other keys, Esc included, are dropped.
void exposeParagraph(int a) {
    showParagraph(a);
    heldKey.code = 0;
    const uint16_t start = readTicks();
    const int limit = static_cast<int>(paragraphIndex[a].weight * (settings.imagingPace / 18.2));
    for (;;) {
        const uint16_t now = readTicks();
        if (elapsedTicks(start, now) >= limit) return;
        readMouse();
        if (mouse.buttons == 2) {
            while (mouse.buttons == 2) readMouse();
            return;
        }
        if (peekKeyCode() != 0) {
            heldKey = {readKeyCode(), now};
            if (heldKey.code == keyEnter) return;
        }
    }
}

// The answer of one wait on a choice screen, or 0 once the reader quits.
char awaitChoice() {
    soundTone(0);
    exerciseRun.startTicks = readTicks();
    showMouseCursor();
    char answer = 0;
    bool byKey = false;
    for (;;) {
        if (keyWaiting()) {
            if (dropHeldRepeat()) continue;
            byKey = true;
            break;
        }
        readMouse();
        if (mouse.buttons == 2) {
            exerciseRun.readerEndedRun = 1;
            break;
        }
        if (mouse.buttons != 1) continue;
        for (const Region& r : choiceRegions)
            if (mouse.x > r.x0 && mouse.x < r.x1 && mouse.y > r.y0 && mouse.y < r.y1) {
                answer = r.answer;
                break;
            }
        if (answer) break;
    }
    if (byKey) answer = static_cast<char>(readChar());
    exerciseRun.stopTicks = readTicks();
    hideMouseCursor();
    if (answer == keyEsc) exerciseRun.readerEndedRun = 1;
    return exerciseRun.readerEndedRun ? 0 : answer;
}

// One part of a step: the paragraph, then its choice screen until a picture
// and a word have both been chosen. False when the reader quits.
bool playPart(int v, int set) {
    soundTone(0);
    copyImage(imagingBackground, imageBuffer);
    showImage(imageBuffer);
    exposeParagraph(32 * set + 2 * v + drawRandom() % 2);

    ChoiceScreen screen;
    showChoices(screen, v, set);
    bool pictureChosen = false, wordChosen = false;
    while (!pictureChosen || !wordChosen) {
        const char answer = awaitChoice();
        if (exerciseRun.readerEndedRun) return false;
        bool right = false;
        if (answer >= 'a' && answer <= 'f') {
            const int p = answer - 'a';
            wordChosen = true;
            highlightWord(screen.wordAt[p], p);
            right = p == screen.rightWord;
        } else {
            // Anything but "1".."6" frames position 1 and is a miss.
            const int position = answer >= '1' && answer <= '6' ? answer - '0' : 1;
            pictureChosen = true;
            frameTile(picturePlaces[position]);
            right = answer >= '1' && answer <= '6' && position == screen.rightPicture;
        }
        showVerdict(5, 5, 10, right);
        if (settings.scoringOff == 0) recordResult(slotImaging);
        while (mouse.buttons == 1) readMouse();
    }
    holdVerdict(AfterVerdict::runGoesOn);
    return true;
}

// "Who could the caller be ?": the note of one step's clue under the three
// callers' tiles; the right answer is that step's caller.
void askForTheCaller(const Round& round, AfterVerdict after) {
    copyImage(imagingBackground, imageBuffer);
    soundTone(0);
    for (int s = 0; s < 3; ++s) copyTile(round.callers[s], candidatePlaces[s], candidateRows);
    showImage(imageBuffer);
    fillRect(9, 0, 180, 10, colourLightBox);
    drawText(10, 1, colourQuestion, "Here is the note:", 1);
    showParagraph(firstNote + 3 * round.clues[round.callerAnswer] + round.callerAnswer);
    fillRect(0, 79, 210, 20, colourLightBox);
    drawText(20, 80, colourQuestion, "Who could the caller be ?", 1);
    drawText(25, 90, colourQuestion, " A B or C", 1);

    showMouseCursor();
    exerciseRun.startTicks = readTicks();
    // Only "a", "b", "c" or a left click on a tile answer; any other key is
    // passed over and the wait goes on. The right button does nothing here.
    char answer = 0;
    while (answer == 0) {
        if (keyWaiting()) {
            const char c = static_cast<char>(readChar());
            if (c == 'a' || c == 'b' || c == 'c') answer = c;
            continue;
        }
        readMouse();
        if (mouse.buttons != 1 || mouse.y <= 100 || mouse.y >= 200) continue;
        if (mouse.x > 100 && mouse.x < 250) answer = 'a';
        else if (mouse.x > 251 && mouse.x < 400) answer = 'b';
        else if (mouse.x > 401 && mouse.x < 550) answer = 'c';
    }
    exerciseRun.stopTicks = readTicks();
    const int choice = answer - 'a';
    frameTile(candidatePlaces[choice]);
    showVerdict(5, 5, 10, choice == round.callerAnswer);
    if (settings.scoringOff == 0) recordResult(slotImaging);
    while (mouse.buttons == 1) readMouse();
    holdVerdict(after);
}

// Draws a value of 0..n-1 that differs from the first `count` of `taken`.
int drawDifferent(int n, const int* taken, int count) {
    for (;;) {
        const int v = drawRandom() % n;
        bool free = true;
        for (int i = 0; i < count; ++i) free = free && v != taken[i];
        if (free) return v;
    }
}

// False when the reader quits.
bool playRound(AfterVerdict afterTheLast) {
    Round round;
    round.callers[0] = drawRandom() % 16;
    round.clues[0] = drawRandom() % 16;
    round.callers[1] = drawDifferent(16, round.callers, 1);
    round.clues[1] = drawDifferent(16, round.clues, 1);
    round.callers[2] = drawDifferent(16, round.callers, 2);
    round.clues[2] = drawDifferent(16, round.clues, 2);
    round.callerAnswer = drawRandom() % 3;

    int16_t buttonCount = 0;  // reported by the reset, not kept
    mouseCall(mouseResetDriver, nullptr, nullptr, &buttonCount);
    showMouseCursor();
    hideMouseCursor();

    for (int s = 0; s < 3; ++s) {
        if (!playPart(round.callers[s], 0)) return false;
        if (!playPart(round.clues[s], 1)) return false;
    }
    askForTheCaller(round, afterTheLast);
    return true;
}

} // namespace

void runMindImaging() {
    if (!loadImagingMaterial() || !openImagingText()) {
        releaseImagingMaterial();
        return;
    }
    // The start beep lasts until the first screen of the run is drawn.
    soundTone(toneStartup);
    resetExerciseRun();
    for (int round = 0; round < settings.rounds; ++round)
        if (!playRound(round + 1 < settings.rounds ? AfterVerdict::runGoesOn : AfterVerdict::runIsOver)) break;
    // The last verdict's tone sounds on until the menu silences it.
    releaseImagingMaterial();
}
