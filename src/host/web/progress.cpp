// The history of runs in the browser page: the local date and time the
// program stamps its runs with, and the progress report the page's
// Progress button shows. history.csv lies in the program's folder, which
// the page keeps in the browser's storage like setup.dat.
#include <emscripten.h>

#include <string>

#include "host/window/bios_clock.h"
#include "pc/host.h"
#include "progress/history_file.h"
#include "progress/report.h"

namespace pc::host {

LocalDateTime localDateTime() { return window::localDateTimeNow(); }

} // namespace pc::host

namespace {

// The page is made in the browser's one thread: a history this size takes
// about a second there, and no reader's comes near it.
constexpr int64_t largestHistoryBytes = 64LL * 1024 * 1024;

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

} // extern "C"
