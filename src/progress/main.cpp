// glance-progress [HISTORY.csv...] [-o progress.html]: the progress report
// of a history of runs, or the class page of several, as one self-contained
// HTML page.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "progress/history_file.h"
#include "progress/report.h"

namespace fs = std::filesystem;

namespace {

void usage(std::FILE* to) {
    std::fputs("usage: glance-progress [HISTORY.csv] [-o progress.html]\n"
               "       glance-progress [--name NAME] HISTORY.csv [--name NAME] HISTORY.csv... [-o class.html]\n"
               "       glance-progress --help | --version\n"
               "Makes the progress report of a history of runs: one HTML page with a picture of\n"
               "every reader's scores and answer times, run by run. Without HISTORY.csv it reads\n"
               "history.csv in the current folder, or else the one in the play folder\n"
               "($XDG_DATA_HOME/glance, usually ~/.local/share/glance).\n"
               "With several histories, one a pupil, it makes one class page: a row a pupil, a\n"
               "column an exercise variant, then each pupil's own report. A pupil is named by\n"
               "the file's name without .csv (a file called history.csv by its folder's name).\n"
               "Options:\n"
               "  -o FILE         write the page to FILE (- for standard output); by default\n"
               "                  progress.html beside the one history, or in the current\n"
               "                  folder for a class\n"
               "  --name NAME FILE  read the history FILE as the pupil NAME\n"
               "  -h, --help      show this and end\n"
               "  --version       show the version and end\n",
               to);
}

// XDG_DATA_HOME counts only when it begins with a slash; a relative or empty value falls through
// to HOME. With neither set the answer is the current folder, so main still has a path to try and
// to name in its message.
fs::path playFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return fs::path(data) / "glance";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/glance";
    return fs::current_path();
}

// "ana/history.csv" gives "ana" and "class/ben.csv" gives "ben". A bare "history.csv" or
// "../history.csv" has no telling folder, so the file's own name is used and the pupil is
// "history". A file called just ".csv" keeps its whole name, since cutting the ending would leave
// nothing.
std::string pupilName(const fs::path& file) {
    const fs::path folder = file.parent_path().filename();
    if (file.filename() == progress::historyFileName && !folder.empty() && folder != "." && folder != "..")
        return folder.string();
    std::string name = file.filename().string();
    if (name.size() > 4 && name.ends_with(".csv")) name.resize(name.size() - 4);
    return name;
}

std::string damaged(int lines) {
    return std::to_string(lines) + (lines == 1 ? " damaged line" : " damaged lines") + " left out";
}

// Returns the exit status 2 itself, so main can end with it in one statement; failures to read or
// write a file end with 1 instead.
int badArguments(const char* message) {
    std::fprintf(stderr, "glance-progress: %s\n", message);
    usage(stderr);
    return 2;
}

struct Named {
    fs::path file;
    std::string name;  // empty: from the file's name
};

} // namespace

