// glance-progress [HISTORY.csv...] [--class FOLDER...] [-o page.html] [--xlsx book.xlsx]:
// the progress report of a history of runs, or the class page of several,
// and the runs as a workbook.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "progress/class_page.h"
#include "progress/cli/class_files.h"
#include "progress/cli/workbook.h"
#include "progress/history_file.h"
#include "progress/page_text.h"
#include "progress/report.h"

namespace fs = std::filesystem;
using progress::cli::HistorySource;

namespace {

// The stream is the caller's choice: --help prints to standard output and ends with 0, while
// badArguments prints to standard error and ends with 2.
void usage(std::FILE* to) {
    std::fputs("usage: glance-progress [HISTORY.csv] [-o progress.html] [--xlsx runs.xlsx]\n"
               "       glance-progress --class DATA_FOLDER... [OPTIONS]\n"
               "       glance-progress [--name NAME] HISTORY.csv [--name NAME] HISTORY.csv... [OPTIONS]\n"
               "       glance-progress --help | --version\n"
               "Makes the progress report of a history of runs: one HTML page with a picture of\n"
               "every reader's scores and answer times, run by run. Without HISTORY.csv it reads\n"
               "history.csv in the current folder, or else the one in the play folder\n"
               "($XDG_DATA_HOME/glance, usually ~/.local/share/glance).\n"
               "With several histories, one a pupil, or with --class, it makes one class page:\n"
               "a summary with a row a pupil and a column an exercise, then each pupil's part,\n"
               "and each pupil's own report in a folder beside it (class-pupils/ for class.html).\n"
               "A pupil is named by the history's pupil column, else by the file's name without\n"
               ".csv (a file called history.csv by its folder's name).\n"
               "Options:\n"
               "  -o FILE           write the page to FILE (- for standard output); by default\n"
               "                    progress.html beside the one history, or in the current\n"
               "                    folder for a class\n"
               "  --class FOLDER    the class of a data folder: the history of each pupil in its\n"
               "                    pupils/ folder (glance --pupil NAME plays there); or a pupil's\n"
               "                    own folder; may be given again\n"
               "  --name NAME FILE  read the history FILE as the pupil NAME\n"
               "  --since DATE      count only runs on DATE (YYYY-MM-DD) or later\n"
               "  --until DATE      count only runs on DATE or earlier; a pupil is marked for\n"
               "                    no run in the 7 days up to it (by default up to today)\n"
               "  --xlsx FILE       write the runs (and the class summary) as a workbook; the\n"
               "                    page then only when -o is given too\n"
               "  -h, --help        show this and end\n"
               "  --version         show the version and end\n"
               "The status is 0 when at least one history was read, 1 when none could be, or\n"
               "a file could not be written, 2 for arguments it does not take.\n",
               to);
}

// XDG_DATA_HOME counts only when it is an absolute path; a relative or empty one is passed over
// for HOME, and without HOME the current folder serves.
fs::path playFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return fs::path(data) / "glance";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/glance";
    return fs::current_path();
}

std::string damaged(int lines) {
    return std::to_string(lines) + (lines == 1 ? " damaged line" : " damaged lines") + " left out";
}

// Returns the status 2 itself, so that readArguments can report a wrong argument and end in one
// return statement.
int badArguments(const std::string& message) {
    std::fprintf(stderr, "glance-progress: %s\n", message.c_str());
    usage(stderr);
    return 2;
}

// A day count of "YYYY-MM-DD"; false when it is not one.
bool readDay(const std::string& text, int64_t& day) {
    // The fourth conversion, into `end`, succeeds only when something follows the day, so a count
    // of exactly 3 means the text ended there. The length and the two dashes keep the fields in
    // their columns: "2027-1-031" has ten characters but is refused.
    int y = 0, m = 0, d = 0;
    char end = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &end) != 3 || m < 1 || m > 12 ||
        d < 1 || d > 31 || text[4] != '-' || text[7] != '-')
        return false;
    // dayNumber carries a day past the month's end into the next month, so the date is turned back
    // and compared: 2027-02-30 comes back as 2027-03-02 and is refused. `day` is written even
    // then, so a caller may use it only after true.
    day = progress::dayNumber(y, m, d);
    const progress::Civil back = progress::civilOf(day * 86400);
    return back.year == y && back.month == m && back.day == d;
}

