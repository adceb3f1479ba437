#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "progress/history_data.h"
#include "progress/page.h"

// The progress report: one self-contained HTML page (inline SVG and CSS, no
// script, nothing fetched) drawn from the text of history.csv. Plain C++
// with no I/O, so that glance-progress, the desktop and the browser page all
// make the same page (progress/history_file.h reads and writes the files).
namespace progress {

// The page: for each reader and each variant with runs, the percent score
// and the mean answer time on a time axis (run by run, or day by day and
// coarser past a few hundred runs) with the average of the last five, the
// best and the latest (the last appended), and the table of the last runs.
// Its title names the pupil (the history's pupil column, when the pupil is
// not given).
std::string makeProgressReport(const HistoryData& data);
std::string makeProgressReport(const HistoryData& data, const std::string& pupil);
std::string makeProgressReport(const History& history);
std::string makeProgressReport(std::string_view historyText);

// A class: a pupil a history.
struct Pupil {
    std::string name;
    HistoryData data;
};
// The class page of a few pupils, held in memory (class_page.h builds one
// pupil by pupil): the summary, then each pupil's part.
std::string makeClassReport(const std::vector<Pupil>& pupils);

} // namespace progress
