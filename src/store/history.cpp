#include "store/history.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "pc/append_file.h"
#include "pc/machine.h"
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
bool olderLayout(std::string_view lastLine) { return progress::isOlderLayout(lastLine); }

} // namespace

void noteRecordedAnswer(int16_t slot, int answers, int right, int32_t ticks) {
    pending = {true, slot, answers, right, ticks};
    ++answersRecorded;
}

uint32_t recordedAnswerCount() { return answersRecorded; }

void appendRunHistory() {
    if (!pending.recorded) return;
    const std::string line = progress::formatHistoryLine(recordOfRun()) + "\r\n";
    pending = {};
    if (!pc::appendLine(progress::historyFileName, std::string(progress::historyHeader) + "\r\n", line, olderLayout))
        std::fprintf(stderr, "glance: %s could not be written; this run is not in the history\n",
                     progress::historyFileName);
}
