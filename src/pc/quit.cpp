/*
 * Holds one quit flag that pollHost turns into an exception.
 */
#include "pc/quit.h"

#include "pc/host_input.h"

namespace pc {

namespace {

bool requested = false;

} // namespace

void requestQuit() { requested = true; }

bool quitRequested() { return requested; }

void clearQuitRequest() { requested = false; }

void pollHost(host::Poll kind) {
    host::poll(kind);
    if (!requested) return;
    // Cleared first, so polls during later cleanup do not throw again.
    requested = false;
    throw QuitRequest{};
}

} // namespace pc
