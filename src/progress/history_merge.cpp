/*
 * Picks out of one history the runs that another lacks and returns them as lines ready to append.
 * The existing history fills a HeldRuns first; each incoming run is then tested against it and
 * joins it when new, so a repeat within the incoming file is caught too.
 */
#include "progress/history_merge.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <vector>

#include "progress/history.h"
#include "progress/pupil_name.h"

namespace progress {

namespace {

// Runs by their end, reader and variant, each bucket asked sameRun.
class HeldRuns {
public:
    // False when the run was held already; otherwise it is held from now on.
    bool add(const RunRecord& run) {
        std::vector<RunRecord>& bucket = runs[keyOf(run)];
        // The key already matches on end, reader and slot; sameRun settles the remaining figures.
        if (std::any_of(bucket.begin(), bucket.end(), [&](const RunRecord& held) { return sameRun(held, run); }))
            return false;
        bucket.push_back(run);
        return true;
    }

private:
    static std::string keyOf(const RunRecord& run) {
        char key[64];
        std::snprintf(key, sizeof key, "%04d%02d%02d%02d%02d%02d/%d/%d", run.year, run.month, run.day, run.hour,
                      run.minute, run.second, run.reader, run.slot);
        return key;
    }
    std::unordered_map<std::string, std::vector<RunRecord>> runs;
};

} // namespace

HistoryMerge mergeHistory(std::string_view history, std::string_view incoming, const std::string& pupil) {
    HeldRuns held;
    eachHistoryLine(history, [&](std::string_view line) {
        // Headers and damaged lines do not parse and are passed over uncounted.
        if (const std::optional<RunRecord> run = parseHistoryLine(line)) held.add(*run);
    });
    HistoryMerge merge;
    eachHistoryLine(incoming, [&](std::string_view line) {
        if (line.empty() || isHistoryHeader(line)) return;
        std::optional<RunRecord> run = parseHistoryLine(line);
        if (!run) {
            ++merge.refused;
            return;
        }
        if (!pupil.empty()) {
            // This comes before the duplicate test, so another pupil's run counts here even if the
            // history holds it.
            if (!run->pupil.empty() && !samePupil(run->pupil, pupil)) {
                ++merge.otherPupils;
                return;
            }
            run->pupil = pupil;
        }
        if (!held.add(*run)) {
            ++merge.alreadyThere;
            return;
        }
        // Written anew from the record, so a line of an older layout gains today's columns.
        merge.lines += formatHistoryLine(*run) + "\r\n";
        ++merge.added;
    });
    return merge;
}

} // namespace progress
