#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "progress/history_data.h"

// The parts of a pupil's report (progress/report.h makes the page) that a
// class page shows too.
namespace progress {

// The first and last times of a history's runs.
std::pair<int64_t, int64_t> spanOf(const HistoryData& d);
// "2 Jan 2027 to 9 Feb 2027"
std::string daysText(std::pair<int64_t, int64_t> span);
std::set<int> readersOf(const HistoryData& d);

// A reader's sections: `id` names the reader's, its variants' ids follow
// it; `cap` is pointsPerChart's.
std::string readerSection(const HistoryData& d, int reader, const std::string& id, const std::string& title,
                          size_t cap);

} // namespace progress
