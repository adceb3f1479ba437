/*
 * Paints a cloud as five overlapping ellipses whose offsets and radii scale with one size.
 */
#include "common/scenery.h"

namespace art {

void drawCloud(Canvas& c, double cx, double cy, double size, uint8_t shadow, std::vector<uint8_t> light) {
    const double lobes[][3] = {{-1.0, 0.25, 0.55}, {-0.45, -0.1, 0.7}, {0.2, -0.25, 0.8}, {0.8, 0.1, 0.6}, {0.2, 0.3, 0.6}};
    // All shadows go down before any lit lobe; in a single pass, a later lobe's shadow would
    // darken its already lit neighbour.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& l : lobes) {
            const double x = cx + l[0] * size, y = cy + l[1] * size / pixelAspect, r = l[2] * size;
            if (pass == 0)
                c.fillEllipse(x, y + 2, r, r / pixelAspect, shadow);
            else
                c.fillEllipse(x, y, r, r / pixelAspect,
                              verticalGradient(light, static_cast<int>(y - r / pixelAspect),
                                               static_cast<int>(y + r / pixelAspect)));
        }
}

} // namespace art