// The local calendar date, not the UTC one, because the days of the runs are counted from local
// dates too. tm counts years from 1900 and months from 0.
int64_t today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return progress::dayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// sinceDay and untilDay mean something only when the text beside them is not empty, since 0 is
// itself a day, 1970-01-01. outputNamed records that -o was given, which also decides whether a
// page is written alongside a workbook.
struct Options {
    std::vector<HistorySource> histories;
    std::vector<std::string> problems;  // arguments that gave no history: named on the page
    fs::path output, workbook;
    bool outputNamed = false, asClass = false;
    std::string since, until;
    int64_t sinceDay = 0, untilDay = 0;
};

// -1 when the arguments are taken; otherwise the status to end with.
int readArguments(int argc, char** argv, Options& o) {
    // Set by "--": each later argument is then a history, even one that begins with a dash.
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves `i` past it, so a branch may call it only once. It
        // gives null, and leaves `i` alone, when the option is the last argument.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            o.histories.push_back({arg, "", false});
        } else if (arg == "-h" || arg == "--help") {
            usage(stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("glance-progress %s\n", GLANCE_VERSION);
            return 0;
        } else if (arg == "-o" || arg == "--xlsx") {
            const char* file = value();
            if (!file) return badArguments(arg + " needs a file");
            fs::path& target = arg == "-o" ? o.output : o.workbook;
            // outputNamed catches a second -o after one whose value was an empty string, which the
            // path alone would not show.
            if (!target.empty() || (arg == "-o" && o.outputNamed)) return badArguments(arg + " is given twice");
            target = file;
            if (arg == "-o") o.outputNamed = true;
        } else if (arg == "--name") {
            // Two arguments must follow, the name and the file. Both are taken as they stand, so a
            // file after --name may begin with a dash without being read as an option.
            if (i + 2 >= argc) return badArguments("--name needs a name and a history file");
            if (argv[i + 1][0] == '\0') return badArguments("--name needs a name that is not empty");
            o.histories.push_back({argv[i + 2], argv[i + 1], false});
            i += 2;
        } else if (arg == "--class") {
            const char* folder = value();
            if (!folder) return badArguments("--class needs a folder");
            o.asClass = true;
            // A folder's problem does not end the program: it is kept for the class page, and the
            // other folders and files are still read.
            std::string problem;
            for (HistorySource& h : progress::cli::classFolderHistories(folder, problem)) o.histories.push_back(h);
            if (!problem.empty()) o.problems.push_back(problem);
        } else if (arg == "--since" || arg == "--until") {
            const char* date = value();
            int64_t day = 0;
            // The null check has to come first, because readDay takes a std::string, which cannot
            // be made from a null pointer.
            if (!date || !readDay(date, day)) return badArguments(arg + " needs a date as 2027-01-31");
            (arg == "--since" ? o.since : o.until) = date;
            (arg == "--since" ? o.sinceDay : o.untilDay) = day;
        } else if (arg == "--") {
            optionsEnded = true;
        } else {
            std::fprintf(stderr, "glance-progress: unknown option %s\n", arg.c_str());
            usage(stderr);
            return 2;
        }
    }
    // Compared only when both were given, as the unset day is 0. Equal days pass and make a range
    // of one day.
    if (!o.since.empty() && !o.until.empty() && o.sinceDay > o.untilDay)
        return badArguments("--since " + o.since + " is after --until " + o.until);
    // A --class that found nothing but a problem does not fall back to the player's own history,
    // which would put an unasked pupil on the class page.
    if (o.histories.empty() && o.problems.empty()) {
        fs::path history = progress::historyFileName;
        std::error_code error;
        // symlink_status does not follow links, so a dangling link called by the history's name
        // still counts as present and is then the file that gets read, rather than being silently
        // replaced by the one in the play folder.
        if (!fs::exists(fs::symlink_status(history, error))) history = playFolder() / progress::historyFileName;
        o.histories.push_back({history, "", false});
    }
    // When this stays false there is exactly one history and no problem, which is what lets
    // reportOnePupil take histories[0] unchecked.
    o.asClass = o.asClass || o.histories.size() + o.problems.size() > 1;
    return -1;
}

// Has to run before the history is read, on the same data. The upper bound is the last second of
// its day: --until 1970-01-02 is day 1 and gives 86400 + 86399 = 172799, which is 23:59:59.
// Without an option the bound keeps HistoryData's own default.
void setRange(const Options& o, progress::HistoryData& data) {
    if (!o.since.empty()) data.since = o.sinceDay * 86400;
    if (!o.until.empty()) data.until = o.untilDay * 86400 + 86399;
}

std::string writePage(const fs::path& output, const std::string& page) {
    // Returns an empty string on success, otherwise the message. The flush pushes the buffered
    // page out here, while a failure can still change the exit status.
    if (output == "-") {
        std::fwrite(page.data(), 1, page.size(), stdout);
        return std::fflush(stdout) == 0 ? "" : "cannot write the page to standard output";
    }
    return progress::writePageFile(output.string(), page);
}

