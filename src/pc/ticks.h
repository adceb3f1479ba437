#pragma once
#include <cstdint>

// Time on the PC: the BIOS tick count the program reads, the clock every host
// counts it with, and the DOS date and time.
namespace pc {

// The low word of the BIOS tick count at 0000:046C (18.2 ticks a second).
uint16_t readTickWord();

// The clock of the BIOS tick count, one for every host: timer channel 0
// counts the PIT's 1,193,182 Hz down from 65,536, so a tick lasts
// 65,536 / 1,193,182 s (18.2065 ticks a second). Times are nanoseconds
// from the count's start (midnight on a real clock, 0 on a virtual one).
// The count rolls over to 0 at midnight, after a day's ticks.
constexpr uint32_t ticksPerDay = 0x1800B0;
// Whole ticks at `nanoseconds`, not rolled over; 0 before the start.
int64_t tickAt(int64_t nanoseconds);
// The first nanosecond at which the count has reached `tick`.
int64_t startOfTick(int64_t tick);

// The DOS date and time of day (INT 21h functions 2Ah and 2Ch), read
// together from the host's local clock so that a midnight between two reads
// cannot mix two days.
struct DosDateTime {
    uint16_t year;
    uint8_t month, day;           // 1..12, 1..31
    uint8_t hour, minute, second;
};
DosDateTime dosGetDateTime();

} // namespace pc
