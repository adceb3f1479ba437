/*
 * Folds each pupil's runs into summary rows and works out class figures from them. addPupil sorts
 * one history's runs by reader and exercise, puts them in time order and has cellOf reduce each
 * group to a cell. The rows gather in the ClassSummary, whose running count of kept runs is shared
 * from one addPupil call to the next. classMeans and rowMarks only read finished rows, so they
 * belong after the last pupil is added.
 */
#include "progress/class_summary.h"

#include <algorithm>
#include <cstdio>

#include "progress/page_text.h"
#include "progress/pupil_report.h"

namespace progress {

namespace {

// Indexed by what exerciseOf returns, so the order here has to follow its ranges.
constexpr const char* exerciseNames[exerciseCount] = {
    "Recognition Span", "Character Recognition", "Word Recognition", "Synonym Recognition", "Mind Imaging",
};

struct TimedRun {
    int64_t t;
    uint32_t order;  // in the history, for runs of one second
    int32_t percent, timeMs;
};

// Needs at least one run, sorted by time: an empty vector has no front() and would make the means
// divide by zero.
ExerciseCell cellOf(const std::vector<TimedRun>& runs) {
    ExerciseCell c;
    c.runs = runs.size();
    c.firstT = runs.front().t;
    c.lastT = runs.back().t;
    // With seven runs the first mean takes runs 0 to 4 and the latest 2 to 6, so they overlap.
    // With five or fewer both cover the same runs, and change() is 0.
    const size_t five = std::min(meanOfRuns, runs.size());
    double first = 0, latest = 0, time = 0;
    for (size_t i = 0; i < five; ++i) {
        first += runs[i].percent;
        latest += runs[runs.size() - 1 - i].percent;
        time += runs[runs.size() - 1 - i].timeMs;
    }
    // Scores come in hundredths of a percent: 8000 and 9000 sum to 17000, which over 100 and two
    // runs gives 85.0.
    c.first = first / 100.0 / static_cast<double>(five);
    c.latest = latest / 100.0 / static_cast<double>(five);
    c.latestTimeMs = time / static_cast<double>(five);
    int32_t best = runs.front().percent;
    for (const TimedRun& r : runs) best = std::max(best, r.percent);
    c.best = best / 100.0;
    return c;
}

std::string oneDecimal(double v) { return format("%.1f", v); }

} // namespace

// Slots 0-2, 3-8, 9-10, 11-12 and 13 up map to 0 to 4. A slot outside the known ones still lands
// on 0 or 4, so the result can index an array of exerciseCount.
int exerciseOf(int slot) {
    if (slot <= 2) return 0;
    if (slot <= 8) return 1;
    if (slot <= 10) return 2;
    if (slot <= 12) return 3;
    return 4;
}

const char* exerciseName(int exercise) {
    return exercise >= 0 && exercise < exerciseCount ? exerciseNames[exercise] : "";
}

size_t SummaryRow::runCount() const {
    size_t n = 0;
    for (const auto& c : cells)
        if (c) n += c->runs;
    return n;
}

// Empty when no cell is filled, which lets rowMarks tell a row without runs from one last
// practised at time 0.
std::optional<int64_t> SummaryRow::lastT() const {
    std::optional<int64_t> last;
    for (const auto& c : cells)
        if (c && (!last || c->lastT > *last)) last = c->lastT;
    return last;
}

// Several readers in one history give a row each, and only then is the reader's number added to
// the name.
void addPupil(ClassSummary& summary, const std::string& name, const HistoryData& data, const std::string& report) {
    const std::set<int> readers = readersOf(data);
    if (readers.empty()) {
        summary.rows.push_back({name, report, "", data.skippedLines, {}, {}});
        return;
    }
    for (int reader : readers) {
        SummaryRow row{name + (readers.size() > 1 ? ", reader " + std::to_string(reader) : ""), report, "",
                       data.skippedLines, {}, {}};
        std::array<std::vector<TimedRun>, exerciseCount> runs;
        // The key is reader, then slot. Variants of one exercise are appended one after another,
        // so the group is not in time order until it is sorted below.
        for (const auto& [key, v] : data.variants)
            if (key.first == reader)
                for (const RunFigures& r : v.runs)
                    runs[exerciseOf(key.second)].push_back({r.t, r.order, r.percent, r.timeMs});
        for (int e = 0; e < exerciseCount; ++e) {
            if (runs[e].empty()) continue;
            std::stable_sort(runs[e].begin(), runs[e].end(),
                             [](const TimedRun& a, const TimedRun& b) { return a.t < b.t; });
            row.cells[e] = cellOf(runs[e]);
            // The cell is made before this check, so running out of room costs the date filter its
            // runs but no figure. At a limit of 100,000 with 99,990 kept, ten more still fit and
            // eleven do not. Swapping with an empty vector gives the memory back, which clear()
            // need not do.
            if (!summary.runsDropped && summary.keptRuns + runs[e].size() > summary.keepRunsUpTo) {
                summary.runsDropped = true;
                for (SummaryRow& r : summary.rows)
                    for (auto& kept : r.runs) std::vector<DayScore>().swap(kept);
            }
            if (summary.runsDropped) continue;
            summary.keptRuns += runs[e].size();
            // Division rounds towards zero, so times before 1970 are shifted first to round down:
            // t = -1 gives -86400 / 86400 = day -1, not day 0.
            for (const TimedRun& r : runs[e])
                row.runs[e].push_back({static_cast<int32_t>(r.t >= 0 ? r.t / 86400 : (r.t - 86399) / 86400), r.percent});
        }
        summary.rows.push_back(std::move(row));
    }
}

void addUnreadPupil(ClassSummary& summary, const std::string& name, const std::string& problem) {
    summary.rows.push_back({name, "", problem, 0, {}, {}});
}

// Each row with a cell weighs the same however many runs it has, and an exercise nobody ran stays
// empty.
std::array<std::optional<ExerciseCell>, exerciseCount> classMeans(const ClassSummary& summary) {
    std::array<std::optional<ExerciseCell>, exerciseCount> means;
    for (int e = 0; e < exerciseCount; ++e) {
        ExerciseCell sum;
        size_t pupils = 0;
        for (const SummaryRow& row : summary.rows) {
            const auto& c = row.cells[e];
            if (!c) continue;
            // The first row seeds both dates. Starting from the default 0, the earliest date would
            // stay at 0 for times after 1970.
            if (pupils == 0 || c->firstT < sum.firstT) sum.firstT = c->firstT;
            sum.lastT = std::max(pupils == 0 ? c->lastT : sum.lastT, c->lastT);
            sum.runs += c->runs;
            sum.first += c->first, sum.latest += c->latest, sum.best += c->best;
            sum.latestTimeMs += c->latestTimeMs;
            ++pupils;
        }
        if (pupils == 0) continue;
        const double n = static_cast<double>(pupils);
        // Rounds to the nearest whole run: 11 runs over 3 rows give (11 + 1) / 3 = 4, where plain
        // division gives 3.
        sum.runs = (sum.runs + pupils / 2) / pupils;
        sum.first /= n, sum.latest /= n, sum.best /= n, sum.latestTimeMs /= n;
        means[e] = sum;
    }
    return means;
}

std::vector<std::string> rowMarks(const SummaryRow& row, int64_t today) {
    std::vector<std::string> marks;
    if (const auto last = row.lastT()) {
        // Counts calendar days, not spans of 24 hours, with the same rounding down as addPupil. A
        // last run on day 93 is 7 days idle on day 100 and is marked.
        const int64_t idle = today - (*last >= 0 ? *last / 86400 : (*last - 86399) / 86400);
        if (idle >= idleDays) marks.push_back("no run for " + std::to_string(idle) + " days");
    }
    for (int e = 0; e < exerciseCount; ++e) {
        const auto& c = row.cells[e];
        // The unrounded change is compared, so -4.96 is not marked although it would print as
        // -5.0.
        if (c && c->runs > 1 && c->change() <= -fallingPoints)
            marks.push_back(std::string("falling in ") + exerciseName(e) + " (" + oneDecimal(c->change()) + " points)");
    }
    return marks;
}

} // namespace progress
