#include "store/settings.h"

#include <cctype>
#include <cstdio>
#include <iterator>
#include <string>

#include "input/services.h"
#include "input/sound.h"
#include "pc/console.h"
#include "pc/dos_files.h"
#include "pc/program_end.h"
#include "pc/video.h"
#include "pc/whole_file.h"
#include "store/history.h"

Settings settings;
ScoreTable scoreTable;

namespace {

constexpr const char* settingsFileName = "setup.dat";
pc::DosFile* settingsFile = nullptr;
std::string pupil;

// setup.dat's thirteen settings in file order, each where it lives: twelve in
// Settings, soundOff with the speaker it silences. Each is read as "%hd" and
// written as "%3d", one space between; the reading takes the first seven,
// then the other six.
struct StoredSetting {
    int16_t* value;
    int16_t storedOffset = 0;  // the file holds value + storedOffset
};
constexpr StoredSetting storedSettings[] = {
    {&settings.spanLetters}, {&settings.charKind}, {&settings.charLayout}, {&settings.imagingMode},
    {&settings.theme},       {&settings.wordMode}, {&settings.textColour}, {&settings.scoringOff},
    {&settings.spanWidth},   {&settings.rounds},   {&settings.imagingPace}, {&settings.reader, 4},
    {&soundOff},
};
constexpr int storedSettingCount = static_cast<int>(std::size(storedSettings));
static_assert(storedSettingCount == 13);
constexpr int firstGroupSize = 7;
constexpr const char* settingReadFormat = "%hd";
constexpr const char* settingWriteFormat = "%3d";

// Reads settings [first, end) as one scan reads them: up to the first field
// that does not convert, the rest of the group keeping its values. Then each
// loses its offset, read or not.
void readStoredSettings(int first, int end) {
    for (int i = first; i < end; ++i)
        if (pc::dosScan(settingsFile, settingReadFormat, storedSettings[i].value) != 1) break;
    for (int i = first; i < end; ++i)
        *storedSettings[i].value = static_cast<int16_t>(*storedSettings[i].value - storedSettings[i].storedOffset);
}

void appendFormatted(std::string& out, const char* format, auto... values) {
    char piece[128];
    std::snprintf(piece, sizeof piece, format, values...);
    out += piece;
}

// The message of a failed save, then one key, as DOS shows them in text mode.
[[noreturn]] void failSave() {
    soundTone(0);
    pc::consoleWrite("fopen failed to open ");
    readWholeKey();
    pc::endProgram(0);
}

} // namespace

void resetStore() {
    settings = {};
    for (auto& row : scoreTable)
        for (auto& entry : row) entry = {};
    // An open file is the machine's to close; it is only let go here.
    settingsFile = nullptr;
    pupil.clear();
    resetRunHistory();
}

void setPupilName(const std::string& name) { pupil = name; }

const std::string& pupilName() { return pupil; }

bool openSettingsFile() {
    settingsFile = pc::dosOpen(settingsFileName, "r+");
    return settingsFile != nullptr;
}

void readSettingsGroup1() { readStoredSettings(0, firstGroupSize); }

void readSettingsGroup2() {
    readStoredSettings(firstGroupSize, storedSettingCount);
    // A stored reader outside 4..6 would index past the score table.
    if (settings.reader < 0 || settings.reader >= readerCount) settings.reader = 0;
}

void readScoreTable() {
    for (auto& row : scoreTable)
        for (int slot = 0; slot < storedSlots; ++slot) {
            pc::dosScan(settingsFile, "%f", &row[slot].percentScore);
            pc::dosScan(settingsFile, "%f", &row[slot].averageTime);
        }
    // Nothing more is read; the stream is not used again.
    pc::dosClose(settingsFile);
    settingsFile = nullptr;
}

bool isSettingsFile(const std::string& content) {
    const char* at = content.c_str();
    // One value at a time with the start-up reading's conversions; %n tells
    // where each ended.
    auto take = [&at](const char* format, auto* value) {
        int used = 0;
        if (std::sscanf(at, format, value, &used) != 1) return false;
        at += used;
        return true;
    };
    const std::string settingFormat = std::string(settingReadFormat) + "%n";
    int16_t integer = 0;
    for (int i = 0; i < storedSettingCount; ++i)
        if (!take(settingFormat.c_str(), &integer)) return false;
    float real = 0;
    for (int i = 0; i < 2 * readerCount * storedSlots; ++i)
        if (!take("%f%n", &real)) return false;
    for (; *at; ++at)
        if (!std::isspace(static_cast<unsigned char>(*at))) return false;
    return at == content.c_str() + content.size();
}

std::string storedValue(float value) {
    std::string text;
    appendFormatted(text, "%.2f", static_cast<double>(value));
    return text;
}

std::string formatSettingsFile() {
    std::string out;
    for (const StoredSetting& s : storedSettings) {
        if (!out.empty()) out += ' ';
        appendFormatted(out, settingWriteFormat, *s.value + s.storedOffset);
    }
    out += ' ';
    for (const auto& row : scoreTable)
        for (int slot = 0; slot < storedSlots; ++slot) {
            appendFormatted(out, "%5s ", storedValue(row[slot].percentScore).c_str());
            appendFormatted(out, "%6s ", storedValue(row[slot].averageTime).c_str());
        }
    return out;
}

void saveAndQuit() {
    pc::setVideoMode(pc::modeText);
    const std::string content = formatSettingsFile();
    // The old file stays whole until the new one is complete, except in a
    // folder that takes no new file, where it is written over in place.
    if (pc::isReadOnly(settingsFileName)) failSave();
    if (!pc::writeWholeFile(settingsFileName, content)) failSave();
    soundTone(0);
    pc::endProgram(0);
}
