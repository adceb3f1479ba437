#pragma once
// The headless runner run in this process, for what only its own memory shows.
#include <cstdio>
#include <string>

#include "exercises/imaging_material.h"
#include "host/headless/runner.h"
#include "pc/machine.h"
#include "video/screen.h"

// Runs the script in the current folder and returns the runner's status.
// What a run cut short still holds in memory is released, so each run here
// starts anew.
inline int runInProcess(const std::string& script) {
    std::FILE* in = fmemopen(const_cast<char*>(script.data()), script.size(), "r");
    const int status = headless::runScript(in, "test");
    std::fclose(in);
    releaseImagingMaterial();
    pc::farFree(imageBuffer);
    imageBuffer = nullptr;
    return status;
}
