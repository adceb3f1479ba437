#pragma once

// A program's end: it unwinds to the entry (runProgram), which hosts and
// tests catch; what DOS then does with the files is pc::releaseFiles.
namespace pc {

struct ProgramEnd {
    int status;
};
[[noreturn]] void endProgram(int status);

} // namespace pc
