#pragma once

// The program's entry: start-up, then the main menu until the reader quits.
// Never returns; it ends through pc::endProgram.
[[noreturn]] void programMain();

// Runs programMain and gives its exit status; what every host calls.
int runProgram();

// Whether start-up has read setup.dat in this run: from then on a host may
// write it out (the browser page keeps it as play goes).
bool settingsAreRead();

// For a host that can no longer return into the program: its display went
// away in the middle of a poll. What a quit request leads to, run from
// there: the files are released and, once setup.dat was read, the program
// saves as its Quit entry does. Returns the exit status; the host exits with
// it next, leaving the program's own stack as it is. Polls meanwhile must
// raise a quit request (pc::requestQuit), so that no wait blocks.
int endProgramInPlace();

// The main menu loop: one pass per drawing of the menu, forever.
[[noreturn]] void runMainMenu();
void drawMainMenu();
