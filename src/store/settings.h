#pragma once
#include <cstdint>
#include <string>

// The settings and the score table, kept in setup.dat: one line of 13
// integers and 78 reals. Read once at start-up, written back on quitting.

struct Settings {
    int16_t spanLetters;  // 1..3: Recognition Span variant
    int16_t charKind;     // 1 digits, 2 letters
    int16_t charLayout;   // 1 horizontal left, 2 horizontal right, 3 vertical
    int16_t imagingMode;  // 0 short texts, 1 long texts
    int16_t theme;        // 1 nature, 2 technology, 3 art
    int16_t wordMode;     // 1..4: word or synonym recognition, easy or hard words
    int16_t textColour;   // palette index of exercise texts
    int16_t scoringOff;   // nonzero: nothing recorded, no result shown
    int16_t spanWidth;    // 1..12: starting span step
    int16_t rounds;       // 1..50
    int16_t imagingPace;  // 1..50
    int16_t reader;       // 0..2 in memory; stored as reader + 4
    // The thirteenth, soundOff, lives with the speaker it silences
    // (input/sound.h); it is read and written here with the others.
};
extern Settings settings;

constexpr int readerCount = 3;
constexpr int slotCount = 14;     // ExerciseSlot 0..13
constexpr int storedSlots = 13;   // slot 13 (Mind Imaging) lives for one run only

struct ScoreEntry {
    float percentScore;
    float averageTime;
};
using ScoreTable = ScoreEntry[readerCount][slotCount];
extern ScoreTable scoreTable;

// ExerciseSlot numbers of the variants.
constexpr int slotSpan(int letters) { return letters - 1; }                           // 0..2
constexpr int slotCharacter(int kind, int layout) { return 3 + 2 * (layout - 1) + (kind - 1); }  // 3..8
constexpr int slotWord(int wordMode) { return 8 + wordMode; }                         // 9..12
constexpr int slotImaging = 13;

// The store's state as at power-on: settings and scores 0, no file held,
// no run pending for the history.
void resetStore();

// Start-up reading, in this order after a successful open.
bool openSettingsFile();
void readSettingsGroup1();
void readSettingsGroup2();
void readScoreTable();

// Whether `content` reads as a setup.dat: the 13 integers and 78 reals the
// start-up reading takes, in its formats, each ended by white space, and
// after them only white space or the numbers a newer build adds. For files
// brought in from outside (the browser page's load button), and start-up's
// look at the whole file before it reads: one that is not a setup.dat (a
// score written "12,00", an empty or a foreign file) is kept aside as
// setup-unreadable.dat, the reader told, and the shipped settings are read.
bool isSettingsFile(const std::string& content);

// A score or a time as setup.dat keeps it, two decimals ("87.46",
// "100.00"); the file pads it on the left to its field. The history's lines
// take it as it is.
std::string storedValue(float value);

// The exact text of setup.dat for the current settings and scores, then any
// fields after today's the file was read with.
std::string formatSettingsFile();

// The pupil whose play folder this is, by name ("" when the folder is
// nobody's in particular): the host sets it after the reset, before the
// run. The name has been checked by the host; it is shown (screens/caption.h),
// never a path.
void setPupilName(const std::string& name);
const std::string& pupilName();

// Writes setup.dat and ends the program; the old file stays whole when the
// new one cannot be written completely.
[[noreturn]] void saveAndQuit();

// Writes setup.dat now, as quit would, while play goes on: after every
// recorded answer, so that a power cut loses none of them. A failure is said
// on standard error with its cause, once for each new cause, and told to the
// reader (pc::tellReader) once until a save succeeds again.
bool saveSettingsFile();

// Whether every file the run saved was written whole: false from a failed
// save of setup.dat until one succeeds, and for good once a run's history
// line was lost.
bool everythingSaved();
void noteHistoryLineLost();
// Whether setup.dat holds the scores as they stand: false from a failed save
// until one succeeds.
bool settingsSaved();
