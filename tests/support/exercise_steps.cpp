#include "support/exercise_steps.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>


namespace scenario {

std::string readCells(const Dump& dump, int x, int y, int length, uint8_t colour) {
    return support::readGlyphs(dump, x, y, length, 8, [colour](uint8_t v) { return v == colour; });
}

Steps::Steps(const SetupFile& setup) {
    // A runner that has ended early must fail the test, not stop it.
    std::signal(SIGPIPE, SIG_IGN);
    folder_.writeSetup(setup);
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 2);
        for (int fd : {in[0], in[1], out[0], out[1], quiet}) close(fd);
        if (chdir(folder_.path().c_str()) != 0) _exit(127);
        execl(GLANCE_HEADLESS, GLANCE_HEADLESS, "-", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    toRunner_ = fdopen(in[1], "w");
    fromRunner_ = fdopen(out[0], "r");
    then(toMenu());
}

Steps::~Steps() { end(); }

void Steps::send(const std::string& lines) {
    script_ += lines;
    std::fputs(lines.c_str(), toRunner_);
    std::fflush(toRunner_);
}

// The end of the input is the end of the script; the runner then exits.
int Steps::end() {
    if (pid_ < 0) return -1;
    std::fclose(toRunner_);
    // What it still says ("ok" lines) is read to the end, so it never
    // writes into a closed pipe.
    char line[256];
    while (std::fgets(line, sizeof line, fromRunner_)) {
    }
    std::fclose(fromRunner_);
    int raw = 0;
    waitpid(pid_, &raw, 0);
    pid_ = -1;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

Dump Steps::look(const std::string&) {
    const std::string name = "look" + std::to_string(++looks_) + ".dump";
    send(pending_ + "dump " + name + "\n");
    pending_.clear();
    // The runner says "ok NAME" once the dump is complete, or ends without.
    char line[256];
    bool done = false;
    while (!done && std::fgets(line, sizeof line, fromRunner_)) done = std::string(line) == "ok " + name + "\n";
    EXPECT_TRUE(done) << "no dump; script:\n" << script_;
    return folder_.dump(name);
}

SetupFile Steps::finish(const std::string& lines) {
    send(pending_ + lines + "key 7\n");
    pending_.clear();
    EXPECT_EQ(end(), 0) << "script:\n" << script_;
    return folder_.readSetup();
}

} // namespace scenario
