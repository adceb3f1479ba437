// "titlep2.pcx": the title screen. A watchful eye over gold "GLANCE" lettering
// and an open book lying in a meadow under a morning sky; the program letters
// its name and subtitle on the plain light panel at x 60..259, y 144..171.
// The sky stays light and calm along y 30..37, where the program writes
// "file open failed on setup.dat" in its dark error red when that happens.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/canvas.h"
#include "common/palette.h"
#include "common/registry.h"
#include "common/scenery.h"

namespace {

using namespace art;

// The panel the program writes on, and the gold frame around it.
constexpr int panelX = 60, panelY = 144, panelW = 200, panelH = 28;
constexpr int frame = 4;

// ----- Sky and meadow -----------------------------------------------------------

// A puffy cloud of overlapping lobes, shaded underneath.
void drawCloud(Canvas& c, double cx, double cy, double size) {
    art::drawCloud(c, cx, cy, size, shade(Ramp::ice, 1),
                   {colour::white, colour::white, shade(Ramp::ice, 3), shade(Ramp::ice, 2)});
}

void drawLandscape(Canvas& c) {
    // Light all the way down, so that dark red text stays readable anywhere
    // in the upper sky.
    c.fill(verticalGradient(shadesOf(Ramp::sky, 11, 13), 0, 44));
    drawCloud(c, 36, 40, 16);
    drawCloud(c, 292, 30, 14);
    drawCloud(c, 250, 96, 10);
    drawCloud(c, 66, 100, 9);

    // Far hills, bluish with distance, then the meadow.
    std::vector<Point> far;
    for (int x = 0; x <= 320; x += 6) far.push_back({x, 112 + 6 * std::sin(x / 41.0 + 0.5) + 3 * std::sin(x / 15.0)});
    far.push_back({320, 200});
    far.push_back({0, 200});
    c.fillPolygon(far, verticalGradient({shade(Ramp::water, 2), shade(Ramp::teal, 3), shade(Ramp::grass, 3)}, 104, 130));
    std::vector<Point> near;
    for (int x = 0; x <= 320; x += 4) near.push_back({x, 126 + 5 * std::sin(x / 33.0 + 2) + 2 * std::sin(x / 11.0)});
    near.push_back({320, 200});
    near.push_back({0, 200});
    c.fillPolygon(near, verticalGradient({shade(Ramp::leaf, 3), shade(Ramp::grass, 3), shade(Ramp::grass, 2), shade(Ramp::grass, 1)}, 120, 199));
    // Grass blades and flowers, but none in the corner the loading banner uses.
    Random random(0x7171Eu);
    for (int i = 0; i < 260; ++i) {
        const int x = random.below(canvasWidth), y = random.between(132, 199);
        const int h = random.between(2, 4);
        if (x >= 220 && y >= 180) continue;
        c.drawLine(x, y, x + random.between(-1, 1), y - h, shiftShade(c.at(x, y), random.below(2) ? -1 : 1));
    }
    const uint8_t petals[] = {colour::white, shade(Ramp::yellow, 2), shade(Ramp::pink, 2)};
    for (int i = 0; i < 40; ++i) {
        const int x = random.below(canvasWidth), y = random.between(136, 198);
        if ((x >= 220 && y >= 180) || (x > 24 && x < 296 && y < 190)) continue;  // the book covers the rest
        const uint8_t p = petals[random.below(3)];
        c.plot(x, y - 1, p);
        c.plot(x - 1, y, p);
        c.plot(x + 1, y, p);
        c.plot(x, y + 1, p);
        c.plot(x, y, shade(Ramp::orange, 2));
    }
}

// Glints rising from the open pages.
void drawSparkles(Canvas& c) {
    Random random(0x5BA4Cu);
    for (int i = 0; i < 16; ++i) {
        const int x = random.between(92, 228), y = random.between(92, 134);
        if (y > 118 && std::abs(x - 160) < 60) continue;
        const int arm = random.between(1, 2);
        const uint8_t core = random.below(2) ? colour::white : shade(Ramp::yellow, 3);
        c.plot(x, y, core);
        for (int d = 1; d <= arm; ++d) {
            const uint8_t s = d == arm ? shade(Ramp::yellow, 2) : core;
            c.plot(x - d, y, s);
            c.plot(x + d, y, s);
            c.plot(x, y - d, s);
            c.plot(x, y + d, s);
        }
    }
}

// ----- The eye ------------------------------------------------------------------

struct Eye {
    double cx = 160, cy = 18;
    double halfWidth = 44, upper = 12, lower = 10;

