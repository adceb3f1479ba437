#pragma once
#include <cstdint>

// Timer channel 2 and the speaker gate at port 0x61, as a pure unit: port
// writes go in, the tone that sounds comes out.
namespace pc {

struct Speaker {
    uint8_t port61 = 0;
    uint16_t divisor = 0;   // last full count loaded into channel 2
    uint8_t accessMode = 3; // 1 low byte, 2 high byte, 3 low then high
    bool lowNext = true;    // in mode 3: the next byte written is the low one
    uint8_t pendingLow = 0;

    // Port writes: 0x43 command, 0x42 channel 2 data, 0x61 gate and data.
    void out(uint16_t port, uint8_t value);
    uint8_t in(uint16_t port) const;

    // The divisor of the square wave now sounding, 0 for silence. A loaded
    // count of 0 (65,536 on the timer) is never used and reads as silence.
    uint16_t sounding() const;
};

extern Speaker speaker;

// A change of the speaker as a host keeps it: the divisor now sounding (0 for
// silence) and when it came, in nanoseconds of the host's own clock.
struct ToneChange {
    int64_t timeNs;
    uint16_t divisor;
};

constexpr uint32_t pitClockHz = 1193182;

} // namespace pc
