#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pc/speaker.h"

// The null host: no window, no script, no sound device. Every poll moves the
// virtual clock on by one millisecond, so the program's own waits end; every
// change of the speaker is kept in a list. What the unit tests of the PC and
// the program's services run on; they put keys and mouse moves into the
// emulated PC themselves (pc::pushKey, pc::moveMouse).
namespace nullhost {

// The clock back to 0 and the list emptied.
void reset();
// The speaker's changes since the last reset, in virtual nanoseconds.
const std::vector<pc::ToneChange>& tones();
// What the program told the reader about its files since the last reset.
const std::vector<std::string>& toldReader();

} // namespace nullhost
