#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "progress/history.h"

// A history read for the report: every line whole (History), or, as the
// pages read it, line by line into a few bytes a run (HistoryData). Plain
// C++ with no I/O.
namespace progress {

// Every line of a history, whole (for tests and the fuzzer; the report
// keeps far less, below).
struct History {
    std::vector<RunRecord> runs;  // in file order
    int skippedLines = 0;         // damaged or foreign lines, left out
};

// Every line the history holds. Blank lines and header lines are passed
// over; a line that does not read whole is counted in skippedLines.
History readHistory(std::string_view text);

// ----- What the report keeps of a history, read line by line ----------------

// A run's figures in a few bytes: a history of a million runs fits in tens
// of megabytes.
struct RunFigures {
    int64_t t;          // the local end, as seconds of a day count
    uint32_t order;     // the run's place in its variant, 0 for the first appended
    int32_t percent;    // hundredths of a percent
    int32_t timeMs;     // mean_answer_ms, or the whole-second average where a line has none
};

// How many of a variant's last runs the report lists line by line.
constexpr size_t listedRuns = 20;

struct VariantRuns {
    std::vector<RunFigures> runs;  // in file order: the last is the latest
    std::deque<RunRecord> last;    // the last listedRuns whole, in file order
    // The runs before those, summed for the line that stands for them.
    size_t earlier = 0;
    double earlierPercent = 0, earlierTimeMs = 0;
    int64_t earliestT = 0, latestEarlierT = 0;
};

struct HistoryData {
    std::map<std::pair<int, int>, VariantRuns> variants;  // by (reader, slot)
    size_t runCount = 0;
    int skippedLines = 0;
    std::string partialLine;  // a line not yet ended, between two pieces
    bool lineTooLong = false; // that line is past any run's length: dropped
    HistoryDecoder decoder;   // the file's bytes to the lines' text
    // Only runs that ended in [since, until] (seconds, as RunFigures::t) are
    // kept; the others are counted.
    int64_t since = INT64_MIN, until = INT64_MAX;
    size_t outsideRange = 0;
    std::string pupil;        // the last pupil column that named one
    // Called with every run kept, whole, as it is added (a workbook of
    // every run streams them so).
    std::function<void(const RunRecord&)> onRun;
};

// A piece of the history's bytes, in file order; any split will do.
void addHistoryText(HistoryData& data, std::string_view piece);
// The end of the text: a last line without its line end is taken too.
void endHistoryText(HistoryData& data);
void addRun(HistoryData& data, const RunRecord& run);

} // namespace progress
