#pragma once
// Driving an exercise a step at a time, the way a reader does: look at the
// screen, then answer. One glance-headless runs the whole scenario, its
// script sent line by line on standard input; a look sends a dump line and
// waits for the runner's "ok" before it reads the dump.
#include <string>

#include "support/scenario.h"

namespace scenario {

// The text of `length` 8x8 cells from (x, y) in `colour`, each matched
// exactly against the font: a glyph bit set where the pixel has the colour,
// clear where it has not. '?' for a cell that matches no glyph.
std::string readCells(const Dump& dump, int x, int y, int length, uint8_t colour);

class Steps {
public:
    explicit Steps(const SetupFile& setup);
    ~Steps();
    Steps(const Steps&) = delete;
    Steps& operator=(const Steps&) = delete;
    // Appends script lines (each ending in a line break); they are sent with
    // the next look or finish.
    void then(const std::string& lines) { pending_ += lines; }
    // The screen once the lines so far are done. `after` is what would end
    // the run from there (releasing a held button, say); the run goes on
    // instead, so it is not sent.
    Dump look(const std::string& after = "");
    // Sends the lines so far and `lines`, then quits from the menu: the
    // setup.dat that the run leaves.
    SetupFile finish(const std::string& lines = "");
    const Folder& folder() const { return folder_; }

private:
    void send(const std::string& lines);
    int end();  // the runner's exit status
    Folder folder_;
    std::string script_;   // everything sent so far, for messages
    std::string pending_;  // lines not sent yet
    int looks_ = 0;
    int pid_ = -1;
    std::FILE* toRunner_ = nullptr;
    std::FILE* fromRunner_ = nullptr;
};

} // namespace scenario
