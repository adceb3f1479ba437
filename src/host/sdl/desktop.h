#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

#include "host/window/desktop_frame.h"

// The desktop host's parts, as the SDL files share them. Everything runs on
// the program's thread except the audio callback.
namespace desktop {

// Monotonic nanoseconds since the host started.
int64_t now();

// While one lives, standard error goes nowhere: libraries (ALSA, Wayland's)
// print their own lines when they find no device; the reader gets our one
// line instead.
class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

// ----- gl_probe.cpp: whether the window draws with GL ---------------------------

// Before SDL starts: where GL would draw on the CPU, or cannot tell, the
// "software" path is taken instead (we scale into the window's surface, and
// no GL is ever loaded in this process). GL is asked once for each display
// server and the answer kept in the user's cache folder.
void chooseRenderer();

// ----- x_errors.cpp: Xlib's fatal ends made the program's own -------------------

// Once the window is made: an X error is taken as the window gone, and a
// lost connection as the display gone (displayLost); both save and end.
void surviveXErrors();
// The window system failed us (the window destroyed from outside): SDL's own
// ending would meet the failure again and have Xlib exit, so it is skipped.
bool windowLost();

// ----- window.cpp: the window and what it shows ------------------------------

bool openWindow();  // false (and says why on standard error) without a display
void closeWindow();
uint32_t windowId();

// Shows the screen when it differs from the frame presented last, at most
// once a display refresh. Polls in quick succession compare the screen once;
// `beforeWaiting` makes up for a comparison skipped since. True when a frame
// was presented.
bool presentIfChanged(bool beforeWaiting);
// The host waited: the program did not run, so the screen is as the last
// comparison found it.
void programDidNotRun();
// The next time a present may be due: when the last one was less than a
// refresh ago, the end of that refresh; otherwise 0.
int64_t nextPresentTime();
// The window needs drawing again (exposed, resized, full screen changed).
void redrawWindow();
// The renderer lost its textures.
void rendererReset();

// The driver position under the window point, in the current mode's units.
window::MousePosition mousePositionAt(int windowX, int windowY);
// Over the picture of a focused window the driver's arrow is the pointer
// (when the program shows it), as the window system's pointer at the scale
// of the picture; elsewhere the system's own pointer shows.
void showSystemPointer(int windowX, int windowY, bool focused);

void toggleFullScreen();
void setWindowTitle(const std::string& title);

// ----- screenshot.cpp: Alt+S ----------------------------------------------------

// Saves the screen as a PNG in the pictures folder; says so on standard
// error, and returns the same words for the window's title.
std::string saveScreenPicture();

// ----- progress.cpp: Alt+P ----------------------------------------------------

// progress.html from history.csv in the play folder, opened with xdg-open.
// What came of it, for the reader: "Progress report /path/progress.html
// (opened in your browser)", or "No progress report: " and why.
std::string writeProgressReport();

// ----- audio.cpp: the speaker -------------------------------------------------

void openAudio();  // says once on standard error when there is no sound
void closeAudio();
void playDivisor(uint16_t divisor);

// ----- host.cpp: the emulated PC's host ---------------------------------------

// Once the window is open and the machine reset: the clock starts from the
// time of day, NumLock and the focus are read from the system.
void startHost();
void stopHost();
void handleEvent(const SDL_Event& event);
// The display went away in the middle of a call (the X connection lost):
// the program ends there, saving as a close does, and the process exits.
[[noreturn]] void displayLost();

} // namespace desktop
