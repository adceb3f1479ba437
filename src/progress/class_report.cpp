#include <algorithm>
#include <set>

#include "progress/chart.h"
#include "progress/page.h"
#include "progress/page_text.h"
#include "progress/pupil_report.h"
#include "progress/report.h"
#include "progress/slot_names.h"

namespace progress {

namespace {

// ----- The class ------------------------------------------------------------------

std::string sparkline(const VariantRuns& v) {
    const size_t n = std::min<size_t>(v.runs.size(), listedRuns);
    std::string points;
    for (size_t i = 0; i < n; ++i) {
        const double x = n == 1 ? 30 : 2 + 56.0 * static_cast<double>(i) / static_cast<double>(n - 1);
        const double y = 15 - v.runs[v.runs.size() - n + i].percent / 10000.0 * 14;
        points += coordinate(x) + "," + coordinate(y) + (i + 1 < n ? " " : "");
    }
    std::string s = "<svg class=\"spark\" viewBox=\"0 0 60 16\" role=\"img\" aria-label=\"score of the last " +
                    std::to_string(n) + (n == 1 ? " run" : " runs") + "\">";
    if (n == 1)
        s += "<circle cx=\"30\" cy=\"" + points.substr(points.find(',') + 1) + "\" r=\"1.8\"/>";
    else
        s += "<polyline points=\"" + points + "\"/>";
    return s + "</svg>";
}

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

std::string makeClassReport(const std::vector<Pupil>& pupils) {
    struct Row {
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
        for (int reader : readers)
            rows.push_back({&p, reader, format("pupil%zu-reader%d", k + 1, reader),
                            escapeHtml(p.name) + (readers.size() > 1 ? ", reader " + std::to_string(reader) : "")});
        for (const auto& [key, v] : p.data.variants) slots.insert(key.second);
        variants += p.data.variants.size();
        runs += p.data.runCount;
    }
    std::string s = pageStart("Glance: class progress");
    s += "<p>" + std::to_string(pupils.size()) + (pupils.size() == 1 ? " pupil, " : " pupils, ") +
         std::to_string(runs) + (runs == 1 ? " run." : " runs.") +
         " Each cell: the latest score and mean answer time, the best of each, and the scores of the last runs.</p>";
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
                const auto found = row.pupil->data.variants.find({row.reader, slot});
                s += found == row.pupil->data.variants.end() ? "<td class=\"none\">–</td>" : classCell(found->second);
            }
            s += "</tr>";
        }
        s += "</tbody></table></div>";
    }
    const size_t cap = pointsPerChart(variants);
    for (const Row& row : rows) s += readerSection(row.pupil->data, row.reader, row.id, row.title, cap);
    s += pageEnd();
    return s;
}


} // namespace progress
