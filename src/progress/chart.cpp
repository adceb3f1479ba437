/*
 * Draws a variant's runs as an SVG chart over time. variantOf sorts the run indices by time, picks
 * a grouping that fits the cap on points and cuts the sorted list into spans; chart then makes one
 * point of each span and lays grid, ticks, lines, circles and labels on a fixed canvas. Time order
 * is read through byTime, while run numbers and the latest run follow the order of v.runs itself.
 * bestRun and chart need a variant with at least one run, as they read the first and last without
 * a check.
 */
#include "progress/chart.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <tuple>

#include "progress/page_text.h"

namespace progress {

using namespace std::chrono;

// higherIsBetter does more than order the values: valueOf uses it to choose between percent and
// time, and chart to choose between the fixed axis to 100 and a computed one. A third measure
// would need both changed.
const Measure percentMeasure{"percent", "Percent score", "%", true};
const Measure timeMeasure{"time", "Mean answer time in seconds", "s", false};

namespace {


// Strict, so an equal value is not better; bestRun relies on this to keep the earliest of equal
// runs.
bool better(double a, double b, const Measure& m) { return m.higherIsBetter ? a > b : a < b; }

// The mean of each value and the four before it (fewer at the start).
std::vector<double> lastFiveAverage(const std::vector<double>& values) {
    std::vector<double> out;
    out.reserve(values.size());
    double sum = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        sum += values[i];
        // Once five values are in the sum, the one five places back leaves it. For the values 1 to
        // 6 the last sum is 2+3+4+5+6 = 20, and the mean 4.
        if (i >= 5) sum -= values[i - 5];
        out.push_back(sum / static_cast<double>(std::min<size_t>(i + 1, 5)));
    }
    return out;
}


// Rounds down where C++ division rounds toward zero, so that times before 1970 fall in the right
// day. For -1 / 86400 the quotient is 0 with a remainder and unlike signs, so 1 is taken off: day
// -1.
int64_t floorDivide(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// The key of the group a time falls in. Keys are compared for equality between neighbours in time
// order, and mean something only under the same grouping.
int64_t groupOf(int64_t t, const Grouping& g) {
    constexpr int64_t day = 86400;
    switch (g.kind) {
        case Grouping::run: return t;
        case Grouping::day: return floorDivide(t, day);
        // Day 0 was a Thursday and day 4 a Monday, so the shift makes weeks begin on Mondays: day
        // 3 gives -1 and day 4 gives 0.
        case Grouping::week: return floorDivide(t - 4 * day, 7 * day);  // from a Monday
        default: break;
    }
    const Civil c = civilOf(t);
    // Months counted from year 0: March 2027 is 2027 * 12 + 2 = 24326. A year starts on a multiple
    // of 3, so dividing by 3 gives calendar quarters, here 8108.
    const int64_t month = c.year * 12LL + (c.month - 1);
    if (g.kind == Grouping::month) return month;
    if (g.kind == Grouping::quarter) return month / 3;
    // Blocks start at multiples of yearCount: 2027 in blocks of 5 gives 405, which is 2025 to
    // 2029.
    return c.year / g.yearCount;
}

} // namespace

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

namespace {

// The tooltip's name for a group, worked out from one of its runs; chart passes the first run of
// the span.
std::string groupTitle(int64_t t, const Grouping& g) {
    const Civil c = civilOf(t);
    switch (g.kind) {
        case Grouping::day: return longDay(t);
        case Grouping::week: {
            // Undoes groupOf: the week's number times 7, plus the 4 days of the shift, is the day
            // number of its Monday. Week 0 gives day 4.
            const int64_t monday = (groupOf(t, g) * 7 + 4) * 86400;
            return "week of " + longDay(monday);
        }
        case Grouping::month: return format("%s %d", monthNames[c.month - 1], c.year);
        case Grouping::quarter: {
            // The index from 0 of the quarter's first month: for May, (5 - 1) / 3 * 3 = 3, April,
            // and first + 2 is June.
            const int first = (c.month - 1) / 3 * 3;
            return format("%s to %s %d", monthNames[first], monthNames[first + 2], c.year);
        }
        case Grouping::years: {
            if (g.yearCount == 1) return std::to_string(c.year);
            const int from = c.year / g.yearCount * g.yearCount;
            return format("%d to %d", from, from + g.yearCount - 1);
        }
        case Grouping::run: break;
    }
    return format("%04d-%02d-%02d %02d:%02d", c.year, c.month, c.day, c.hour, c.minute);
}

// The finest grouping that leaves at most `cap` points.
Grouping groupingFor(const std::vector<RunFigures>& runs, const std::vector<uint32_t>& byTime, size_t cap) {
    // One point a run fits already, and a default Grouping is by run.
    if (runs.size() <= cap) return {};
    std::vector<Grouping> candidates = {{Grouping::day}, {Grouping::week}, {Grouping::month}, {Grouping::quarter}};
    for (int years : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000})
        candidates.push_back({Grouping::years, years});
    // The candidates go from fine to coarse, so the first that fits is the finest.
    for (const Grouping& g : candidates) {
        size_t groups = 0;
        int64_t previous = 0;
        // In time order the runs of a group are neighbours, so counting changes of key counts the
        // groups. The count stops once it passes the cap, as the candidate is then ruled out.
        for (size_t i = 0; i < byTime.size() && groups <= cap; ++i) {
            const int64_t key = groupOf(runs[byTime[i]].t, g);
            // The first run is tested by its index because 0 can be a real key.
            if (i == 0 || key != previous) ++groups;
            previous = key;
        }
        if (groups <= cap) return g;
    }
    // When nothing fits, the widest blocks are used although they pass the cap.
    return candidates.back();
}

// Cuts the sorted runs into half-open stretches that follow one another without gaps. A span holds
// at least one run, so chart can read its first run and divide by its size.
std::vector<Span> spansOf(const std::vector<RunFigures>& runs, const std::vector<uint32_t>& byTime, const Grouping& g) {
    std::vector<Span> spans;
    for (size_t i = 0; i < byTime.size(); ++i) {
        const int64_t key = groupOf(runs[byTime[i]].t, g);
        // By run, two runs of the same second share a key and still get a span each. Otherwise a
        // run joins the open span when its key equals that of the span's first run.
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
// y grows downward in SVG, so plotBottom is the value 0 and plotTop the top of the axis. The
// margins hold the value labels at the left and two lines of tick labels below.
constexpr double plotLeft = 46, plotRight = 470, plotTop = 12, plotBottom = 166;
constexpr double pointInset = 12;  // first and last runs stand clear of the frame

// line2 carries the date or year and stays empty while it is the same as at the tick before.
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
    // Stays 0 when 14 days is still too short a step, from a span of 84 days up, and so leads to
    // the calendar months below.
    int64_t step = 0;
    // Takes the smallest step that goes at most five whole times into the span. For three hours,
    // 1800 goes 6 times and 3600 goes 3 times, so the ticks stand an hour apart.
    for (int64_t s : steps)
        if (span / s <= 5) {
            step = s;
            break;
        }
    if (step > 0) {
        // Weeks begin on a Monday (5 January 1970 was one).
        const int64_t origin = step >= 7 * day ? 4 * day : 0;
        // The first tick is the first multiple of the step, counted from the origin, that is not
        // before t0. With t0 = 100 and a step of 60, the division gives 60, and one more step 120.
        const int64_t from = t0 - origin;
        int64_t rounded = from / step * step;  // toward zero, so at or above `from` when negative
        if (rounded < from) rounded += step;
        for (int64_t t = rounded + origin; t <= t1; t += step) {
            const Civil c = civilOf(t);
            // The zeros differ from the first tick's date, so that tick gets its second line.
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
        // 30.44 days is a mean month, close enough to choose a step; the ticks themselves follow
        // the calendar. A span of 365 days is about 12, 6 and 4 steps of 1, 2 and 3 months, so 3
        // is taken. Past the last entry the step stays at 240.
        for (int m : monthSteps)
            if (static_cast<double>(span) / (m * 30.44 * day) <= 5) {
                months = m;
                break;
            }
        const Civil first = civilOf(t0);
        int y = first.year, m = first.month;
        // Walks the first of the month from t0's own month on; that one may lie before t0 and is
        // then passed over.
        for (;;) {
            const int64_t t = sys_days{year{y} / m / 1}.time_since_epoch().count() * day;
            if (t > t1) break;
            // Counted from year 0, multiples fall on round dates: a step of 3 gives January,
            // April, July and October, and one of 24 the January of even years.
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
    // No round time may lie between t0 and t1, as with a single run; the first run's own time is
    // then the one tick.
    if (ticks.empty()) {
        const Civil c = civilOf(t0);
        ticks.push_back({t0, format("%02d:%02d", c.hour, c.minute), format("%d %s", c.day, monthNames[c.month - 1])});
    }
    return ticks;
}

// A round top for the time axis with four or five steps.
std::pair<double, double> valueAxis(double largest) {
    // With nothing above 0 to show, a top of 1 keeps log10 from a zero and yOf from dividing by
    // one.
    if (largest <= 0) return {1.0, 0.25};
    // The step is a quarter of the largest value, rounded up to 1, 2, 2.5, 5 or 10 times a power
    // of ten. For 7.3 the quarter is 1.825, the step 2 and the top 8.
    const double rough = largest / 4;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude * 10;
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (f * magnitude >= rough) {
            step = f * magnitude;
            break;
        }
    // The small amount taken off keeps a quotient that rounding left just above a whole number
    // from adding a step.
    return {std::ceil(largest / step - 1e-9) * step, step};
}

} // namespace

Variant variantOf(const VariantRuns& v, size_t cap) {
    // The result holds a reference to v, so v must outlive it, and its runs must stay as they are
    // because byTime and spans index them.
    Variant out{v, {}, {}, {}};
    out.byTime.resize(v.runs.size());
    for (uint32_t i = 0; i < out.byTime.size(); ++i) out.byTime[i] = i;
    // Indices are sorted rather than the runs, as chart still needs the runs' own order.
    std::stable_sort(out.byTime.begin(), out.byTime.end(),
                     [&](uint32_t a, uint32_t b) { return v.runs[a].t < v.runs[b].t; });
    out.grouping = groupingFor(v.runs, out.byTime, cap);
    out.spans = spansOf(v.runs, out.byTime, out.grouping);
    return out;
}

// The best run: the earliest of the best values.
uint32_t bestRun(const Variant& var, const Measure& m) {
    uint32_t best = var.byTime.front();
    for (uint32_t i : var.byTime)
        if (better(valueOf(var.v.runs[i], m), valueOf(var.v.runs[best], m), m)) best = i;
    return best;
}

std::string chart(const Variant& var, const Measure& m) {
    const std::vector<RunFigures>& runs = var.v.runs;
    const bool grouped = var.grouping.kind != Grouping::run;
    std::vector<double> means, bests, times;
    for (const Span& s : var.spans) {
        // best starts from a real value, not 0, which no answer time could beat.
        double sum = 0, sumT = 0, best = valueOf(runs[var.byTime[s.from]], m);
        for (size_t k = s.from; k < s.to; ++k) {
            const double value = valueOf(runs[var.byTime[k]], m);
            sum += value;
            sumT += static_cast<double>(runs[var.byTime[k]].t - runs[var.byTime.front()].t);
            if (better(value, best, m)) best = value;
        }
        const double n = static_cast<double>(s.to - s.from);
        means.push_back(sum / n);
        bests.push_back(best);
        times.push_back(sumT / n);  // from the first run
    }
    // The average goes over points, so over the means of groups when the runs are grouped.
    const std::vector<double> average = lastFiveAverage(means);
    const uint32_t best = bestRun(var, m);
    // Last in the order of v.runs, which need not be the last in time.
    const RunFigures& latest = runs.back();
    const int64_t t0 = runs[var.byTime.front()].t, t1 = runs[var.byTime.back()].t;

    double top = 100, step = 25;
    // An answer time has no natural top, so the axis follows the means. The latest run is added
    // because it can lie above its group's mean; the bests are left out because a group's lowest
    // time cannot.
    if (!m.higherIsBetter) {
        double largest = 0;
        for (double v : means) largest = std::max(largest, v);
        largest = std::max(largest, valueOf(latest, m));
        std::tie(top, step) = valueAxis(largest);
    }
    const double x0 = plotLeft + pointInset, x1 = plotRight - pointInset;
    auto xOf = [&](double sinceFirst) {
        // All runs at one time: the middle, instead of a division by zero.
        if (t1 == t0) return (x0 + x1) / 2;
        return x0 + sinceFirst / static_cast<double>(t1 - t0) * (x1 - x0);
    };
    auto xOfRun = [&](const RunFigures& r) { return xOf(static_cast<double>(r.t - t0)); };
    // The clamp keeps points inside the frame. With a top of 100, the value 50 lies at 166 - 0.5 *
    // 154 = 89.
    auto yOf = [&](double v) { return plotBottom - std::clamp(v, 0.0, top) / top * (plotBottom - plotTop); };

    std::string s = format("<svg class=\"chart %s\" viewBox=\"0 0 %g %g\" role=\"img\" aria-label=\"%s, %s by %s\">",
                           m.name, chartWidth, chartHeight, m.caption, grouped ? "mean and best" : "run",
                           groupName(var.grouping).c_str());
    s += format("<rect class=\"plot\" x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\"/>", plotLeft, plotTop,
                plotRight - plotLeft, plotBottom - plotTop);
    // The margin lets the top line be drawn when the added steps end slightly past it.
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

    std::string path, averagePath, bestMarks;
    for (size_t i = 0; i < means.size(); ++i) {
        const std::string x = coordinate(xOf(times[i]));
        path += x + "," + coordinate(yOf(means[i])) + " ";
        averagePath += x + "," + coordinate(yOf(average[i])) + " ";
        // A group whose best equals its mean, such as one of a single run, gets no mark. h0 is a
        // line of no length, which SVG paints as a dot when the stroke has round caps.
        if (grouped && bests[i] != means[i]) bestMarks += "M" + x + " " + coordinate(yOf(bests[i])) + "h0";
    }
    // Takes off the last space; with at least one run there is at least one point.
    path.pop_back();
    averagePath.pop_back();
    // Many points: smaller ones, and no line from point to point to hide the average.
    const double radius = std::clamp(3.5 * std::sqrt(60.0 / static_cast<double>(means.size())), 1.2, 3.5);
    // The radius above falls with the square root of the count: up to 60 points get 3.5, and 240
    // get 1.75. A single point needs no line.
    if (means.size() > 1) {
        if (means.size() <= 100) s += "<polyline class=\"runs\" points=\"" + path + "\"/>";
        s += "<polyline class=\"average\" points=\"" + averagePath + "\"/>";
    }
    if (!bestMarks.empty()) s += "<path class=\"group-best\" d=\"" + bestMarks + "\"/>";
    // The ring stands at the best run's own time and value, so in a grouped chart it can lie away
    // from the points.
    s += "<circle class=\"best-ring\" cx=\"" + coordinate(xOfRun(runs[best])) + "\" cy=\"" +
         coordinate(yOf(valueOf(runs[best], m))) + "\" r=\"7.5\"/>";
    for (size_t i = 0; i < var.spans.size(); ++i) {
        const Span& span = var.spans[i];
        // Begins by closing the class attribute, so that both branches can put their own class
        // words in front of it.
        const std::string at = "\" cx=\"" + coordinate(xOf(times[i])) + "\" cy=\"" + coordinate(yOf(means[i])) +
                               "\" r=\"" + coordinate(radius) + "\"><title>";
        if (!grouped) {
            const uint32_t r = var.byTime[span.from];
            std::string kind = "run";
            if (r == best) kind += " best";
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
    // Ungrouped, the latest run is a point already and has the class `latest`; grouped, it needs a
    // circle of its own.
    if (grouped)
        s += "<circle class=\"latest-run\" cx=\"" + coordinate(lastX) + "\" cy=\"" + coordinate(lastY) +
             "\" r=\"3.5\"><title>Latest run, " + minuteText(civilOf(latest.t)) + ": " + number(valueOf(latest, m)) +
             " " + m.unit + "</title></circle>";
    // The label goes above the point unless that brings it within 12 of the frame's top. For a
    // point at 30, 20 is less than 24, so the label goes to 50.
    const double labelY = lastY - 10 < plotTop + 12 ? lastY + 20 : lastY - 10;
    s += "<text class=\"latest-label\" x=\"" + coordinate(std::clamp(lastX, plotLeft + 30, plotRight - 4)) +
         "\" y=\"" + coordinate(labelY) + "\">" + number(valueOf(latest, m)) + "</text>";
    s += "</svg>";
    return s;
}

// Shares out 1500 points: 10 variants get 150 each, 4 would get 375 and are held to 366, and 60
// would get 25 and are raised to 30. No variants count as one, which avoids a division by zero.
size_t pointsPerChart(size_t variants) {
    return std::clamp<size_t>(1500 / std::max<size_t>(variants, 1), 30, 366);
}

} // namespace progress
