// Alt+P: the progress report of the play folder's history, opened in the
// desktop's browser.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/sdl/desktop.h"
#include "progress/history_file.h"
#include "progress/report.h"

extern char** environ;

namespace desktop {

namespace {

bool onPath(const char* program) {
    const char* path = std::getenv("PATH");
    for (std::string_view rest = path ? path : ""; !rest.empty();) {
        const size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        rest.remove_prefix(colon == std::string_view::npos ? rest.size() : colon + 1);
        if (!folder.empty() && access((std::string(folder) + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// xdg-open may wait for the browser; a shell that leaves it in the
// background ends at once, so the window never waits and no child is left
// to reap.
bool openInBrowser(const std::filesystem::path& page) {
    if (!onPath("xdg-open")) return false;
    const std::string file = page.string();
    const char* argv[] = {"sh", "-c", "xdg-open \"$1\" >/dev/null 2>&1 &", "sh", file.c_str(), nullptr};
    pid_t shell = 0;
    if (posix_spawn(&shell, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return false;
    int status = 0;
    return waitpid(shell, &status, 0) == shell && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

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
    if (openInBrowser(page)) return "Progress report " + page.string() + " (opened in your browser)";
    return "Progress report " + page.string() + " (open it in a browser)";
}

} // namespace desktop
