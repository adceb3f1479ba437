#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "progress/history.h"

// The progress report: one self-contained HTML page (inline SVG and CSS, no
// script, nothing fetched) drawn from the text of history.csv. Plain C++ with
// no I/O, so that glance-progress, the desktop and the browser page all make
// the same page.
namespace progress {

struct History {
    std::vector<RunRecord> runs;  // in file order
    int skippedLines = 0;         // damaged or foreign lines, left out
};

// Every line the history holds. Blank lines and header lines are passed
// over; a line that does not read whole is counted in skippedLines.
History readHistory(std::string_view text);

// The page: for each reader and each variant with runs, the percent score
// and the average time run by run on a time axis with the average of the
// last five runs, the best and the latest, and the table of the runs.
std::string makeProgressReport(const History& history);
inline std::string makeProgressReport(std::string_view historyText) {
    return makeProgressReport(readHistory(historyText));
}

} // namespace progress
