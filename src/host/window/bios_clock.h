#pragma once
#include <cstdint>

#include "pc/host.h"

// The BIOS tick count of a real clock: timer channel 0 counts 1,193,182 Hz
// down from 65,536, so a tick lasts 65,536 / 1,193,182 s (18.2065 a second).
// The count starts at local midnight and rolls over after a day's ticks.
namespace window {

constexpr uint32_t ticksPerDay = 0x1800B0;
constexpr int64_t nanosecondsPerDay = 86'400'000'000'000LL;

// The tick count at a time of day (nanoseconds since local midnight, any
// value from 0 on: a count past a day starts again at 0).
uint32_t biosTicksAt(int64_t nanosecondsSinceMidnight);

// Whole ticks since midnight, not rolled over.
int64_t ticksSinceMidnight(int64_t nanosecondsSinceMidnight);

// The first nanosecond since midnight at which the count has reached `tick`
// (tick may be past ticksPerDay: the time then lies in the next day).
int64_t startOfBiosTick(int64_t tick);

// The DOS date and time of a real clock: the system's local date and time
// now (in the browser, the browser's time zone).
pc::host::LocalDateTime localDateTimeNow();

} // namespace window