    // The lids as parabolas through the two corners.
    double upperLid(double x) const { return cy - upper * (1 - sq((x - cx) / halfWidth)); }
    double lowerLid(double x) const { return cy + lower * (1 - sq((x - cx) / halfWidth)); }
    bool inside(int x, int y) const {
        return std::abs(x - cx) < halfWidth && y > upperLid(x) && y < lowerLid(x);
    }
    static double sq(double v) { return v * v; }
};

void drawEye(Canvas& c) {
    const Eye eye;

    // Sclera: pale, shaded by the upper lid and towards the corners.
    c.fillRect(static_cast<int>(eye.cx - eye.halfWidth), static_cast<int>(eye.cy - eye.upper),
               static_cast<int>(2 * eye.halfWidth) + 1, static_cast<int>(eye.upper + eye.lower) + 1,
               [&eye](int x, int y) {
                   if (!eye.inside(x, y)) return -1;
                   const double lid = (y - eye.upperLid(x)) / (eye.lowerLid(x) - eye.upperLid(x));
                   const double corner = std::abs(x - eye.cx) / eye.halfWidth;
                   const double t = std::clamp(0.15 + corner * 0.8 - lid * 0.5 + (lid < 0.25 ? 0.4 : 0.0), 0.0, 1.0);
                   static const std::vector<uint8_t> white = {shade(Ramp::paper, 3), shade(Ramp::paper, 2),
                                                              shade(Ramp::ice, 1), shade(Ramp::ice, 0),
                                                              shade(Ramp::steel, 2)};
                   const int s = static_cast<int>(t * 4 * 16);
                   const int base = std::min(s / 16, 3);
                   return static_cast<int>(ditherPick(white[base], white[base + 1], s - base * 16, x, y));
               });

    // Iris: dark rim, lighter towards the pupil, fine radial fibres.
    const double irisR = 12, irisRy = irisR / pixelAspect + 1;
    const std::vector<uint8_t> iris = {shade(Ramp::water, 2), shade(Ramp::water, 1), shade(Ramp::sea, 3),
                                       shade(Ramp::sea, 2),   shade(Ramp::sea, 1),   shade(Ramp::navy, 2)};
    const double ix = eye.cx + 2, iy = eye.cy + 1;
    c.fillEllipse(ix, iy, irisR, irisRy, [&eye, &iris, ix, iy, irisR, irisRy](int x, int y) {
        if (!eye.inside(x, y)) return -1;
        const double u = (x - ix) / irisR, v = (y - iy) / irisRy;
        const double r = std::sqrt(u * u + v * v);
        const double angle = std::atan2(v, u);
        const double fibre = (hashNoise(static_cast<int>(angle * 20 + 40), 0, 7) - 128) / 900.0;
        const double t = std::clamp((r - 0.35) / 0.65 + fibre, 0.0, 1.0);
        const int s = static_cast<int>(t * 5 * 16);
        const int base = std::min(s / 16, 4);
        return static_cast<int>(ditherPick(iris[base], iris[base + 1], s - base * 16, x, y));
    });
    // The lid's shadow over the top of the iris.
    c.fillEllipse(ix, iy, irisR, irisRy, [&c, &eye](int x, int y) {
        return eye.inside(x, y) && y < eye.upperLid(x) + 3 ? shiftShade(c.at(x, y), -1) : -1;
    });
    c.fillEllipse(ix, iy, 5, 4.5, shade(Ramp::navy, 0));
    c.fillEllipse(ix, iy, 3.5, 3, colour::black);
    // Catch lights.
    c.fillEllipse(ix - 4, iy - 3, 2, 1.6, colour::white);
    c.plot(static_cast<int>(ix) + 4, static_cast<int>(iy) + 2, shade(Ramp::ice, 3));

    // Lids: a heavy upper line with lashes, a lighter lower line.
    std::vector<Point> upperLine, lowerLine;
    for (int i = 0; i <= 40; ++i) {
        const double x = eye.cx - eye.halfWidth - 3 + i * (2 * eye.halfWidth + 6) / 40.0;
        upperLine.push_back({x, eye.upperLid(x) - 1});
        lowerLine.push_back({x, eye.lowerLid(x) + 1});
    }
    c.drawPolyline(lowerLine, shade(Ramp::skinTan, 2), 1);
    c.drawPolyline(upperLine, shade(Ramp::bark, 0), 3);
    // Lashes: longer and more slanted towards the outer corners.
    for (int i = 0; i < 8; ++i) {
        const double u = -0.85 + i * 1.7 / 7;  // -1 inner corner .. 1 outer
        const double x = eye.cx + u * eye.halfWidth;
        const double y = eye.upperLid(x) - 2;
        const double length = 5 + 3 * std::abs(u);
        const double angle = u * 1.1;  // radians from straight up
        std::vector<Point> lash;
        for (int k = 0; k <= 4; ++k) {
            const double f = k / 4.0;
            const double a = angle + f * f * 0.5 * (u < 0 ? -1 : 1);
            lash.push_back({x + std::sin(a) * length * f, y - std::cos(a) * length * f / pixelAspect * 1.1});
        }
        c.drawPolyline(lash, shade(Ramp::bark, 0), 1);
        c.drawPolyline({lash[0], lash[2]}, shade(Ramp::bark, 0), 2);
    }
}

// ----- Lettering ----------------------------------------------------------------

constexpr int letterTop = 44, letterHeight = 44;
constexpr int stem = 10, bar = 9;

// Draws one letter's shape in index 1 on a mask canvas (0 elsewhere).
void shapeRing(Canvas& m, int x, int w) {
    const double cx = x + (w - 1) / 2.0, cy = letterTop + (letterHeight - 1) / 2.0;
    m.fillEllipse(cx, cy, w / 2.0, letterHeight / 2.0, 1);
    m.fillEllipse(cx, cy, w / 2.0 - stem, letterHeight / 2.0 - bar, 0);
}

void shapeG(Canvas& m, int x, int w) {
    shapeRing(m, x, w);
    const double cx = x + (w - 1) / 2.0, cy = letterTop + (letterHeight - 1) / 2.0;
    m.fillPolygon({{cx, cy - 2}, {x + w + 2.0, letterTop - 4.0}, {x + w + 2.0, cy - 2}}, 0);
    m.fillRect(static_cast<int>(cx) + 2, static_cast<int>(cy) - 1, w / 2 - 1, bar, 1);
    // The spur down the right side, kept inside the round outline.
    Canvas spur(0);
    spur.fillRect(x + w - stem, static_cast<int>(cy) - 1, stem, letterHeight / 2 - 2, 1);
    spur.fillEllipse(cx, cy, w / 2.0, letterHeight / 2.0, [&spur](int px, int py) { return spur.at(px, py) ? 2 : -1; });
    for (int py = letterTop; py < letterTop + letterHeight; ++py)
        for (int px = x; px < x + w + 1; ++px)
            if (spur.at(px, py) == 2) m.plot(px, py, 1);
}

void shapeL(Canvas& m, int x, int w) {
    m.fillRect(x, letterTop, stem, letterHeight, 1);
    m.fillRect(x, letterTop + letterHeight - bar, w, bar, 1);
}

void shapeA(Canvas& m, int x, int w) {
    const double cx = x + w / 2.0, top = letterTop, bottom = letterTop + letterHeight;
    m.fillPolygon({{static_cast<double>(x), bottom}, {cx - 6, top}, {cx + 6, top}, {static_cast<double>(x + w), bottom}}, 1);
    // Inner edges of the legs, from the feet up to the apex.
    auto innerLeft = [&](double y) { return x + stem + 1 + (cx - (x + stem + 1)) * (bottom - y) / (bottom - top - bar + 2); };
    auto innerRight = [&](double y) { return 2 * cx - innerLeft(y); };
    const double barTop = top + letterHeight * 0.56, barBottom = barTop + bar - 1;
    const double apex = top + bar + 2;
    m.fillPolygon({{cx, apex}, {innerRight(barTop), barTop}, {innerLeft(barTop), barTop}}, 0);
    m.fillPolygon({{innerLeft(barBottom), barBottom}, {innerRight(barBottom), barBottom},
                   {innerRight(bottom), bottom}, {innerLeft(bottom), bottom}},
                  0);
}

void shapeN(Canvas& m, int x, int w) {
    m.fillRect(x, letterTop, stem, letterHeight, 1);
    m.fillRect(x + w - stem, letterTop, stem, letterHeight, 1);
    m.fillPolygon({{static_cast<double>(x), static_cast<double>(letterTop)},
                   {x + stem + 3.0, static_cast<double>(letterTop)},
                   {static_cast<double>(x + w), static_cast<double>(letterTop + letterHeight)},
                   {x + w - stem - 3.0, static_cast<double>(letterTop + letterHeight)}},
                  1);
}

void shapeC(Canvas& m, int x, int w) {
    shapeRing(m, x, w);
    const double cx = x + (w - 1) / 2.0, cy = letterTop + (letterHeight - 1) / 2.0;
    m.fillPolygon({{cx + 2, cy}, {x + w + 2.0, cy - letterHeight * 0.36}, {x + w + 2.0, cy + letterHeight * 0.36}}, 0);
}

void shapeE(Canvas& m, int x, int w) {
    m.fillRect(x, letterTop, stem, letterHeight, 1);
    m.fillRect(x, letterTop, w, bar, 1);
    m.fillRect(x, letterTop + (letterHeight - bar) / 2, w - 5, bar, 1);
    m.fillRect(x, letterTop + letterHeight - bar, w, bar, 1);
}

void drawLettering(Canvas& c) {
    Canvas mask(0);
    struct Letter {
        void (*shape)(Canvas&, int, int);
        int width;
    };
    const Letter letters[] = {{shapeG, 40}, {shapeL, 30}, {shapeA, 42}, {shapeN, 38}, {shapeC, 38}, {shapeE, 32}};
    constexpr int gap = 7;
    int total = -gap;
    for (const Letter& l : letters) total += l.width + gap;
    int x = 160 - total / 2 - 2;
    for (const Letter& l : letters) {
        l.shape(mask, x, l.width);
        x += l.width + gap;
    }
    auto ink = [&mask](int px, int py) { return mask.at(px, py) == 1; };
    constexpr int depth = 5;

    // Depth d of the extrusion behind a pixel: 0 on the face, 1..depth on the
    // body that the letters throw towards the bottom right, -1 off the letters.
    auto depthAt = [&ink](int px, int py) {
        for (int d = 0; d <= depth; ++d)
            if (ink(px - d, py - d)) return d;
        return -1;
    };
    // A soft shadow on the sky, the outline around face and body, the body.
    Canvas solid(0);
    for (int py = 0; py < canvasHeight; ++py)
        for (int px = 0; px < canvasWidth; ++px) solid.plot(px, py, depthAt(px, py) >= 0 ? 1 : 0);
    for (int py = 0; py < canvasHeight; ++py)
        for (int px = 0; px < canvasWidth; ++px) {
            if (solid.at(px, py)) {
                const int d = depthAt(px, py);
                if (d > 0) c.plot(px, py, shade(Ramp::copper, d <= 2 ? 1 : 0));
                continue;
            }
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx) edge = solid.at(px + dx, py + dy) == 1;
            if (edge) c.plot(px, py, shade(Ramp::bark, 0));
            else if (solid.at(px - 3, py - 2) || solid.at(px - 2, py - 3)) c.plot(px, py, shiftShade(c.at(px, py), -2));
        }

