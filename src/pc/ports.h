#pragma once
#include <cstdint>

// x86 port I/O as the program issues it. A word write puts the low byte on
// the port and the high byte on the next one, as OUT DX, AX does.
namespace pc {

void outByte(uint16_t port, uint8_t value);
void outWord(uint16_t port, uint16_t value);
uint8_t inByte(uint16_t port);

} // namespace pc
