#include "progress/report.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace progress {

namespace {

using namespace std::chrono;

constexpr const char* monthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// ----- Time: the local date and time as written, counted as seconds ---------

int64_t secondsOf(const RunRecord& r) {
    const sys_days day{year{r.year} / r.month / r.day};
    return day.time_since_epoch().count() * 86400LL + r.hour * 3600LL + r.minute * 60LL + r.second;
}

struct Civil {
    int year, month, day, hour, minute;
};

Civil civilOf(int64_t t) {
    const sys_seconds at{seconds{t}};
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss time{at - day};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count())};
}

std::string format(const char* pattern, auto... values) {
    std::string text(static_cast<size_t>(std::snprintf(nullptr, 0, pattern, values...)), '\0');
    std::snprintf(text.data(), text.size() + 1, pattern, values...);
    return text;
}

std::string dayText(const RunRecord& r) { return format("%04d-%02d-%02d", r.year, r.month, r.day); }
std::string minuteText(const RunRecord& r) {
    return format("%04d-%02d-%02d %02d:%02d", r.year, r.month, r.day, r.hour, r.minute);
}
std::string longDay(int64_t t) {
    const Civil c = civilOf(t);
    return format("%d %s %d", c.day, monthNames[c.month - 1], c.year);
}

std::string escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string number(double v) { return format("%.2f", v); }
std::string coordinate(double v) { return format("%.1f", v); }

// ----- One variant of one reader ---------------------------------------------

struct Run {
    const RunRecord* record;
    int64_t t;
    double percent;
    double time;
};

// The mean of each run and the four before it (fewer at the start).
std::vector<double> lastFiveAverage(const std::vector<double>& values) {
    std::vector<double> out;
    for (size_t i = 0; i < values.size(); ++i) {
        const size_t first = i >= 4 ? i - 4 : 0;
        double sum = 0;
        for (size_t k = first; k <= i; ++k) sum += values[k];
        out.push_back(sum / static_cast<double>(i - first + 1));
    }
    return out;
}

// ----- Charts -----------------------------------------------------------------

// The picture's own units; the page scales it to its width.
constexpr double chartWidth = 480, chartHeight = 212;
constexpr double plotLeft = 46, plotRight = 470, plotTop = 12, plotBottom = 166;
constexpr double pointInset = 12;  // first and last runs stand clear of the frame

struct AxisTick {
    int64_t t;
    std::string line1, line2;
};

// Ticks of the time axis at round times within [t0, t1], about five.
std::vector<AxisTick> timeTicks(int64_t t0, int64_t t1) {
    std::vector<AxisTick> ticks;
    const int64_t span = t1 - t0;
    constexpr int64_t day = 86400;
    constexpr int64_t steps[] = {60,   120,  300,   600,   900,   1800,    3600,   7200,
                                 10800, 21600, 43200, day, 2 * day, 7 * day, 14 * day};
    int64_t step = 0;
    for (int64_t s : steps)
        if (span / s <= 5) {
            step = s;
            break;
        }
    if (step > 0) {
        // Weeks begin on a Monday (5 January 1970 was one).
        const int64_t origin = step >= 7 * day ? 4 * day : 0;
        const int64_t from = t0 - origin;
        int64_t rounded = from / step * step;  // toward zero, so at or above `from` when negative
        if (rounded < from) rounded += step;
        for (int64_t t = rounded + origin; t <= t1; t += step) {
            const Civil c = civilOf(t);
            const Civil before = ticks.empty() ? Civil{0, 0, 0, 0, 0} : civilOf(ticks.back().t);
            AxisTick tick{t, "", ""};
            if (step < day) {
                tick.line1 = format("%02d:%02d", c.hour, c.minute);
                if (c.day != before.day || c.month != before.month || c.year != before.year)
                    tick.line2 = format("%d %s", c.day, monthNames[c.month - 1]);
            } else {
                tick.line1 = format("%d %s", c.day, monthNames[c.month - 1]);
                if (c.year != before.year) tick.line2 = std::to_string(c.year);
            }
            ticks.push_back(tick);
        }
    } else {
        // Months: the first of every month, of every third, ... or of years.
        constexpr int monthSteps[] = {1, 2, 3, 6, 12, 24, 60, 120, 240};
        int months = 240;
        for (int m : monthSteps)
            if (static_cast<double>(span) / (m * 30.44 * day) <= 5) {
                months = m;
                break;
            }
        const Civil first = civilOf(t0);
        int y = first.year, m = first.month;
        for (;;) {
            const int64_t t = sys_days{year{y} / m / 1}.time_since_epoch().count() * day;
            if (t > t1) break;
            const int index = y * 12 + (m - 1);
            if (t >= t0 && index % months == 0) {
                const int before = ticks.empty() ? 0 : civilOf(ticks.back().t).year;
                if (months >= 12)
                    ticks.push_back({t, std::to_string(y), ""});
                else
                    ticks.push_back({t, monthNames[m - 1], y != before ? std::to_string(y) : ""});
            }
            if (++m > 12) m = 1, ++y;
        }
    }
    if (ticks.empty()) {
        const Civil c = civilOf(t0);
        ticks.push_back({t0, format("%02d:%02d", c.hour, c.minute), format("%d %s", c.day, monthNames[c.month - 1])});
    }
    return ticks;
}

