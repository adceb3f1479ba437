#include "exercises/entries.h"
#include "input/random.h"
#include "input/services.h"
#include "screens/entries.h"
#include "shell/program.h"
#include "store/settings.h"
#include "video/picture.h"
#include "video/screen.h"

namespace {

struct MenuEntry {
    int16_t top, bottom;  // strict bounds of the band, mouse y
    int16_t right;        // strict bound of mouse x; the left one is 0
    KeyCode digit, pad;
    void (*run)();
};

// Mouse bands top to bottom; the Score summary has a key only.
constexpr MenuEntry menuEntries[] = {
    {5, 34, 638, keyDigit1, keyPad1, runRecognitionSpan},
    {35, 59, 638, keyDigit2, keyPad2, runCharacterRecognition},
    {60, 84, 638, keyDigit3, keyPad3, runWordExercise},
    {85, 114, 638, keyDigit4, keyPad4, runMindImaging},
    {115, 144, 638, keyDigit5, keyPad5, readingGuide},
    {145, 171, 638, keyDigit6, keyPad6, runSetupScreen},
    {172, 195, 206, keyDigit7, keyPad7, [] { saveAndQuit(); }},
};

const char* menuPicture(int theme) {
    switch (theme) {
        case 1: return "menunat.pcx";
        case 3: return "menuart.pcx";
        default: return "menutec.pcx";
    }
}

} // namespace

void drawMainMenu() {
    soundTone(0);
    mouseCall(mouseHide, nullptr, nullptr, nullptr);
    drawLoadingBanner();
    setFileName(pictureName, menuPicture(settings.theme));
    loadPicture();
    showImage(imageBuffer);
    mouseCall(mouseShow, nullptr, nullptr, nullptr);
    // A left button still held from the screen before is let go first.
    waitLeftButtonUp();
}

void runMainMenu() {
    for (;;) {
        drawMainMenu();
        bool clicked = false;
        KeyCode key = 0;
        mouseCall(mouseShow, nullptr, nullptr, nullptr);
        int16_t x = 0, y = 0;
        seedRandom(readTicks());
        // The scan code of an exercise's last answer is no key for the menu.
        dropKeyTail();

        // Wait for a key, or for a left click released on a band.
        bool chosen = false;
        while (!chosen && !keyWaiting()) {
            mouseCall(mouseReadState, &x, &y, &mouseState.buttons);
            if (mouseState.buttons != 1) continue;
            clicked = true;
            while (mouseState.buttons == 1) mouseCall(mouseReadState, &x, &y, &mouseState.buttons);
            for (const auto& entry : menuEntries) {
                if (entry.top < y && y < entry.bottom && 0 < x && x < entry.right) {
                    entry.run();
                    chosen = true;
                    break;
                }
            }
        }

        // After a click, a waiting key is left for the next pass.
        if (!clicked) key = readKeyCode();
        for (const auto& entry : menuEntries)
            if (key == entry.digit || key == entry.pad) entry.run();
        if (key == keyPgDn) runScoreSummary();
    }
}
