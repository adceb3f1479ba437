#pragma once
#include <cstdint>
#include <vector>

#include "common/canvas.h"

// Scenery more than one picture draws.
namespace art {

// A puffy cloud of overlapping lobes around (cx, cy), `size` pixels to a
// lobe's unit: first each lobe's shadow, 2 pixels lower, in `shadow`; then the
// lobe lit from above by `light`, top to bottom.
void drawCloud(Canvas& c, double cx, double cy, double size, uint8_t shadow, std::vector<uint8_t> light);

} // namespace art
