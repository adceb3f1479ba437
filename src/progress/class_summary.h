#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "progress/history_data.h"

// What a class page and a class workbook show of each pupil: a row a pupil
// (and reader, where a history holds several), a cell an exercise with its
// variants folded in. Plain C++ with no I/O; a row is a few hundred bytes,
// so a class of any size is summed up pupil by pupil, each history let go
// once its row is made.
namespace progress {

// The five exercises the fourteen variants belong to.
constexpr int exerciseCount = 5;
int exerciseOf(int slot);            // 0..4
const char* exerciseName(int exercise);  // "Recognition Span", ... "Mind Imaging"

// How many runs at the start and at the end a cell's first and latest mean.
constexpr size_t meanOfRuns = 5;
// A latest this many points below the first is marked as falling.
constexpr double fallingPoints = 5.0;
// A pupil with no run for this many days is marked.
constexpr int idleDays = 7;

struct ExerciseCell {
    size_t runs = 0;
    int64_t firstT = 0, lastT = 0;  // seconds, as RunFigures::t
    double first = 0, latest = 0;   // mean percent score of the first and the last five (by time)
    double best = 0;                // percent score
    double latestTimeMs = 0;        // mean answer time of the last five
    double change() const { return latest - first; }
};

// A run as the page's own date filter needs it: its day and its score.
struct DayScore {
    int32_t day;       // day count (page_text.h's dayNumber)
    int32_t percent;   // hundredths
};

struct SummaryRow {
    std::string name;       // the pupil, ", reader 2" added where a history holds several readers
    std::string report;     // the pupil's own report, as a link from the class page ("" for none)
    std::string problem;    // why nothing could be read ("" when the history was read)
    int skippedLines = 0;
    std::array<std::optional<ExerciseCell>, exerciseCount> cells;
    // Every run of each exercise in time order, kept only for the page's
    // own date filter (see ClassSummary::keepRuns).
    std::array<std::vector<DayScore>, exerciseCount> runs;
    size_t runCount() const;
    std::optional<int64_t> lastT() const;
};

struct ClassSummary {
    std::vector<SummaryRow> rows;
    // The page filters dates itself while the class holds at most this many
    // runs in all; past it, runs are no longer kept (glance-progress's
    // --since and --until still filter).
    size_t keepRunsUpTo = 100'000;
    size_t keptRuns = 0;
    bool runsDropped = false;
};

// The rows of one pupil's history: one for each reader in it (one row,
// with no cells, for a history without runs).
void addPupil(ClassSummary& summary, const std::string& name, const HistoryData& data, const std::string& report);
// A pupil whose history could not be read: a row that says why.
void addUnreadPupil(ClassSummary& summary, const std::string& name, const std::string& problem);

// The class row: the mean of each figure over the pupils with runs of the
// exercise (the latest of the last practised dates).
std::array<std::optional<ExerciseCell>, exerciseCount> classMeans(const ClassSummary& summary);

// What marks a row, in words: "no run for 9 days", "falling in Word
// Recognition (-7.2 points)". `today` is a day count.
std::vector<std::string> rowMarks(const SummaryRow& row, int64_t today);

} // namespace progress
