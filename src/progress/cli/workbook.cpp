/*
 * Writes runs and class figures into an .xlsx workbook through libxlsxwriter. openWorkbook sets up
 * the sheets, formats and Runs header, addRunRow and addClassSheet fill the sheets, and
 * closeWorkbook writes the file and frees everything. The Workbook struct carries the state
 * between these calls, chiefly the next free row of Runs. Within a sheet, rows must be written
 * from the top down, because constant-memory mode lets go of a row once a later one is begun.
 */
#include "progress/cli/workbook.h"

#include <xlsxwriter.h>

#include <cstdio>

#include "progress/page_text.h"
#include "progress/slot_names.h"

namespace progress::cli {

// The sheets and formats belong to the library's book and go with it in workbook_close; the struct
// itself is deleted by closeWorkbook. classSheet stays null when no class was asked for.
struct Workbook {
    std::string path, partPath;
    lxw_workbook* book = nullptr;
    lxw_worksheet* classSheet = nullptr;
    lxw_worksheet* runsSheet = nullptr;
    lxw_format *bold = nullptr, *dateTime = nullptr, *date = nullptr, *twoDecimals = nullptr, *oneDecimal = nullptr;
    // Counted from 0, where row 0 holds the column names.
    lxw_row_t nextRun = 1;
    size_t runsLeftOut = 0;
};

namespace {

// An .xlsx sheet's rows: 1,048,576, the first the column names'.
constexpr lxw_row_t lastRow = 1'048'575;

void header(Workbook& b, lxw_worksheet* sheet, lxw_col_t col, const std::string& name) {
    worksheet_write_string(sheet, 0, col, name.c_str(), b.bold);
}

lxw_datetime dateTimeOf(const RunRecord& r) {
    return {r.year, r.month, r.day, r.hour, r.minute, static_cast<double>(r.second)};
}

// The time of day is left at zero, so the cell holds a whole date.
lxw_datetime dayOf(int64_t t) {
    const Civil c = civilOf(t);
    return {c.year, c.month, c.day, 0, 0, 0};
}

// Text that does not begin with a number gives 0.
double numberOf(const std::string& twoDecimals) { return std::strtod(twoDecimals.c_str(), nullptr); }

} // namespace

Workbook* openWorkbook(const std::string& path, bool withClass, std::string& why) {
    auto* b = new Workbook;
    b->path = path;
    b->partPath = path + ".part";
    // Clears away a part file left from an earlier attempt; that there usually is none does no
    // harm, so the result is not looked at.
    std::remove(b->partPath.c_str());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    b->book = workbook_new_opt(b->partPath.c_str(), &options);
    if (!b->book) {
        why = "cannot write " + path;
        delete b;
        return nullptr;
    }
    b->bold = workbook_add_format(b->book);
    format_set_bold(b->bold);
    b->dateTime = workbook_add_format(b->book);
    format_set_num_format(b->dateTime, "yyyy-mm-dd hh:mm:ss");
    b->date = workbook_add_format(b->book);
    format_set_num_format(b->date, "yyyy-mm-dd");
    b->twoDecimals = workbook_add_format(b->book);
    format_set_num_format(b->twoDecimals, "0.00");
    b->oneDecimal = workbook_add_format(b->book);
    format_set_num_format(b->oneDecimal, "0.0");
    // Tabs appear in the order the sheets are added, so Class has to come before Runs.
    if (withClass) b->classSheet = workbook_add_worksheet(b->book, "Class");
    b->runsSheet = workbook_add_worksheet(b->book, "Runs");
    // The order must match the column numbers addRunRow writes to.
    const char* names[] = {"Pupil", "Reader", "Ended", "Exercise", "Variant", "Answers", "Right",
                           "Score %", "Mean answer time s", "Rounds"};
    for (lxw_col_t c = 0; c < std::size(names); ++c) header(*b, b->runsSheet, c, names[c]);
    worksheet_set_column(b->runsSheet, 0, 0, 18, nullptr);
    worksheet_set_column(b->runsSheet, 2, 2, 19, nullptr);
    worksheet_set_column(b->runsSheet, 3, 4, 28, nullptr);
    // Keeps the column names and the pupil's name in view while scrolling.
    worksheet_freeze_panes(b->runsSheet, 1, 1);
    return b;
}

void addRunRow(Workbook& b, const std::string& pupil, const RunRecord& r) {
    // Rows 1 to 1,048,575 take a run each; the run after that is only counted, and closeWorkbook
    // hands the count back.
    if (b.nextRun > lastRow) {
        ++b.runsLeftOut;
        return;
    }
    lxw_worksheet* s = b.runsSheet;
    const lxw_row_t row = b.nextRun++;
    worksheet_write_string(s, row, 0, pupil.c_str(), nullptr);
    worksheet_write_number(s, row, 1, r.reader, nullptr);
    lxw_datetime ended = dateTimeOf(r);
    worksheet_write_datetime(s, row, 2, &ended, b.dateTime);
    worksheet_write_string(s, row, 3, exerciseName(exerciseOf(r.slot)), nullptr);
    worksheet_write_string(s, row, 4, slotName(r.slot), nullptr);
    worksheet_write_number(s, row, 5, r.answers, nullptr);
    worksheet_write_number(s, row, 6, r.right, nullptr);
    worksheet_write_number(s, row, 7, numberOf(r.percentScore), b.twoDecimals);
    // The exact mean is preferred where the record has one: 1530 ms is written as 1.53. Otherwise
    // the average time's text is read as a number and goes in unscaled.
    const double seconds = r.meanAnswerMs ? *r.meanAnswerMs / 1000.0 : numberOf(r.averageTime);
    worksheet_write_number(s, row, 8, seconds, b.twoDecimals);
    // A run without rounds leaves the cell blank, which a spreadsheet can tell from 0.
    if (r.rounds) worksheet_write_number(s, row, 9, *r.rounds, nullptr);
}

void addClassSheet(Workbook& b, const ClassSummary& summary, int64_t today) {
    lxw_worksheet* s = b.classSheet;
    if (!s) return;
    header(b, s, 0, "Pupil");
    header(b, s, 1, "Marks");
    const char* figures[] = {"runs", "last practised", "first", "latest", "change", "best"};
    // Each exercise takes six columns after the first two: "latest" of exercise 2 lands in column
    // 2 + 2 * 6 + 3 = 17. The 6 is the number of figures and appears again in writeCells, so a new
    // figure means changing both.
    for (int e = 0; e < exerciseCount; ++e)
        for (lxw_col_t f = 0; f < std::size(figures); ++f)
            header(b, s, static_cast<lxw_col_t>(2 + e * 6 + f), std::string(exerciseName(e)) + " " + figures[f]);
    worksheet_set_column(s, 0, 1, 24, nullptr);
    worksheet_freeze_panes(s, 1, 1);
    // Serves the pupils' rows and the class row alike. An exercise without runs stays blank
    // instead of showing zeros, which would pull down an average taken in the spreadsheet.
    auto writeCells = [&](lxw_row_t row, const std::array<std::optional<ExerciseCell>, exerciseCount>& cells) {
        for (int e = 0; e < exerciseCount; ++e) {
            const auto& c = cells[e];
            if (!c) continue;
            const auto col = static_cast<lxw_col_t>(2 + e * 6);
            worksheet_write_number(s, row, col, static_cast<double>(c->runs), nullptr);
            lxw_datetime last = dayOf(c->lastT);
            worksheet_write_datetime(s, row, col + 1, &last, b.date);
            worksheet_write_number(s, row, col + 2, c->first, b.oneDecimal);
            worksheet_write_number(s, row, col + 3, c->latest, b.oneDecimal);
            worksheet_write_number(s, row, col + 4, c->change(), b.oneDecimal);
            worksheet_write_number(s, row, col + 5, c->best, b.oneDecimal);
        }
    };
    lxw_row_t row = 1;
    for (const SummaryRow& r : summary.rows) {
        // Stops one row early, so the class mean still fits on the sheet's last row.
        if (row > lastRow - 1) break;
        worksheet_write_string(s, row, 0, r.name.c_str(), nullptr);
        std::string marks = r.problem.empty() ? "" : "history not read: " + r.problem;
        // Joins the marks with "; ", without one in front when there is no text yet.
        for (const std::string& m : rowMarks(r, today)) marks += (marks.empty() ? "" : "; ") + m;
        if (!marks.empty()) worksheet_write_string(s, row, 1, marks.c_str(), nullptr);
        writeCells(row++, r.cells);
    }
    worksheet_write_string(s, row, 0, "Class mean", b.bold);
    // The mean is taken over every summary row, including those the sheet had no room for.
    writeCells(row, classMeans(summary));
}

std::string closeWorkbook(Workbook* b, size_t& runsLeftOut) {
    // Read first, since the struct is gone by the time the function returns.
    runsLeftOut = b->runsLeftOut;
    // The book, its sheets and its formats are freed here and must not be used afterwards.
    const lxw_error error = workbook_close(b->book);
    std::string why;
    if (error != LXW_NO_ERROR)
        why = "cannot write " + b->path + ": " + lxw_strerror(error);
    else if (std::rename(b->partPath.c_str(), b->path.c_str()) != 0)
        why = "cannot write " + b->path;
    // On failure the part file is removed. Since the rename comes only after a clean close, a
    // failed write leaves a workbook already at the path as it was.
    if (!why.empty()) std::remove(b->partPath.c_str());
    delete b;
    return why;
}

} // namespace progress::cli
