#pragma once
#include <string>

// What a host runs of the program; nothing else of it is for hosts.

// Every layer back to its power-on state (the machine, the services, the
// pictures, the store, the exercises, the start-up), as a new process
// finds them: what a host calls before each run, and a test before each case.
void resetProgram();

// The pupil the program plays for (glance --pupil NAME), named in the
// caption and in each history line; "" for none. After resetProgram, which
// forgets it, and before runProgram.
void playForPupil(const std::string& name);

// The program from start-up to its end: the title, setup.dat read, then the
// main menu until the reader quits or the host's quit request is taken.
// Returns the exit status; no file stays open or read-only behind it.
int runProgram();

// Whether start-up has read setup.dat in this run: from then on a host may
// write it out (the browser page keeps it as play goes).
bool settingsAreRead();

// Whether every file the run saved was written whole (setup.dat, the
// history's lines): each failure is said on standard error with its cause,
// and glance-headless ends with a status of its own for it.
bool everyFileSaved();

// For a host that can no longer return into the program: its display went
// away in the middle of a poll. What a quit request leads to, run from
// there: the files are released and, once setup.dat was read, the program
// saves as its Quit entry does. Returns the exit status; the host exits with
// it next, leaving the program's own stack as it is. Polls meanwhile must
// raise a quit request (pc::requestQuit), so that no wait blocks.
int endProgramInPlace();
