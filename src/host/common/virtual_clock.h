#pragma once
#include <cstdint>

#include "pc/host.h"

// The virtual clock of the hosts without a real one (the headless runner and
// the null host): time in nanoseconds from 0, 18.2065 BIOS ticks a second.
namespace common {

constexpr int64_t nanosecondsPerMillisecond = 1'000'000;

// The tick count at a virtual time.
int64_t tickAt(int64_t nanoseconds);
// The first nanosecond at which the count has reached `tick`.
int64_t startOfTick(int64_t tick);

// The date and time of day at a virtual time: midnight at the start of
// 1 January 2001 when the clock starts, so that the same script stamps the
// same times; a wait past midnight reaches the next day.
pc::host::LocalDateTime dateTimeAt(int64_t nanoseconds);

} // namespace common
