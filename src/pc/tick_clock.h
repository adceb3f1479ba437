#pragma once
#include <cstdint>

// The clock of the BIOS tick count, one for every host: timer channel 0
// counts the PIT's 1,193,182 Hz down from 65,536, so a tick lasts
// 65,536 / 1,193,182 s (18.2065 ticks a second). Times are nanoseconds
// from the count's start (midnight on a real clock, 0 on a virtual one).
namespace pc {

// The count rolls over to 0 at midnight, after a day's ticks.
constexpr uint32_t ticksPerDay = 0x1800B0;

// Whole ticks at `nanoseconds`, not rolled over; 0 before the start.
int64_t tickAt(int64_t nanoseconds);

// The first nanosecond at which the count has reached `tick`.
int64_t startOfTick(int64_t tick);

} // namespace pc
