/*
 * Turns dates into day and second counts and back with the calendar of std::chrono, counting from
 * 1970-01-01 as day 0, and writes dates and numbers in the fixed forms of the pages; no time zone
 * is applied in either direction.
 */
#include "progress/page_text.h"

#include <chrono>

namespace progress {

using namespace std::chrono;

int64_t dayNumber(int y, int m, int d) {
    return sys_days{year{y} / m / d}.time_since_epoch().count();
}

int64_t secondsOf(const RunRecord& r) {
    return dayNumber(r.year, r.month, r.day) * 86400LL + r.hour * 3600LL + r.minute * 60LL + r.second;
}

Civil civilOf(int64_t t) {
    const sys_seconds at{std::chrono::seconds{t}};
    // floor, not a plain cast, which would round towards zero: -1 has to fall on 1969-12-31 at
    // 23:59, and the time left over must not be negative.
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss time{at - day};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count())};
}

std::string minuteText(const RunRecord& r) {
    return format("%04d-%02d-%02d %02d:%02d", r.year, r.month, r.day, r.hour, r.minute);
}
std::string dayText(const Civil& c) { return format("%04d-%02d-%02d", c.year, c.month, c.day); }
std::string minuteText(const Civil& c) {
    return format("%04d-%02d-%02d %02d:%02d", c.year, c.month, c.day, c.hour, c.minute);
}
std::string longDay(int64_t t) {
    const Civil c = civilOf(t);
    return format("%d %s %d", c.day, monthNames[c.month - 1], c.year);
}

std::string number(double v) { return format("%.2f", v); }
std::string coordinate(double v) { return format("%.1f", v); }
std::string seconds(double ms) { return number(ms / 1000.0); }

} // namespace progress