    // Face: a polished gold, bright sky above the waist, a darker reflected
    // band under it brightening to the foot.
    const std::vector<uint8_t> upperFace = {shade(Ramp::sunset, 13), shade(Ramp::yellow, 3), shade(Ramp::sunset, 12),
                                            shade(Ramp::sunset, 11), shade(Ramp::gold, 2),    shade(Ramp::sunset, 9)};
    const std::vector<uint8_t> lowerFace = {shade(Ramp::gold, 1), shade(Ramp::gold, 2), shade(Ramp::sunset, 10),
                                            shade(Ramp::sunset, 11), shade(Ramp::sunset, 12)};
    const int waist = letterTop + letterHeight / 2;
    const Paint upper = verticalGradient(upperFace, letterTop, waist - 1);
    const Paint lower = verticalGradient(lowerFace, waist, letterTop + letterHeight - 1);
    for (int py = letterTop - 2; py < letterTop + letterHeight + 2; ++py)
        for (int px = 0; px < canvasWidth; ++px) {
            if (!ink(px, py)) continue;
            int colour = py < waist ? upper.at(px, py) : lower.at(px, py);
            // Bevel: bright top and left edges, shaded bottom and right.
            if (!ink(px, py - 1) || !ink(px - 1, py)) colour = colour::white;
            else if (!ink(px, py - 2) || !ink(px - 2, py)) colour = shade(Ramp::yellow, 3);
            else if (!ink(px, py + 1) || !ink(px + 1, py)) colour = shade(Ramp::gold, 0);
            c.plot(px, py, static_cast<uint8_t>(colour));
        }

