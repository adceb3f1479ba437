/*
 * Reads run history and turns it into self-contained HTML pages, one for a single history and one
 * for a class, with charts drawn as SVG. History text passes through a decoder, is cut into lines
 * and parsed, and addRun files each run under its reader and slot in a HistoryData. The pages then
 * order each variant's runs by time, gather them into days or longer periods when there are too
 * many to draw, and write figures, charts and tables. Text may arrive in pieces: addHistoryText
 * may be called repeatedly, but endHistoryText must come last, or an unfinished line is lost.
 */
#include "progress/report.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "progress/slot_names.h"

namespace progress {

namespace {

using namespace std::chrono;

// Indexed by month - 1, since months count from 1 everywhere else here.
constexpr const char* monthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// ----- Time: the local date and time as written, counted as seconds ---------

int64_t secondsOf(const RunRecord& r) {
    // The written clock time is counted as if it were UTC, with no time zone looked up. civilOf
    // therefore gives back the same clock reading on any machine, and each day has 86400 seconds,
    // which the grouping by day and week relies on.
    const sys_days day{year{r.year} / r.month / r.day};
    return day.time_since_epoch().count() * 86400LL + r.hour * 3600LL + r.minute * 60LL + r.second;
}

struct Civil {
    int year, month, day, hour, minute;
};

// The way back from secondsOf, less the seconds. floor, unlike a plain cast, keeps times before
// 1970 on the right day: t = -1 is 23:59 on 31 December 1969, with a positive time of day.
Civil civilOf(int64_t t) {
    const sys_seconds at{seconds{t}};
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss time{at - day};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count())};
}

// The first snprintf only measures, the second writes. The size passed is one more than the
// string's length because snprintf also writes a terminating zero, for which std::string has room
// past its last character. Values go through C varargs, so a std::string must be passed as c_str()
// and each type must match its pattern.
std::string format(const char* pattern, auto... values) {
    std::string text(static_cast<size_t>(std::snprintf(nullptr, 0, pattern, values...)), '\0');
    std::snprintf(text.data(), text.size() + 1, pattern, values...);
    return text;
}

std::string minuteText(const RunRecord& r) {
    return format("%04d-%02d-%02d %02d:%02d", r.year, r.month, r.day, r.hour, r.minute);
}
std::string dayText(const Civil& c) { return format("%04d-%02d-%02d", c.year, c.month, c.day); }
std::string minuteText(const Civil& c) {
    return format("%04d-%02d-%02d %02d:%02d", c.year, c.month, c.day, c.hour, c.minute);
}
std::string longDay(int64_t t) {
    const Civil c = civilOf(t);
    return format("%d %s %d", c.day, monthNames[c.month - 1], c.year);
}

} // namespace

