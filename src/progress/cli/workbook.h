#pragma once
#include <cstdint>
#include <string>

#include "progress/class_summary.h"
#include "progress/history.h"

// glance-progress --xlsx: the runs (and the class summary) as an .xlsx
// workbook whose cells are typed (numbers, dates and times), so that a
// spreadsheet in any locale reads them as they are. Written through
// libxlsxwriter in its constant-memory mode, a row at a time.
namespace progress::cli {

struct Workbook;

// A workbook to be written to `path` (through path.part, renamed over it
// when whole): a "Class" sheet first when `withClass`, then "Runs".
// Nothing when it cannot be begun; `why` says why.
Workbook* openWorkbook(const std::string& path, bool withClass, std::string& why);

// A line of the Runs sheet. Past the sheet's last row the runs are counted,
// not written.
void addRunRow(Workbook& book, const std::string& pupil, const RunRecord& run);

// The Class sheet: a row a summary row, then the class means.
void addClassSheet(Workbook& book, const ClassSummary& summary, int64_t today);

// Writes the file and lets the workbook go. Empty when written; otherwise
// what went wrong, for a person. `runsLeftOut` tells how many runs the
// Runs sheet had no row for.
std::string closeWorkbook(Workbook* book, size_t& runsLeftOut);

} // namespace progress::cli
