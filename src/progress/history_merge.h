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
    int otherPupils = 0;   // runs whose pupil column names someone else
};

// The runs of `incoming`, a history of any layout the parser reads, that
// `history` lacks. A line is a run already there when sameRun says so of a
// run of either (whatever the layout, label or pupil column). Both are read
// as every reader of the history reads them (HistoryDecoder: a byte order
// mark, UTF-16, any line end).
//
// `pupil` is whose history it is ("" when nobody's in particular): the runs
// added name them, and a run of another pupil's is left out, counted. The
// names are compared without regard to the case of ASCII letters ("anna" is
// "Anna"); a run without a pupil is anyone's. Into nobody's history every
// run goes with the pupil it names.
HistoryMerge mergeHistory(std::string_view history, std::string_view incoming, const std::string& pupil = "");

} // namespace progress
