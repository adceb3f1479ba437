#include "store/history.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "pc/append_file.h"
#include "pc/dos_files.h"
#include "pc/ticks.h"
#include "pc/whole_file.h"
#include "progress/history.h"
#include "progress/pupil_name.h"
#include "store/settings.h"
#include "store/told_once.h"

namespace {

struct PendingRun {
    bool recorded = false;
    int16_t slot = 0;
    int answers = 0;
    int right = 0;
    int32_t ticks = 0;
};
PendingRun pending;
uint32_t answersRecorded = 0;
bool pendingKept = false;  // history.run holds the run under way
std::string keepFailure;   // the cause of the last failed keep, said once
ToldOnce lineLossTold;     // a lost history line, told to the reader

constexpr const char* pendingRunFileName = "history.run";

progress::RunRecord recordOfRun() {
    const pc::DosDateTime now = pc::dosGetDateTime();
    const ScoreEntry& entry = scoreTable[settings.reader][pending.slot];
    progress::RunRecord run;
    run.year = now.year, run.month = now.month, run.day = now.day;
    run.hour = now.hour, run.minute = now.minute, run.second = now.second;
    run.reader = settings.reader + 1;
    run.slot = pending.slot;
    run.answers = pending.answers;
    run.right = pending.right;
    run.percentScore = storedValue(entry.percentScore);
    run.averageTime = storedValue(entry.averageTime);
    run.meanAnswerMs = progress::meanAnswerMs(pending.ticks, pending.answers);
    run.pupil = pupilName();
    run.rounds = settings.rounds;
    if (pending.slot < slotCharacter(1, 1)) {
        run.spanLetters = settings.spanLetters;
        run.spanWidth = settings.spanWidth;
    } else if (pending.slot < slotWord(1)) {
        run.charKind = settings.charKind;
        run.charLayout = settings.charLayout;
    } else if (pending.slot < slotImaging) {
        run.wordMode = settings.wordMode;
    } else {
        run.imagingMode = settings.imagingMode;
        run.imagingPace = settings.imagingPace;
    }
    return run;
}

// A history begun before mean_answer_ms gets the header of today's columns
// before its first line of them, so that a spreadsheet shows where they
// change.
bool appendHistoryLine(const std::string& line, std::string* why = nullptr) {
    return pc::appendLine(progress::historyFileName, std::string(progress::historyHeader) + "\r\n", line,
                          progress::isOlderLayout, why);
}

// A run kept as it played is ahead of setup.dat when the process was killed
// between the two saves: its cell takes the kept figures, so that setup.dat
// agrees with the history's last line of the variant.
void takeKeptScores(const progress::RunRecord& run) {
    if (run.reader < 1 || run.reader > readerCount || run.slot < 0 || run.slot >= storedSlots) return;
    ScoreEntry& entry = scoreTable[run.reader - 1][run.slot];
    if (storedValue(entry.percentScore) == run.percentScore && storedValue(entry.averageTime) == run.averageTime)
        return;
    entry.percentScore = std::strtof(run.percentScore.c_str(), nullptr);
    entry.averageTime = std::strtof(run.averageTime.c_str(), nullptr);
    saveSettingsFile();
}

// Whether the file's last bytes are `text`: only they are read, however
// long the history.
bool endsWith(const char* name, const std::string& text) {
    pc::DosFile* file = pc::dosOpen(name, "rb");
    if (!file) return false;
    std::string last;
    if (pc::dosSeekFromEnd(file, -static_cast<long>(text.size())))
        for (int c; last.size() < text.size() && (c = pc::dosReadByte(file)) != EOF;) last += static_cast<char>(c);
    pc::dosClose(file);
    return last == text;
}

} // namespace

void resetRunHistory() {
    pending = {};
    answersRecorded = 0;
    pendingKept = false;
    keepFailure.clear();
    lineLossTold = {};
}

void noteRecordedAnswer(int16_t slot, int answers, int right, int32_t ticks) {
    pending = {true, slot, answers, right, ticks};
    ++answersRecorded;
    // Kept as play goes, the run first: a kill between the two leaves a kept
    // run ahead of setup.dat, which the next start puts right.
    keepPendingRun();
    saveSettingsFile();
}

uint32_t recordedAnswerCount() { return answersRecorded; }

void keepPendingRun() {
    if (!pending.recorded) return;
    const std::string line = progress::formatHistoryLine(recordOfRun()) + "\r\n";
    std::string why;
    if (pc::writeWholeFile(pendingRunFileName, line, &why)) {
        pendingKept = true;
        keepFailure.clear();
    } else if (why != keepFailure) {
        keepFailure = why;
        std::fprintf(stderr, "glance: %s could not be saved: %s\n", pendingRunFileName, why.c_str());
    }
}

void recoverPendingRun() {
    pc::DosFile* file = pc::dosOpen(pendingRunFileName, "rb");
    if (!file) return;
    std::string content;
    for (int c; content.size() <= 1024 && (c = pc::dosReadByte(file)) != EOF;) content += static_cast<char>(c);
    pc::dosClose(file);
    // Only a line the history's own reading takes goes into history.csv, the
    // file a spreadsheet opens; anything else is kept aside and said.
    const bool oneLine = content.size() > 2 && content.find('\n') == content.size() - 1 &&
                         content.compare(content.size() - 2, 2, "\r\n") == 0;
    const std::string line = oneLine ? content.substr(0, content.size() - 2) : std::string();
    auto run = oneLine ? progress::parseHistoryLine(line) : std::nullopt;
    // Taken only as this program writes it: its own label, today's columns
    // and a pupil's name a pupil may have. A field the reading lets through
    // (a label or a name of "=HYPERLINK(...)", markup) is not.
    if (run && (progress::formatHistoryLine(*run) != line ||
                (!run->pupil.empty() && !progress::pupilNameProblem(run->pupil).empty())))
        run.reset();
    if (!run) {
        std::string why;
        const std::string aside = pc::keepAside(pendingRunFileName, content, &why);
        if (aside.empty()) {
            pc::tellReader(std::string(pendingRunFileName) + " is not a run of Glance's, so it is not added to " +
                           progress::historyFileName + "; it is left as it is (" + why + ").");
            return;
        }
        pc::dosDelete(pendingRunFileName);
        pc::tellReader(std::string(pendingRunFileName) + " is not a run of Glance's, so it is not added to " +
                       progress::historyFileName + "; it is kept as " + aside + ".");
        return;
    }
    takeKeptScores(*run);
    if (endsWith(progress::historyFileName, content) || appendHistoryLine(content)) pc::dosDelete(pendingRunFileName);
}

void appendRunHistory() {
    if (!pending.recorded) return;
    const std::string line = progress::formatHistoryLine(recordOfRun()) + "\r\n";
    pending = {};
    std::string why;
    if (!appendHistoryLine(line, &why)) {
        std::fprintf(stderr, "glance: %s could not be written (%s); this run is not in the history\n",
                     progress::historyFileName, why.c_str());
        if (lineLossTold.failed())
            pc::tellReader("This run could not be added to " + std::string(progress::historyFileName) + ": " + why +
                           (settingsSaved() ? ". Its scores are kept in setup.dat." : "."));
        noteHistoryLineLost();
        return;
    }
    lineLossTold.saved();
    if (pendingKept) pc::dosDelete(pendingRunFileName);
    pendingKept = false;
}
