/*
 * Serves the tick word and DOS time from the host, and converts between nanoseconds and ticks in
 * integer arithmetic.
 */
#include "pc/ticks.h"

#include "pc/host.h"
#include "pc/quit.h"
#include "pc/speaker.h"

namespace pc {

namespace {

constexpr __int128 nanosecondsPerSecond = 1'000'000'000;
constexpr __int128 timerCountsPerTick = 65536;

} // namespace

int64_t tickAt(int64_t nanoseconds) {
    if (nanoseconds < 0) return 0;
    // In 64 bits the product would overflow after about two hours.
    return static_cast<int64_t>(static_cast<__int128>(nanoseconds) * pitClockHz /
                                (timerCountsPerTick * nanosecondsPerSecond));
}

int64_t startOfTick(int64_t tick) {
    const __int128 scaled = static_cast<__int128>(tick) * timerCountsPerTick * nanosecondsPerSecond;
    // Rounding down would name a nanosecond still in the tick before: 54,925,401 gives tick 0,
    // 54,925,402 gives tick 1.
    return static_cast<int64_t>((scaled + pitClockHz - 1) / pitClockHz);
}

uint16_t readTickWord() {
    // May throw QuitRequest before the count is read.
    pollHost(host::Poll::tickRead);
    return static_cast<uint16_t>(host::ticks() & 0xFFFF);
}

DosDateTime dosGetDateTime() {
    const host::LocalDateTime t = host::localDateTime();
    return {static_cast<uint16_t>(t.year), static_cast<uint8_t>(t.month), static_cast<uint8_t>(t.day),
            static_cast<uint8_t>(t.hour), static_cast<uint8_t>(t.minute), static_cast<uint8_t>(t.second)};
}

} // namespace pc
