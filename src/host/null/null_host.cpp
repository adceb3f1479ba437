/*
 * Answers the program's host calls from one shared count of virtual nanoseconds: a poll advances
 * it, and the ticks, the time of day and the stamp on each speaker change are worked out from it.
 */
#include "host/null/null_host.h"

#include "host/common/virtual_clock.h"
#include "pc/host.h"
#include "pc/ticks.h"

namespace nullhost {

namespace {

int64_t now = 0;  // virtual nanoseconds
std::vector<pc::ToneChange> toneLog;
std::vector<std::string> told;

} // namespace

void reset() {
    now = 0;
    toneLog.clear();
    told.clear();
}

// A reference to the live list, so a later reset empties it for the caller too.
const std::vector<std::string>& toldReader() { return told; }

const std::vector<pc::ToneChange>& tones() { return toneLog; }

} // namespace nullhost

namespace pc::host {

void poll(Poll) { nullhost::now += common::nanosecondsPerMillisecond; }

uint32_t ticks() { return static_cast<uint32_t>(pc::tickAt(nullhost::now)); }

LocalDateTime localDateTime() { return common::dateTimeAt(nullhost::now); }

void speakerChanged(uint16_t divisor) { nullhost::toneLog.push_back({nullhost::now, divisor}); }

void tellReader(const char* message) { nullhost::told.emplace_back(message); }

} // namespace pc::host
