/*
 * Converts between time since midnight and BIOS ticks of 65536 timer counts. Time to tick rounds
 * down and tick to time rounds up, so within a day the start of a tick maps back to that same
 * tick.
 */
#include "host/common/bios_clock.h"

#include "pc/speaker.h"

namespace host {

namespace {

constexpr __int128 nanosecondsPerSecond = 1'000'000'000;
constexpr __int128 timerCountsPerTick = 65536;

// Whole ticks since midnight, not yet rolled over.
int64_t ticksSince(int64_t nanoseconds) {
    // The product needs 128 bits: a day's 8.64e13 nanoseconds times a clock above a million hertz
    // overflows int64_t.
    return static_cast<int64_t>(static_cast<__int128>(nanoseconds) * pc::pitClockHz /
                                (timerCountsPerTick * nanosecondsPerSecond));
}

} // namespace

uint32_t biosTicksAt(int64_t nanosecondsSinceMidnight) {
    if (nanosecondsSinceMidnight < 0) nanosecondsSinceMidnight = 0;
    return static_cast<uint32_t>(ticksSince(nanosecondsSinceMidnight) % ticksPerDay);
}

int64_t startOfBiosTick(int64_t tick) {
    const __int128 scaled = static_cast<__int128>(tick) * timerCountsPerTick * nanosecondsPerSecond;
    return static_cast<int64_t>((scaled + pc::pitClockHz - 1) / pc::pitClockHz);
}

} // namespace host
