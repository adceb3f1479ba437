#pragma once
#include <cstdint>

// The virtual clock of the hosts without a real one (the headless runner and
// the null host): time in nanoseconds from 0, 18.2065 BIOS ticks a second.
namespace common {

constexpr int64_t nanosecondsPerMillisecond = 1'000'000;

// The tick count at a virtual time.
int64_t tickAt(int64_t nanoseconds);
// The first nanosecond at which the count has reached `tick`.
int64_t startOfTick(int64_t tick);

} // namespace common
