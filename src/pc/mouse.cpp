/*
 * Keeps position, buttons and hide count in one shared Mouse, and bounds the position by the
 * current video mode.
 */
#include "pc/mouse.h"

#include <algorithm>

#include "pc/host.h"
#include "pc/quit.h"
#include "pc/video.h"

namespace pc {

Mouse mouse;

MouseRange mouseRange() {
    if (video.mode == modePlanar) return {639, 479};
    return {639, 199};
}

uint16_t mouseReset(int16_t* buttonCount) {
    mouse.cursorCounter = -1;
    const auto range = mouseRange();
    // The centre of the range: maxima of 639 and 199 give 320 and 100, and 479 gives 240.
    mouse.x = static_cast<int16_t>((range.maxX + 1) / 2);
    mouse.y = static_cast<int16_t>((range.maxY + 1) / 2);
    if (buttonCount) *buttonCount = 2;
    return 0xFFFF;
}

void mouseShowCursor() {
    // Stops at 0, so extra shows are not saved up, while every hide needs its own show.
    if (mouse.cursorCounter < 0) ++mouse.cursorCounter;
}

void mouseHideCursor() { --mouse.cursorCounter; }

void mouseRead(int16_t* x, int16_t* y, int16_t* buttons) {
    // A waiting quit request throws here, before any result is written.
    pollHost(host::Poll::mouseRead);
    const auto range = mouseRange();
    // A mode change since the last move may have narrowed the range.
    mouse.x = std::min(mouse.x, range.maxX);
    mouse.y = std::min(mouse.y, range.maxY);
    if (x) *x = mouse.x;
    if (y) *y = mouse.y;
    if (buttons) *buttons = static_cast<int16_t>(mouse.buttons);
    ++mouse.reads;
}

} // namespace pc
