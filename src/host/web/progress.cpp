// The history of runs in the browser page: the local date and time the
// program stamps its runs with, and the progress report the page's
// Progress button shows. history.csv lies in the program's folder, which
// the page keeps in the browser's storage like setup.dat.
#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "host/window/bios_clock.h"
#include "pc/host.h"
#include "progress/report.h"

namespace pc::host {

LocalDateTime localDateTime() { return window::localDateTimeNow(); }

} // namespace pc::host

extern "C" {

// The progress page of history.csv in the program's folder (a page that
// says there are no runs yet when there is none): its bytes stay valid
// until the next call; their number goes to *length.
EMSCRIPTEN_KEEPALIVE const char* glance_progress_page(int* length) {
    static std::string page;
    std::string history;
    if (std::ifstream in(progress::historyFileName, std::ios::binary); in)
        history.assign(std::istreambuf_iterator<char>(in), {});
    page = progress::makeProgressReport(std::string_view(history));
    *length = static_cast<int>(page.size());
    return page.data();
}

} // extern "C"
