#pragma once

// A request from outside the program to end it: the desktop window was
// closed, or the system asked the process to stop. The host raises it; the
// program answers it from inside its next poll, so the answer unwinds the way
// the program's own ending does.
namespace pc {

using QuitHandler = void (*)();

// The program's answer, registered once what it must keep is in memory.
// Until then (and with null) a request ends the program at once, status 0.
void onQuitRequest(QuitHandler handler);

// The host's side: raise the request. Safe to call more than once.
void requestQuit();
bool quitRequested();

// Called by the host inside a poll. When a request is raised it is taken
// down and the handler runs; a request that comes again while the handler is
// still running (it waits for a key after a failed save, say) ends the
// program at once.
void answerQuitRequest();

} // namespace pc
