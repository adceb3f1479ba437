#include "host/window/bios_clock.h"

#include <algorithm>
#include <ctime>

#include "pc/speaker.h"

namespace window {

namespace {

constexpr __int128 nanosecondsPerSecond = 1'000'000'000;
constexpr __int128 timerCountsPerTick = 65536;

} // namespace

int64_t ticksSinceMidnight(int64_t nanoseconds) {
    if (nanoseconds < 0) return 0;
    return static_cast<int64_t>(static_cast<__int128>(nanoseconds) * pc::pitClockHz /
                                (timerCountsPerTick * nanosecondsPerSecond));
}

uint32_t biosTicksAt(int64_t nanosecondsSinceMidnight) {
    return static_cast<uint32_t>(ticksSinceMidnight(nanosecondsSinceMidnight) % ticksPerDay);
}

int64_t startOfBiosTick(int64_t tick) {
    const __int128 scaled = static_cast<__int128>(tick) * timerCountsPerTick * nanosecondsPerSecond;
    return static_cast<int64_t>((scaled + pc::pitClockHz - 1) / pc::pitClockHz);
}

pc::host::LocalDateTime localDateTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            std::min(local.tm_sec, 59)};  // a leap second reads as :59
}

} // namespace window
