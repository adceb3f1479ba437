#include "host/common/virtual_clock.h"

#include <chrono>

namespace common {

int64_t tickAt(int64_t nanoseconds) {
    return static_cast<int64_t>(static_cast<__int128>(nanoseconds) * 182065 / 10'000'000'000'000LL);
}

int64_t startOfTick(int64_t tick) {
    const __int128 scaled = static_cast<__int128>(tick) * 10'000'000'000'000LL;
    return static_cast<int64_t>((scaled + 182064) / 182065);
}

pc::host::LocalDateTime dateTimeAt(int64_t nanoseconds) {
    using namespace std::chrono;
    const auto sinceStart = duration_cast<seconds>(std::chrono::nanoseconds(nanoseconds));
    const auto day = floor<days>(sinceStart);
    const year_month_day date{sys_days{2001y / January / 1} + day};
    const hh_mm_ss time{sinceStart - day};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count())};
}

} // namespace common
