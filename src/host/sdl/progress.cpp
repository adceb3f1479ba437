// Alt+P: the progress report of the play folder's history, opened in the
// desktop's browser.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "host/sdl/desktop.h"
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

} // namespace

std::string writeProgressReport() {
    std::error_code error;
    // The trainer runs in its play folder, where history.csv lies.
    const std::filesystem::path folder = std::filesystem::current_path(error);
    const std::filesystem::path page = folder / "progress.html";
    std::string history;
    if (std::ifstream in(folder / progress::historyFileName, std::ios::binary); in)
        history.assign(std::istreambuf_iterator<char>(in), {});
    std::ofstream out(page, std::ios::binary | std::ios::trunc);
    out << progress::makeProgressReport(std::string_view(history));
    out.close();
    std::string said;
    if (!out)
        said = "could not write the progress report " + page.string();
    else if (openInBrowser(page))
        said = "the progress report is " + page.string() + " (opened in your browser)";
    else
        said = "the progress report is " + page.string() + " (open it in a browser)";
    std::fprintf(stderr, "glance: %s\n", said.c_str());
    return said;
}

} // namespace desktop
