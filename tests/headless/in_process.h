#pragma once
// The headless runner run in this process, for what only its own memory shows.
#include <cstdio>
#include <string>

#include "host/headless/runner.h"

// Runs the script in the current folder and returns the runner's status.
// Each run starts anew: the runner resets the program first.
inline int runInProcess(const std::string& script) {
    std::FILE* in = fmemopen(const_cast<char*>(script.data()), script.size(), "r");
    const int status = headless::runScript(in, "test");
    std::fclose(in);
    return status;
}
