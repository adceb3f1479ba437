#pragma once
#include "pc/host.h"

// A request from outside the program to end it: the desktop window was
// closed, or the system asked the process to stop. The host raises it
// (pc/host_input.h); the program's next poll throws QuitRequest, which
// unwinds the program's stack to its entry (runProgram), where the program
// saves and ends outside any poll. Nothing calls back into the program.
namespace pc {

struct QuitRequest {};

// Whether a request waits: raised by the host, taken by the next poll.
extern bool quitRequestWaiting;

// Takes a waiting request down without throwing it (the machine's reset).
void clearQuitRequest();

// Every poll of the program goes through here: the host's poll, then
// QuitRequest when a request is raised.
void pollHost(host::Poll kind);

} // namespace pc
