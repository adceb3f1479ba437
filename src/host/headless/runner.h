#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// The headless host: the program's polls pull lines from a script, time is
// virtual, and the screen and speaker are recorded on request.
namespace headless {

// Runs the program with the script read line by line from `script` (a file
// or standard input). Returns the runner's exit status: the program's own,
// 2 for a script line it cannot read, 3 when the script ran out and the
// program then waited 60 virtual seconds, 5 when the program ended with 0
// but a file it saves was not written whole (standard error says why).
// `pupil` (when not empty) is the pupil the program plays for.
constexpr int statusNotSaved = 5;
int runScript(std::FILE* script, const std::string& scriptName, const std::string& pupil = "");

// The speaker changes the last run kept for a `tones` line.
size_t toneChangesKept();

} // namespace headless
