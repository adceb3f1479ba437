#pragma once

// The program's entry: start-up, then the main menu until the reader quits.
// Never returns; it ends through pc::endProgram.
[[noreturn]] void programMain();

// Runs programMain and gives its exit status; what every host calls.
int runProgram();

// Every layer back to its power-on state (the machine, the services, the
// pictures, the store, the exercises, the start-up), as a new process
// finds them: what a host calls before each run, and a test before each case.
void resetProgram();

// The main menu loop: one pass per drawing of the menu, forever.
[[noreturn]] void runMainMenu();
void drawMainMenu();
