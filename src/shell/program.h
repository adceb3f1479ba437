#pragma once

// The program's entry: start-up, then the main menu until the reader quits.
// Never returns; it ends through pc::endProgram.
[[noreturn]] void programMain();

// Runs programMain and gives its exit status; what every host calls.
int runProgram();

// The main menu loop: one pass per drawing of the menu, forever.
[[noreturn]] void runMainMenu();
void drawMainMenu();
