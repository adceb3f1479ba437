#pragma once

// The program's entry: start-up, then the main menu until the reader quits.
// Never returns; it ends through pc::endProgram.
[[noreturn]] void programMain();

// Runs programMain and gives its exit status; what every host calls.
int runProgram();

// Whether start-up has read setup.dat in this run: from then on a host may
// write it out (the browser page keeps it as play goes).
bool settingsAreRead();

// The main menu loop: one pass per drawing of the menu, forever.
[[noreturn]] void runMainMenu();
void drawMainMenu();
