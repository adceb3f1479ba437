/*
 * Looks for xdg-open on PATH, starts it with its standard streams on /dev/null and asks about
 * every 10 ms whether it has ended. Its wait status becomes an OpenerAnswer, which openerNote
 * turns into words for the reader. A process still running after the wait is handed to a detached
 * thread that reaps it.
 */
#include "host/sdl/browser_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <thread>

extern char** environ;

namespace desktop {

namespace {

bool onPath(const char* program) {
    const char* path = std::getenv("PATH");
    for (std::string_view rest = path ? path : ""; !rest.empty();) {
        const size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        // For "/usr/bin:/bin" the first pass tests /usr/bin and leaves "/bin"; then no colon is
        // found, the whole rest is removed and the loop ends.
        rest.remove_prefix(colon == std::string_view::npos ? rest.size() : colon + 1);
        if (!folder.empty() && access((std::string(folder) + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

} // namespace

OpenerAnswer openInBrowser(const std::string& file, int waitMs) {
    if (!onPath("xdg-open")) return {OpenerAnswer::noOpener};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {"xdg-open", file.c_str(), nullptr};
    pid_t opener = 0;
    const int spawned = posix_spawnp(&opener, "xdg-open", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return {OpenerAnswer::failed, 127};
    int status = 0;
    // The first look comes before any sleep, so a wait of 0 still asks once; 25 asks at 0, 10 and
    // 20.
    for (int waited = 0; waited <= waitMs; waited += 10) {
        const pid_t ended = waitpid(opener, &status, WNOHANG);
        if (ended == opener) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {OpenerAnswer::opened};
            // An end by signal has no exit status, so it is given as shells do: signal 9 becomes
            // 137.
            return {OpenerAnswer::failed, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
        }
        if (ended < 0) return {OpenerAnswer::failed, 127};
        usleep(10'000);
    }
    // No zombie is left behind, and the window does not wait for it.
    std::thread([opener] {
        // The process id is captured by value, since this thread can outlive the call that started
        // it.
        int ignored = 0;
        waitpid(opener, &ignored, 0);
    }).detach();
    return {OpenerAnswer::stillOpening};
}

std::string openerNote(const OpenerAnswer& answer) {
    switch (answer.outcome) {
        case OpenerAnswer::opened: return "(opened in your browser)";
        case OpenerAnswer::stillOpening: return "(being opened in your browser)";
        case OpenerAnswer::failed:
            return "(xdg-open could not open it, status " + std::to_string(answer.status) + ": open it in a browser)";
        case OpenerAnswer::noOpener: break;
    }
    return "(open it in a browser)";
}

} // namespace desktop
