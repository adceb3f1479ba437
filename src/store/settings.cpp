#include "store/settings.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "input/services.h"
#include "pc/caption.h"
#include "pc/machine.h"
#include "pc/video.h"
#include "pc/whole_file.h"
#include "store/history.h"

Settings settings;
ScoreTable scoreTable;

namespace {

constexpr const char* settingsFileName = "setup.dat";
pc::DosFile* settingsFile = nullptr;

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

bool openSettingsFile() {
    settingsFile = pc::dosOpen(settingsFileName, "r+");
    return settingsFile != nullptr;
}

void readSettingsGroup1() {
    pc::dosScan(settingsFile, "%hd %hd %hd %hd %hd %hd %hd", &settings.spanLetters, &settings.charKind,
                &settings.charLayout, &settings.imagingMode, &settings.theme, &settings.wordMode,
                &settings.textColour);
}

void readSettingsGroup2() {
    pc::dosScan(settingsFile, "%hd %hd %hd %hd %hd %hd", &settings.scoringOff, &settings.spanWidth,
                &settings.rounds, &settings.imagingPace, &settings.reader, &soundOff);
    settings.reader = static_cast<int16_t>(settings.reader - 4);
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
    int16_t integer = 0;
    for (int i = 0; i < 13; ++i)
        if (!take("%hd%n", &integer)) return false;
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
    const Settings& s = settings;
    std::string out;
    appendFormatted(out, "%3d %3d %3d %3d", s.spanLetters, s.charKind, s.charLayout, s.imagingMode);
    appendFormatted(out, " %3d %3d %3d", s.theme, s.wordMode, s.textColour);
    appendFormatted(out, " %3d %3d %3d %3d %3d %3d", s.scoringOff, s.spanWidth, s.rounds, s.imagingPace,
                    s.reader + 4, soundOff);
    out += ' ';
    for (const auto& row : scoreTable)
        for (int slot = 0; slot < storedSlots; ++slot) {
            appendFormatted(out, "%5s ", storedValue(row[slot].percentScore).c_str());
            appendFormatted(out, "%6s ", storedValue(row[slot].averageTime).c_str());
        }
    return out;
}

namespace {

const char* activity = nullptr;

} // namespace

void showActivity(const char* exercise) {
    activity = exercise;
    showCaption();
}

void showCaption() {
    std::string text = "Glance - reader " + std::to_string(settings.reader + 1);
    if (activity) text = text + " - " + activity;
    pc::setCaption(text);
}

void saveAndQuit() {
    appendRunHistory();  // a run cut short by closing the window
    pc::setVideoMode(pc::modeText);
    const std::string content = formatSettingsFile();
    // The old file stays whole until the new one is complete, except in a
    // folder that takes no new file, where it is written over in place.
    if (pc::isReadOnly(settingsFileName)) failSave();
    if (!pc::writeWholeFile(settingsFileName, content)) failSave();
    soundTone(0);
    pc::endProgram(0);
}
