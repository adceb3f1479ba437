/*
 * Builds a pupil's progress page as one HTML string from run history given as raw text, as parsed
 * runs or as figures already gathered. Text and parsed runs are first collected in a HistoryData,
 * and the overload that takes a pupil's name then writes the heading, the totals, a list of links
 * and a section for each reader. A reader's section holds an article for each variant, with its
 * figures, two charts and a table of its last runs. Links and article ids are put together in
 * different places and must keep the same form.
 */
#include "progress/pupil_report.h"

#include <algorithm>

#include "progress/chart.h"
#include "progress/page.h"
#include "progress/page_text.h"
#include "progress/report.h"
#include "progress/slot_names.h"

namespace progress {

namespace {

// Each setting is optional and adds its own piece, so a run without any gives an empty cell. With
// 3 rounds, width 5 and mode 0 the text is "3 rounds, width 5, short texts"; a mode other than 0
// reads as long texts.
std::string settingsText(const RunRecord& r) {
    std::string out;
    auto add = [&](const std::string& piece) { out += (out.empty() ? "" : ", ") + piece; };
    if (r.rounds) add(std::to_string(*r.rounds) + (*r.rounds == 1 ? " round" : " rounds"));
    if (r.spanWidth) add("width " + std::to_string(*r.spanWidth));
    if (r.imagingMode) add(*r.imagingMode == 0 ? "short texts" : "long texts");
    if (r.imagingPace) add("pace " + std::to_string(*r.imagingPace));
    return out;
}

// Needs a variant with at least one run, because front() and back() are taken unchecked. addRun
// keeps to this: it makes a variant only together with its first run.
std::string variantSection(const std::string& id, int slot, const VariantRuns& v, size_t cap) {
    const Variant var = variantOf(v, cap);
    const size_t n = v.runs.size();
    // v.runs stands in the order the runs were added, and "latest" and "the last five" go by that
    // order. The first and last days go by time instead, through var.byTime.
    const RunFigures& latest = v.runs.back();
    const uint32_t bestPercent = bestRun(var, percentMeasure), bestTime = bestRun(var, timeMeasure);
    double percentFive = 0, timeFive = 0;
    const size_t five = std::min<size_t>(n, 5);
    // Percents are whole hundredths and times are milliseconds. Two runs of 8000 and 9000 sum to
    // 17000, which divided by 100 * 2 gives 85.00 percent; the time mean stays in milliseconds
    // until it is written.
    for (size_t i = n - five; i < n; ++i) percentFive += v.runs[i].percent, timeFive += v.runs[i].timeMs;
    percentFive /= 100.0 * static_cast<double>(five);
    timeFive /= static_cast<double>(five);
    const int64_t first = v.runs[var.byTime.front()].t, last = v.runs[var.byTime.back()].t;
    const bool grouped = var.grouping.kind != Grouping::run;
    const std::string unit = groupName(var.grouping);

    std::string s = "<article class=\"variant\" id=\"" + id + "\">";
    s += std::string("<h3>") + slotName(slot) + "</h3>";
    s += "<p class=\"span\">" + std::to_string(n) + (n == 1 ? " run" : " runs") + ", " +
         (n == 1 ? minuteText(civilOf(latest.t)) : dayText(civilOf(first)) + " to " + dayText(civilOf(last))) +
         ". Score summary: “" + escapeHtml(summaryLabel(slot)) + "”.</p>";
    s += "<table class=\"figures\"><thead><tr><th></th><th>Score</th><th>Mean answer time</th></tr></thead><tbody>";
    s += "<tr class=\"latest-value\"><th>Latest</th><td>" + number(latest.percent / 100.0) + " %</td><td>" +
         seconds(latest.timeMs) + " s</td></tr>";
    // The best score and the best time are looked up apart and may come from different runs, so
    // each carries its own date.
    s += "<tr><th>Best</th><td>" + number(v.runs[bestPercent].percent / 100.0) + " %<small>" +
         dayText(civilOf(v.runs[bestPercent].t)) + "</small></td><td>" + seconds(v.runs[bestTime].timeMs) +
         " s<small>" + dayText(civilOf(v.runs[bestTime].t)) + "</small></td></tr>";
    s += "<tr><th>Mean of the last five</th><td>" + number(percentFive) + " %</td><td>" + seconds(timeFive) +
         " s</td></tr>";
    s += "</tbody></table>";
    s += "<figure><figcaption>Percent score <span>(higher is better)</span></figcaption>" +
         chart(var, percentMeasure) + "</figure>";
    s += "<figure><figcaption>Mean answer time in seconds <span>(lower is better)</span></figcaption>" +
         chart(var, timeMeasure) + "</figure>";
    if (!grouped)
        s += "<p class=\"legend\"><span class=\"key-run\">●</span> a run <span class=\"key-average\">━</span> "
             "average of the last five runs <span class=\"key-best\">◯</span> best; the latest value is written "
             "beside its point.</p>";
    else
        s += "<p class=\"legend\"><span class=\"key-run\">●</span> the mean of a " + unit +
             "'s runs <span class=\"key-group-best\">•</span> the best of the " + unit +
             " <span class=\"key-average\">━</span> average of the last five " + unit +
             "s <span class=\"key-best\">◯</span> best run; the latest run's value is written beside it.</p>";
    s += "<div class=\"runs-table\"><table class=\"runs\"><thead><tr><th>Run</th><th>Ended</th><th>Answers</th>"
         "<th>Right</th><th>Score %</th><th>Time s</th><th>Whole s</th><th>Settings</th></tr></thead><tbody>";
    // Listed runs keep their number in the whole history: with 30 runs and 20 of them in v.last,
    // the first row is run 11, and the note below the table speaks of runs 1 to 10.
    const size_t firstListed = n - v.last.size();
    for (size_t i = 0; i < v.last.size(); ++i) {
        const RunRecord& r = v.last[i];
        s += "<tr><td>" + std::to_string(firstListed + i + 1) + "</td><td>" + minuteText(r) + "</td><td>" +
             std::to_string(r.answers) + "</td><td>" + std::to_string(r.right) + "</td><td>" + r.percentScore +
             "</td><td>" + (r.meanAnswerMs ? seconds(*r.meanAnswerMs) : r.averageTime) + "</td><td>" +
             r.averageTime + "</td><td>" + escapeHtml(settingsText(r)) + "</td></tr>";
    }
    s += "</tbody></table></div>";
    if (v.earlier > 0) {
        // The earlier runs survive here only as sums, so their means are worked out from the sum
        // and the count, the percent again brought down from hundredths.
        const double e = static_cast<double>(v.earlier);
        s += "<p class=\"earlier\">" +
             (v.earlier == 1 ? std::string("Run 1 is") : "Runs 1 to " + std::to_string(v.earlier) + " are") +
             " not listed: " +
             (v.earlier == 1 ? dayText(civilOf(v.earliestT))
                             : dayText(civilOf(v.earliestT)) + " to " + dayText(civilOf(v.latestEarlierT))) +
             ", mean score " + number(v.earlierPercent / 100.0 / e) + " %, mean answer time " +
             seconds(v.earlierTimeMs / e) + " s.</p>";
    }
    s += "</article>";
    return s;
}

} // namespace

// The first and last days of a history's runs.
std::pair<int64_t, int64_t> spanOf(const HistoryData& d) {
    // Zero is a possible time, so a flag and not a zero marks the start. Without runs the result
    // is {0, 0}, which is why the page asks for the span only when runCount is not 0.
    int64_t first = 0, last = 0;
    bool any = false;
    for (const auto& [key, v] : d.variants)
        for (const RunFigures& r : v.runs) {
            if (!any || r.t < first) first = r.t;
            if (!any || r.t > last) last = r.t;
            any = true;
        }
    return {first, last};
}

std::string daysText(std::pair<int64_t, int64_t> span) {
    return span.first == span.second ? longDay(span.first) : longDay(span.first) + " to " + longDay(span.second);
}

std::set<int> readersOf(const HistoryData& d) {
    std::set<int> readers;
    for (const auto& [key, v] : d.variants) readers.insert(key.first);
    return readers;
}

// A reader's sections: `id` names the reader's, its variants' ids follow it.
std::string readerSection(const HistoryData& d, int reader, const std::string& id, const std::string& title,
                          size_t cap) {
    std::string s = "<section id=\"" + id + "\"><h2>" + title + "</h2>";
    // The article's id is the reader's id with "-slot" and the slot number. The page's list of
    // links spells the same id out by hand, so a change here needs one there.
    for (const auto& [key, v] : d.variants)
        if (key.first == reader) s += variantSection(id + "-slot" + std::to_string(key.second), key.second, v, cap);
    return s + "</section>";
}
std::string makeProgressReport(const HistoryData& d) { return makeProgressReport(d, d.pupil); }

std::string makeProgressReport(const HistoryData& d, const std::string& pupil) {
    // The name is escaped because it goes into markup; an empty name gives the plain title.
    std::string s = pageStart(pupil.empty() ? "Glance: progress" : "Glance: progress of " + escapeHtml(pupil));
    const std::set<int> readers = readersOf(d);
    if (d.runCount == 0) {
        s += "<p>No runs are in the history yet. Every run that records an answer adds one.</p>";
    } else {
        s += "<p>" + std::to_string(d.runCount) + (d.runCount == 1 ? " run" : " runs") + " by " +
             std::to_string(readers.size()) + (readers.size() == 1 ? " reader" : " readers") + ", " +
             daysText(spanOf(d)) + ".</p>";
    }
    s += skippedNote(d.skippedLines, "the history");
    if (!d.variants.empty()) {
        s += "<nav><ul>";
        for (const auto& [key, v] : d.variants)
            s += format("<li><a href=\"#reader%d-slot%d\">Reader %d: %s</a> (%zu)</li>", key.first, key.second,
                        key.first, slotName(key.second), v.runs.size());
        s += "</ul></nav>";
    }
    // The more variants share the page, the fewer points each chart gets, so the limit is worked
    // out once from all of them.
    const size_t cap = pointsPerChart(d.variants.size());
    for (int reader : readers)
        s += readerSection(d, reader, "reader" + std::to_string(reader), "Reader " + std::to_string(reader), cap);
    s += pageEnd();
    return s;
}

// addRun counts runs only, so the number of unreadable lines has to be carried over separately for
// the note about them.
std::string makeProgressReport(const History& history) {
    HistoryData d;
    for (const RunRecord& r : history.runs) addRun(d, r);
    d.skippedLines = history.skippedLines;
    return makeProgressReport(d);
}

// endHistoryText has to follow the text: a last line without a newline is still held back as a
// partial line until then.
std::string makeProgressReport(std::string_view historyText) {
    HistoryData d;
    addHistoryText(d, historyText);
    endHistoryText(d);
    return makeProgressReport(d);
}


} // namespace progress
