#pragma once
// Driving an exercise a step at a time, the way a reader does: look at the
// screen, then answer. The same script gives the same screens (the virtual
// clock, and with it the menu's random seed, runs the same way), so each look
// runs the script so far afresh from the same setup.dat and dumps its end.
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
    // Appends script lines (each ending in a line break).
    void then(const std::string& lines) { script_ += lines; }
    // The screen once the lines so far are done; the run is then ended with
    // `after` (say, releasing a held button), Esc and quit.
    Dump look(const std::string& after = "");
    // Runs the lines so far and `lines`, then quits from the menu: the
    // setup.dat that the run leaves.
    SetupFile finish(const std::string& lines = "");
    const Folder& folder() const { return folder_; }

private:
    Result runWith(const std::string& tail);
    Folder folder_;
    SetupFile setup_;
    std::string script_;
    int looks_ = 0;
};

} // namespace scenario
