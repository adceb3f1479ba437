// "mibk.pcx": the background every Mind Imaging screen is built on, and the
// palette its tiles are shown with. The program draws over it in fixed places,
// which are kept quiet here:
//   the paragraph box x 10..309, y 9..80 (and the note heading at y 0..9);
//   the words column x 0..100, y 39..150 and the verdict x 5..38, y 5..14;
//   the six tiles x 95..319 and the final question box x 0..209, y 79..98,
//   whose first line of text runs on to x 219 (a light patch here carries it);
//   the result box x 4..173, y 172..191.
// Only the reading screens show the lower right, where the picture's title
// and a dreaming head sit; the final question's tiles (x 50..274, y 100..196)
// cover them.
#include <cmath>
#include <numbers>
#include <tuple>

#include "common/registry.h"
#include "pictures/mind_imaging_art.h"

namespace {

using namespace art;

constexpr int questionBoxRight = 210;  // the program's question box ends at x 209

bool inQuietPlace(int x, int y) {
    return (x >= 6 && x <= 313 && y <= 84) || (x <= 102 && y >= 34 && y <= 156) || (y >= 168 && y <= 195 && x <= 178);
}

void drawStars(Canvas& c) {
    Random random(0x3D1Bu);
    for (int i = 0; i < 120; ++i) {
        const int x = random.below(canvasWidth), y = random.below(canvasHeight);
        const int kind = random.below(8);
        if (inQuietPlace(x, y)) continue;
        c.plot(x, y, kind < 6 ? shade(Ramp::night, 8) : shade(Ramp::ice, 2));
        if (kind == 7)
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) c.plot(x + dx, y + dy, shade(Ramp::night, 9));
    }
}

// A soft halo that lightens what lies under it, fading outwards.
void halo(Canvas& c, Point centre, double rx, double ry, int levels) {
    c.fillEllipse(centre.x, centre.y, rx, ry, [&c, centre, rx, ry, levels](int x, int y) {
        const double u = (x - centre.x) / rx, v = (y - centre.y) / ry;
        const double t = 1.0 - std::sqrt(u * u + v * v);
        const int sixteenths = static_cast<int>(t * levels * 16);
        const int up = sixteenths / 16 + (sixteenths % 16 > bayerThreshold(x, y) ? 1 : 0);
        return static_cast<int>(shiftShade(c.at(x, y), up));
    });
}

// A head in profile looking right, dreaming up a picture in a frame.
void drawDreamer(Canvas& c) {
    const double hx = 140, hy = 130, k = 0.8;
    halo(c, {234, 138}, 66, 40, 3);
    // The head's silhouette: skull, brow, nose, lips, chin and neck.
    const Point outline[] = {{-30, 44}, {-30, 18}, {-36, 0}, {-34, -20}, {-20, -34}, {0, -38}, {18, -30}, {26, -14},
                             {27, -6},  {34, 4},   {27, 7},  {29, 12},   {26, 16},   {27, 21}, {20, 27},  {8, 28},
                             {6, 44}};
    std::vector<Point> head;
    for (const Point& o : outline) head.push_back({hx + o.x * k, hy + o.y * k});
    c.fillPolygon(head, verticalGradient(shadesOf(Ramp::night, 6, 3), static_cast<int>(hy - 30), static_cast<int>(hy + 36)));
    mind::outlinePolygon(c, head, shade(Ramp::lavender, 1));
    // Thought bubbles rising from the brow to the picture.
    for (auto [x, y, r] : {std::tuple{hx + 26, hy - 26, 2.0}, {hx + 36, hy - 32, 3.0}, {hx + 48, hy - 36, 4.0}}) {
        c.fillEllipse(x, y, r, r / pixelAspect, shade(Ramp::lavender, 2));
        c.fillEllipse(x - 0.5, y - 0.5, r - 1, (r - 1) / pixelAspect, shade(Ramp::lavender, 3));
    }
    // The imagined picture: a framed landscape with a sun.
    const int fx = 198, fy = 104, fw = 72, fh = 48;
    c.fillRect(fx - 3, fy - 3, fw + 6, fh + 6, shade(Ramp::gold, 1));
    c.drawBevel(fx - 3, fy - 3, fw + 6, fh + 6, shade(Ramp::gold, 3), shade(Ramp::gold, 0), 2);
    c.fillRect(fx, fy, fw, fh, verticalGradient(shadesOf(Ramp::sky, 7, 13), fy, fy + fh));
    c.fillEllipse(fx + 52, fy + 13, 7, 6, shade(Ramp::yellow, 2));
    c.fillPolygon({{double(fx), double(fy + fh)}, {double(fx), fy + 32.0}, {fx + 22.0, fy + 22.0}, {fx + 44.0, fy + 33.0},
                   {double(fx + fw), fy + 27.0}, {double(fx + fw), double(fy + fh)}},
                  verticalGradient({shade(Ramp::grass, 3), shade(Ramp::grass, 1)}, fy + 22, fy + fh));
    c.fillEllipse(fx + 14, fy + 37, 5, 4, shade(Ramp::foliage, 3));
    c.fillRect(fx + 13, fy + 39, 2, 6, shade(Ramp::bark, 1));
    // The title under it.
    TextStyle title;
    title.outline = shade(Ramp::night, 0);
    title.shadow = shade(Ramp::night, 0);
    c.drawTextCentred(234, 164, "MIND", verticalGradient(shadesOf(Ramp::sunset, 13, 9), 164, 172), title);
    c.drawTextCentred(234, 176, "IMAGING", verticalGradient(shadesOf(Ramp::sunset, 13, 9), 176, 184), title);
}

void drawImagingBackground(Canvas& c) {
    c.fill(verticalGradient(shadesOf(Ramp::night, 1, 5), 0, canvasHeight));
    drawStars(c);
    // A calm panel under the paragraph and the words, a shade lighter than
    // the sky, and one under the result lines.
    const std::vector<Point> panel = {{2, 2}, {317, 2}, {317, 88}, {105, 88}, {105, 158}, {2, 158}};
    c.fillPolygon(panel, shade(Ramp::night, 6));
    mind::outlinePolygon(c, panel, shade(Ramp::lavender, 0));
    c.fillRoundRect(2, 167, 176, 29, 4, shade(Ramp::night, 6));
    c.drawRoundRect(2, 167, 176, 29, 4, shade(Ramp::lavender, 0));
    drawDreamer(c);
    // "Who could the caller be ?" is wider than the light box the program
    // draws under it. A bubble of the box's colour, the dreamer's last
    // thought bubble on the reading screens, carries the question on to
    // x 225 on light ground.
    c.fillRoundRect(questionBoxRight - 6, 79, 22, 20, 7, colour::lightBox);
}

const PictureRegistration background{"mibk.pcx", drawImagingBackground};

} // namespace
