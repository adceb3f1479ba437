#pragma once
#include <cstdint>

// The boundary between the emulated PC and whatever runs it. Each host (the
// desktop window, the headless test runner) implements these once; nothing in
// the PC or the program above it knows which host it runs on.
namespace pc::host {

// What the program was doing when it polled. Every poll gives the host a
// chance to deliver input, present the screen, or let time pass.
enum class Poll : uint8_t {
    keyStatus,  // DOS console status or BIOS peek
    keyRead,    // a blocking key read that found nothing yet
    mouseRead,  // mouse driver function 3
    tickRead,   // the BIOS tick count was read
};

void poll(Poll kind);

// The BIOS tick count since midnight (the full 32-bit count, not just the
// low word the program reads).
uint32_t ticks();

// The local calendar date and time of day, for the DOS date and time
// services. The desktop reads the system clock; the headless host gives a
// fixed date and its virtual time of day.
struct LocalDateTime {
    int year;    // 1980..
    int month;   // 1..12
    int day;     // 1..31
    int hour;    // 0..23
    int minute;  // 0..59
    int second;  // 0..59
};
LocalDateTime localDateTime();

// The speaker changed: divisor of the square wave now sounding, or 0 for
// silence. Called only on a change.
void speakerChanged(uint16_t divisor);

// Words for the reader outside the program's screen, about the reader's
// files (one set aside, one that could not be saved), said once each: the
// desktop shows them in a message box as well as on standard error, the
// other hosts on standard error. It may be called in the middle of play (a
// save after an answer); the desktop drops the keys and clicks that reached
// its window while the box was up.
void tellReader(const char* message);

} // namespace pc::host