int main(int argc, char** argv) {
    std::vector<Named> histories;
    fs::path output;
    bool outputNamed = false, optionsEnded = false;
    // Options and files may be mixed in any order. The branches that take a value move i past it
    // themselves, so the loop goes on at the next unread argument.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!optionsEnded && (arg == "-h" || arg == "--help")) {
            usage(stdout);
            return 0;
        }
        if (!optionsEnded && arg == "--version") {
            std::printf("glance-progress %s\n", GLANCE_VERSION);
            return 0;
        }
        if (!optionsEnded && arg == "-o") {
            if (i + 1 >= argc) return badArguments("-o needs a file");
            if (outputNamed) return badArguments("-o is given twice");
            output = argv[++i];
            outputNamed = true;
        } else if (!optionsEnded && arg == "--name") {
            // Both words after --name must exist: with the option at i, the last one used is
            // argv[i + 2].
            if (i + 2 >= argc) return badArguments("--name needs a name and a history file");
            if (argv[i + 1][0] == '\0') return badArguments("--name needs a name that is not empty");
            // The command line gives the name first, while Named holds the file first, so the two
            // change places here.
            histories.push_back({argv[i + 2], argv[i + 1]});
            i += 2;
        } else if (!optionsEnded && arg == "--") {
            // Later arguments are taken as files even when they begin with a dash, so "--
            // -odd.csv" reads a file called -odd.csv.
            optionsEnded = true;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "glance-progress: unknown option %s\n", arg.c_str());
            usage(stderr);
            return 2;
        } else {
            // A lone "-" also lands here, as the option test wants more than one character, and is
            // taken as a file's name.
            histories.push_back({arg, ""});
        }
    }
    if (histories.empty()) {
        fs::path history = progress::historyFileName;
        std::error_code error;
        // symlink_status looks at the name itself and does not follow it. A link here that leads
        // nowhere therefore still counts as present and is handed to the reader, rather than being
        // passed over for the play folder's history.
        if (!fs::exists(fs::symlink_status(history, error))) history = playFolder() / progress::historyFileName;
        histories.push_back({history, ""});
    }
    // For a bare "history.csv" the parent path is empty, and joining it gives plain
    // "progress.html" in the current folder.
    if (!outputNamed) output = histories.size() == 1 ? histories[0].file.parent_path() / "progress.html" : "progress.html";

    std::vector<progress::Pupil> pupils;
    for (const Named& h : histories) {
        progress::Pupil pupil{h.name.empty() ? pupilName(h.file) : h.name, {}};
        const progress::HistoryRead read = progress::readHistoryFile(h.file.string(), pupil.data);
        // One history that cannot be read ends the program before any page is made, so a class
        // page is not written with a pupil left out.
        if (read.outcome != progress::HistoryRead::read) {
            std::fprintf(stderr, "glance-progress: %s\n", read.message.c_str());
            return 1;
        }
        // Two pupils of one name are told apart.
        const std::string base = pupil.name;
        // Each try is built from the base name, so three files named Ana become "Ana", "Ana (2)"
        // and "Ana (3)", not "Ana (2) (3)". A made name is checked as well, in case a pupil is
        // already called that.
        for (int n = 2;; ++n) {
            bool taken = false;
            for (const progress::Pupil& p : pupils) taken = taken || p.name == pupil.name;
            if (!taken) break;
            pupil.name = base + " (" + std::to_string(n) + ")";
        }
        // Pupils are added in the order of the histories, one for one; the damaged-line messages
        // at the end rely on this to pair pupils[k] with histories[k].
        pupils.push_back(std::move(pupil));
    }
    // The number of histories alone picks the kind of page. With a single one the pupil's name is
    // not passed on, so --name leaves that report unchanged.
    const std::string page =
        pupils.size() == 1 ? progress::makeProgressReport(pupils[0].data) : progress::makeClassReport(pupils);

    // With the page on standard output no summary follows, and the flush decides the exit status.
    if (output == "-") {
        std::fwrite(page.data(), 1, page.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (const std::string error = progress::writePageFile(output.string(), page); !error.empty()) {
        std::fprintf(stderr, "glance-progress: %s\n", error.c_str());
        return 1;
    }
    // The summaries go to stderr, as the other messages do, which keeps stdout for a page asked
    // for with "-o -".
    if (pupils.size() == 1) {
        const progress::HistoryData& d = pupils[0].data;
        std::fprintf(stderr, "glance-progress: %zu %s from %s in %s", d.runCount, d.runCount == 1 ? "run" : "runs",
                     histories[0].file.c_str(), output.c_str());
        if (d.skippedLines > 0) std::fprintf(stderr, " (%s)", damaged(d.skippedLines).c_str());
        std::fputs("\n", stderr);
        return 0;
    }
    size_t runs = 0;
    for (const progress::Pupil& p : pupils) runs += p.data.runCount;
    std::fprintf(stderr, "glance-progress: %zu pupils, %zu %s in %s\n", pupils.size(), runs, runs == 1 ? "run" : "runs",
                 output.c_str());
    for (size_t k = 0; k < pupils.size(); ++k)
        if (pupils[k].data.skippedLines > 0)
            std::fprintf(stderr, "glance-progress: %s: %s\n", histories[k].file.c_str(),
                         damaged(pupils[k].data.skippedLines).c_str());
    return 0;
}
