// The history of runs in the browser page: the local date and time the
// program stamps its runs with, and the progress report the page's
// Progress button shows. history.csv lies in the program's folder, which
// the page keeps in the browser's storage like setup.dat.
#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "pc/host.h"
#include "progress/report.h"

EM_JS(void, glance_local_date_time, (int* fields), {
    const now = new Date();
    const at = fields >> 2;
    HEAP32[at] = now.getFullYear();
    HEAP32[at + 1] = now.getMonth() + 1;
    HEAP32[at + 2] = now.getDate();
    HEAP32[at + 3] = now.getHours();
    HEAP32[at + 4] = now.getMinutes();
    HEAP32[at + 5] = now.getSeconds();
});

namespace pc::host {

LocalDateTime localDateTime() {
    int f[6] = {};
    glance_local_date_time(f);
    return {f[0], f[1], f[2], f[3], f[4], f[5]};
}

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
