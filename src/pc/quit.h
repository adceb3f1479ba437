#pragma once
#include "pc/host.h"

// A request from outside the program to end it: the desktop window was
// closed, or the system asked the process to stop. The host raises it; the
// program's next poll throws QuitRequest, which unwinds the program's stack
// to its entry (runProgram), where the program saves and ends outside any
// poll. Nothing calls back into the program.
namespace pc {

struct QuitRequest {};

// The host's side: raise the request. Safe to call more than once; it is
// taken down by the poll that throws it.
void requestQuit();
// Whether a request waits for the next poll: a host then returns from its
// poll without waiting.
bool quitRequested();
// Takes a waiting request down without throwing it (the machine's reset).
void clearQuitRequest();

// Every poll of the program goes through here: the host's poll, then
// QuitRequest when a request is raised.
void pollHost(host::Poll kind);

} // namespace pc