// A round top for the time axis with four or five steps.
std::pair<double, double> valueAxis(double largest) {
    if (largest <= 0) return {1.0, 0.25};
    const double rough = largest / 4;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude * 10;
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (f * magnitude >= rough) {
            step = f * magnitude;
            break;
        }
    return {std::ceil(largest / step - 1e-9) * step, step};
}

struct Measure {
    const char* name;     // "percent" or "time"
    const char* caption;  // what the chart shows
    const char* unit;     // "%" or "s"
    bool higherIsBetter;
};

std::string chart(const std::vector<Run>& runs, const Measure& m, const std::vector<double>& values,
                  size_t best) {
    const std::vector<double> average = lastFiveAverage(values);
    const int64_t t0 = runs.front().t, t1 = runs.back().t;
    double top = 100, step = 25;
    if (!m.higherIsBetter) std::tie(top, step) = valueAxis(*std::max_element(values.begin(), values.end()));
    const double x0 = plotLeft + pointInset, x1 = plotRight - pointInset;
    auto xOf = [&](int64_t t) {
        if (t1 == t0) return (x0 + x1) / 2;
        return x0 + static_cast<double>(t - t0) / static_cast<double>(t1 - t0) * (x1 - x0);
    };
    auto yOf = [&](double v) { return plotBottom - std::clamp(v, 0.0, top) / top * (plotBottom - plotTop); };

    std::string s = format("<svg class=\"chart %s\" viewBox=\"0 0 %g %g\" role=\"img\" aria-label=\"%s\">", m.name,
                           chartWidth, chartHeight, m.caption);
    s += format("<rect class=\"plot\" x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\"/>", plotLeft, plotTop,
                plotRight - plotLeft, plotBottom - plotTop);
    for (double v = 0; v <= top + 1e-9; v += step) {
        const double y = yOf(v);
        s += "<line class=\"grid\" x1=\"" + coordinate(plotLeft) + "\" y1=\"" + coordinate(y) + "\" x2=\"" +
             coordinate(plotRight) + "\" y2=\"" + coordinate(y) + "\"/>";
        s += "<text class=\"value-label\" x=\"" + coordinate(plotLeft - 5) + "\" y=\"" + coordinate(y + 4) + "\">" +
             format("%g", v) + "</text>";
    }
    for (const AxisTick& tick : timeTicks(t0, t1)) {
        const double x = xOf(tick.t);
        s += "<line class=\"tick\" x1=\"" + coordinate(x) + "\" y1=\"" + coordinate(plotBottom) + "\" x2=\"" +
             coordinate(x) + "\" y2=\"" + coordinate(plotBottom + 5) + "\"/>";
        s += "<text class=\"time-label\" x=\"" + coordinate(x) + "\" y=\"" + coordinate(plotBottom + 20) + "\">" +
             tick.line1 + "</text>";
        if (!tick.line2.empty())
            s += "<text class=\"time-label\" x=\"" + coordinate(x) + "\" y=\"" + coordinate(plotBottom + 36) +
                 "\">" + tick.line2 + "</text>";
    }

    std::string path, averagePath;
    for (size_t i = 0; i < runs.size(); ++i) {
        path += coordinate(xOf(runs[i].t)) + "," + coordinate(yOf(values[i])) + " ";
        averagePath += coordinate(xOf(runs[i].t)) + "," + coordinate(yOf(average[i])) + " ";
    }
    path.pop_back();
    averagePath.pop_back();
    // Many runs: smaller points, and no line from run to run to hide the average.
    const double radius = std::clamp(3.5 * std::sqrt(60.0 / static_cast<double>(runs.size())), 1.2, 3.5);
    if (runs.size() > 1) {
        if (runs.size() <= 100) s += "<polyline class=\"runs\" points=\"" + path + "\"/>";
        s += "<polyline class=\"average\" points=\"" + averagePath + "\"/>";
    }
    const double bestX = xOf(runs[best].t), bestY = yOf(values[best]);
    s += "<circle class=\"best-ring\" cx=\"" + coordinate(bestX) + "\" cy=\"" + coordinate(bestY) + "\" r=\"7.5\"/>";
    for (size_t i = 0; i < runs.size(); ++i) {
        std::string kind = "run";
        if (i == best) kind += " best";
        if (i + 1 == runs.size()) kind += " latest";
        s += "<circle class=\"" + kind + "\" cx=\"" + coordinate(xOf(runs[i].t)) + "\" cy=\"" +
             coordinate(yOf(values[i])) + "\" r=\"" + coordinate(radius) + "\"><title>Run " + std::to_string(i + 1) + ", " +
             minuteText(*runs[i].record) + ": " + number(values[i]) + " " + m.unit + "</title></circle>";
    }
    // The latest value beside its point, kept inside the frame.
    const double lastX = xOf(runs.back().t), lastY = yOf(values.back());
    const double labelY = lastY - 10 < plotTop + 12 ? lastY + 20 : lastY - 10;
    s += "<text class=\"latest-label\" x=\"" + coordinate(std::min(lastX, plotRight - 4)) + "\" y=\"" +
         coordinate(labelY) + "\">" + number(values.back()) + "</text>";
    s += "</svg>";
    return s;
}

