#pragma once
#include <cstdint>

// The browser host's parts, as its files share them. Everything runs on the
// page's one thread: the program runs until it polls with nothing to do, then
// sleeps (Asyncify unwinds it) until an event or a timer wakes it.
namespace web {

// Milliseconds from performance.now().
double nowMs();

// ----- host.cpp: input, clock, sleeping ---------------------------------------

void startHost();
// The program has ended: its keys go back to the browser.
void stopHost();
// The input or storage side woke the page: the program looks again.
void inputArrived();

// ----- screen.cpp: the canvas -------------------------------------------------

// Hands the screen to the page when it changed: during busy polls at most
// once a frame, and always before the program sleeps when a look was
// skipped. The page draws it at its next animation frame.
void presentIfChanged(bool beforeSleeping);
// A look was skipped, and when the next one is due (ms); 0 when none is.
double nextPresentMs();

// ----- audio.cpp: the speaker -------------------------------------------------

void speakerChanged(uint16_t divisor);
// Renders the speaker's output up to now while it sounds.
void feedAudio();
// While sound is streaming: when the next feed is due (ms); 0 otherwise.
double nextFeedMs();

} // namespace web
