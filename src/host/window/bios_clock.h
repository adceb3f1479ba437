#pragma once
#include <cstdint>

#include "pc/host.h"
#include "pc/ticks.h"

// The BIOS tick count of a real clock (pc/ticks.h), started at local
// midnight and rolled over after a day's ticks, and the DOS date and time.
namespace window {

constexpr int64_t nanosecondsPerDay = 86'400'000'000'000LL;

// The tick count at a time of day (nanoseconds since local midnight, any
// value from 0 on: a count past a day starts again at 0).
uint32_t biosTicksAt(int64_t nanosecondsSinceMidnight);

// Whole ticks since midnight and their starts: pc::tickAt, pc::startOfTick.

// The DOS date and time of a real clock: the system's local date and time
// now (in the browser, the browser's time zone).
pc::host::LocalDateTime localDateTimeNow();

} // namespace window