    // Glints on a few corners.
    for (auto [gx, gy] : {std::pair{44, letterTop + 2}, {203, letterTop + 2}, {252, letterTop + 1}}) {
        c.plot(gx, gy, colour::white);
        for (int d = 1; d <= 3; ++d) {
            const uint8_t s = d == 3 ? shade(Ramp::yellow, 2) : colour::white;
            c.plot(gx - d, gy, s);
            c.plot(gx + d, gy, s);
            c.plot(gx, gy - d, s);
            c.plot(gx, gy + d, s);
        }
    }
}

// ----- The book and the panel ---------------------------------------------------

constexpr double spineX = 159.5;

// The top edge of the pages: high at the outer corners, sagging to the spine.
double pageTop(double x) {
    const double t = std::abs(x - spineX) / 128.0;
    return 117 - 20 * std::pow(std::sin(t * 3.14159265358979 / 2), 0.6);
}
double pageBottom(double x) {
    const double t = std::abs(x - spineX) / 128.0;
    return 180 - 5 * std::pow(std::sin(t * 3.14159265358979 / 2), 0.6);
}

void drawBook(Canvas& c) {
    const double left = spineX - 128, right = spineX + 128;
    // The cover, a little larger than the pages.
    std::vector<Point> cover;
    for (int i = 0; i <= 32; ++i) {
        const double x = left - 6 + i * (right - left + 12) / 32.0;
        cover.push_back({x, pageBottom(std::clamp(x, left, right)) + 4});
    }
    for (int i = 32; i >= 0; --i) {
        const double x = left - 6 + i * (right - left + 12) / 32.0;
        cover.push_back({x, pageTop(std::clamp(x, left, right)) + 5});
    }
    c.fillPolygon(cover, verticalGradient(shadesOf(Ramp::leather), 108, 186));
    c.drawPolyline(std::vector<Point>(cover.begin(), cover.begin() + 33), shade(Ramp::leather, 0), 1);

    // Page edges under each leaf, then the leaves themselves.
    for (int layer = 3; layer >= 0; --layer) {
        const double drop = layer * 1.0;
        for (int side = -1; side <= 1; side += 2) {
            std::vector<Point> leaf;
            const double outer = side < 0 ? left - layer : right + layer;
            for (int i = 0; i <= 24; ++i) {
                const double x = spineX + (outer - spineX) * i / 24.0;
                leaf.push_back({x, pageTop(std::clamp(x, left, right)) + drop});
            }
            for (int i = 24; i >= 0; --i) {
                const double x = spineX + (outer - spineX) * i / 24.0;
                leaf.push_back({x, pageBottom(std::clamp(x, left, right)) + drop});
            }
            if (layer == 0) {
                // Paper, shadowed in the gutter and lit towards the edges.
                c.fillPolygon(leaf, [](int x, int y) {
                    const double from = std::abs(x - spineX) / 128.0;
                    static const std::vector<uint8_t> paper = {shade(Ramp::stone, 2), shade(Ramp::paper, 0),
                                                               shade(Ramp::paper, 1), shade(Ramp::paper, 2),
                                                               shade(Ramp::paper, 3), shade(Ramp::paper, 2)};
                    const double t = std::clamp(from < 0.12 ? from / 0.12 * 0.55 : 0.55 + (from - 0.12) * 0.5, 0.0, 1.0);
                    const int s = static_cast<int>(t * 5 * 16);
                    const int base = std::min(s / 16, 4);
                    return static_cast<int>(ditherPick(paper[base], paper[base + 1], s - base * 16, x, y));
                });
            } else {
                c.fillPolygon(leaf, layer % 2 ? shade(Ramp::sand, 1) : shade(Ramp::paper, 0));
            }
        }
    }
    c.drawLine(160, static_cast<int>(pageTop(spineX)), 160, static_cast<int>(pageBottom(spineX)), shade(Ramp::stone, 1));
    c.drawLine(159, static_cast<int>(pageTop(spineX)), 159, static_cast<int>(pageBottom(spineX)), shade(Ramp::stone, 2));

    // Lines of print, following the curl of the page.
    for (int line = 0; line < 12; ++line) {
        for (int side = -1; side <= 1; side += 2) {
            const int from = side < 0 ? 42 : 172, to = side < 0 ? 147 : 277;
            const int length = line % 4 == 3 ? 60 : 105 - (line * 37 % 11);
            for (int x = from; x < to; ++x) {
                if (side < 0 ? x < to - length : x > from + length) continue;
                const int y = static_cast<int>(pageTop(x) + 6 + line * 4);
                if (hashNoise(x / 3, line * 2 + side, 11) < 40) continue;  // word gaps
                c.plot(x, y, shade(Ramp::stone, y % 2 ? 2 : 1));
            }
        }
    }
    // A ribbon bookmark hanging from the gutter.
    c.fillPolygon({{163, pageTop(163) - 1}, {169, pageTop(169) - 1}, {169, 193}, {166, 189}, {163, 193}},
                  verticalGradient(shadesOf(Ramp::red, 1, 3), 110, 193));
    c.drawLine(169, 176, 169, 192, shade(Ramp::red, 0));
}