// Makes text fit for element content and for attributes in double quotes. Each input character is
// looked at once, so the '&' of an inserted "&lt;" is not escaped again. Bytes of multi-byte UTF-8
// characters equal none of the four and pass through unchanged.
std::string escapeHtml(std::string_view text) {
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

namespace {

std::string number(double v) { return format("%.2f", v); }
// One decimal is enough for a picture 480 units wide and keeps the long point lists short.
std::string coordinate(double v) { return format("%.1f", v); }

// ----- Reading ----------------------------------------------------------------

int32_t hundredthsOf(std::string_view twoDecimals) {
    // As parseHistoryLine let it through: digits, a point, two decimals.
    const bool negative = !twoDecimals.empty() && twoDecimals.front() == '-';
    // Dropping the point leaves whole hundredths: "85.50" gives 8550 with no rounding through a
    // double. The number of decimals isn't checked, so "85.5" would give 855; callers must pass
    // exactly two.
    int64_t value = 0;
    for (char c : twoDecimals)
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    return static_cast<int32_t>(negative ? -value : value);
}

// Empty lines and headers are passed over without being counted, wherever they stand. A line that
// is neither and can't be parsed adds one to skippedLines, which the page later reports.
void takeLine(HistoryData& data, std::string_view line) {
    if (line.empty() || isHistoryHeader(line)) return;
    if (auto run = parseHistoryLine(line))
        addRun(data, *run);
    else
        ++data.skippedLines;
}

// ----- One variant of one reader ---------------------------------------------

struct Measure {
    const char* name;     // "percent" or "time"
    const char* caption;  // what the chart shows
    const char* unit;     // "%" or "s"
    // Also chooses the value itself: valueOf reads the percent when this is true and the time when
    // it is false, and chart() picks its value axis by it. A third measure would need more than
    // another constant.
    bool higherIsBetter;
};
const Measure percentMeasure{"percent", "Percent score", "%", true};
const Measure timeMeasure{"time", "Mean answer time in seconds", "s", false};

// Brings the stored whole numbers to the units the charts show: 8550 becomes 85.5 percent, 3200 ms
// becomes 3.2 s.
double valueOf(const RunFigures& r, const Measure& m) {
    return m.higherIsBetter ? r.percent / 100.0 : r.timeMs / 1000.0;
}
// Strict, so that equal values don't replace each other; bestRun depends on this to keep the
// earliest.
bool better(double a, double b, const Measure& m) { return m.higherIsBetter ? a > b : a < b; }

// The mean of each value and the four before it (fewer at the start).
std::vector<double> lastFiveAverage(const std::vector<double>& values) {
    std::vector<double> out;
    out.reserve(values.size());
    // A running sum: each value is added and the one five places back taken out. For 1, 2, 3, 4,
    // 5, 6 the last sum is 21 - 1 = 20 and the average 4; the second average, with only two
    // values, is 3 / 2 = 1.5.
    double sum = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        sum += values[i];
        if (i >= 5) sum -= values[i - 5];
        out.push_back(sum / static_cast<double>(std::min<size_t>(i + 1, 5)));
    }
    return out;
}

// Past a few hundred runs a chart shows days, then weeks, months...: a
// point for each, at the mean of its runs with their best beside it.
struct Grouping {
    // groupingFor tries these from fine to coarse. yearCount matters for `years` alone.
    enum Kind { run, day, week, month, quarter, years } kind = run;
    int yearCount = 1;  // for `years`: 1, 2, 5, 10...
};

// Division that rounds down, where C++ rounds toward zero: -1 by 7 gives -1, not 0. Without it the
// periods on both sides of zero would fall into one group.
int64_t floorDivide(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// A number that is equal for two times exactly when they fall in the same period, and that doesn't
// fall as time goes on. Numbers from different groupings can't be compared.
int64_t groupOf(int64_t t, const Grouping& g) {
    constexpr int64_t day = 86400;
    switch (g.kind) {
        case Grouping::run: return t;
        case Grouping::day: return floorDivide(t, day);
        // Day 4 after 1 January 1970 is a Monday and starts week 0; the Sunday before it, day 3,
        // falls in week -1.
        case Grouping::week: return floorDivide(t - 4 * day, 7 * day);  // from a Monday
        default: break;
    }
    const Civil c = civilOf(t);
    // Months counted in one row, so that quarters come from a plain division: April to June 2027
    // are 24327 to 24329, all 8109 when divided by 3, and July starts 8110.
    const int64_t month = c.year * 12LL + (c.month - 1);
    if (g.kind == Grouping::month) return month;
    if (g.kind == Grouping::quarter) return month / 3;
    // Periods of years begin at multiples of yearCount, not at the first run: with 5, the years
    // 2025 to 2029 all give 405.
    return c.year / g.yearCount;
}

std::string groupName(const Grouping& g) {
    switch (g.kind) {
        case Grouping::run: return "run";
        case Grouping::day: return "day";
        case Grouping::week: return "week";
        case Grouping::month: return "month";
        case Grouping::quarter: return "quarter";
        case Grouping::years: return g.yearCount == 1 ? "year" : std::to_string(g.yearCount) + " years";
    }
    return "";
}

// Names the period that holds t, for the tooltip of a group's point. It must cut time just as
// groupOf does, or the title would name other days than those averaged.
std::string groupTitle(int64_t t, const Grouping& g) {
    const Civil c = civilOf(t);
    switch (g.kind) {
        case Grouping::day: return longDay(t);
        case Grouping::week: {
            // Undoes groupOf's week number: week 0 gives day 4, the Monday it starts from.
            const int64_t monday = (groupOf(t, g) * 7 + 4) * 86400;
            return "week of " + longDay(monday);
        }
        case Grouping::month: return format("%s %d", monthNames[c.month - 1], c.year);
        case Grouping::quarter: {
            // The quarter's first month, from zero: May is 4, 4 / 3 * 3 = 3, so the title reads
            // "Apr to Jun".
            const int first = (c.month - 1) / 3 * 3;
            return format("%s to %s %d", monthNames[first], monthNames[first + 2], c.year);
        }
        case Grouping::years: {
            if (g.yearCount == 1) return std::to_string(c.year);
            // Rounded down to a multiple of yearCount, as in groupOf: 2027 with 5 gives "2025 to
            // 2029".
            const int from = c.year / g.yearCount * g.yearCount;
            return format("%d to %d", from, from + g.yearCount - 1);
        }
        case Grouping::run: break;
    }
    return format("%04d-%02d-%02d %02d:%02d", c.year, c.month, c.day, c.hour, c.minute);
}

// The finest grouping that leaves at most `cap` points.
Grouping groupingFor(const std::vector<RunFigures>& runs, const std::vector<uint32_t>& byTime, size_t cap) {
    // With no more runs than points allowed, each run keeps its own point.
    if (runs.size() <= cap) return {};
    std::vector<Grouping> candidates = {{Grouping::day}, {Grouping::week}, {Grouping::month}, {Grouping::quarter}};
    for (int years : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000})
        candidates.push_back({Grouping::years, years});
    // Counts the periods that hold a run, not the calendar's, so long breaks cost no points. 400
    // runs spread over 200 different days, with a cap of 366, are shown by day. byTime must be in
    // time order: a group is counted whenever the key changes.
    for (const Grouping& g : candidates) {
        size_t groups = 0;
        int64_t previous = 0;
        for (size_t i = 0; i < byTime.size() && groups <= cap; ++i) {
            const int64_t key = groupOf(runs[byTime[i]].t, g);
            // The test for i == 0 is needed because 0, where `previous` starts, can be a real key.
            if (i == 0 || key != previous) ++groups;
            previous = key;
        }
        if (groups <= cap) return g;
    }
    // Reached only if even the longest periods leave too many groups; the chart then draws more
    // than `cap` points.
    return candidates.back();
}

// The runs of a chart as it draws them: a point a run, or a point a group.
struct Span {
    size_t from, to;  // in time order, to past the last
};
// Cuts byTime into neighbouring ranges that together cover it without gaps, each holding at least
// one run. Like the counting in groupingFor, it relies on time order to keep a period's runs
// together.
std::vector<Span> spansOf(const std::vector<RunFigures>& runs, const std::vector<uint32_t>& byTime, const Grouping& g) {
    std::vector<Span> spans;
    for (size_t i = 0; i < byTime.size(); ++i) {
        const int64_t key = groupOf(runs[byTime[i]].t, g);
        // The test for `run` comes first because two runs that ended in the same second have equal
        // keys and would otherwise share a point.
        if (g.kind == Grouping::run || spans.empty() || groupOf(runs[byTime[spans.back().from]].t, g) != key)
            spans.push_back({i, i + 1});
        else
            spans.back().to = i + 1;
    }
    return spans;
}

// ----- Charts -----------------------------------------------------------------

// The picture's own units; the page scales it to its width.
constexpr double chartWidth = 480, chartHeight = 212;
// The left margin holds the value labels, and the 46 units below the plot hold two lines of time
// labels, set at 20 and 36 below the frame.
constexpr double plotLeft = 46, plotRight = 470, plotTop = 12, plotBottom = 166;
constexpr double pointInset = 12;  // first and last runs stand clear of the frame

struct AxisTick {
    int64_t t;
    std::string line1, line2;
};

// Ticks of the time axis at round times within [t0, t1], about five.
std::vector<AxisTick> timeTicks(int64_t t0, int64_t t1) {
    std::vector<AxisTick> ticks;
    // Takes the finest step that goes into the span at most five whole times. A span of three
    // hours, 10800 s, holds 1800 s six times but 3600 s three times, so the ticks are an hour
    // apart. Since the division drops the rest, a span just short of six steps passes too, and six
    // ticks are possible.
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
            // The date below a tick is written only when it differs from that of the tick before.
            // The all-zero start equals no real date, so the first tick always gets one.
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
        // Used when even 14-day steps are too many. Months are taken as 30.44 days on average: two
        // years, 730 days, are about 24 months, so steps of 1, 2 and 3 months are too fine and 6
        // is chosen.
        int months = 240;
        for (int m : monthSteps)
            if (static_cast<double>(span) / (m * 30.44 * day) <= 5) {
                months = m;
                break;
            }
        // Walks month by month from the first of t0's month, which may lie before t0, until it
        // passes t1. Real calendar dates are made for each, because months differ in length and
        // can't be stepped in seconds.
        const Civil first = civilOf(t0);
        int y = first.year, m = first.month;
        for (;;) {
            const int64_t t = sys_days{year{y} / m / 1}.time_since_epoch().count() * day;
            if (t > t1) break;
            // Months counted from year 0 put ticks at round dates: steps of 6 fall on January and
            // July, steps of 60 on January of 2025, 2030 and so on.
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
    // A short span can miss every round time. A single run at 10:07:30 has t0 equal to t1, with no
    // whole minute between them, so its own time becomes the tick.
    if (ticks.empty()) {
        const Civil c = civilOf(t0);
        ticks.push_back({t0, format("%02d:%02d", c.hour, c.minute), format("%d %s", c.day, monthNames[c.month - 1])});
    }
    return ticks;
}

// A round top for the time axis with four or five steps.
std::pair<double, double> valueAxis(double largest) {
    // The logarithm below needs a number above zero; when all values are 0 the axis still gets a
    // height, which the chart divides by.
    if (largest <= 0) return {1.0, 0.25};
    const double rough = largest / 4;
    // A quarter of the largest value is rounded up to 1, 2, 2.5, 5 or 10 times a power of ten. For
    // 7.3 the quarter is 1.825, the step becomes 2 and the top 8.
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude * 10;
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (f * magnitude >= rough) {
            step = f * magnitude;
            break;
        }
    // The small amount taken off keeps a quotient a hair above a whole number, from rounding, from
    // adding an empty step at the top.
    return {std::ceil(largest / step - 1e-9) * step, step};
}

// Written into every page, so that a page needs no other file. The class names are shared with the
// code that builds the markup: chart() puts a measure's name on its svg, and the .percent and
// .time rules colour runs and groups by it. A renamed class has to change in both places.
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
.group-best{fill:none;stroke:var(--best);stroke-width:4;stroke-linecap:round}
.latest-run{fill:var(--ink)}
.percent circle.group{fill:var(--percent)}
.time circle.group{fill:var(--time)}
.earlier{color:var(--soft);font-size:.9rem}
.class-table{overflow-x:auto;margin:.8rem 0}
table.class{font-size:.85rem}
table.class th,table.class td{padding:.3rem .5rem;border-bottom:1px solid var(--line);text-align:left;vertical-align:top}
table.class td{font-variant-numeric:tabular-nums;min-width:7.5rem}
table.class small{display:block;color:var(--soft)}
.cell-latest{font-weight:700;white-space:nowrap}
svg.spark{display:block;width:60px;height:16px;margin:.15rem 0}
svg.spark polyline{fill:none;stroke:var(--percent);stroke-width:1.5}
svg.spark circle{fill:var(--percent)}
.key-group-best{color:var(--best);font-weight:700}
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

// Holds a reference to the runs and indices into them, not copies, so the VariantRuns must outlive
// it and must not gain runs meanwhile.
struct Variant {
    const VariantRuns& v;
    std::vector<uint32_t> byTime;  // indices into v.runs, earliest first (file order within a second)
    Grouping grouping;
    std::vector<Span> spans;
};

// The order matters: the grouping is chosen from the sorted indices, and the spans are cut with
// that grouping. The runs themselves stay in the order they were added, which "latest" and the run
// numbers depend on.
Variant variantOf(const VariantRuns& v, size_t cap) {
    Variant out{v, {}, {}, {}};
    out.byTime.resize(v.runs.size());
    for (uint32_t i = 0; i < out.byTime.size(); ++i) out.byTime[i] = i;
    std::stable_sort(out.byTime.begin(), out.byTime.end(),
                     [&](uint32_t a, uint32_t b) { return v.runs[a].t < v.runs[b].t; });
    out.grouping = groupingFor(v.runs, out.byTime, cap);
    out.spans = spansOf(v.runs, out.byTime, out.grouping);
    return out;
}

// The best run: the earliest of the best values.
uint32_t bestRun(const Variant& var, const Measure& m) {
    // Needs at least one run. Going through byTime rather than the runs makes the earliest in time
    // win a tie, even if it was added later.
    uint32_t best = var.byTime.front();
    for (uint32_t i : var.byTime)
        if (better(valueOf(var.v.runs[i], m), valueOf(var.v.runs[best], m), m)) best = i;
    return best;
}

// Returns a whole svg element. Each span becomes one point, at the mean value and the mean time of
// its runs; the best and latest runs are marked at their own exact place, so in a grouped chart
// these marks may stand beside a point. Later elements are painted over earlier ones, so the order
// of the appends is also the order of the layers. Needs a variant with at least one run.
std::string chart(const Variant& var, const Measure& m) {
    const std::vector<RunFigures>& runs = var.v.runs;
    const bool grouped = var.grouping.kind != Grouping::run;
    std::vector<double> means, bests, times;
    for (const Span& s : var.spans) {
        double sum = 0, sumT = 0, best = valueOf(runs[var.byTime[s.from]], m);
        for (size_t k = s.from; k < s.to; ++k) {
            const double value = valueOf(runs[var.byTime[k]], m);
            sum += value;
            // Times are summed as distances from the first run, which keeps the sums small and is
            // also what xOf expects.
            sumT += static_cast<double>(runs[var.byTime[k]].t - runs[var.byTime.front()].t);
            if (better(value, best, m)) best = value;
        }
        const double n = static_cast<double>(s.to - s.from);
        means.push_back(sum / n);
        bests.push_back(best);
        times.push_back(sumT / n);  // from the first run
    }
    // The average runs over the points as drawn: in a chart of weeks it covers five weeks that
    // have runs, each counting the same however many runs it holds.
    const std::vector<double> average = lastFiveAverage(means);
    const uint32_t best = bestRun(var, m);
    const RunFigures& latest = runs.back();
    const int64_t t0 = runs[var.byTime.front()].t, t1 = runs[var.byTime.back()].t;

    // Percent charts share a fixed axis from 0 to 100, so they can be compared with each other;
    // time charts get an axis that fits their values.
    double top = 100, step = 25;
    if (!m.higherIsBetter) {
        // Lower times are better, so a group's best lies at or below its mean and fits without
        // being looked at. The latest run can lie above its group's mean and is therefore taken
        // in.
        double largest = 0;
        for (double v : means) largest = std::max(largest, v);
        largest = std::max(largest, valueOf(latest, m));
        std::tie(top, step) = valueAxis(largest);
    }
    const double x0 = plotLeft + pointInset, x1 = plotRight - pointInset;
    auto xOf = [&](double sinceFirst) {
        // When all runs ended in the same second there is no span to divide by, and they are
        // placed in the middle.
        if (t1 == t0) return (x0 + x1) / 2;
        return x0 + sinceFirst / static_cast<double>(t1 - t0) * (x1 - x0);
    };
    auto xOfRun = [&](const RunFigures& r) { return xOf(static_cast<double>(r.t - t0)); };
    // SVG counts y downwards, so the height is taken off plotBottom: on an axis to 100, the value
    // 50 lands at 166 - 0.5 * 154 = 89.
    auto yOf = [&](double v) { return plotBottom - std::clamp(v, 0.0, top) / top * (plotBottom - plotTop); };

    std::string s = format("<svg class=\"chart %s\" viewBox=\"0 0 %g %g\" role=\"img\" aria-label=\"%s, %s by %s\">",
                           m.name, chartWidth, chartHeight, m.caption, grouped ? "mean and best" : "run",
                           groupName(var.grouping).c_str());
    s += format("<rect class=\"plot\" x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\"/>", plotLeft, plotTop,
                plotRight - plotLeft, plotBottom - plotTop);
    // The tolerance lets the top line be drawn even if repeated adding of a fractional step ends
    // slightly above `top`.
    for (double v = 0; v <= top + 1e-9; v += step) {
        const double y = yOf(v);
        s += "<line class=\"grid\" x1=\"" + coordinate(plotLeft) + "\" y1=\"" + coordinate(y) + "\" x2=\"" +
             coordinate(plotRight) + "\" y2=\"" + coordinate(y) + "\"/>";
        s += "<text class=\"value-label\" x=\"" + coordinate(plotLeft - 5) + "\" y=\"" + coordinate(y + 4) + "\">" +
             format("%g", v) + "</text>";
    }
    for (const AxisTick& tick : timeTicks(t0, t1)) {
        const double x = xOf(static_cast<double>(tick.t - t0));
        s += "<line class=\"tick\" x1=\"" + coordinate(x) + "\" y1=\"" + coordinate(plotBottom) + "\" x2=\"" +
             coordinate(x) + "\" y2=\"" + coordinate(plotBottom + 5) + "\"/>";
        s += "<text class=\"time-label\" x=\"" + coordinate(x) + "\" y=\"" + coordinate(plotBottom + 20) + "\">" +
             tick.line1 + "</text>";
        if (!tick.line2.empty())
            s += "<text class=\"time-label\" x=\"" + coordinate(x) + "\" y=\"" + coordinate(plotBottom + 36) +
                 "\">" + tick.line2 + "</text>";
    }

    // Both lines share the x of each point, so the average stands right above or below the value
    // it belongs to.
    std::string path, averagePath, bestMarks;
    for (size_t i = 0; i < means.size(); ++i) {
        const std::string x = coordinate(xOf(times[i]));
        path += x + "," + coordinate(yOf(means[i])) + " ";
        averagePath += x + "," + coordinate(yOf(average[i])) + " ";
        // "h0" is a line of no length, which the round line caps of .group-best show as a dot; one
        // path thus holds all of them. A best equal to its mean, as in a group of one run, is left
        // out.
        if (grouped && bests[i] != means[i]) bestMarks += "M" + x + " " + coordinate(yOf(bests[i])) + "h0";
    }
    // Takes off the space after the last point. There is at least one point, so neither string is
    // empty here.
    path.pop_back();
    averagePath.pop_back();
    // Many points: smaller ones, and no line from point to point to hide the average.
    const double radius = std::clamp(3.5 * std::sqrt(60.0 / static_cast<double>(means.size())), 1.2, 3.5);
    if (means.size() > 1) {
        if (means.size() <= 100) s += "<polyline class=\"runs\" points=\"" + path + "\"/>";
        s += "<polyline class=\"average\" points=\"" + averagePath + "\"/>";
    }
    if (!bestMarks.empty()) s += "<path class=\"group-best\" d=\"" + bestMarks + "\"/>";
    // The ring is drawn before the points, so that a point inside it stays on top and can still be
    // pointed at for its title.
    s += "<circle class=\"best-ring\" cx=\"" + coordinate(xOfRun(runs[best])) + "\" cy=\"" +
         coordinate(yOf(valueOf(runs[best], m))) + "\" r=\"7.5\"/>";
    for (size_t i = 0; i < var.spans.size(); ++i) {
        const Span& span = var.spans[i];
        // Starts with the quote that closes the class attribute and ends inside an open title.
        // Both branches below put the class before it and the tooltip's text after it, then close
        // title and circle.
        const std::string at = "\" cx=\"" + coordinate(xOf(times[i])) + "\" cy=\"" + coordinate(yOf(means[i])) +
                               "\" r=\"" + coordinate(radius) + "\"><title>";
        if (!grouped) {
            const uint32_t r = var.byTime[span.from];
            std::string kind = "run";
            if (r == best) kind += " best";
            // Latest means last added, the highest index in `runs`, whatever its time says.
            if (r + 1 == runs.size()) kind += " latest";
            s += "<circle class=\"" + kind + at + "Run " + std::to_string(r + 1) + ", " +
                 minuteText(civilOf(runs[r].t)) + ": " + number(means[i]) + " " + m.unit + "</title></circle>";
        } else {
            const size_t n = span.to - span.from;
            s += "<circle class=\"group" + at + groupTitle(runs[var.byTime[span.from]].t, var.grouping) + ": " +
                 std::to_string(n) + (n == 1 ? " run" : " runs") + ", mean " + number(means[i]) + " " + m.unit +
                 ", best " + number(bests[i]) + " " + m.unit + "</title></circle>";
        }
    }
    // The latest run (the last appended) and its value beside it, inside the frame.
    const double lastX = xOfRun(latest), lastY = yOf(valueOf(latest, m));
    // In a grouped chart the latest run has no point of its own, so the value written beside it
    // needs one to refer to.
    if (grouped)
        s += "<circle class=\"latest-run\" cx=\"" + coordinate(lastX) + "\" cy=\"" + coordinate(lastY) +
             "\" r=\"3.5\"><title>Latest run, " + minuteText(civilOf(latest.t)) + ": " + number(valueOf(latest, m)) +
             " " + m.unit + "</title></circle>";
    // The value goes above the point unless it would leave the frame. A score of 100 lies at y =
    // 12, where 2 is less than 24, so its label goes below at 32; a score of 50 at y = 89 is
    // labelled at 79.
    const double labelY = lastY - 10 < plotTop + 12 ? lastY + 20 : lastY - 10;
    // The label ends at this x, so the left limit leaves 30 units within the frame for its digits.
    s += "<text class=\"latest-label\" x=\"" + coordinate(std::clamp(lastX, plotLeft + 30, plotRight - 4)) +
         "\" y=\"" + coordinate(labelY) + "\">" + number(valueOf(latest, m)) + "</text>";
    s += "</svg>";
    return s;
}

// Only the settings a run recorded are named, with commas between them and none in front; a run
// that recorded none gives an empty text.
std::string settingsText(const RunRecord& r) {
    std::string out;
    auto add = [&](const std::string& piece) { out += (out.empty() ? "" : ", ") + piece; };
    if (r.rounds) add(std::to_string(*r.rounds) + (*r.rounds == 1 ? " round" : " rounds"));
    if (r.spanWidth) add("width " + std::to_string(*r.spanWidth));
    if (r.imagingMode) add(*r.imagingMode == 0 ? "short texts" : "long texts");
    if (r.imagingPace) add("pace " + std::to_string(*r.imagingPace));
    return out;
}

// After this point in the namespace the plain name `seconds` means this function and hides the
// duration of std::chrono, which civilOf above still refers to.
std::string seconds(double ms) { return number(ms / 1000.0); }

// Puts together all that the page shows of one reader's variant. The id must be unique within the
// page, as links lead to it. Like bestRun and chart, it needs at least one run.
std::string variantSection(const std::string& id, int slot, const VariantRuns& v, size_t cap) {
    const Variant var = variantOf(v, cap);
    const size_t n = v.runs.size();
    const RunFigures& latest = v.runs.back();
    const uint32_t bestPercent = bestRun(var, percentMeasure), bestTime = bestRun(var, timeMeasure);
    double percentFive = 0, timeFive = 0;
    const size_t five = std::min<size_t>(n, 5);
    // The last five are those added last, not the latest by time; with fewer than five runs the
    // mean is over those there are.
    for (size_t i = n - five; i < n; ++i) percentFive += v.runs[i].percent, timeFive += v.runs[i].timeMs;
    percentFive /= 100.0 * static_cast<double>(five);
    timeFive /= static_cast<double>(five);
    // Taken in time order, as runs may have been added out of order, for example when a history
    // was put together from two.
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
    // Rests on addRun's bookkeeping: v.earlier and the size of v.last add up to the number of
    // runs, so the table's numbers carry on where the note on earlier runs ends.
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
        const double e = static_cast<double>(v.earlier);
        // "Runs 1 to N" counts in the order of adding, while the dates are the smallest and
        // largest times among those runs, so they hold even when the runs are out of order.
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

// Points a chart may draw, shared out so that a page of every variant of
// every reader stays well under a megabyte.
size_t pointsPerChart(size_t variants) {
    // 1500 points are shared out between 30 and 366 a chart: one variant would get 1500 and is
    // held to 366, ten get 150 each, and sixty would get 25 and are raised to 30. The inner max
    // keeps an empty history from dividing by zero.
    return std::clamp<size_t>(1500 / std::max<size_t>(variants, 1), 30, 366);
}

// `whose` goes into the markup as it is, so a caller that puts a name in it has to escape the name
// first.
std::string skippedNote(int skipped, const std::string& whose) {
    if (skipped <= 0) return "";
    return "<p class=\"note\">" + std::to_string(skipped) +
           (skipped == 1 ? " line of " + whose + " could not be read and is" : " lines of " + whose + " could not be read and are") +
           " left out.</p>";
}

// The title is inserted unescaped, in the head and again as the heading. The body and main
// elements are left open for the caller, who has to end the page with their closing tags.
std::string pageStart(const char* title) {
    std::string s = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>";
    s += title;
    s += "</title><style>";
    s += style;
    s += "</style></head><body><main><h1>";
    s += title;
    s += "</h1>";
    return s;
}

// The first and last days of a history's runs.
std::pair<int64_t, int64_t> spanOf(const HistoryData& d) {
    // The flag lets the first run set both ends, whatever its time; starting from 0 alone would
    // hold `first` at 0 for all later dates. Without runs the result is {0, 0}, so callers check
    // for runs first.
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
    // The title is taken as finished markup: the class page passes in pupils' names already
    // escaped. Variants of other readers are passed over, so each reader's section goes through
    // the whole history once.
    std::string s = "<section id=\"" + id + "\"><h2>" + title + "</h2>";
    for (const auto& [key, v] : d.variants)
        if (key.first == reader) s += variantSection(id + "-slot" + std::to_string(key.second), key.second, v, cap);
    return s + "</section>";
}

// ----- The class ------------------------------------------------------------------

std::string sparkline(const VariantRuns& v) {
    // Shows the last runs in the order they were added, evenly spaced whatever time lies between
    // them.
    const size_t n = std::min<size_t>(v.runs.size(), listedRuns);
    std::string points;
    for (size_t i = 0; i < n; ++i) {
        // Several points spread from x = 2 to 58; a single one goes to the middle, as n - 1 would
        // be a division by zero. Hundredths of a percent map to y = 15 for 0 and y = 1 for 10000,
        // leaving a margin for the line's width.
        const double x = n == 1 ? 30 : 2 + 56.0 * static_cast<double>(i) / static_cast<double>(n - 1);
        const double y = 15 - v.runs[v.runs.size() - n + i].percent / 10000.0 * 14;
        points += coordinate(x) + "," + coordinate(y) + (i + 1 < n ? " " : "");
    }
    std::string s = "<svg class=\"spark\" viewBox=\"0 0 60 16\" role=\"img\" aria-label=\"score of the last " +
                    std::to_string(n) + (n == 1 ? " run" : " runs") + "\">";
    // A line through one point would show nothing, so a dot is drawn, with its y cut from
    // "30.0,8.0" after the comma.
    if (n == 1)
        s += "<circle cx=\"30\" cy=\"" + points.substr(points.find(',') + 1) + "\" r=\"1.8\"/>";
    else
        s += "<polyline points=\"" + points + "\"/>";
    return s + "</svg>";
}

// Best score and best time are sought separately and need not belong to one run. Needs at least
// one run; the class page calls it only for variants it finds in the history.
std::string classCell(const VariantRuns& v) {
    double bestPercent = v.runs.front().percent, bestTime = v.runs.front().timeMs;
    for (const RunFigures& r : v.runs) {
        bestPercent = std::max<double>(bestPercent, r.percent);
        bestTime = std::min<double>(bestTime, r.timeMs);
    }
    const RunFigures& latest = v.runs.back();
    return "<td><span class=\"cell-latest\">" + number(latest.percent / 100.0) + " % · " + seconds(latest.timeMs) +
           " s</span><small>best " + number(bestPercent / 100.0) + " % · " + seconds(bestTime) + " s</small>" +
           sparkline(v) + "<small>" + std::to_string(v.runs.size()) + (v.runs.size() == 1 ? " run" : " runs") +
           "</small></td>";
}

} // namespace

// For callers who want the full records: it passes over headers and empty lines and counts
// unreadable ones just as takeLine does, but keeps each run whole and in file order. All the bytes
// must be given at once.
History readHistory(std::string_view bytes) {
    History h;
    HistoryDecoder decoder;
    std::string decoded;
    decoder.decode(bytes, decoded);
    // Lets the decoder hand over what it still holds at the end of the input, before any line is
    // cut.
    decoder.finish(decoded);
    std::string_view text = decoded;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; `end` is then npos, and adding 1 to it would wrap
        // round to 0 and loop for ever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || isHistoryHeader(line)) continue;
        if (auto run = parseHistoryLine(line))
            h.runs.push_back(std::move(*run));
        else
            ++h.skippedLines;
    }
    return h;
}

namespace {

// Closes the line gathered in pieces and makes ready for the next. A line that grew too long
// counts as one skipped line, however many pieces it came in. Calling it with nothing gathered
// changes nothing.
void endLine(HistoryData& data) {
    if (data.lineTooLong) {
        ++data.skippedLines;
    } else if (!data.partialLine.empty()) {
        takeLine(data, data.partialLine);
    }
    data.partialLine.clear();
    data.lineTooLong = false;
}

void takeText(HistoryData& data, std::string_view piece) {
    // Room beyond the longest line, which the line's reading measures.
    constexpr size_t kept = longestHistoryLine + 4;
    while (!piece.empty()) {
        const size_t end = piece.find('\n');
        const std::string_view part = piece.substr(0, end);
        // A line that lies whole within the piece is read in place, without copying. This holds
        // only if nothing is left over from before; otherwise the part is the end of an earlier
        // line.
        if (end != std::string_view::npos && data.partialLine.empty() && !data.lineTooLong) {
            takeLine(data, part);
        } else {
            // Once a line is too long its text is dropped and the rest of it ignored up to the
            // newline, so that input without newlines can't fill the memory.
            if (data.lineTooLong || data.partialLine.size() + part.size() > kept) {
                data.lineTooLong = true;
                data.partialLine.clear();
            } else {
                data.partialLine.append(part);
            }
            // With no newline the part waits for the next piece: after "AB", the piece "C\nD"
            // completes "ABC" and leaves "D" waiting.
            if (end == std::string_view::npos) return;
            endLine(data);  // the line met in pieces is whole now
        }
        piece.remove_prefix(end + 1);
    }
}

} // namespace

// May be called again and again with pieces cut anywhere, even within a character or a line: the
// decoder and the partial line are kept in `data` between calls.
void addHistoryText(HistoryData& data, std::string_view bytes) {
    std::string decoded;
    data.decoder.decode(bytes, decoded);
    takeText(data, decoded);
}

// To be called once after the last piece. What the decoder still holds is taken first, as it may
// belong to the last line, and only then is that line closed.
void endHistoryText(HistoryData& data) {
    std::string decoded;
    data.decoder.finish(decoded);
    if (!decoded.empty()) takeText(data, decoded);
    endLine(data);
}

// Files a run under its reader and slot, making the variant if it is new. Each run stays as a few
// numbers in v.runs, but only the last listedRuns stay as full records; older ones are added to
// the sums shown below the table.
void addRun(HistoryData& data, const RunRecord& run) {
    VariantRuns& v = data.variants[{run.reader, run.slot}];
    // Without a measured mean the recorded seconds are used: "3.00" gives 300 hundredths, times 10
    // is 3000 ms.
    const int32_t timeMs = run.meanAnswerMs ? *run.meanAnswerMs : hundredthsOf(run.averageTime) * 10;
    v.runs.push_back({secondsOf(run), static_cast<uint32_t>(v.runs.size()), hundredthsOf(run.percentScore), timeMs});
    v.last.push_back(run);
    if (v.last.size() > listedRuns) {
        // The run that v.last is about to drop, found by its place among the figures: if
        // listedRuns were 3, the fourth run would push out index 4 - 1 - 3 = 0.
        const RunFigures& old = v.runs[v.runs.size() - 1 - listedRuns];
        // A count of zero means that no earlier time is set yet. It must be tested before
        // ++v.earlier, or the first run would be compared with an unset value.
        if (v.earlier == 0 || old.t < v.earliestT) v.earliestT = old.t;
        if (v.earlier == 0 || old.t > v.latestEarlierT) v.latestEarlierT = old.t;
        ++v.earlier;
        v.earlierPercent += old.percent;
        v.earlierTimeMs += old.timeMs;
        v.last.pop_front();
    }
    ++data.runCount;
}

// The other overloads end here once their input is gathered. Lines that couldn't be read are noted
// even when no run was found, so that an empty page explains itself.
std::string makeProgressReport(const HistoryData& d) {
    std::string s = pageStart("Glance: progress");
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
    const size_t cap = pointsPerChart(d.variants.size());
    for (int reader : readers)
        s += readerSection(d, reader, "reader" + std::to_string(reader), "Reader " + std::to_string(reader), cap);
    s += "</main></body></html>\n";
    return s;
}

std::string makeProgressReport(const History& history) {
    HistoryData d;
    for (const RunRecord& r : history.runs) addRun(d, r);
    d.skippedLines = history.skippedLines;
    return makeProgressReport(d);
}

// The whole text goes in as a single piece; the call to endHistoryText is still needed for a last
// line without a newline.
std::string makeProgressReport(std::string_view historyText) {
    HistoryData d;
    addHistoryText(d, historyText);
    endHistoryText(d);
    return makeProgressReport(d);
}

// A table with a row for each reader of each pupil, followed by the full sections the rows link
// to. Rows are gathered first, because the columns and the points allowed per chart depend on all
// pupils together.
std::string makeClassReport(const std::vector<Pupil>& pupils) {
    struct Row {
        // Points into the caller's vector, which stays unchanged while the page is built.
        const Pupil* pupil;
        int reader;
        std::string id, title;
    };
    std::vector<Row> rows;
    std::set<int> slots;
    size_t variants = 0, runs = 0;
    for (size_t k = 0; k < pupils.size(); ++k) {
        const Pupil& p = pupils[k];
        const std::set<int> readers = readersOf(p.data);
        // Ids use the pupil's place in the list, counted from 1, so that two pupils of the same
        // name still get different ones. The reader is named only where a pupil has more than one.
        for (int reader : readers)
            rows.push_back({&p, reader, format("pupil%zu-reader%d", k + 1, reader),
                            escapeHtml(p.name) + (readers.size() > 1 ? ", reader " + std::to_string(reader) : "")});
        // The columns are the slots used by at least one pupil, each once and in rising order.
        for (const auto& [key, v] : p.data.variants) slots.insert(key.second);
        variants += p.data.variants.size();
        runs += p.data.runCount;
    }
    std::string s = pageStart("Glance: class progress");
    s += "<p>" + std::to_string(pupils.size()) + (pupils.size() == 1 ? " pupil, " : " pupils, ") +
         std::to_string(runs) + (runs == 1 ? " run." : " runs.") +
         " Each cell: the latest score and mean answer time, the best of each, and the scores of the last runs.</p>";
    // Pupils without runs get no row in the table, so they are named here instead of going missing
    // unnoticed.
    for (const Pupil& p : pupils) {
        if (p.data.runCount == 0) s += "<p class=\"note\">No runs are in " + escapeHtml(p.name) + "’s history.</p>";
        s += skippedNote(p.data.skippedLines, escapeHtml(p.name) + "’s history");
    }
    if (!rows.empty()) {
        s += "<div class=\"class-table\"><table class=\"class\"><thead><tr><th>Pupil</th>";
        for (int slot : slots) s += std::string("<th>") + slotName(slot) + "</th>";
        s += "</tr></thead><tbody>";
        for (const Row& row : rows) {
            s += "<tr><th><a href=\"#" + row.id + "\">" + row.title + "</a></th>";
            for (int slot : slots) {
                // Looked up with find, which adds nothing to the history; a slot this reader has
                // not played gets a dash, so the columns stay in line.
                const auto found = row.pupil->data.variants.find({row.reader, slot});
                s += found == row.pupil->data.variants.end() ? "<td class=\"none\">–</td>" : classCell(found->second);
            }
            s += "</tr>";
        }
        s += "</tbody></table></div>";
    }
    // Shared among the variants of all pupils, as their charts end up on the same page.
    const size_t cap = pointsPerChart(variants);
    for (const Row& row : rows) s += readerSection(row.pupil->data, row.reader, row.id, row.title, cap);
    s += "</main></body></html>\n";
    return s;
}

} // namespace progress
