#pragma once
#include <cstdint>

#include "pc/host.h"
#include "pc/ticks.h"

// The BIOS tick count of a real clock (pc/ticks.h), started at local
// midnight and rolled over after a day's ticks, and the DOS date and time.
namespace window {

constexpr uint32_t ticksPerDay = pc::ticksPerDay;
constexpr int64_t nanosecondsPerDay = 86'400'000'000'000LL;

// The tick count at a time of day (nanoseconds since local midnight, any
// value from 0 on: a count past a day starts again at 0).
uint32_t biosTicksAt(int64_t nanosecondsSinceMidnight);

// Whole ticks since midnight, not rolled over, and the first nanosecond since
// midnight at which the count reaches `tick` (past ticksPerDay: in the next day).
inline int64_t ticksSinceMidnight(int64_t nanosecondsSinceMidnight) { return pc::tickAt(nanosecondsSinceMidnight); }
inline int64_t startOfBiosTick(int64_t tick) { return pc::startOfTick(tick); }

// The DOS date and time of a real clock: the system's local date and time
// now (in the browser, the browser's time zone).
pc::host::LocalDateTime localDateTimeNow();

} // namespace window
