#pragma once
// The headless runner run in this process, for what only its own memory shows.
#include <cstdio>
#include <string>

#include "host/headless/runner.h"

// Runs the script in the current folder (for `pupil`, when given) and
// returns the runner's status. Each run starts anew: the runner resets the
// program first.
inline int runInProcess(const std::string& script, const std::string& pupil = "") {
    std::FILE* in = fmemopen(const_cast<char*>(script.data()), script.size(), "r");
    const int status = headless::runScript(in, "test", pupil);
    std::fclose(in);
    return status;
}
