/*
 * Turns virtual nanoseconds into calendar fields: whole days are added to the start date, and the
 * rest of the day gives the time.
 */
#include "host/common/virtual_clock.h"

#include <chrono>

namespace common {

pc::host::LocalDateTime dateTimeAt(int64_t nanoseconds) {
    using namespace std::chrono;
    const auto sinceStart = duration_cast<seconds>(std::chrono::nanoseconds(nanoseconds));
    const auto day = floor<days>(sinceStart);
    const year_month_day date{sys_days{2001y / January / 1} + day};
    // 90061 seconds are one day and 3661 seconds: 2 January, 01:01:01.
    const hh_mm_ss time{sinceStart - day};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count())};
}

} // namespace common
