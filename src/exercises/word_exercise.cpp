#include "exercises/word_exercise.h"

#include <cstring>

#include "exercises/exercises.h"
#include "exercises/rounds.h"
#include "input/clock.h"
#include "input/random.h"
#include "input/services.h"
#include "input/sound.h"
#include "pc/console.h"
#include "pc/dos_files.h"
#include "pc/gfxlib.h"
#include "pc/video.h"
#include "store/settings.h"
#include "video/picture.h"

char lineWords[wordPairs][wordSlotSize];
char targetWords[wordPairs][wordSlotSize];
int16_t wordExerciseSlot;

namespace {

struct WordMode {
    const char* file;
    int16_t slot;
    bool synonyms;
};
// Indexed by wordMode - 1.
constexpr WordMode wordModes[] = {
    {"easy.txt", slotWord(1), false},
    {"hard.txt", slotWord(2), false},
    {"easy.txt", slotWord(3), true},
    {"hard.txt", slotWord(4), true},
};

constexpr int wordRow = 10;
constexpr int targetColumn = 1;
constexpr int lineColumn = 20;
constexpr int verdictRow = 12;
constexpr int verdictColumn = 40;

void writeAt(int row, int column, const char* text) {
    pc::gfxSetTextPosition(row, column);
    pc::gfxOutText(text);
}

void drawWordScreen(bool synonyms) {
    pc::gfxSetVideoMode(pc::modePlanar);
    pc::gfxSetColour(8);
    pc::gfxRectangle(false, 25, 65, 315, 195);
    pc::gfxSetColour(15);
    pc::gfxRectangle(true, 0, 60, 130, 140);
    pc::gfxSetColour(12);
    pc::gfxRectangle(true, 131, 60, 640, 140);
    pc::gfxSetColour(5);
    pc::gfxRectangle(true, 0, 170, 130, 480);
    pc::gfxSetColour(13);
    pc::gfxRectangle(true, 131, 170, 640, 480);
    if (synonyms)
        writeAt(3, 30, "SYNONYM RECOGNITION");
    else
        writeAt(3, 32, "WORD RECOGNITION");
}

void resetAndShowMouse() {
    mouseCall(mouseResetDriver, nullptr, nullptr, &mouseButtonCount);
    showMouseCursor();
}

bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// One "%s" read: white space skipped, then characters up to the next white
// space. At the end of the file the token keeps what it held. A token longer
// than its slot is read whole and kept to 19 characters, so the pairs after
// it stay paired.
void readToken(pc::DosFile* file, char (&token)[wordSlotSize]) {
    int c = pc::dosGetc(file);
    while (c != EOF && isBlank(c)) c = pc::dosGetc(file);
    if (c == EOF) return;
    int length = 0;
    for (; c != EOF && !isBlank(c); c = pc::dosGetc(file))
        if (length < wordSlotSize - 1) token[length++] = static_cast<char>(c);
    token[length] = '\0';
}

void runWordRounds(bool synonyms) {
    static const char rowStart[] = "\t                    ";  // its tab is covered by the target
    static const char rowRest[] = "                                                            ";
    static_assert(sizeof rowStart - 1 == 21 && sizeof rowRest - 1 == 60);

    for (int round = 0; round < settings.rounds; ++round) {
        // A left button still held from the last answer is let go first.
        if (!synonyms) waitLeftButtonUp();
        writeAt(wordRow, targetColumn, rowStart);
        writeAt(wordRow, lineColumn, rowRest);

        const WordRound drawn = drawWordRound();
        const int right = drawn.right;
        const char* words[5];
        for (int j = 0; j < 5; ++j) words[j] = lineWords[drawn.entries[j] - 1];
        const char* target = targetWords[drawn.entries[right - 1] - 1];
        WordLine line;
        composeWordLine(words, line);
        writeAt(wordRow, targetColumn, target);
        writeAt(wordRow, lineColumn, line.text);

        const Answer how = awaitAnswer([&](int16_t x, int16_t y) { return hitWordLine(line, x, y); });
        if (how.end == Answer::End::runEnds) return;
        int answer = how.value;
        // "6".."9" and "0" name no place; other characters give 0.
        if (how.end == Answer::End::byKey) answer = oneCharacterNumber(static_cast<char>(how.value));

        writeAt(verdictRow, verdictColumn, verdictWord(answer == right));
        countVerdict(answer == right);
        if (settings.scoringOff == 0) recordWordResult(wordExerciseSlot);
        // The verdict's tone lasts while the left button is held.
        waitLeftButtonUp();
        soundTone(0);
    }
    if (settings.rounds > 0) holdVerdict(AfterVerdict::runIsOver);
}

// A word file that cannot be opened: the message at the text cursor (after
// the title), as the reading guide words it; then one key and back to the menu.
void reportMissingWordFile() {
    pc::consoleWrite("unable to open file: tran");
    readWholeKey();
}

void leaveWordScreen() { pc::setVideoMode(pc::modeLinear); }

} // namespace

