#include "store/settings.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

#include "input/services.h"
#include "input/sound.h"
#include "pc/console.h"
#include "pc/dos_files.h"
#include "pc/program_end.h"
#include "pc/video.h"
#include "pc/whole_file.h"
#include "store/history.h"
#include "store/told_once.h"

Settings settings;
ScoreTable scoreTable;

namespace {

constexpr const char* settingsFileName = "setup.dat";
pc::DosFile* settingsFile = nullptr;
// Fields after today's 91 (a newer build's), as they were read: written
// back after today's, so that going back and forth loses none of them.
std::string laterFields;
// The cause of the last save of setup.dat that failed, said once until a
// save succeeds again; and whether any file the run saves was left unsaved.
std::string lastSaveFailure;
ToldOnce scoresFailureTold;
bool settingsUnsaved = false;
bool historyLineLost = false;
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

// The message of a failed save, then one key, as DOS shows them in text
// mode; the cause on the line below it, and on standard error.
[[noreturn]] void failSave(const std::string& cause) {
    soundTone(0);
    settingsUnsaved = true;
    std::fprintf(stderr, "glance: %s could not be saved: %s\n", settingsFileName, cause.c_str());
    pc::consoleWrite("fopen failed to open ");
    pc::consoleWrite(("\r\n" + cause).c_str());
    readWholeKey();
    pc::endProgram(0);
}

// The shipped setup.dat's settings (data/setup.dat), scores 0: what a
// reader starts with when the file kept is not one the program can read.
constexpr Settings shippedSettings{1, 2, 1, 0, 1, 1, 35, 0, 3, 10, 10, 0};
constexpr int16_t shippedSoundOff = 0;
constexpr size_t largestSettingsFile = 64 * 1024;

// What the reading takes of `content` (today's fields, each ended by white
// space or the end) and the fields after them, each a number; nothing when
// it is not a setup.dat.
std::optional<std::string> fieldsAfterToday(const std::string& content) {
    const char* at = content.c_str();
    const char* const end = at + content.size();
    if (std::memchr(at, '\0', content.size())) return std::nullopt;
    auto endsField = [](const char* p) { return *p == '\0' || std::isspace(static_cast<unsigned char>(*p)); };
    // One value at a time with the start-up reading's conversions; %n tells
    // where each ended.
    auto take = [&](const char* format, auto* value) {
        int used = 0;
        if (std::sscanf(at, format, value, &used) != 1 || !endsField(at + used)) return false;
        at += used;
        return true;
    };
    const std::string settingFormat = std::string(settingReadFormat) + "%n";
    int16_t integer = 0;
    for (int i = 0; i < storedSettingCount; ++i)
        if (!take(settingFormat.c_str(), &integer)) return std::nullopt;
    float real = 0;
    for (int i = 0; i < 2 * readerCount * storedSlots; ++i)
        if (!take("%f%n", &real)) return std::nullopt;
    while (at < end && std::isspace(static_cast<unsigned char>(*at))) ++at;
    const char* const later = at;
    const char* lastEnd = at;
    double number = 0;
    while (at < end) {
        if (!take("%lf%n", &number)) return std::nullopt;
        lastEnd = at;
        while (at < end && std::isspace(static_cast<unsigned char>(*at))) ++at;
    }
    return std::string(later, lastEnd);
}

std::string readWhole(pc::DosFile* file) {
    std::string content;
    for (int c; content.size() <= largestSettingsFile && (c = pc::dosReadByte(file)) != EOF;)
        content += static_cast<char>(c);
    return content;
}

// The file kept is not one the program can read: kept aside, and the
// shipped settings written in its place. False when it could not be kept
// aside, the file then left as it is.
bool replaceUnreadable(const std::string& content) {
    std::string why;
    const std::string aside = pc::keepAside(settingsFileName, content, &why);
    if (aside.empty()) {
        pc::tellReader(std::string(settingsFileName) + " cannot be read as Glance's settings, and no copy of it could be kept (" + why + "): Glance leaves it as it is.");
        return false;
    }
    settings = shippedSettings;
    soundOff = shippedSoundOff;
    for (auto& row : scoreTable)
        for (auto& entry : row) entry = {};
    laterFields.clear();
    if (!pc::writeWholeFile(settingsFileName, formatSettingsFile(), &why)) {
        pc::tellReader(std::string(settingsFileName) + " cannot be read as Glance's settings, and the shipped ones could not be written in its place (" + why + "); it is kept as " + aside + ".");
        return false;
    }
    pc::tellReader(std::string(settingsFileName) + " could not be read as Glance's settings, so Glance starts with its own; the old file is kept as " + aside + ".");
    return true;
}

} // namespace

void resetStore() {
    settings = {};
    for (auto& row : scoreTable)
        for (auto& entry : row) entry = {};
    // An open file is the machine's to close; it is only let go here.
    settingsFile = nullptr;
    pupil.clear();
    laterFields.clear();
    lastSaveFailure.clear();
    scoresFailureTold = {};
    settingsUnsaved = false;
    historyLineLost = false;
    resetRunHistory();
}

void setPupilName(const std::string& name) { pupil = name; }

const std::string& pupilName() { return pupil; }

bool openSettingsFile() {
    settingsFile = pc::dosOpen(settingsFileName, "r+");
    if (!settingsFile) return false;
    // The whole file is looked at first: one the reading would take only in
    // part would be saved back with the rest of its scores lost.
    const std::string content = readWhole(settingsFile);
    const auto later = content.size() <= largestSettingsFile ? fieldsAfterToday(content) : std::nullopt;
    if (later) {
        laterFields = *later;
        if (pc::dosSeek(settingsFile, 0)) return true;
    }
    pc::dosClose(settingsFile);
    settingsFile = nullptr;
    if (!later && !replaceUnreadable(content)) return false;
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

bool isSettingsFile(const std::string& content) { return fieldsAfterToday(content).has_value(); }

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
    if (!laterFields.empty()) out += laterFields + ' ';
    return out;
}

void saveAndQuit() {
    pc::setVideoMode(pc::modeText);
    const std::string content = formatSettingsFile();
    // The old file stays whole until the new one is complete, except in a
    // folder that takes no new file, where it is written over in place.
    if (pc::isReadOnly(settingsFileName)) failSave("it is read-only");
    std::string why;
    if (!pc::writeWholeFile(settingsFileName, content, &why)) failSave(why);
    settingsUnsaved = false;
    soundTone(0);
    pc::endProgram(0);
}

bool saveSettingsFile() {
    std::string why;
    if (pc::writeWholeFile(settingsFileName, formatSettingsFile(), &why)) {
        lastSaveFailure.clear();
        scoresFailureTold.saved();
        settingsUnsaved = false;
        return true;
    }
    settingsUnsaved = true;
    if (why != lastSaveFailure)
        std::fprintf(stderr, "glance: %s could not be saved: %s\n", settingsFileName, why.c_str());
    lastSaveFailure = why;
    if (scoresFailureTold.failed())
        pc::tellReader("Your scores could not be saved in " + std::string(settingsFileName) + ": " + why +
                       ". Glance goes on, and saves them again at the next answer.");
    return false;
}

void noteHistoryLineLost() { historyLineLost = true; }

bool everythingSaved() { return !settingsUnsaved && !historyLineLost; }

bool settingsSaved() { return !settingsUnsaved; }
