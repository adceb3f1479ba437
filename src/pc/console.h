#pragma once
#include <cstdint>

// DOS standard output: drawn at the text cursor like the BIOS teletype, and
// copied to the process's standard error for a person at a terminal.
namespace pc {

void consoleWrite(const char* text);
// One character at the cursor: 40 or 80 columns of 8x8 cells in modes 13h
// and 03h, the graphics library's 8x16 cells in mode 12h; CR, LF and
// backspace move the cursor, BEL is silent, the last row scrolls.
void teletype(uint8_t code);

} // namespace pc
