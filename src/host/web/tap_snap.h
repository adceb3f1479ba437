#pragma once
#include <span>

#include "host/window/view_geometry.h"
#include "pc/tap_targets.h"

// A finger covers more than the point a touch screen reports, and the
// program's zones were made for a mouse (some only a few screen pixels
// tall on a phone): a tap that lands outside every zone but within `radius`
// screen pixels of exactly one counts for that one, at its nearest point.
// Inside a zone, near none, or near two or more (a finger between them is
// not guessed at), the tap stays where it is.
namespace web {

struct TapScale {
    double pixelsPerUnitX, pixelsPerUnitY;  // screen pixels a mouse unit
    double radius;  // screen pixels
};

window::MousePosition snapTap(window::MousePosition at, std::span<const pc::TapZone> zones, TapScale scale);

} // namespace web
