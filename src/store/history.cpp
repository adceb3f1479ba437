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

// The file's lines one after another, as read from the file (a line of
// more than a buffer is seen in pieces, none of which can equal a whole
// history line), from its start or from its last `tail` bytes.
template <typename Each>
void forEachLine(const char* name, long tail, Each each) {
    pc::DosFile* file = pc::dosOpen(name, "rb");
    if (!file) return;
    if (tail > 0 && !pc::dosSeekFromEnd(file, -tail)) pc::dosSeek(file, 0);  // a shorter file
    char buffer[1024];
    while (pc::dosGets(buffer, sizeof buffer, file)) each(std::string_view(buffer));
    pc::dosClose(file);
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
    std::string kept;
    forEachLine(pendingRunFileName, 0, [&](std::string_view line) {
        if (kept.empty()) kept = line;
    });
    if (kept.size() < 3 || kept.substr(kept.size() - 2) != "\r\n") {
        // Nothing whole was kept: a cut line is no run to append.
        if (!kept.empty()) pc::dosDelete(pendingRunFileName);
        return;
    }
    // Only the history's last line matters: its end is read, not the whole
    // history (a kept line is shorter than a buffer, so it lies whole in it).
    bool alreadyIn = false;
    forEachLine(progress::historyFileName, 4 * 1024, [&](std::string_view line) { alreadyIn = line == kept; });
    if (alreadyIn || appendHistoryLine(kept)) pc::dosDelete(pendingRunFileName);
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