int reportOnePupil(const Options& o) {
    const HistorySource& h = o.histories[0];
    // For a history given by a bare file name parent_path is empty, so the page lands in the
    // current folder.
    const fs::path output = o.outputNamed ? o.output : h.file.parent_path() / "progress.html";
    progress::HistoryData data;
    setRange(o, data);
    std::string why;
    // The book is opened before the history is read, because its rows are added by onRun during
    // the reading. If it cannot be opened, nothing has been read or written yet.
    progress::cli::Workbook* book = nullptr;
    if (!o.workbook.empty() && !(book = progress::cli::openWorkbook(o.workbook.string(), false, why))) {
        std::fprintf(stderr, "glance-progress: %s\n", why.c_str());
        return 1;
    }
    std::string pupil = h.name;
    // A name from the command line wins over the one in each run. The lambda refers to `pupil` and
    // `book`, so both must outlive the reading.
    if (book) data.onRun = [&](const progress::RunRecord& r) { addRunRow(*book, pupil.empty() ? r.pupil : pupil, r); };
    const progress::HistoryRead read = progress::readHistoryFile(h.file.string(), data);
    size_t leftOut = 0;
    // Closed before the outcome is looked at, so that the book is finished on the failing path
    // too. A history that could not be read then takes its workbook file away with it.
    if (book) why = progress::cli::closeWorkbook(book, leftOut);
    if (read.outcome != progress::HistoryRead::read) {
        std::fprintf(stderr, "glance-progress: %s\n", read.message.c_str());
        if (book) std::remove(o.workbook.c_str());
        return 1;
    }
    if (!why.empty()) {
        std::fprintf(stderr, "glance-progress: %s\n", why.c_str());
        return 1;
    }
    if (o.workbook.empty() || o.outputNamed)
        if (const std::string error = writePage(output, progress::makeProgressReport(data, pupil.empty() ? data.pupil : pupil));
            !error.empty()) {
            std::fprintf(stderr, "glance-progress: %s\n", error.c_str());
            return 1;
        }
    // The file named first in the closing message: the page if one was written, otherwise the
    // workbook. The message goes to standard error, so that "-o -" leaves only the page on
    // standard output.
    const fs::path shown = o.workbook.empty() || o.outputNamed ? output : o.workbook;
    std::fprintf(stderr, "glance-progress: %zu %s from %s in %s", data.runCount, data.runCount == 1 ? "run" : "runs",
                 h.file.c_str(), shown.c_str());
    if (!o.workbook.empty() && o.outputNamed) std::fprintf(stderr, " and %s", o.workbook.c_str());
    if (data.skippedLines > 0) std::fprintf(stderr, " (%s)", damaged(data.skippedLines).c_str());
    std::fputs("\n", stderr);
    return 0;
}

