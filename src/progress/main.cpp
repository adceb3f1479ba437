// glance-progress [HISTORY.csv] [-o progress.html]: the progress report of a
// history of runs, as one self-contained HTML page.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "progress/report.h"

namespace fs = std::filesystem;

namespace {

void usage(std::FILE* to) {
    std::fputs("usage: glance-progress [HISTORY.csv] [-o progress.html]\n"
               "Makes the progress report of a history of runs: one HTML page with a picture of\n"
               "every reader's scores and times, run by run. Without HISTORY.csv it reads\n"
               "history.csv in the current folder, or else the one in the play folder\n"
               "($XDG_DATA_HOME/glance, usually ~/.local/share/glance). Without -o it writes\n"
               "progress.html beside the history; -o - writes the page to standard output.\n",
               to);
}

fs::path playFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return fs::path(data) / "glance";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/glance";
    return fs::current_path();
}

} // namespace

int main(int argc, char** argv) {
    fs::path history, output;
    bool outputNamed = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            usage(stdout);
            return 0;
        }
        if (arg == "-o") {
            if (i + 1 >= argc || outputNamed) {
                usage(stderr);
                return 2;
            }
            output = argv[++i];
            outputNamed = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "glance-progress: unknown option %s\n", arg.c_str());
            usage(stderr);
            return 2;
        } else if (history.empty()) {
            history = arg;
        } else {
            usage(stderr);
            return 2;
        }
    }
    if (history.empty()) {
        history = progress::historyFileName;
        if (!fs::exists(history)) history = playFolder() / progress::historyFileName;
    }
    if (!outputNamed) output = history.parent_path() / "progress.html";

    std::ifstream in(history, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "glance-progress: cannot read %s: %s\n", history.c_str(), std::strerror(errno));
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const progress::History runs = progress::readHistory(text);
    const std::string page = progress::makeProgressReport(runs);

    if (output == "-") {
        std::fwrite(page.data(), 1, page.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << page;
    out.close();
    if (!out) {
        std::fprintf(stderr, "glance-progress: cannot write %s\n", output.c_str());
        return 1;
    }
    std::fprintf(stderr, "glance-progress: %zu runs from %s in %s", runs.runs.size(), history.c_str(),
                 output.c_str());
    if (runs.skippedLines > 0) std::fprintf(stderr, " (%d damaged lines left out)", runs.skippedLines);
    std::fputs("\n", stderr);
    return 0;
}
