#include <optional>

#include "exercises/exercises.h"
#include "input/clock.h"
#include "input/random.h"
#include "input/services.h"
#include "input/sound.h"
#include "pc/dos_files.h"
#include "pc/far_memory.h"
#include "pc/machine.h"
#include "pc/program_end.h"
#include "pc/quit.h"
#include "pc/video.h"
#include "screens/caption.h"
#include "shell/main_menu.h"
#include "shell/program.h"
#include "store/history.h"
#include "store/settings.h"
#include "video/picture.h"
#include "video/screen.h"

namespace {

constexpr uint8_t colourFailure = house::failureText;
constexpr uint8_t colourTitleName = house::exerciseTitle;
constexpr uint8_t colourTitleSubtitle = house::textColour(3);
constexpr int titleTicks = 50;

[[noreturn]] void failStartup(int16_t y, const char* message) {
    drawText(20, y, colourFailure, message, 1);
    soundTone(0);
    readWholeKey();
    pc::endProgram(0);
}

// Once start-up has read setup.dat, a quit request saves what the run
// changed; before, there is nothing to keep.
bool settingsRead = false;

// Runs a part of the program to its end: its exit status, or none when a
// quit request from the host unwound it.
std::optional<int> runToEnd(void (*part)()) {
    try {
        part();
    } catch (const pc::ProgramEnd& end) {
        return end.status;
    } catch (const pc::QuitRequest&) {
        return std::nullopt;
    }
    return 0;
}

// Start-up, then the main menu until the reader quits; it ends through
// pc::endProgram.
[[noreturn]] void programMain() {
    showStartCaption();
    // soundOff is 0 until its stored value is read, so the first beeps always sound.
    soundOff = 0;
    soundTone(toneStartup);
    pc::setVideoMode(pc::modeLinear);
    mouseCall(mouseResetDriver, nullptr, nullptr, &mouseButtonCount);
    showMouseCursor();
    imageBuffer = static_cast<uint8_t*>(pc::farAlloc(imageBufferBytes));
    if (!imageBuffer) failStartup(20, "allocation by halloc failed: image");
    soundTone(0);

    setFileName(pictureName, "titlep2.pcx");
    loadPicture();
    hideMouseCursor();
    showImage(imageBuffer);
    drawText(136, 148, colourTitleName, "Glance", 1);
    drawText(64, 160, colourTitleSubtitle, "a reading-skills trainer", 1);
    const uint16_t titleShown = readTicks();

    soundTone(toneSettings);
    if (!openSettingsFile()) failStartup(30, "file open failed on setup.dat");
    readSettingsGroup1();
    soundTone(0);
    readSettingsGroup2();
    soundTone(toneStartup);
    readScoreTable();
    // A run a killed process left under way goes into the history, its cell
    // into the score table where setup.dat lags behind it.
    recoverPendingRun();
    showCaption();
    // From here on, closing the window saves and ends like the quit entry.
    settingsRead = true;
    soundTone(0);

    while (elapsedTicks(titleShown, readTicks()) < titleTicks) {
    }
    runMainMenu();
}

} // namespace

void resetProgram() {
    // Each layer lets go of its files before the machine closes them all.
    resetExercises();
    resetStore();
    resetPictures();
    resetInput();
    pc::resetMachine();
    settingsRead = false;
}

bool settingsAreRead() { return settingsRead; }

bool everyFileSaved() { return everythingSaved(); }

void playForPupil(const std::string& name) { setPupilName(name); }

int runProgram() {
    // However the run ends (its own exit, the window closed, the host
    // stopping it inside a poll), no file stays open or read-only.
    struct FilesReleased {
        ~FilesReleased() { pc::releaseFiles(); }
    } filesReleased;
    settingsRead = false;
    if (const auto status = runToEnd(programMain)) return *status;
    // A quit request, taken here once the program's stack has unwound.
    return endProgramInPlace();
}

int endProgramInPlace() {
    // What the quit entry does. The screens left behind held files; none
    // stays open or read-only for the save. The failed save waits for a
    // key; a request that comes again meanwhile ends at once.
    pc::releaseFiles();
    if (!settingsRead) return 0;
    settingsRead = false;  // saved once
    // A run the request cut short has ended here: its history line first.
    appendRunHistory();
    return runToEnd(saveAndQuit).value_or(0);
}
