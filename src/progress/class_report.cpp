/*
 * Builds the class page as one HTML string: a sortable table with a row a pupil and a row of
 * means, the data and script behind it, then a part for each pupil. A ClassPage is first filled,
 * one call of addPupilPage or addUnreadPupilPage a pupil, and then rendered by makeClassPage;
 * makeClassReport does both for pupils held in memory. When the dates change, the script makes
 * cells, marks and means anew from the JSON of runsJson. Wording, rounding and limits therefore
 * stand both in the C++ and in the script, and a change to one needs the same change in the other.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "progress/class_page.h"
#include "progress/page.h"
#include "progress/page_text.h"
#include "progress/pupil_report.h"
#include "progress/report.h"
#include "progress/slot_names.h"

namespace progress {

namespace {

// The class names are those that cellHtml, marksHtml, pupilPart and the script write. The name
// column is sticky and needs a background of its own, or the cells scrolling under it would show
// through; its header cell has the higher z-index to stay above the names. For print the controls
// go, the scroll box and the sticky column are undone, and a pupil's part starts a new page.
constexpr const char* classStyle = R"(
main{max-width:none}
.intro{max-width:60rem}
.controls{display:flex;flex-wrap:wrap;gap:.4rem 1.2rem;align-items:center;margin:.6rem 0}
.controls label{white-space:nowrap}
.class-table{overflow-x:auto;margin:.6rem 0;border:1px solid var(--line)}
table.summary{width:100%;min-width:62rem;table-layout:fixed;border-collapse:separate;border-spacing:0;font-size:.85rem}
table.summary th,table.summary td{padding:.3rem .5rem;border-bottom:1px solid var(--line);text-align:left;vertical-align:top}
table.summary td{font-variant-numeric:tabular-nums;overflow-wrap:anywhere}
table.summary .name{position:sticky;left:0;z-index:1;background:#fff;border-right:1px solid var(--line);overflow-wrap:anywhere}
table.summary thead .name{width:11rem}
table.summary thead th{background:#f2f4f7}
table.summary thead .name{background:#f2f4f7;z-index:2}
table.summary th button{font:inherit;font-weight:700;border:0;background:none;padding:0;cursor:pointer;color:inherit;text-align:left}
table.summary th[aria-sort=ascending] button::after{content:" ▲"}
table.summary th[aria-sort=descending] button::after{content:" ▼"}
table.summary tfoot th,table.summary tfoot td{border-top:2px solid var(--ink);background:#f7f8fa}
table.summary small{display:block;color:var(--soft)}
table.summary .marks{display:block;font-weight:400;color:#8a1c1c;font-size:.8rem}
.means{font-weight:700;white-space:nowrap}
.up{color:var(--best)}.down{color:#8a1c1c}
.none{color:var(--soft)}
table.variants{font-size:.9rem;margin:.4rem 0}
table.variants th,table.variants td{padding:.2rem .6rem .2rem 0;border-bottom:1px solid var(--line);text-align:right;white-space:nowrap}
table.variants th:first-child,table.variants td:first-child{text-align:left;white-space:normal}
.pupil-part h2{margin-top:1.5rem}
@media print{
@page{size:landscape;margin:7mm}
body{font-size:8pt}
h1{font-size:10pt;margin:0}
.intro{font-size:6.5pt;line-height:1.2;margin:0 0 1mm;max-width:none}
.note{font-size:6.5pt;margin:0}
.controls,.page-only{display:none}
.class-table{overflow:visible;border:0;margin:0}
table.summary{min-width:0;font-size:6pt;line-height:1.05}
table.summary th,table.summary td{padding:.15mm .8mm;min-width:0;max-width:none}
table.summary .name{position:static;border-right:0}
table.summary thead .name{width:15%}
table.summary .marks{font-size:5.5pt}
table.summary th button::after{content:""!important}
table.summary tr{break-inside:avoid}
.pupil-part{break-before:page}
.pupil-part h2{margin-top:0}
}
)";

// The page's script: the date filter and the sorting. A cell is made here
// as the C++ below makes it.
constexpr const char* classScript = R"(
(() => {
  const data = JSON.parse(document.getElementById('class-runs').textContent);
  const table = document.getElementById('summary');
  const rows = [...table.tBodies[0].rows];
  const exercises = [...table.tHead.rows[0].cells].slice(1).map((th) => th.textContent.trim());
  const since = document.getElementById('since'), until = document.getElementById('until');
  const dayOf = (value) => (value ? Math.floor(Date.parse(value + 'T00:00:00Z') / 86400000) : null);
  const dateOf = (day) => new Date(day * 86400000).toISOString().slice(0, 10);
  const tenths = (v) => Math.round(v * 10) / 10;
  const one = (v) => tenths(v).toFixed(1);
  const signed = (v) => (tenths(v) > 0 ? '+' : tenths(v) < 0 ? '-' : '') + Math.abs(tenths(v)).toFixed(1);
  const cellOf = (runs) => {
    const n = runs.length / 2;
    if (n === 0) return null;
    const five = Math.min(5, n);
    let first = 0, latest = 0, best = runs[1];
    for (let i = 0; i < five; ++i) { first += runs[2 * i + 1]; latest += runs[2 * (n - 1 - i) + 1]; }
    for (let i = 0; i < n; ++i) best = Math.max(best, runs[2 * i + 1]);
    return { runs: n, last: runs[2 * (n - 1)], first: first / 100 / five, latest: latest / 100 / five, best: best / 100 };
  };
  const show = (td, c, meanRow) => {
    if (!c) { td.className = 'none'; td.textContent = '–'; for (const k of ['runs', 'last', 'first', 'latest', 'change', 'best']) delete td.dataset[k]; return; }
    const change = c.latest - c.first;
    td.className = '';
    Object.assign(td.dataset, { runs: c.runs, last: c.last, first: one(c.first), latest: one(c.latest), change: one(change), best: one(c.best) });
    const runs = meanRow ? `${c.runs} runs a pupil` : `${c.runs} ${c.runs === 1 ? 'run' : 'runs'}`;
    td.innerHTML = `<span class="means">${one(c.first)} → ${one(c.latest)}</span> <span class="change ${tenths(change) > 0 ? 'up' : tenths(change) < 0 ? 'down' : 'flat'}">${signed(change)}</span><small>best ${one(c.best)} · ${runs} · ${dateOf(c.last)}</small>`;
  };
  const refilter = () => {
    if (!data.rows) return;
    const from = dayOf(since.value), to = dayOf(until.value);
    const today = to ?? data.today;
    const sums = exercises.map(() => ({ n: 0, runs: 0, first: 0, latest: 0, best: 0, last: -Infinity }));
    rows.forEach((tr) => {
      const runs = data.rows[Number(tr.dataset.row)];
      if (!runs) return;
      const marks = [];
      let last = null;
      runs.forEach((all, e) => {
        const kept = [];
        for (let i = 0; i < all.length; i += 2)
          if ((from === null || all[i] >= from) && (to === null || all[i] <= to)) kept.push(all[i], all[i + 1]);
        const c = cellOf(kept);
        show(tr.cells[e + 1], c, false);
        if (!c) return;
        const s = sums[e];
        s.n++; s.runs += c.runs; s.first += c.first; s.latest += c.latest; s.best += c.best; s.last = Math.max(s.last, c.last);
        last = Math.max(last ?? c.last, c.last);
        if (c.runs > 1 && tenths(c.latest - c.first) <= -5) marks.push(`falling in ${exercises[e]} (${signed(c.latest - c.first)} points)`);
      });
      if (last !== null && today - last >= 7) marks.unshift(`no run for ${today - last} days`);
      const span = tr.cells[0].querySelector('.marks');
      span.textContent = marks.join(' · ');
      span.hidden = marks.length === 0;
    });
    const means = table.tFoot.rows[0];
    sums.forEach((s, e) => show(means.cells[e + 1], s.n ? { runs: Math.round(s.runs / s.n), last: s.last, first: s.first / s.n, latest: s.latest / s.n, best: s.best / s.n } : null, true));
    sortRows();
  };
  let sortColumn = 'name', descending = false;
  const sortBy = document.getElementById('sort-by');
  const sortRows = () => {
    const key = sortBy.value;
    const value = (tr) => {
      if (sortColumn === 'name') return tr.cells[0].dataset.name;
      const v = tr.cells[Number(sortColumn) + 1].dataset[key];
      return v === undefined ? null : Number(v);
    };
    const sorted = [...rows].sort((a, b) => {
      const x = value(a), y = value(b);
      if (x === null || y === null) return x === y ? 0 : x === null ? 1 : -1;  // no runs: last
      const order = typeof x === 'string' ? x.localeCompare(y) : x - y;
      return descending ? -order : order;
    });
    table.tBodies[0].append(...sorted);
    for (const th of table.tHead.rows[0].cells) th.removeAttribute('aria-sort');
    const th = table.tHead.rows[0].cells[sortColumn === 'name' ? 0 : Number(sortColumn) + 1];
    th.setAttribute('aria-sort', descending ? 'descending' : 'ascending');
  };
  for (const button of table.tHead.querySelectorAll('button'))
    button.addEventListener('click', () => {
      const column = button.dataset.sort;
      descending = column === sortColumn ? !descending : column !== 'name';
      sortColumn = column;
      sortRows();
    });
  sortBy.addEventListener('change', sortRows);
  since.addEventListener('change', refilter);
  until.addEventListener('change', refilter);
  document.getElementById('all-dates').addEventListener('click', () => { since.value = ''; until.value = ''; refilter(); });
  if (!data.rows) for (const input of [since, until]) input.disabled = true;
})();
)";

// Explains the columns of variantRow once, ahead of the parts. It says five in words, as the
// script's cellOf does in code, while variantRow takes meanOfRuns: a new number has to reach all
// three.
constexpr const char* partsStyleNote =
    "Each pupil's part lists every variant: the runs, the last day practised, the mean score of the first five "
    "runs and of the last five, the change, the best and the mean answer time of the last five.";

// Rounds halves away from zero before formatting, which by itself may round an exact half to the
// even digit: 0.25 becomes 0.3, not 0.2.
std::string oneDecimal(double v) { return format("%.1f", std::round(v * 10) / 10); }

// The sign is chosen after rounding, so -0.04 shows as 0.0 without a minus. The digits come from
// the absolute value because the sign is written already.
std::string signedPoints(double v) {
    const double t = std::round(v * 10) / 10;
    return (t > 0 ? "+" : t < 0 ? "-" : "") + format("%.1f", std::fabs(t));
}

// Rounds down for times before 1970 too: -1 gives (-1 - 86399) / 86400 = -1, where a plain
// division would give day 0.
int64_t dayOf(int64_t t) { return t >= 0 ? t / 86400 : (t - 86399) / 86400; }

std::string dayOfText(int64_t t) { return dayText(civilOf(dayOf(t) * 86400)); }

// One exercise's cell, in a pupil's row or, with meanRow, in the row of means. The data attributes
// hold the bare numbers the script sorts by. A cell without runs has none of them, and the script
// puts its row last in either direction.
std::string cellHtml(const std::optional<ExerciseCell>& c, bool meanRow) {
    if (!c) return "<td class=\"none\">–</td>";
    const double change = c->change();
    // Rounded before the class is chosen, so that the colour agrees with the printed figure: a
    // change of 0.04 prints as 0.0 and is flat, not up.
    const double rounded = std::round(change * 10) / 10;
    const std::string runs = meanRow ? std::to_string(c->runs) + " runs a pupil"
                                     : std::to_string(c->runs) + (c->runs == 1 ? " run" : " runs");
    return format("<td data-runs=\"%zu\" data-last=\"%lld\" data-first=\"%s\" data-latest=\"%s\" data-change=\"%s\" "
                  "data-best=\"%s\">",
                  c->runs, static_cast<long long>(dayOf(c->lastT)), oneDecimal(c->first).c_str(),
                  oneDecimal(c->latest).c_str(), oneDecimal(change).c_str(), oneDecimal(c->best).c_str()) +
           "<span class=\"means\">" + oneDecimal(c->first) + " → " + oneDecimal(c->latest) +
           "</span> <span class=\"change " + (rounded > 0 ? "up" : rounded < 0 ? "down" : "flat") + "\">" +
           signedPoints(change) + "</span><small>best " + oneDecimal(c->best) + " · " + runs + " · " +
           dayOfText(c->lastT) + "</small></td>";
}

// The span is written even without marks, because the script looks for it in the name cell and
// fills it when the dates change. The marks are plain text until they are escaped here.
std::string marksHtml(const std::vector<std::string>& marks) {
    std::string s = "<span class=\"marks\"";
    if (marks.empty()) s += " hidden";
    s += ">";
    for (size_t i = 0; i < marks.size(); ++i) s += (i ? " · " : "") + escapeHtml(marks[i]);
    return s + "</span>";
}

// The data the script filters. A row is a list for each exercise, and in it days and percents take
// turns: runs on days 20000 and 20001 at 85 and 90 percent give 20000,8500,20001,9000, the
// percents in hundredths. No name or note goes in, so the text needs no escaping inside its script
// element.
std::string runsJson(const ClassSummary& summary, int64_t today) {
    std::string s = "{\"today\":" + std::to_string(today) + ",\"rows\":";
    // A null for all rows tells the script that the runs were not kept: it disables the date
    // inputs and leaves the cells as they are. Sorting still works, as it reads the cells'
    // attributes.
    if (summary.runsDropped) return s + "null}";
    s += "[";
    for (size_t r = 0; r < summary.rows.size(); ++r) {
        const SummaryRow& row = summary.rows[r];
        if (r) s += ",";
        // An unread pupil holds its place with a null, so that later rows keep the index in their
        // data-row. The script passes over such a row when it filters.
        if (!row.problem.empty()) {
            s += "null";
            continue;
        }
        s += "[";
        // An exercise without runs still gets its empty list, as the script tells exercises apart
        // by position. The order of the runs is kept too: the script takes the first and last five
        // as they come, so they have to be in time order.
        for (int e = 0; e < exerciseCount; ++e) {
            if (e) s += ",";
            s += "[";
            for (size_t i = 0; i < row.runs[e].size(); ++i)
                s += (i ? "," : "") + std::to_string(row.runs[e][i].day) + "," + std::to_string(row.runs[e][i].percent);
            s += "]";
        }
        s += "]";
    }
    return s + "]}";
}

// One row of a pupil's table. The variant must have at least one run: the first and last are read
// unchecked, and the means divide by the number taken.
std::string variantRow(const std::string& name, const VariantRuns& v) {
    // Sorts a copy, as the caller's runs are const; runs of the same second keep their order.
    std::vector<RunFigures> runs = v.runs;
    std::stable_sort(runs.begin(), runs.end(), [](const RunFigures& a, const RunFigures& b) { return a.t < b.t; });
    // A variant with few runs uses what it has, and the two ends may then overlap: with 3 runs
    // both means cover the same three, and the change is 0.
    const size_t n = runs.size(), five = std::min(meanOfRuns, n);
    double first = 0, latest = 0, time = 0;
    int32_t best = runs.front().percent;
    for (size_t i = 0; i < five; ++i) {
        first += runs[i].percent;
        latest += runs[n - 1 - i].percent;
        time += runs[n - 1 - i].timeMs;
    }
    for (const RunFigures& r : runs) best = std::max(best, r.percent);
    // The percents are in hundredths, so one division does both the scale and the mean: 8000 and
    // 9000 over two runs give 17000 / 200 = 85.
    first /= 100.0 * static_cast<double>(five);
    latest /= 100.0 * static_cast<double>(five);
    // The change is taken from the unrounded means and can differ by a tenth from the printed
    // ones: 70.04 and 75.06 print as 70.0 and 75.1, their change as +5.0.
    return "<tr><td>" + escapeHtml(name) + "</td><td>" + std::to_string(n) + "</td><td>" +
           dayOfText(runs.back().t) + "</td><td>" + oneDecimal(first) + "</td><td>" + oneDecimal(latest) + "</td><td>" +
           signedPoints(latest - first) + "</td><td>" + oneDecimal(best / 100.0) + "</td><td>" +
           seconds(time / static_cast<double>(five)) + " s</td></tr>";
}

std::string pupilPart(size_t index, const std::string& name, const HistoryData& data, const std::string& report) {
    std::string s = "<section class=\"pupil-part\" id=\"pupil" + std::to_string(index) + "\"><h2>" + escapeHtml(name) +
                    "</h2>";
    if (data.runCount == 0) {
        s += "<p>No runs are in the history.</p>";
    } else {
        // The readers are counted so that a variant's name is preceded by its reader only when the
        // history has more than one.
        const std::set<int> readers = readersOf(data);
        s += "<p>" + std::to_string(data.runCount) + (data.runCount == 1 ? " run, " : " runs, ") +
             daysText(spanOf(data)) + ".";
        if (!report.empty())
            s += " <a href=\"" + escapeHtml(report) + "\">The charts and the last runs of every variant</a>.";
        s += "</p><table class=\"variants\"><thead><tr><th>Variant</th><th>Runs</th><th>Last practised</th>"
             "<th>First</th><th>Latest</th><th>Change</th><th>Best</th><th>Answer time</th></tr></thead><tbody>";
        for (const auto& [key, v] : data.variants)
            s += variantRow((readers.size() > 1 ? "Reader " + std::to_string(key.first) + ": " : std::string()) +
                                slotName(key.second),
                            v);
        s += "</tbody></table>";
    }
    return s + "</section>";
}

// A comma goes before a digit when the number of digits from it to the end is a multiple of three,
// except at the very start: 1234567 gets one before the 2 and one before the 5.
std::string thousands(size_t n) {
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

} // namespace

void addPupilPage(ClassPage& page, const std::string& name, const HistoryData& data, const std::string& report) {
    // Counted from 1, and used for the id of the pupil's part.
    const size_t index = ++page.pupils;
    addPupil(page.summary, name, data, report);
    page.outsideRange += data.outsideRange;
    // The name goes in as it is, because makeClassPage escapes the notes when it writes them;
    // escaping here as well would show the entities on the page.
    if (data.skippedLines > 0)
        page.notes.push_back(std::to_string(data.skippedLines) + (data.skippedLines == 1 ? " line" : " lines") + " of " +
                             name + "’s history could not be read and " + (data.skippedLines == 1 ? "is" : "are") +
                             " left out.");
    // Once dropped, the parts stay dropped, so a later, smaller pupil does not start them again.
    // The row, the counts and the note above are still added.
    if (page.partsDropped) return;
    const std::string part = pupilPart(index, name, data, report);
    // The budget is for all parts together. The part that would pass it takes the stored ones with
    // it, so the page has a part for all pupils added here or for none.
    if (page.parts.size() + part.size() > page.partsBudget) {
        page.partsDropped = true;
        // Swapping with an empty string gives the memory back, which clear() need not do.
        std::string().swap(page.parts);
        return;
    }
    page.parts += part;
}

// The pupil counts and takes a number but gets no part, so the ids can have gaps: when the second
// of three is unread, they are pupil1 and pupil3.
void addUnreadPupilPage(ClassPage& page, const std::string& name, const std::string& problem) {
    ++page.pupils;
    addUnreadPupil(page.summary, name, problem);
    page.notes.push_back(name + ": " + problem + ".");
}

std::string makeClassPage(const ClassPage& page, const ClassPageDates& dates) {
    const ClassSummary& summary = page.summary;
    size_t runs = 0;
    // The limits start at the far ends, so the first filled cell sets both. Without runs they keep
    // these values, and the test of runs below keeps them out of the text.
    int64_t first = INT64_MAX, last = INT64_MIN;
    for (const SummaryRow& row : summary.rows) {
        runs += row.runCount();
        for (const auto& c : row.cells)
            if (c) first = std::min(first, c->firstT), last = std::max(last, c->lastT);
    }
    std::string s = pageStart("Glance: class progress", classStyle);
    s += "<p class=\"intro\">" + thousands(page.pupils) + (page.pupils == 1 ? " pupil, " : " pupils, ") +
         thousands(runs) + (runs == 1 ? " run" : " runs");
    if (runs > 0) s += ", " + daysText({first, last});
    s += ". Each cell: the mean score of the first five runs → of the last five, the change in points, the best, "
         "the runs and the last day practised. ";
    // Nothing is filtered here: the dates word this sentence and fill the two inputs below. A
    // start without an end reads "Only runs from 2027-01-02 are counted."
    if (!dates.since.empty() || !dates.until.empty())
        s += "Only runs " + (dates.since.empty() ? "" : "from " + dates.since + " ") +
             (dates.until.empty() ? "" : "to " + dates.until + " ") + "are counted" +
             (page.outsideRange > 0 ? " (" + thousands(page.outsideRange) + " others left out)" : "") + ". ";
    // These numbers come from idleDays and fallingPoints, while the script has its own 7 and 5
    // written in; they have to change together.
    s += "Marked: no run for " + std::to_string(idleDays) + " days or more, and a latest " +
         format("%.0f", fallingPoints) + " points or more below the first.</p>";
    for (const std::string& note : page.notes) s += "<p class=\"note\">" + escapeHtml(note) + "</p>";

    // The script finds these controls by their ids. The option values are the names of data
    // attributes that cellHtml writes, so a new way to sort needs an option here and an attribute
    // there.
    s += "<div class=\"controls\"><label>From <input type=\"date\" id=\"since\" value=\"" + escapeHtml(dates.since) +
         "\"></label><label>to <input type=\"date\" id=\"until\" value=\"" + escapeHtml(dates.until) +
         "\"></label><button type=\"button\" id=\"all-dates\">All dates</button><label>Sort an exercise by "
         "<select id=\"sort-by\"><option value=\"latest\">latest</option><option value=\"change\">change</option>"
         "<option value=\"first\">first</option><option value=\"best\">best</option><option value=\"runs\">runs"
         "</option><option value=\"last\">last practised</option></select></label>";
    if (summary.runsDropped)
        s += "<span>The class is too large to pick dates in the page: glance-progress's --since and --until do.</span>";
    s += "</div>";

    // The arrow shown at the start matches the script's first state, by name and ascending. The
    // script moves no rows until a heading, another sort choice or a date is used; until then they
    // stand in the order of summary.rows.
    s += "<div class=\"class-table\"><table class=\"summary\" id=\"summary\"><thead><tr><th scope=\"col\" "
         "class=\"name\" aria-sort=\"ascending\"><button type=\"button\" data-sort=\"name\">Pupil</button></th>";
    // data-sort is the exercise's number, to which the script adds 1 to step over the name column.
    // The script also reads the exercise names for its marks from these headings, so extra text in
    // them would show up there.
    for (int e = 0; e < exerciseCount; ++e)
        s += "<th scope=\"col\"><button type=\"button\" data-sort=\"" + std::to_string(e) + "\">" + exerciseName(e) +
             "</button></th>";
    s += "</tr></thead><tbody>";
    for (size_t r = 0; r < summary.rows.size(); ++r) {
        const SummaryRow& row = summary.rows[r];
        // data-row ties the row to its entry in the JSON and goes with it when rows are sorted.
        // data-name holds the bare name to sort by, as the cell's text includes the marks too.
        s += "<tr data-row=\"" + std::to_string(r) + "\"><th scope=\"row\" class=\"name\" data-name=\"" +
             escapeHtml(row.name) + "\">";
        s += row.report.empty() ? escapeHtml(row.name)
                                : "<a href=\"" + escapeHtml(row.report) + "\">" + escapeHtml(row.name) + "</a>";
        // An unread history has no runs to judge, so its one mark says so in place of those from
        // rowMarks.
        std::vector<std::string> marks = row.problem.empty() ? rowMarks(row, dates.today)
                                                             : std::vector<std::string>{"history not read"};
        // Kept apart from an unread history: this pupil's file was read, but nothing in it
        // counted.
        if (row.problem.empty() && row.runCount() == 0) marks.push_back("no runs yet");
        s += marksHtml(marks) + "</th>";
        for (const auto& c : row.cells) s += cellHtml(c, false);
        s += "</tr>";
    }
    s += "</tbody><tfoot><tr class=\"class-means\"><th scope=\"row\" class=\"name\">Class mean<span class=\"marks\" "
         "hidden></span></th>";
    // The means stand in the table's foot because the script sorts the rows of the body, so this
    // row keeps its place.
    for (const auto& c : classMeans(summary)) s += cellHtml(c, true);
    s += "</tr></tfoot></table></div>";
    // Table, controls and this data have to come before the script, which looks them up as soon as
    // it runs.
    s += "<script type=\"application/json\" id=\"class-runs\">" + runsJson(summary, dates.today) + "</script>";
    s += "<script>" + std::string(classScript) + "</script>";

    // The two texts exclude each other. With no parts and none dropped, as when no pupil's history
    // could be read, neither is written.
    if (page.partsDropped)
        s += "<p class=\"note\">Each pupil's figures for every variant are in the pupil's own report: the links in "
             "the table.</p>";
    else if (!page.parts.empty())
        s += "<p class=\"page-only\">" + std::string(partsStyleNote) + "</p>" + page.parts;
    s += pageEnd();
    return s;
}

// For a class whose histories are all in memory. The empty link leaves the names in the table as
// plain text, and no dates are named because no range was asked for.
std::string makeClassReport(const std::vector<Pupil>& pupils) {
    ClassPage page;
    int64_t today = 0;
    for (const Pupil& p : pupils) {
        addPupilPage(page, p.name, p.data, "");
        // The days without a run are counted to the last day on which anyone in the class
        // practised, not to the clock, so the same histories give the same page. When that day is
        // 20010, a pupil whose last run was on day 20000 is 10 days behind. Pupils without runs
        // have no last day and are left out.
        if (p.data.runCount > 0) today = std::max(today, dayOf(spanOf(p.data).second));
    }
    return makeClassPage(page, {"", "", today});
}

} // namespace progress
