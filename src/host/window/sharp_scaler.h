#pragma once
#include <cstdint>
#include <vector>

#include "host/window/view_geometry.h"

// Sharp scaling on the CPU in one go, for renderers that would do it on the
// CPU anyway and more slowly: the picture as prescaledSize enlarges it by
// whole factors (nearest), then smoothly (bilinear, pixel centres aligned)
// fitted to the target, without ever making the enlarged picture. Across
// and down are done apart; each output column and row takes at most two
// source pixels, with weights worked out once for a pair of sizes.
namespace window {

class SharpScaler {
public:
    // Scales `source` (sourceSize, 0xAARRGGBB, row after row with no gap)
    // into `target` (targetSize, `targetPitch` bytes from row to row). The
    // weights are worked out again only when either size changes.
    void scale(const uint32_t* source, Size sourceSize, uint32_t* target, Size targetSize, int targetPitch);

    // What one output column (or row) takes: source pixel `index`, and
    // `next` (index + 1) with weight `weight` of 256. Weight 0 is the
    // source pixel alone: every column of a whole-factor fit, and the
    // edges, which never reach past the picture.
    struct Tap {
        int index = 0;
        uint32_t weight = 0;
        bool operator==(const Tap&) const = default;
    };
    static std::vector<Tap> taps(int sourceLength, int targetLength);

private:
    Size sourceSize_, targetSize_;
    std::vector<Tap> across_, down_;
    std::vector<uint32_t> rowsAcross_;  // source rows scaled across
    std::vector<int> rowOf_;            // the row scaled across for each source row
};

} // namespace window
