// Alt+P: the progress report of the play folder's history, opened in the
// desktop's browser.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/sdl/browser_opener.h"
#include "host/sdl/desktop.h"
#include "progress/history_file.h"
#include "progress/report.h"

namespace desktop {

namespace {

// About 300,000 runs.
constexpr int64_t largestHistoryBytes = 32LL * 1024 * 1024;

} // namespace

std::string writeProgressReport() {
    std::error_code error;
    // The trainer runs in its play folder, where history.csv lies.
    const std::filesystem::path folder = std::filesystem::current_path(error);
    const std::filesystem::path page = folder / "progress.html";
    progress::HistoryData history;
    // Made on the window's own thread: a history of this size takes well
    // under a second, and a larger one is glance-progress's to read.
    const progress::HistoryRead read =
        progress::readHistoryFile(progress::historyFileName, history, largestHistoryBytes);
    if (read.outcome == progress::HistoryRead::refused) return "No progress report: " + read.message;
    if (const std::string failed = progress::writePageFile(page.string(), progress::makeProgressReport(history));
        !failed.empty())
        return "No progress report: " + failed;
    // xdg-open answers at once where a browser takes the page over; one
    // that waits for the browser is let go after a moment.
    return "Progress report " + page.string() + " " + openerNote(openInBrowser(page.string(), 1500));
}

} // namespace desktop
