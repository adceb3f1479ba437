#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "progress/class_summary.h"
#include "progress/history_data.h"

// The class page: the summary a teacher reads at a glance (a row a pupil,
// the names held in place while the table scrolls sideways, a column an
// exercise, a class row of means, sortable, with its own date filter), then
// each pupil's part (every variant's figures) beside a link to the pupil's
// own report. Printed, the summary takes one landscape page for 30 pupils
// and each pupil's part starts a page. Built pupil by pupil, so that a
// class of any size is summed up in little memory.
namespace progress {

struct ClassPage {
    ClassSummary summary;
    size_t pupils = 0;
    std::string parts;                 // the pupils' parts, while they fit in partsBudget
    size_t partsBudget = 600'000;      // bytes; past it the parts are left to the pupils' own reports
    bool partsDropped = false;
    std::vector<std::string> notes;    // problems met, for a person: each a line of the page
    size_t outsideRange = 0;           // runs left out by the dates
};

// A pupil's history: its rows in the summary and its part. `report` is the
// link to the pupil's own report ("" for none).
void addPupilPage(ClassPage& page, const std::string& name, const HistoryData& data, const std::string& report);
// A pupil whose history could not be read: a row, and a note that says why.
void addUnreadPupilPage(ClassPage& page, const std::string& name, const std::string& problem);

struct ClassPageDates {
    std::string since, until;  // "2027-01-02" or "": as the range was asked for
    int64_t today = 0;         // day count: the marks' "no run for N days" counts to it
};

std::string makeClassPage(const ClassPage& page, const ClassPageDates& dates);

} // namespace progress
