// Xlib's two fatal ends turned into the program's own: an X error is the
// window gone, a lost connection the display gone. Either saves and ends as
// a close does, where Xlib's own handlers print their line and exit.
#include <dlfcn.h>

#include <cstring>

#include "host/sdl/desktop.h"
#include "pc/host_input.h"

namespace desktop {

namespace {

// An X error, after the window is made, is taken as the window gone (one
// destroyed from outside, as a crashing compositor may): the session is saved
// and ended as a close does, not cut short by Xlib's own handler, which exits.
// The calls on the window that follow fail harmlessly.
bool xFailed = false;

int onXError(void*, void*) {
    if (!xFailed) pc::requestQuit();
    xFailed = true;
    return 0;
}

// The connection to the X server lost (the window killed from outside, the
// server gone at logout): Xlib would print its line and exit. The program
// ends here instead, saving as a close does, and the process exits; this
// handler never returns to Xlib.
int onXConnectionLost(void*) {
    xFailed = true;
    displayLost();
}

} // namespace

void surviveXErrors() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return;
    using Handler = int (*)(void*, void*);
    using SetHandler = Handler (*)(Handler);
    if (const auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetErrorHandler"))) set(onXError);
    using IoHandler = int (*)(void*);
    using SetIoHandler = IoHandler (*)(IoHandler);
    if (const auto set = reinterpret_cast<SetIoHandler>(dlsym(x11, "XSetIOErrorHandler"))) set(onXConnectionLost);
    dlclose(x11);  // SDL holds it open
}

bool windowLost() { return xFailed; }

} // namespace desktop
