// glance-headless: the trainer with scripted input and a virtual clock, run in
// the current folder like the desktop program. The script comes from the file
// named on the command line, or from standard input.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/common/play_folder_lock.h"
#include "host/common/pupil_folder.h"
#include "host/headless/runner.h"

namespace {

constexpr const char* usage =
    "usage: glance-headless [--pupil NAME] [SCRIPT]\n"
    "Runs the Glance trainer in the current folder with the script's input\n"
    "and a virtual clock. The script is read from SCRIPT, or from standard\n"
    "input when it is - or not given.\n"
    "\n"
    "  --pupil NAME  play in the pupil's own folder, pupils/NAME, made and\n"
    "                seeded from the current folder's pictures and texts\n"
    "  --help        show this and end\n"
    "  --version     show the version and end\n";

// Another Glance holds the play folder, or its lock cannot be had.
constexpr int statusFolderInUse = 4;

} // namespace

// The order of the steps matters. The script is opened before the pupil's folder is entered, so
// that its name is taken relative to the folder the program was started in. The lock comes after
// entering, because it applies to the current folder, and seeding waits for the lock so that files
// do not change under another running Glance. A bad command line or a script that cannot be opened
// ends with 2, trouble with the pupil's folder with 1.
int main(int argc, char** argv) {
    const char* scriptName = nullptr;
    std::string pupil;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // The first -- is taken as the marker; after it, a script name may begin with a dash.
        if (options && std::strcmp(arg, "--") == 0) {
            options = false;
        } else if (options && std::strcmp(arg, "--help") == 0) {
            std::fputs(usage, stdout);
            return 0;
        } else if (options && std::strcmp(arg, "--version") == 0) {
            std::printf("glance-headless %s\n", GLANCE_VERSION);
            return 0;
        } else if (options && std::strcmp(arg, "--pupil") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "glance-headless: --pupil needs a name\n(glance-headless --help tells the usage)\n");
                return 2;
            }
            const char* typed = argv[++i];
            // Checked here so that a bad name ends as a usage error. A repeated --pupil replaces
            // the earlier name.
            if (const std::string problem = common::choosePupil(typed, pupil); !problem.empty()) {
                std::fprintf(stderr, "glance-headless: \"%s\" is not a pupil's name: %s\n", typed, problem.c_str());
                return 2;
            }
        } else if (options && arg[0] == '-' && arg[1] != '\0') {
            // A lone - is not an option: it falls through to become the script name and means
            // standard input.
            std::fprintf(stderr, "glance-headless: unknown option %s\n(glance-headless --help tells the usage)\n", arg);
            return 2;
        } else if (scriptName) {
            std::fprintf(stderr, "glance-headless: one script only\nusage: glance-headless [SCRIPT]\n");
            return 2;
        } else {
            scriptName = arg;
        }
    }
    const bool fromStdin = !scriptName || std::strcmp(scriptName, "-") == 0;
    std::FILE* script = fromStdin ? stdin : std::fopen(scriptName, "r");
    if (!script) {
        std::fprintf(stderr, "glance-headless: cannot open the script %s: %s\n", scriptName, std::strerror(errno));
        return 2;
    }
    if (!pupil.empty())
        if (const std::string problem = common::enterPupilFolder(pupil); !problem.empty()) {
            std::fprintf(stderr, "glance-headless: %s\n", problem.c_str());
            return 1;
        }
    // FolderLock::none goes on to run without a lock; held and refused stop here, before anything
    // is seeded.
    if (const common::FolderLock lock = common::lockPlayFolder();
        lock == common::FolderLock::held || lock == common::FolderLock::refused) {
        const std::string message =
            lock == common::FolderLock::held ? common::alreadyRunningMessage() : common::lockRefusedMessage();
        std::fprintf(stderr, "glance-headless: %s\n", message.c_str());
        return statusFolderInUse;
    }
    if (!pupil.empty())
        if (const std::string problem = common::seedPupilFolder(); !problem.empty()) {
            std::fprintf(stderr, "glance-headless: %s\n", problem.c_str());
            return 1;
        }
    // The pupil is empty for a run without --pupil; otherwise it is the name choosePupil settled
    // on, which may differ in case from the typed one.
    const int status = headless::runScript(script, fromStdin ? "stdin" : scriptName, pupil);
    // Standard input was not opened here, so it is not closed here.
    if (!fromStdin) std::fclose(script);
    std::fflush(stdout);
    return status;
}
