// The reading-skills trainer in a browser page. The page (its modules, page/) has
// put the data files and the reader's stored files in /glance before main
// runs; the program plays there, and the page keeps what it writes.
#include <emscripten.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "host/web/web.h"
#include "shell/program.h"
#include "store/history.h"
#include "store/settings.h"

EM_JS(void, glance_started, (), { Module.glanceStarted(); });
EM_JS(void, glance_ended, (int status), { Module.glanceEnded(status); });
// The pupil the page plays for, as UTF-8 into `name` ("" for none).
EM_JS(void, glance_pupil_name, (char* name, int size), { stringToUTF8(Module.glancePupil(), name, size); });

namespace {

// A page can be closed, crash or be discarded without a word; the store
// writes setup.dat and the run under way at every recorded answer, as it
// does on every host, and the page asks for them once more when hidden.
bool running = false;  // between start-up and the end, with no quit under way

} // namespace

extern "C" {

// Whether the `length` bytes at `bytes` read as a setup.dat, by the program's
// own reading rules: the page refuses anything else.
EMSCRIPTEN_KEEPALIVE int glance_is_settings_file(const char* bytes, int length) {
    return isSettingsFile(std::string(bytes, static_cast<size_t>(length))) ? 1 : 0;
}

// setup.dat written now with the current settings and scores (the page is
// hidden, or the reader downloads it): 1 when written, 0 when it could not
// be, -1 when the program is not running.
EMSCRIPTEN_KEEPALIVE int glance_save_settings() {
    if (!running || !settingsAreRead()) return -1;
    keepPendingRun();
    return saveSettingsFile() ? 1 : 0;
}

// One run of the program, from its reset to its end, for the pupil the
// page names (checked there). The page calls it again, after the run before
// has ended, to start the program afresh in place on the files it has put
// in the folder meanwhile: another pupil's, or the same ones.
EMSCRIPTEN_KEEPALIVE int glance_run() {
    if (chdir("/glance") != 0) {
        glance_ended(1);
        return 1;
    }
    resetProgram();
    char pupil[256] = "";  // 40 characters of up to 4 bytes
    glance_pupil_name(pupil, sizeof pupil);
    setPupilName(pupil);
    web::startHost();
    glance_started();
    // A run a crashed or discarded tab left under way goes into the history
    // once start-up has read setup.dat (recoverPendingRun).
    running = true;
    const int status = runProgram();
    running = false;
    web::stopHost();
    glance_ended(status);
    return status;
}

} // extern "C"

int main() { return glance_run(); }