void drawPanel(Canvas& c) {
    const int x = panelX - frame, y = panelY - frame, w = panelW + 2 * frame, h = panelH + 2 * frame;
    // Soft shadow, then a gold frame with a bevel, then the plain panel.
    c.fillRect(x + 3, y + 3, w, h, shifted(c, -3));
    c.fillRect(x, y, w, h, horizontalGradient({shade(Ramp::gold, 1), shade(Ramp::gold, 3), shade(Ramp::gold, 2),
                                                shade(Ramp::gold, 3), shade(Ramp::gold, 1)},
                                               x, x + w - 1));
    c.drawBevel(x, y, w, h, shade(Ramp::yellow, 3), shade(Ramp::copper, 0), 1);
    c.drawBevel(x + frame - 1, y + frame - 1, w - 2 * frame + 2, h - 2 * frame + 2, shade(Ramp::copper, 0),
                shade(Ramp::yellow, 3), 1);
    c.fillRect(panelX, panelY, panelW, panelH, colour::lightBox);
}

void drawTitle(Canvas& c) {
    drawLandscape(c);
    drawEye(c);
    drawBook(c);
    drawSparkles(c);
    drawLettering(c);
    drawPanel(c);
}

PictureRegistration registration{"titlep2.pcx", drawTitle};

} // namespace
