#pragma once
#include <cstdint>

#include "pc/host.h"

// The virtual clock of the hosts without a real one (the headless runner and
// the null host): time in nanoseconds from 0, the BIOS tick count of
// pc/ticks.h from tick 0.
namespace common {

constexpr int64_t nanosecondsPerMillisecond = 1'000'000;

// The date and time of day at a virtual time: midnight at the start of
// 1 January 2001 when the clock starts, so that the same script stamps the
// same times; a wait past midnight reaches the next day.
pc::host::LocalDateTime dateTimeAt(int64_t nanoseconds);

} // namespace common
