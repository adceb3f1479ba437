#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "progress/history.h"

// Dates, times and numbers as the report's pages write them. A run's time
// is its local date and time as the history wrote it, counted as seconds
// of a day count (no time zone: the clock of the computer it was played on).
namespace progress {

inline constexpr const char* monthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

int64_t secondsOf(const RunRecord& r);
// The day count of a date, and the date of seconds.
int64_t dayNumber(int year, int month, int day);

struct Civil {
    int year, month, day, hour, minute;
};
Civil civilOf(int64_t t);

// snprintf into a string.
template <typename... Values>
std::string format(const char* pattern, Values... values) {
    std::string text(static_cast<size_t>(std::snprintf(nullptr, 0, pattern, values...)), '\0');
    std::snprintf(text.data(), text.size() + 1, pattern, values...);
    return text;
}

std::string minuteText(const RunRecord& r);     // "2027-01-02 14:05"
std::string minuteText(const Civil& c);
std::string dayText(const Civil& c);            // "2027-01-02"
std::string longDay(int64_t t);                 // "2 Jan 2027"
std::string number(double v);                   // two decimals
std::string coordinate(double v);               // one decimal, for pictures
std::string seconds(double ms);                 // milliseconds as seconds, two decimals

} // namespace progress
