/*
 * Converts between nanoseconds and timer ticks in 128-bit integers, since the products can outgrow
 * 64 bits.
 */
#include "pc/tick_clock.h"

#include "pc/speaker.h"

namespace pc {

namespace {

constexpr __int128 nanosecondsPerSecond = 1'000'000'000;
constexpr __int128 timerCountsPerTick = 65536;

} // namespace

int64_t tickAt(int64_t nanoseconds) {
    if (nanoseconds < 0) return 0;
    return static_cast<int64_t>(static_cast<__int128>(nanoseconds) * pitClockHz /
                                (timerCountsPerTick * nanosecondsPerSecond));
}

int64_t startOfTick(int64_t tick) {
    const __int128 scaled = static_cast<__int128>(tick) * timerCountsPerTick * nanosecondsPerSecond;
    // Rounds up so that tickAt of the result gives tick back: tick 1 starts at 54,925,402 ns.
    return static_cast<int64_t>((scaled + pitClockHz - 1) / pitClockHz);
}

} // namespace pc