// Each history is read into its own HistoryData, named, given its own report and added to the
// page, one after the other. What needs all the pupils, the summary sheet and the class page,
// comes after the loop. One bad history does not stop the rest.
int reportClass(const Options& o) {
    const bool writesPage = o.workbook.empty() || o.outputNamed;
    const fs::path output = o.outputNamed ? o.output : fs::path("progress.html");
    // The pupils' own reports, in a folder beside the page: class-pupils/
    // for class.html.
    const bool ownReports = writesPage && output != "-";
    // Kept apart from the full path because the links on the page are built from this relative
    // name, so the page and its folder can be moved together.
    const fs::path reportsName = output.stem().string() + "-pupils";
    const fs::path reports = output.parent_path() / reportsName;
    // Made with the first report, so that a class with none leaves no folder.
    bool reportsMade = false;
    auto makeReports = [&]() {
        std::error_code error;
        // The result of create_directory is not used: the is_directory check decides, so a folder
        // left by an earlier run is accepted. After a failure the next history tries again.
        if (!reportsMade) fs::create_directory(reports, error);
        reportsMade = fs::is_directory(fs::status(reports, error));
        return reportsMade;
    };
    std::string why;
    progress::cli::Workbook* book = nullptr;
    if (!o.workbook.empty() && !(book = progress::cli::openWorkbook(o.workbook.string(), true, why))) {
        std::fprintf(stderr, "glance-progress: %s\n", why.c_str());
        return 1;
    }
    progress::ClassPage page;
    size_t read = 0, runs = 0;
    std::vector<std::string> names;
    for (const std::string& problem : o.problems) {
        std::fprintf(stderr, "glance-progress: %s\n", problem.c_str());
        page.notes.push_back(problem + ".");
    }
    for (const HistorySource& h : o.histories) {
        progress::HistoryData data;
        setRange(o, data);
        if (book) data.onRun = [&](const progress::RunRecord& r) {
            addRunRow(*book, !h.name.empty() ? h.name : !r.pupil.empty() ? r.pupil : progress::cli::nameFromFile(h.file), r);
        };
        const progress::HistoryRead result = progress::readHistoryFile(h.file.string(), data);
        // Worked out only after the reading, since data.pupil comes from the history itself.
        std::string name = !h.name.empty() ? h.name : !data.pupil.empty() ? data.pupil : progress::cli::nameFromFile(h.file);
        // Two pupils of one name are told apart.
        const std::string base = name;
        // Each try starts from `base`, so suffixes do not pile up: three histories of Anna become
        // "Anna", "Anna (2)" and "Anna (3)".
        for (int n = 2; std::find(names.begin(), names.end(), name) != names.end(); ++n)
            name = base + " (" + std::to_string(n) + ")";
        names.push_back(name);
        // A pupil's folder without a history is not an error: the pupil gets a part with no runs
        // and no link. It does not raise `read`, though, so a class made only of such pupils ends
        // with status 1.
        if (result.outcome == progress::HistoryRead::missing && h.inPupilFolder) {
            progress::addPupilPage(page, name, data, "");
            continue;
        }
        if (result.outcome != progress::HistoryRead::read) {
            std::fprintf(stderr, "glance-progress: %s\n", result.message.c_str());
            progress::addUnreadPupilPage(page, name, result.message);
            continue;
        }
        ++read;
        runs += data.runCount;
        if (data.skippedLines > 0)
            std::fprintf(stderr, "glance-progress: %s: %s\n", h.file.c_str(), damaged(data.skippedLines).c_str());
        std::string link;
        // Without the folder the pupil still goes on the class page, only without a link.
        // makeReports is not called at all when the page goes to standard output.
        if (ownReports && !makeReports()) {
            std::fprintf(stderr, "glance-progress: cannot make the folder %s for the pupils' reports\n", reports.c_str());
        } else if (ownReports) {
            // names.size() is this history's place counted from 1, including those that could not
            // be read: the third history gets 3 even if the second failed.
            const std::string file = progress::cli::reportFileName(names.size(), name);
            const std::string error =
                progress::writePageFile((reports / file).string(), progress::makeProgressReport(data, name));
            // The link is set only once the report is written, so the class page does not point to
            // a report that failed.
            if (error.empty())
                link = progress::cli::linkTo((reportsName / file).string());
            else
                std::fprintf(stderr, "glance-progress: %s\n", error.c_str());
        }
        progress::addPupilPage(page, name, data, link);
    }
    const int64_t markedTo = o.until.empty() ? today() : o.untilDay;
    size_t leftOut = 0;
    if (book) {
        // Must come after the loop, when the pupils have been added to the page, and before the
        // book is closed.
        progress::cli::addClassSheet(*book, page.summary, markedTo);
        why = progress::cli::closeWorkbook(book, leftOut);
        if (!why.empty()) {
            std::fprintf(stderr, "glance-progress: %s\n", why.c_str());
            return 1;
        }
        // Only a warning: the workbook is kept and the status does not change.
        if (leftOut > 0)
            std::fprintf(stderr, "glance-progress: %zu runs past the workbook's last row are not in it\n", leftOut);
    }
    if (writesPage)
        if (const std::string error = writePage(output, progress::makeClassPage(page, {o.since, o.until, markedTo}));
            !error.empty()) {
            std::fprintf(stderr, "glance-progress: %s\n", error.c_str());
            return 1;
        }
    std::fprintf(stderr, "glance-progress: %zu %s, %zu %s in %s", page.pupils, page.pupils == 1 ? "pupil" : "pupils",
                 runs, runs == 1 ? "run" : "runs", writesPage ? output.c_str() : o.workbook.c_str());
    if (writesPage && !o.workbook.empty()) std::fprintf(stderr, " and %s", o.workbook.c_str());
    if (reportsMade) std::fprintf(stderr, " (their own reports in %s)", reports.c_str());
    std::fputs("\n", stderr);
    // Checked last, so a class page that shows why each history failed is still written, but the
    // status tells a script that nothing was read.
    if (read == 0) {
        std::fputs("glance-progress: no history could be read\n", stderr);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    // Zero and above are final statuses, 0 after --help or --version and 2 for bad arguments; only
    // -1 lets the program go on.
    if (const int status = readArguments(argc, argv, o); status >= 0) return status;
    return o.asClass ? reportClass(o) : reportOnePupil(o);
}
