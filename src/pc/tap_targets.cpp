/*
 * Keeps one current offer for all readers; the destructors clear their field and do not restore an
 * earlier offer.
 */
#include "pc/tap_targets.h"

namespace pc {

namespace {

TapTargets offered;

} // namespace

const TapTargets& tapTargets() { return offered; }

// The span only points at the zones, so their storage must outlive this object.
OfferedTapZones::OfferedTapZones(std::span<const TapZone> zones) { offered.zones = zones; }
OfferedTapZones::~OfferedTapZones() { offered.zones = {}; }

OfferedTapAsRightButton::OfferedTapAsRightButton() { offered.tapIsRightButton = true; }
OfferedTapAsRightButton::~OfferedTapAsRightButton() { offered.tapIsRightButton = false; }

void clearTapTargets() { offered = TapTargets{}; }

} // namespace pc
