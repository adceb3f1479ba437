#pragma once
#include <cstdint>
#include <optional>

// The BIOS type-ahead buffer and the keyboard services read through it: the
// BIOS read and peek (INT 16h) and DOS's status and unechoed read (INT 21h).
// The keys themselves and their KeyCodes are in pc/keys.h.
namespace pc {

struct Keyboard {
    static constexpr int capacity = 15;  // the BIOS buffer holds 15 keys
    uint16_t buffer[capacity + 1]{};
    int head = 0;
    int tail = 0;
    bool numLock = true;
    // DOS function 08h hands out a key without a character as 0, then keeps
    // its scan code for the next read.
    bool scanPending = false;
    uint8_t pendingScan = 0;
    uint32_t keysTaken = 0;  // KeyCodes taken out of the buffer so far

    bool empty() const { return head == tail; }
    int count() const { return (tail - head + capacity + 1) % (capacity + 1); }
};

extern Keyboard keyboard;

// A host puts keys in through pc/host_input.h.

// INT 16h, AH = 0: the next KeyCode, waiting for one.
uint16_t biosReadKey();
// INT 16h, AH = 1: the waiting KeyCode, or nothing.
std::optional<uint16_t> biosPeekKey();
// INT 21h, AH = 0Bh: whether a character can be read.
bool dosKeyWaiting();
// INT 21h, AH = 08h: one character, waiting; 0 then the scan code for a key
// without a character.
uint8_t dosReadChar();
// Forgets the scan code that function 08h keeps after handing out a 0, so no
// half of a key is left for the next read.
void dropPendingScan();

} // namespace pc
