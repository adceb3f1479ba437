/*
 * Renews the shared devices one by one; the fresh Video must come before the mode set, which fills
 * in the palette, registers and blank text that a bare Video lacks.
 */
#include "pc/machine.h"

#include "pc/caption.h"
#include "pc/dos_files.h"
#include "pc/far_memory.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/quit.h"
#include "pc/speaker.h"
#include "pc/tap_targets.h"
#include "pc/video.h"

namespace pc {

void resetMachine() {
    video = Video{};
    setVideoMode(modeText);
    keyboard = Keyboard{};
    mouse = Mouse{};
    speaker = Speaker{};
    allocationsBeforeFailure = 0;
    clearQuitRequest();
    setCaption("Glance");
    clearTapTargets();
    releaseFiles();
}

} // namespace pc
