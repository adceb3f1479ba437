#pragma once
#include <utility>

// A save that fails while play goes on is told to the reader (a message box
// on the desktop) at its first failure only, and again only after a save of
// the same kind has succeeded: a disk that stays full does not stop the
// pupil at every answer. Standard error hears each new cause as before.
class ToldOnce {
public:
    // A save of this kind failed: whether the reader is to be told of it.
    bool failed() { return !std::exchange(told_, true); }
    // A save of this kind succeeded: its next failure is told again.
    void saved() { told_ = false; }

private:
    bool told_ = false;
};
