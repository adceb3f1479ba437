#include "store/history.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "pc/append_file.h"
#include "pc/dos_files.h"
#include "pc/ticks.h"
#include "pc/whole_file.h"
#include "progress/history.h"
#include "store/settings.h"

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
bool appendHistoryLine(const std::string& line) {
    return pc::appendLine(progress::historyFileName, std::string(progress::historyHeader) + "\r\n", line,
                          progress::isOlderLayout);
}

// The first line of a small file, its line end kept ("" when there is none).
std::string firstLine(const char* name) {
    pc::DosFile* file = pc::dosOpen(name, "rb");
    if (!file) return {};
    char buffer[1024];
    std::string line = pc::dosGets(buffer, sizeof buffer, file) ? buffer : "";
    pc::dosClose(file);
    return line;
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
}

void noteRecordedAnswer(int16_t slot, int answers, int right, int32_t ticks) {
    pending = {true, slot, answers, right, ticks};
    ++answersRecorded;
}

uint32_t recordedAnswerCount() { return answersRecorded; }

void keepPendingRun() {
    if (!pending.recorded) return;
    const std::string line = progress::formatHistoryLine(recordOfRun()) + "\r\n";
    if (pc::writeWholeFile(pendingRunFileName, line)) pendingKept = true;
}

void recoverPendingRun() {
    const std::string kept = firstLine(pendingRunFileName);
    if (kept.size() < 3 || kept.substr(kept.size() - 2) != "\r\n") {
        // Nothing whole was kept: a cut line is no run to append.
        if (!kept.empty()) pc::dosDelete(pendingRunFileName);
        return;
    }
    if (endsWith(progress::historyFileName, kept) || appendHistoryLine(kept)) pc::dosDelete(pendingRunFileName);
}

void appendRunHistory() {
    if (!pending.recorded) return;
    const std::string line = progress::formatHistoryLine(recordOfRun()) + "\r\n";
    pending = {};
    if (!appendHistoryLine(line)) {
        std::fprintf(stderr, "glance: %s could not be written; this run is not in the history\n",
                     progress::historyFileName);
        return;
    }
    if (pendingKept) pc::dosDelete(pendingRunFileName);
    pendingKept = false;
}
