#include "exercises/exercises.h"
#include "input/clock.h"
#include "input/random.h"
#include "input/services.h"
#include "input/sound.h"
#include "screens/caption.h"
#include "screens/screens.h"
#include "shell/main_menu.h"
#include "shell/menu_layout.h"
#include "store/history.h"
#include "store/settings.h"
#include "video/picture.h"
#include "video/screen.h"

namespace {

struct MenuEntry {
    const MenuBand& band;
    KeyCode digit, pad;
    void (*run)();
    const char* (*exercise)();  // its name in the caption while it runs; none for the others
};

const char* wordExerciseName() { return settings.wordMode >= 3 ? "Synonym Recognition" : "Word Recognition"; }

// Top to bottom; the Score summary has its own tile (menu_layout.h) and PgDn.
constexpr MenuEntry menuEntries[] = {
    {menuBands[0], keyDigit1, keyPad1, runRecognitionSpan, [] { return "Recognition Span"; }},
    {menuBands[1], keyDigit2, keyPad2, runCharacterRecognition, [] { return "Character Recognition"; }},
    {menuBands[2], keyDigit3, keyPad3, runWordExercise, wordExerciseName},
    {menuBands[3], keyDigit4, keyPad4, runMindImaging, [] { return "Mind Imaging"; }},
    {menuBands[4], keyDigit5, keyPad5, runReadingGuide, nullptr},
    {menuBands[5], keyDigit6, keyPad6, runSetupScreen, nullptr},
    {menuBands[6], keyDigit7, keyPad7, [] { saveAndQuit(); }, nullptr},
};

// The entry run, named in the caption while it runs. Its return ends the
// run: the history takes its line, if it recorded an answer.
void runEntry(const MenuEntry& entry) {
    if (entry.exercise) showCaption(entry.exercise());
    entry.run();
    appendRunHistory();
    showCaption();
}

const char* menuPicture(int theme) {
    switch (theme) {
        case 1: return "menunat.pcx";
        case 3: return "menuart.pcx";
        default: return "menutec.pcx";
    }
}

void drawMainMenu() {
    soundTone(0);
    hideMouseCursor();
    drawLoadingBanner();
    setFileName(pictureName, menuPicture(settings.theme));
    loadPicture();
    showImage(imageBuffer);
    showMouseCursor();
    // A left button still held from the screen before is let go first.
    waitLeftButtonUp();
}

} // namespace

void runMainMenu() {
    for (;;) {
        drawMainMenu();
        bool clicked = false;
        KeyCode key = 0;
        showMouseCursor();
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
                if (entry.band.top < y && y < entry.band.bottom && 0 < x && x < entry.band.right) {
                    runEntry(entry);
                    chosen = true;
                    break;
                }
            }
            // The picture draws the summary's tile as a button, so it is one.
            const MenuTile& tile = scoreSummaryTile;
            if (!chosen && tile.left < x && x < tile.right && tile.top < y && y < tile.bottom) {
                runScoreSummary();
                chosen = true;
            }
        }

        // After a click, a waiting key is left for the next pass.
        if (!clicked) key = readKeyCode();
        for (const auto& entry : menuEntries)
            if (key == entry.digit || key == entry.pad) runEntry(entry);
        if (key == keyPgDn) runScoreSummary();
    }
}
