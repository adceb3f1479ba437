// The Reading guide: a menu of seven topics on "help.pcx", each a plain text
// paged on the 640x480 screen.
#include "exercises/reading_guide.h"

#include <cstdio>

#include "exercises/exercises.h"
#include "exercises/guide_layout.h"
#include "input/services.h"
#include "pc/dos_files.h"
#include "pc/gfxlib.h"
#include "pc/tap_targets.h"
#include "pc/video.h"
#include "video/picture.h"
#include "video/screen.h"

namespace {

constexpr int choiceBack = 8;

constexpr uint8_t colourFrame = 5;


// The choice whose band holds the position, 0 for none.
int bandChoice(int16_t x, int16_t y) {
    if (!(guideBandLeft < x && x < guideBandRight)) return 0;
    for (int i = 0; i < 8; ++i)
        if (guideBands[i].top < y && y < guideBands[i].bottom) return i + 1;
    return 0;
}

void showTopic(int choice) {
    char name[fileNameSize];
    std::snprintf(name, sizeof name, "readint%d.txt", choice);
    setFileName(dataFileName, name);
    showGuideText();
}

void drawFrame() {
    pc::gfxSetColour(colourFrame);
    pc::gfxRectangle(false, 0, 0, 639, 479);
    pc::gfxRectangle(false, 1, 1, 638, 478);
    pc::gfxRectangle(false, 2, 2, 637, 477);
}

// "Press a key to continue", then a key or a released right button.
void awaitContinue() {
    pc::gfxSetTextPosition(28, 25);
    pc::gfxOutText("Press a key to continue");
    // A finger has no right button: a tap turns the page.
    const pc::OfferedTapAsRightButton offered;
    int16_t x = 0, y = 0, buttons = 0;
    while (!keyWaiting()) {
        mouseCall(mouseReadState, &x, &y, &buttons);
        if (buttons != 2) continue;
        while (buttons == 2) mouseCall(mouseReadState, &x, &y, &buttons);
        return;
    }
    readWholeKey();
}

// Fills one page; false once a read has met the end of the file. That read's
// characters (a last line without its line end) are not shown, as the line
// reading of the C library reports the end only on such a read.
bool showPage(pc::DosFile* file) {
    for (int slot = 0; slot < guidePageRows; ++slot) {
        char line[guideRowChars + 1];
        if (!pc::dosGets(line, sizeof line, file) || pc::dosAtEnd(file)) return false;
        // Each slot sets its own position, so a line end at the end of the
        // line does no harm.
        pc::gfxSetTextPosition(slot + 2, 4);
        pc::gfxOutText(line);
    }
    return true;
}

} // namespace

void showGuideText() {
    pc::gfxSetVideoMode(pc::modePlanar);
    pc::setReadOnly(dataFileName, true);
    pc::DosFile* file = pc::dosOpen(dataFileName, "r");
    if (!file) {
        pc::gfxSetTextPosition(2, 2);
        pc::gfxOutText("unable to open file: tran");
        awaitContinue();
    } else {
        for (;;) {
            drawFrame();
            const bool more = showPage(file);
            awaitContinue();
            if (!more) break;
            pc::gfxClearScreen();
        }
        pc::dosClose(file);
    }
    pc::setReadOnly(dataFileName, false);

    pc::setVideoMode(pc::modeLinear);
    drawLoadingBanner();
    loadPicture();
    showImage(imageBuffer);
    mouseCall(mouseResetDriver, nullptr, nullptr, &mouseButtonCount);
    showMouseCursor();
}

void runReadingGuide() {
    hideMouseCursor();
    drawLoadingBanner();
    setFileName(pictureName, "help.pcx");
    loadPicture();
    showImage(imageBuffer);
    showMouseCursor();

    for (;;) {
        // A new wait for a choice; the pager has redrawn the picture itself.
        bool clicked = false;
        int choice = 0;
        while (choice == 0 && !keyWaiting()) {
            readMouseState();
            if (mouseState.buttons != 1) continue;
            clicked = true;
            while (mouseState.buttons == 1) readMouseState();
            choice = bandChoice(mouseState.x, mouseState.y);
        }
        // After a click outside every band a waiting key is read by the next wait.
        if (choice == 0 && !clicked) {
            const uint8_t c = readChar();
            if (c >= '1' && c <= '8') choice = c - '0';
        }
        if (choice == choiceBack) return;
        if (choice != 0) showTopic(choice);
    }
}
