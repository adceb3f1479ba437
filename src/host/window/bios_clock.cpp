/*
 * Wraps a time of day into a day's BIOS ticks and reads the system clock as local date and time
 * fields.
 */
#include "host/window/bios_clock.h"
#include "pc/ticks.h"

#include <algorithm>
#include <ctime>

namespace window {

uint32_t biosTicksAt(int64_t nanosecondsSinceMidnight) {
    return static_cast<uint32_t>(pc::tickAt(nanosecondsSinceMidnight) % pc::ticksPerDay);
}

pc::host::LocalDateTime localDateTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            std::min(local.tm_sec, 59)};  // a leap second reads as :59
}

} // namespace window
