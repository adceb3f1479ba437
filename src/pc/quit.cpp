/*
 * Polls the host first, so a request raised during that poll throws at once.
 */
#include "pc/quit.h"

namespace pc {

bool quitRequestWaiting = false;

void clearQuitRequest() { quitRequestWaiting = false; }

void pollHost(host::Poll kind) {
    host::poll(kind);
    if (!quitRequestWaiting) return;
    // Taken down before the throw, or the next poll would throw again.
    quitRequestWaiting = false;
    throw QuitRequest{};
}

} // namespace pc
