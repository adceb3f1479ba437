// history.csv as every reader of it takes it: any content reads without a
// fault, each run it keeps formats back to a line that reads the same, and
// the report and the class page are made from it, with nothing of the file
// able to add markup.
#include <string>
#include <string_view>

#include "progress/report.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const progress::History history = progress::readHistory(text);
    for (const progress::RunRecord& run : history.runs) {
        const std::string line = progress::formatHistoryLine(run);
        const auto back = progress::parseHistoryLine(line);
        if (!back || progress::formatHistoryLine(*back) != line) fuzz::fail("a run does not read back the same");
    }
    const std::string page = progress::makeProgressReport(history);
    if (page.rfind("<!DOCTYPE html>", 0) != 0) fuzz::fail("the report is no page");
    // Streamed in two pieces, cut where the first byte says: the same page.
    progress::HistoryData streamed;
    const size_t cut = size == 0 ? 0 : data[0] % size;
    progress::addHistoryText(streamed, text.substr(0, cut));
    progress::addHistoryText(streamed, text.substr(cut));
    progress::endHistoryText(streamed);
    if (progress::makeProgressReport(streamed) != page) fuzz::fail("a stream cut in two reads otherwise");
    if (page.find("<script") != std::string::npos) fuzz::fail("markup from the history in the report");
    // The class page of it: only its own two scripts, the runs' data and the sorting.
    const std::string named = progress::makeClassReport({{std::string(text.substr(0, 40)), std::move(streamed)}});
    size_t scripts = 0;
    for (size_t at = named.find("<script"); at != std::string::npos; at = named.find("<script", at + 1)) ++scripts;
    if (scripts != 2) fuzz::fail("markup from the history in the class page");
    return 0;
}
