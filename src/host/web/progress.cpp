// The history of runs in the browser page: the local date and time the
// program stamps its runs with, and the progress report the page's
// Progress button shows. history.csv lies in the program's folder, which
// the page keeps in the browser's storage like setup.dat.
#include <emscripten.h>

#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/plain_file.h"
#include "host/window/bios_clock.h"
#include "pc/append_file.h"
#include "pc/host.h"
#include "progress/history.h"
#include "progress/history_file.h"
#include "progress/history_merge.h"
#include "progress/report.h"

namespace pc::host {

LocalDateTime localDateTime() { return window::localDateTimeNow(); }

} // namespace pc::host

namespace {

// The page is made in the browser's one thread: a history this size takes
// about a second there, and no reader's comes near it.
constexpr int64_t largestHistoryBytes = 64LL * 1024 * 1024;

// The history in the program's folder as it is; false when there is one
// that cannot be read whole (no plain file, too large, a read failing).
bool readHistory(std::string& text) {
    if (files::readWholeFile(progress::historyFileName, largestHistoryBytes, text)) return true;
    return ::access(progress::historyFileName, F_OK) != 0 && errno == ENOENT;  // none yet
}

} // namespace

extern "C" {

// The progress page of history.csv in the program's folder (a page that
// says there are no runs yet when there is none, or why it cannot be read):
// its bytes stay valid until the next call; their number goes to *length.
EMSCRIPTEN_KEEPALIVE const char* glance_progress_page(int* length) {
    static std::string page;
    progress::HistoryData history;
    const progress::HistoryRead read =
        progress::readHistoryFile(progress::historyFileName, history, largestHistoryBytes);
    page = progress::makeProgressReport(history);
    if (read.outcome == progress::HistoryRead::refused) {
        // The reason stands first on the page, where a reader looks.
        const size_t at = page.find("</h1>") + 5;
        page.insert(at, "<p class=\"note\">The history could not be read: " + progress::escapeHtml(read.message) + ".</p>");
    }
    *length = static_cast<int>(page.size());
    return page.data();
}

// Adds to history.csv in the program's folder the runs of the `length`
// bytes at `bytes` (another history.csv) that it lacks, in one append, for
// `pupil` (the one the program plays for, "" for none). counts[0]: runs added, [1]: runs already
// there, [2]: lines that are not runs, [3]: runs of another pupil's, left
// out. 1 when done (nothing to add included); 0 when the history could not
// be read or written, and nothing was added; -1 when the file is larger
// than a history the page reads.
EMSCRIPTEN_KEEPALIVE int glance_load_history(const char* bytes, int length, const char* pupil, int* counts) {
    counts[0] = counts[1] = counts[2] = counts[3] = 0;
    if (length > largestHistoryBytes) return -1;
    std::string history;
    if (!readHistory(history)) return 0;
    const progress::HistoryMerge merge =
        progress::mergeHistory(history, std::string_view(bytes, static_cast<size_t>(length)), pupil);
    counts[1] = merge.alreadyThere;
    counts[2] = merge.refused;
    counts[3] = merge.otherPupils;
    if (merge.added == 0) return 1;
    if (!pc::appendLine(progress::historyFileName, std::string(progress::historyHeader) + "\r\n", merge.lines,
                        progress::isOlderLayout))
        return 0;
    counts[0] = merge.added;
    return 1;
}

} // extern "C"
