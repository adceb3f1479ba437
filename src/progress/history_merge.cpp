#include "progress/history_merge.h"

#include <optional>
#include <unordered_set>

#include "progress/history.h"

namespace progress {

namespace {

// Calls `take` with each line of a history's bytes, as the history's
// readers decode them (any encoding and line end they take).
template <typename Take>
void eachLine(std::string_view bytes, Take take) {
    HistoryDecoder decoder;
    std::string decoded;
    decoder.decode(bytes, decoded);
    decoder.finish(decoded);
    std::string_view text = decoded;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        take(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

// A run as today's layout writes it: the same for every spelling of it.
std::string sameness(const RunRecord& run) { return formatHistoryLine(run); }

} // namespace

HistoryMerge mergeHistory(std::string_view history, std::string_view incoming) {
    std::unordered_set<std::string> held;
    eachLine(history, [&](std::string_view line) {
        if (const std::optional<RunRecord> run = parseHistoryLine(line)) held.insert(sameness(*run));
    });
    HistoryMerge merge;
    eachLine(incoming, [&](std::string_view line) {
        if (line.empty() || isHistoryHeader(line)) return;
        const std::optional<RunRecord> run = parseHistoryLine(line);
        if (!run) {
            ++merge.refused;
            return;
        }
        const std::string written = sameness(*run);
        if (!held.insert(written).second) {
            ++merge.alreadyThere;
            return;
        }
        merge.lines += written + "\r\n";
        ++merge.added;
    });
    return merge;
}

} // namespace progress
