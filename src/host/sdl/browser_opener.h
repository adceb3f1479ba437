#pragma once
#include <string>

// Opening a file in the desktop's browser with xdg-open, and what came of it.
namespace desktop {

struct OpenerAnswer {
    enum Outcome {
        opened,     // xdg-open ended with status 0
        failed,     // it ended otherwise (`status`), or could not be started
        noOpener,   // there is no xdg-open on PATH
        stillOpening,  // it had not ended after the wait: it goes on unwatched
    } outcome;
    int status = 0;
};

// Runs xdg-open on `file` and waits at most `waitMs` for its answer (it may
// wait for the browser it starts). A process that outlasts the wait is
// reaped when it ends, without being waited for.
OpenerAnswer openInBrowser(const std::string& file, int waitMs);

// What the answer means for the reader, after "Progress report FILE ":
// "(opened in your browser)", "(xdg-open could not open it: open it in a
// browser)"...
std::string openerNote(const OpenerAnswer& answer);

} // namespace desktop
