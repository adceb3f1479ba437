#pragma once
#include <string>
#include <string_view>

// Runs brought in from another history.csv (another browser's, a pupil's
// copy): only those the history does not hold yet are added.
namespace progress {

struct HistoryMerge {
    // The runs to append, in the order the file gives them, each in today's
    // layout with its CR LF: a spreadsheet reads them as the history's own.
    std::string lines;
    int added = 0;         // runs in `lines`
    int alreadyThere = 0;  // runs the history already holds (or the file did twice)
    int refused = 0;       // lines that are neither a header, blank nor a run
};

// The runs of `incoming`, a history of any layout the parser reads, that
// `history` lacks. Two lines are one run when they read the same (their
// end, reader, variant, answers, scores, times and settings), whatever
// layout or label either was written with. Both are read as every reader
// of the history reads them (HistoryDecoder: a byte order mark, UTF-16, any
// line end).
HistoryMerge mergeHistory(std::string_view history, std::string_view incoming);

} // namespace progress
