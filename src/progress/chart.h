#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "progress/history_data.h"

// The two charts of a variant: its percent scores and its mean answer
// times on a time axis, as inline SVG.
namespace progress {

struct Measure {
    const char* name;     // "percent" or "time"
    const char* caption;  // what the chart shows
    const char* unit;     // "%" or "s"
    bool higherIsBetter;
};
extern const Measure percentMeasure, timeMeasure;

inline double valueOf(const RunFigures& r, const Measure& m) {
    return m.higherIsBetter ? r.percent / 100.0 : r.timeMs / 1000.0;
}

// Past a few hundred runs a chart shows days, then weeks, months...: a
// point for each, at the mean of its runs with their best beside it.
struct Grouping {
    enum Kind { run, day, week, month, quarter, years } kind = run;
    int yearCount = 1;  // for `years`: 1, 2, 5, 10...
};
// "run", "day", "week"... "5 years"
std::string groupName(const Grouping& g);

// The runs of a chart as it draws them: a point a run, or a point a group.
struct Span {
    size_t from, to;  // in time order, to past the last
};

// A variant's runs as its charts draw them.
struct Variant {
    const VariantRuns& v;
    std::vector<uint32_t> byTime;  // indices into v.runs, earliest first (file order within a second)
    Grouping grouping;
    std::vector<Span> spans;
};
Variant variantOf(const VariantRuns& v, size_t cap);

// The best run: the earliest of the best values.
uint32_t bestRun(const Variant& var, const Measure& m);

std::string chart(const Variant& var, const Measure& m);

// Points a chart may draw, shared out so that a page of every variant of
// every reader stays well under a megabyte.
size_t pointsPerChart(size_t variants);

} // namespace progress
