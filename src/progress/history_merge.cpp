#include "progress/history_merge.h"

#include <optional>
#include <unordered_set>

#include "progress/history.h"

namespace progress {

namespace {

// Calls `take` with each line of `text`, its line end taken off.
template <typename Take>
void eachLine(std::string_view text, Take take) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        take(line);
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
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (incoming.substr(0, byteOrderMark.size()) == byteOrderMark) incoming.remove_prefix(byteOrderMark.size());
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
