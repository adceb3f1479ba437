#pragma once

// The main menu loop, the shell's own: one pass per drawing of the menu,
// forever. The program ends from inside an entry (quit), never by a return.
[[noreturn]] void runMainMenu();
