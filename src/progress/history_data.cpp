/*
 * Reads a history either whole into a list of runs or piece by piece into HistoryData, which keeps
 * small figures for each run and whole records only for a variant's last ones. On the second path
 * the bytes pass through the decoder, takeText joins lines cut between pieces, and addRun files
 * each run that parses. The pieces have to come in file order, and endHistoryText has to follow
 * the last, or an unended line is missing.
 */
#include "progress/history_data.h"

#include "progress/page_text.h"

namespace progress {

namespace {

// ----- Reading ----------------------------------------------------------------

int32_t hundredthsOf(std::string_view twoDecimals) {
    // As parseHistoryLine let it through: digits, a point, two decimals.
    const bool negative = !twoDecimals.empty() && twoDecimals.front() == '-';
    int64_t value = 0;
    // The point and the sign are skipped, so 12.50 gives 1250 and -0.50 gives -50.
    for (char c : twoDecimals)
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    return static_cast<int32_t>(negative ? -value : value);
}

void takeLine(HistoryData& data, std::string_view line) {
    if (line.empty() || isHistoryHeader(line)) return;
    if (auto run = parseHistoryLine(line))
        addRun(data, *run);
    else
        ++data.skippedLines;
}
} // namespace

History readHistory(std::string_view bytes) {
    History h;
    eachHistoryLine(bytes, [&](std::string_view line) {
        if (line.empty() || isHistoryHeader(line)) return;
        if (auto run = parseHistoryLine(line))
            h.runs.push_back(std::move(*run));
        else
            ++h.skippedLines;
    });
    return h;
}

namespace {

void endLine(HistoryData& data) {
    // An overlong line counts as one skipped line, however many pieces it came in.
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
        // A line that lies whole in this piece is read in place, without a copy.
        if (end != std::string_view::npos && data.partialLine.empty() && !data.lineTooLong) {
            takeLine(data, part);
        } else {
            // Once a line is too long its text is dropped up to the next LF, so partialLine stays
            // bounded whatever the input.
            if (data.lineTooLong || data.partialLine.size() + part.size() > kept) {
                data.lineTooLong = true;
                data.partialLine.clear();
            } else {
                data.partialLine.append(part);
            }
            if (end == std::string_view::npos) return;
            endLine(data);  // the line met in pieces is whole now
        }
        piece.remove_prefix(end + 1);
    }
}

} // namespace

void addHistoryText(HistoryData& data, std::string_view bytes) {
    std::string decoded;
    data.decoder.decode(bytes, decoded);
    takeText(data, decoded);
}

void endHistoryText(HistoryData& data) {
    std::string decoded;
    data.decoder.finish(decoded);
    // The decoder's leftover belongs to the last line and has to be added before endLine closes
    // it.
    if (!decoded.empty()) takeText(data, decoded);
    endLine(data);
}

void addRun(HistoryData& data, const RunRecord& run) {
    const int64_t t = secondsOf(run);
    // Both limits are inclusive. A run outside them changes neither the pupil nor runCount, and
    // onRun is not called.
    if (t < data.since || t > data.until) {
        ++data.outsideRange;
        return;
    }
    if (!run.pupil.empty()) data.pupil = run.pupil;
    if (data.onRun) data.onRun(run);
    VariantRuns& v = data.variants[{run.reader, run.slot}];
    // Hundredths of a second times 10 are milliseconds: 3.25 gives 325, then 3250.
    const int32_t timeMs = run.meanAnswerMs ? *run.meanAnswerMs : hundredthsOf(run.averageTime) * 10;
    v.runs.push_back({t, static_cast<uint32_t>(v.runs.size()), hundredthsOf(run.percentScore), timeMs});
    v.last.push_back(run);
    if (v.last.size() > listedRuns) {
        // The run that is about to leave last: at the 21st run the index is 21 - 1 - 20 = 0.
        const RunFigures& old = v.runs[v.runs.size() - 1 - listedRuns];
        // The first earlier run sets both bounds, so earlier is raised only afterwards. Both are
        // compared because file order need not be time order.
        if (v.earlier == 0 || old.t < v.earliestT) v.earliestT = old.t;
        if (v.earlier == 0 || old.t > v.latestEarlierT) v.latestEarlierT = old.t;
        ++v.earlier;
        v.earlierPercent += old.percent;
        v.earlierTimeMs += old.timeMs;
        v.last.pop_front();
    }
    ++data.runCount;
}

} // namespace progress
