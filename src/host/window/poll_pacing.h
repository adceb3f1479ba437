#pragma once
#include <cstdint>
#include <deque>

#include "host/window/view_geometry.h"
#include "pc/host.h"

// What a window host has shown the program and whether its polls have looked
// at it: the input delivered, the button changes held back, and when the
// polls may wait. Times are the host's monotonic nanoseconds.
namespace window {

class PollPacing {
public:
    // A key or other input reached the program.
    void inputArrived() { ++inputs_; }

    // The pointer moved to `p` (driver units). Moves while a button change
    // waits belong after it.
    void movePointer(MousePosition p);
    // The buttons are now `buttons`. Each change is delivered once the
    // program has read the mouse since the one before, so a quick click
    // whose press and release come together is still seen.
    void changeButtons(uint16_t buttons, int64_t now);
    // The buttons the program will have seen once every held change is delivered.
    uint16_t latestButtons() const;
    // A button held when the focus went is let go, at the screen's top left
    // corner (0, 0), where it picks nothing: its release would never come,
    // and the place it was pressed at is no choice the reader made. A press
    // the program has not seen yet is dropped.
    void releaseButtons();
    // Delivers the next held change when it is due.
    void deliverButtonChanges(int64_t now);

    // Counts a poll at BIOS tick `tick`; true once the program has polled
    // with nothing new often enough that it can only be waiting. Never
    // while a button change waits for the program's next mouse read.
    bool idle(pc::host::Poll kind, uint32_t tick);
    // The program read the clock while it waited: it is woken at every tick.
    bool watchesClock() const { return tickReads_ > 0; }

private:
    struct MouseChange {
        int x, y;
        uint16_t buttons;
        int64_t time;
    };
    MouseChange latestMouse() const;
    void applyMouse(int x, int y, uint16_t buttons);

    uint32_t inputs_ = 0;
    uint32_t seenInputs_ = ~0u;
    uint32_t seenTick_ = ~0u;
    int idlePolls_ = 0;
    int tickReads_ = 0;  // tick reads among the polls since the last change
    std::deque<MouseChange> buttonChanges_;
    uint32_t readsAtLastChange_ = 0;
};

} // namespace window
