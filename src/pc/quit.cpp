#include "pc/quit.h"

#include "pc/machine.h"

namespace pc {

namespace {

QuitHandler quitHandler = nullptr;
bool requested = false;
bool answering = false;

} // namespace

void onQuitRequest(QuitHandler handler) { quitHandler = handler; }

void requestQuit() { requested = true; }

bool quitRequested() { return requested; }

void answerQuitRequest() {
    if (!requested) return;
    requested = false;
    if (!quitHandler || answering) endProgram(0);
    answering = true;
    try {
        quitHandler();
    } catch (...) {
        answering = false;
        throw;
    }
    answering = false;
}

} // namespace pc
