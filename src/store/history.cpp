#include "store/history.h"

#include <cstdio>
#include <string>

#include "pc/machine.h"
#include "progress/history.h"
#include "store/settings.h"

namespace {

struct PendingRun {
    bool recorded = false;
    int16_t slot = 0;
    int answers = 0;
    int right = 0;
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

// What goes before the line: the header in a new file, a line end after a
// last line that a crash cut short, so that only that line is lost.
std::string lead(pc::DosFile* file) {
    if (!pc::dosSeekFromEnd(file, -1)) return std::string(progress::historyHeader) + "\r\n";  // empty
    return pc::dosReadByte(file) == '\n' ? std::string() : "\r\n";
}

} // namespace

void noteRecordedAnswer(int16_t slot, int answers, int right) {
    pending = {true, slot, answers, right};
    ++answersRecorded;
}

uint32_t recordedAnswerCount() { return answersRecorded; }

void appendRunHistory() {
    if (!pending.recorded) return;
    const std::string line = progress::formatHistoryLine(recordOfRun()) + "\r\n";
    pending = {};
    pc::DosFile* file = pc::dosOpen(progress::historyFileName, "a+b");
    bool written = false;
    if (file) {
        const std::string text = lead(file) + line;
        written = pc::dosWrite(file, text.data(), text.size());
        pc::dosClose(file);
    }
    if (!written)
        std::fprintf(stderr, "glance: %s could not be written; this run is not in the history\n",
                     progress::historyFileName);
}
