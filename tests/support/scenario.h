#pragma once
// Scenario tests: run glance-headless in a fresh play folder with a script,
// then read back what it left (dumps, shots, tones, setup.dat).
#include <sys/types.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/glyphs.h"
#include "support/play_folder.h"

namespace scenario {

struct Result {
    int status = -1;
    std::string out;  // the runner's standard output ("ok FILE" lines)
    std::string err;  // standard error (console copies, runner messages)
};

// A screen dump: mode byte, 768 DAC bytes (6-bit), then one value a pixel
// (mode 13h 320x200 palette indices, mode 12h 640x480 colours 0..15) or, in
// text mode, 80x25 character and attribute pairs.
struct Dump : support::Pixels {
    uint8_t mode = 0;
    std::array<uint8_t, 768> dac{};
};
Dump readDump(const std::filesystem::path& file);

// The 13 settings in file order (reader as stored, 4..6) and the 3x13 scores.
struct SetupFile {
    std::array<int, 13> values{1, 2, 1, 0, 1, 1, 35, 0, 3, 10, 10, 4, 0};
    float score[3][13][2] = {};  // [reader][slot][0 percent, 1 time]
    std::string text() const;    // byte-exact setup.dat
};
// Reads the numbers back (any white space); false when fewer than 91 are found.
bool parseSetupFile(const std::string& text, SetupFile& out);

// Index of each setting in SetupFile::values.
enum SettingIndex {
    iSpanLetters, iCharKind, iCharLayout, iImagingMode, iTheme, iWordMode, iTextColour,
    iScoringOff, iSpanWidth, iRounds, iImagingPace, iReader, iSoundOff,
};

// The whole content of a file, empty when it cannot be read.
std::string slurp(const std::filesystem::path& file);
// The permission bits of a file (a test failure when it cannot be read).
mode_t modeOf(const std::filesystem::path& file);

class Folder {
public:
    // A temporary play folder holding a copy of data/ (or nothing).
    explicit Folder(bool withData = true) : folder_(withData) {}

    const std::filesystem::path& path() const { return folder_.path(); }
    std::filesystem::path file(const std::string& name) const { return path() / name; }
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    void remove(const std::string& name) const;
    void writeSetup(const SetupFile& setup) const { write("setup.dat", setup.text()); }
    SetupFile readSetup() const;  // fails the test when setup.dat does not parse

    // Runs glance-headless here with the script; the runner is stopped after
    // timeoutSeconds of real time (a hang fails the test, it does not block it).
    Result run(const std::string& script, int timeoutSeconds = 60) const;
    Dump dump(const std::string& name) const { return readDump(file(name)); }

private:
    support::PlayFolder folder_;
};

// Before a shell command that runs a program under strace: the leak
// checker of a sanitizer build cannot work under ptrace, and would fail
// the program's end.
inline const std::string underStrace = "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" ";

// Script lines that bring a fresh start to the first main-menu wait: the
// title's 50 ticks pass and the menu has read the mouse once.
std::string toMenu();

// True when the 8x8 glyphs of `text` are drawn at (x, y) on a 320x200 dump:
// every set bit of each glyph has the colour (cleared bits are not looked at).
bool textAt(const Dump& dump, int x, int y, const std::string& text, uint8_t colour);
// The same on a 640x480 dump, plotted 8x8 (the Score summary's renderer).
bool planarTextAt(const Dump& dump, int x, int y, const std::string& text, uint8_t colour);
// What the graphics library wrote on a 640x480 dump: the characters of `length`
// 8x16 cells from (row, column), counted from 1; a cell that matches no glyph
// reads as '?'. Glyph pixels are any colour but 0.
std::string cellText(const Dump& dump, int row, int column, int length);

// Lines of a tones file: virtual tick, millisecond, divisor.
struct Tone {
    long tick;
    long millisecond;
    int divisor;
};
std::vector<Tone> readTones(const std::filesystem::path& file);

} // namespace scenario
