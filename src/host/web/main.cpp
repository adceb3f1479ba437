// The reading-skills trainer in a browser page. The page (glance_web.js) has
// put the data files and the reader's stored files in /glance before main
// runs; the program plays there, and the page keeps what it writes.
#include <emscripten.h>
#include <unistd.h>

#include <string>

#include "host/web/web.h"
#include "shell/program.h"
#include "store/settings.h"

EM_JS(void, glance_started, (), { Module.glanceStarted(); });
EM_JS(void, glance_ended, (int status), { Module.glanceEnded(status); });

extern "C" {

// Whether the `length` bytes at `bytes` read as a setup.dat, by the program's
// own reading rules: the page's load button refuses anything else.
EMSCRIPTEN_KEEPALIVE int glance_is_settings_file(const char* bytes, int length) {
    return isSettingsFile(std::string(bytes, static_cast<size_t>(length))) ? 1 : 0;
}

} // extern "C"

int main() {
    if (chdir("/glance") != 0) {
        glance_ended(1);
        return 1;
    }
    resetProgram();
    web::startHost();
    glance_started();
    const int status = runProgram();
    glance_ended(status);
    return status;
}