void composeWordLine(const char* const (&words)[5], WordLine& line) {
    int length = 0;  // of the uncut line
    int shown = 0;
    for (int j = 0; j < 5; ++j) {
        // Past column 80 a character would wrap onto row 11: cut there.
        for (const char* c = words[j]; *c; ++c, ++length)
            if (shown < lineTextLimit) line.text[shown++] = *c;
        if (shown < lineTextLimit) line.text[shown++] = ' ';
        ++length;
        line.bounds[j] = static_cast<int16_t>(150 + 8 * length);
    }
    line.text[shown] = '\0';
}

WordRound drawWordRound() {
    WordRound round{};
    round.right = drawRandom() % 5 + 1;
    int entry = 0;
    for (int& e : round.entries) {
        entry += drawRandom() % 21 + 1;
        e = entry;
    }
    return round;
}

int hitWordLine(const WordLine& line, int16_t x, int16_t y) {
    if (!(140 < y && y < 170)) return -1;
    for (int j = 0; j < 5; ++j) {
        const int left = j == 0 ? 148 : line.bounds[j - 1];
        if (left < x && x < line.bounds[j] - 5) return j + 1;
    }
    return -1;
}

bool readWordFile(bool synonyms) {
    pc::setReadOnly(dataFileName, true);
    pc::DosFile* file = pc::dosOpen(dataFileName, "r");
    if (file) {
        char token[wordSlotSize] = "";  // what an empty file leaves in every entry
        for (int k = 0; k < wordPairs; ++k) {
            readToken(file, token);
            std::memcpy(lineWords[k], token, sizeof token);
            readToken(file, token);
            std::memcpy(targetWords[k], synonyms ? token : lineWords[k], sizeof token);
        }
        pc::dosClose(file);
    }
    // Writable again, with the mode it had; a file that is not there stays absent.
    pc::setReadOnly(dataFileName, false);
    return file != nullptr;
}

void runWordRecognition() {
    drawWordScreen(false);
    resetExerciseRun();
    seedRandom(readTicks());
    if (!readWordFile(false)) {
        reportMissingWordFile();
        leaveWordScreen();
        return;
    }
    resetAndShowMouse();
    runWordRounds(false);
    leaveWordScreen();
}

void runSynonymRecognition() {
    drawWordScreen(true);
    resetExerciseRun();
    resetAndShowMouse();
    if (!readWordFile(true)) {
        reportMissingWordFile();
        leaveWordScreen();
        return;
    }
    runWordRounds(true);
    leaveWordScreen();
}

void runWordExercise() {
    seedRandom(readTicks());
    if (settings.wordMode < 1 || settings.wordMode > 4) return;
    const WordMode& mode = wordModes[settings.wordMode - 1];
    setFileName(dataFileName, mode.file);
    wordExerciseSlot = mode.slot;
    if (mode.synonyms)
        runSynonymRecognition();
    else
        runWordRecognition();
}
