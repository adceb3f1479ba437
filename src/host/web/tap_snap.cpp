/*
 * Moves a tap onto the edge of the one zone near enough to it, with positions kept in mouse units
 * but distances measured in screen pixels.
 */
#include "host/web/tap_snap.h"

#include <algorithm>
#include <cmath>

namespace web {

window::MousePosition snapTap(window::MousePosition at, std::span<const pc::TapZone> zones, TapScale scale) {
    const pc::TapZone* near = nullptr;
    window::MousePosition nearest = at;
    for (const pc::TapZone& zone : zones) {
        // Clamping gives the zone's nearest point, edges included; a tap that clamping leaves
        // unmoved is inside, which settles the search.
        const int x = std::clamp(at.x, static_cast<int>(zone.left), static_cast<int>(zone.right));
        const int y = std::clamp(at.y, static_cast<int>(zone.top), static_cast<int>(zone.bottom));
        if (x == at.x && y == at.y) return at;
        const double distance = std::hypot((x - at.x) * scale.pixelsPerUnitX, (y - at.y) * scale.pixelsPerUnitY);
        if (distance > scale.radius) continue;
        if (near) return at;  // two near: left as it is
        near = &zone;
        nearest = {x, y};
    }
    return nearest;
}

} // namespace web
