// Alt+P says what xdg-open answered, not what was hoped of it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "host/sdl/browser_opener.h"
#include "support/scenario.h"

namespace {

using desktop::OpenerAnswer;

// PATH holds only a folder whose xdg-open runs `body`, while it lives.
class FakeOpener {
public:
    explicit FakeOpener(const std::string& body) {
        if (const char* path = std::getenv("PATH")) old_ = path;
        // An empty body leaves the folder bare, so a search of PATH finds no xdg-open at all; that
        // is how the noOpener case is made.
        if (!body.empty()) {
            folder_.write("xdg-open", "#!/bin/sh\n" + body + "\n");
            chmod(folder_.file("xdg-open").c_str(), 0755);
        }
        // PATH is replaced, not extended, so the machine's own xdg-open cannot answer. A body that
        // needs a program must name its full path, as /bin/sleep does.
        setenv("PATH", folder_.path().c_str(), 1);
    }
    ~FakeOpener() { setenv("PATH", old_.c_str(), 1); }

private:
    scenario::Folder folder_{false};
    std::string old_;
};

TEST(BrowserOpener, TheNoteSaysWhatTheOpenerAnswered) {
    const struct {
        const char* what;
        std::string body;
        OpenerAnswer::Outcome outcome;
        const char* note;
    } cases[] = {
        {"opened", "exit 0", OpenerAnswer::opened, "(opened in your browser)"},
        {"no browser", "exit 3", OpenerAnswer::failed, "(xdg-open could not open it, status 3: open it in a browser)"},
        {"no xdg-open", "", OpenerAnswer::noOpener, "(open it in a browser)"},
        {"waits for the browser", "exec /bin/sleep 2", OpenerAnswer::stillOpening, "(being opened in your browser)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop so that PATH is put back before the next case saves it.
        const FakeOpener opener(c.body);
        // The last case sleeps two seconds yet expects stillOpening, so the call has to answer
        // without waiting for its child to end.
        const OpenerAnswer answer = desktop::openInBrowser("/nonexistent/progress.html", 300);
        EXPECT_EQ(answer.outcome, c.outcome);
        EXPECT_EQ(desktop::openerNote(answer), c.note);
    }
}

} // namespace
