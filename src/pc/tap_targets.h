#pragma once
#include <cstdint>
#include <span>

// What a finger's tap may mean on the screen shown now. A screen that waits
// for a click offers the zones it answers, and a page that turns on the
// right button says so; a host whose pointer is a finger (the page on a
// touch screen) reads them to let a tap that lands a little beside the one
// zone near it count for that zone. Other hosts never look.
namespace pc {

// Inclusive bounds in mouse units, as the screen tests them.
struct TapZone {
    int16_t left, right, top, bottom;
};

struct TapTargets {
    std::span<const TapZone> zones;  // none when the screen answers no zone
    bool tapIsRightButton = false;  // a page that turns on the right button
};

const TapTargets& tapTargets();

// Offered while it lives: the screen's zones, or that a tap turns the page.
class OfferedTapZones {
public:
    explicit OfferedTapZones(std::span<const TapZone> zones);
    ~OfferedTapZones();
    OfferedTapZones(const OfferedTapZones&) = delete;
    OfferedTapZones& operator=(const OfferedTapZones&) = delete;
};

class OfferedTapAsRightButton {
public:
    OfferedTapAsRightButton();
    ~OfferedTapAsRightButton();
    OfferedTapAsRightButton(const OfferedTapAsRightButton&) = delete;
    OfferedTapAsRightButton& operator=(const OfferedTapAsRightButton&) = delete;
};

// Nothing offered (the machine's reset).
void clearTapTargets();

} // namespace pc