std::string settingsText(const RunRecord& r) {
    std::string out;
    auto add = [&](const std::string& piece) { out += (out.empty() ? "" : ", ") + piece; };
    if (r.rounds) add(std::to_string(*r.rounds) + (*r.rounds == 1 ? " round" : " rounds"));
    if (r.spanWidth) add("width " + std::to_string(*r.spanWidth));
    if (r.imagingMode) add(*r.imagingMode == 0 ? "short texts" : "long texts");
    if (r.imagingPace) add("pace " + std::to_string(*r.imagingPace));
    return out;
}

size_t bestIndex(const std::vector<double>& values, bool higherIsBetter) {
    size_t best = 0;
    for (size_t i = 1; i < values.size(); ++i)
        if (higherIsBetter ? values[i] > values[best] : values[i] < values[best]) best = i;
    return best;
}

std::string variantSection(int reader, int slot, const std::vector<Run>& runs) {
    std::vector<double> percents, times;
    for (const Run& r : runs) {
        percents.push_back(r.percent);
        times.push_back(r.time);
    }
    const Measure percentMeasure{"percent", "Percent score, run by run", "%", true};
    const Measure timeMeasure{"time", "Average answer time in seconds, run by run", "s", false};
    const size_t bestPercent = bestIndex(percents, true), bestTime = bestIndex(times, false);
    const double percentFive = lastFiveAverage(percents).back(), timeFive = lastFiveAverage(times).back();
    const RunRecord& latest = *runs.back().record;

    std::string s = format("<article class=\"variant\" id=\"reader%d-slot%d\">", reader, slot);
    s += std::string("<h3>") + slotName(slot) + "</h3>";
    s += "<p class=\"span\">" + std::to_string(runs.size()) + (runs.size() == 1 ? " run" : " runs") + ", " +
         (runs.size() == 1 ? minuteText(latest) : dayText(*runs.front().record) + " to " + dayText(latest)) +
         ". Score summary: “" + escape(slotLabel(slot)) + "”.</p>";
    s += "<table class=\"figures\"><thead><tr><th></th><th>Score</th><th>Average time</th></tr></thead><tbody>";
    s += "<tr class=\"latest-value\"><th>Latest</th><td>" + number(percents.back()) + " %</td><td>" +
         number(times.back()) + " s</td></tr>";
    s += "<tr><th>Best</th><td>" + number(percents[bestPercent]) + " %<small>" + dayText(*runs[bestPercent].record) +
         "</small></td><td>" + number(times[bestTime]) + " s<small>" + dayText(*runs[bestTime].record) +
         "</small></td></tr>";
    s += "<tr><th>Mean of the last five</th><td>" + number(percentFive) + " %</td><td>" + number(timeFive) +
         " s</td></tr>";
    s += "</tbody></table>";
    s += "<figure><figcaption>Percent score <span>(higher is better)</span></figcaption>" +
         chart(runs, percentMeasure, percents, bestPercent) + "</figure>";
    s += "<figure><figcaption>Average answer time in seconds <span>(lower is better)</span></figcaption>" +
         chart(runs, timeMeasure, times, bestTime) + "</figure>";
    s += "<p class=\"legend\"><span class=\"key-run\">●</span> a run <span class=\"key-average\">━</span> average "
         "of the last five runs <span class=\"key-best\">◯</span> best; the latest value is written beside its "
         "point.</p>";
    s += "<div class=\"runs-table\"><table class=\"runs\"><thead><tr><th>Run</th><th>Ended</th><th>Answers</th>"
         "<th>Right</th><th>Score %</th><th>Time s</th><th>Settings</th></tr></thead><tbody>";
    for (size_t i = 0; i < runs.size(); ++i) {
        const RunRecord& r = *runs[i].record;
        s += "<tr><td>" + std::to_string(i + 1) + "</td><td>" + minuteText(r) + "</td><td>" +
             std::to_string(r.answers) + "</td><td>" + std::to_string(r.right) + "</td><td>" + r.percentScore +
             "</td><td>" + r.averageTime + "</td><td>" + escape(settingsText(r)) + "</td></tr>";
    }
    s += "</tbody></table></div></article>";
    return s;
}

constexpr const char* style = R"(
:root{color-scheme:light;--ink:#1b1b1b;--soft:#5b6270;--line:#d5d9e0;--percent:#1f5fa8;--time:#b35300;--best:#1d7a3a}
*{box-sizing:border-box}
body{margin:0;font:16px/1.45 system-ui,-apple-system,"Segoe UI",Roboto,"Noto Sans","DejaVu Sans",sans-serif;color:var(--ink);background:#fff}
main{max-width:46rem;margin:0 auto;padding:1rem}
h1{font-size:1.6rem;margin:.2rem 0}
h2{font-size:1.3rem;margin:2rem 0 .5rem;padding-bottom:.2rem;border-bottom:2px solid var(--ink)}
h3{font-size:1.1rem;margin:0 0 .2rem}
p{margin:.3rem 0}
.note{color:#8a1c1c}
nav ul{padding-left:1.2rem;margin:.3rem 0}
.variant{border:1px solid var(--line);border-radius:8px;padding:.8rem;margin:1rem 0}
figure,.figures,tr,h3,.span{break-inside:avoid}
h2,h3,.span,figcaption{break-after:avoid}
.span,.legend,figcaption span{color:var(--soft);font-size:.9rem}
table{border-collapse:collapse}
.figures{margin:.5rem 0}
.figures th,.figures td{text-align:left;padding:.15rem 1.2rem .15rem 0;vertical-align:top}
.figures td{font-variant-numeric:tabular-nums;white-space:nowrap}
.figures tbody th{font-weight:normal;color:var(--soft)}
.figures small{display:block;color:var(--soft);font-size:.8rem}
.latest-value td{font-weight:700}
figure{margin:.6rem 0}
figcaption{font-weight:600;font-size:.95rem}
svg.chart{display:block;width:100%;height:auto;max-width:40rem;font-size:12px}
.plot{fill:#fafbfc;stroke:var(--line)}
.grid{stroke:var(--line);stroke-width:1}
.tick{stroke:var(--soft)}
.value-label{text-anchor:end;fill:var(--soft)}
.time-label{text-anchor:middle;fill:var(--soft)}
polyline{fill:none;stroke-linejoin:round}
.percent .runs{stroke:var(--percent);stroke-opacity:.35;stroke-width:1.5}
.time .runs{stroke:var(--time);stroke-opacity:.35;stroke-width:1.5}
.average{stroke:var(--ink);stroke-width:2.5}
.percent circle.run{fill:var(--percent)}
.time circle.run{fill:var(--time)}
.best-ring{fill:none;stroke:var(--best);stroke-width:2.5}
.latest-label{text-anchor:end;font-weight:700;fill:var(--ink);paint-order:stroke;stroke:#fff;stroke-width:3px;stroke-linejoin:round}
.key-run{color:var(--percent)}.key-average{color:var(--ink)}.key-best{color:var(--best);font-weight:700}
.runs-table{overflow-x:auto;margin-top:.5rem}
table.runs{font-size:.9rem;min-width:100%}
table.runs th,table.runs td{padding:.2rem .45rem;border-bottom:1px solid var(--line);text-align:right;white-space:nowrap}
table.runs th:nth-child(2),table.runs td:nth-child(2),table.runs th:last-child,table.runs td:last-child{text-align:left}
table.runs td{font-variant-numeric:tabular-nums}
@media (max-width:30rem){main{padding:.6rem}.variant{padding:.6rem}svg.chart{font-size:15px}}
@media print{body{font-size:11pt}main{max-width:none;padding:0}nav{display:none}.variant{border:none;padding:0}
.runs-table{overflow:visible}svg.chart{max-width:14cm}}
)";

} // namespace

History readHistory(std::string_view text) {
    History h;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte order mark a spreadsheet added
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || isHistoryHeader(line)) continue;
        if (auto run = parseHistoryLine(line))
            h.runs.push_back(std::move(*run));
        else
            ++h.skippedLines;
    }
    return h;
}

std::string makeProgressReport(const History& history) {
    std::map<std::pair<int, int>, std::vector<Run>> groups;  // (reader, slot)
    int64_t first = 0, last = 0;
    for (const RunRecord& r : history.runs) {
        const int64_t t = secondsOf(r);
        if (groups.empty() || t < first) first = t;
        if (groups.empty() || t > last) last = t;
        groups[{r.reader, r.slot}].push_back({&r, t, std::strtod(r.percentScore.c_str(), nullptr),
                                             std::strtod(r.averageTime.c_str(), nullptr)});
    }
    for (auto& [key, runs] : groups)
        std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.t < b.t; });

    std::string s = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                    "<title>Glance: progress</title><style>";
    s += style;
    s += "</style></head><body><main><h1>Glance: progress</h1>";
    const size_t n = history.runs.size();
    if (n == 0) {
        s += "<p>No runs are in the history yet. Every run that records an answer adds one.</p>";
    } else {
        int readers = 0;
        for (int reader = 1; reader <= 3; ++reader)
            if (std::any_of(groups.begin(), groups.end(), [&](const auto& g) { return g.first.first == reader; }))
                ++readers;
        s += "<p>" + std::to_string(n) + (n == 1 ? " run" : " runs") + " by " + std::to_string(readers) +
             (readers == 1 ? " reader" : " readers") + ", " +
             (first == last ? longDay(first) : longDay(first) + " to " + longDay(last)) + ".</p>";
    }
    if (history.skippedLines > 0)
        s += "<p class=\"note\">" + std::to_string(history.skippedLines) +
             (history.skippedLines == 1 ? " line of the history could not be read and is"
                                        : " lines of the history could not be read and are") +
             " left out.</p>";
    if (!groups.empty()) {
        s += "<nav><ul>";
        for (const auto& [key, runs] : groups)
            s += format("<li><a href=\"#reader%d-slot%d\">Reader %d: %s</a> (%zu)</li>", key.first, key.second,
                        key.first, slotName(key.second), runs.size());
        s += "</ul></nav>";
    }
    int reader = 0;
    for (const auto& [key, runs] : groups) {
        if (key.first != reader) {
            if (reader != 0) s += "</section>";
            reader = key.first;
            s += format("<section id=\"reader%d\"><h2>Reader %d</h2>", reader, reader);
        }
        s += variantSection(key.first, key.second, runs);
    }
    if (reader != 0) s += "</section>";
    s += "</main></body></html>\n";
    return s;
}

} // namespace progress
