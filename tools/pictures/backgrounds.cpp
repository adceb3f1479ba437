// The exercise backgrounds "bknat.pcx", "bktec.pcx" and "bkart.pcx", shown
// under Recognition Span and Character Recognition. Each theme keeps a plain,
// mid-light ground wherever those exercises draw (their light boxes, the title
// in colour 30 and the default text colour 35 must all read on it) and puts its
// art at the edges and in the corners.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "common/canvas.h"
#include "common/palette.h"
#include "common/registry.h"

namespace {

using namespace art;

constexpr double pi = 3.14159265358979;

// ----- Where the exercises draw ----------------------------------------------

struct Zone {
    int x0, y0, x1, y1;  // both corners inclusive
};

constexpr Zone drawingZones[] = {
    {100, 20, 227, 27},    // the title "Recognition Span"
    {0, 79, 319, 88},      // the span strip, at its widest the whole row
    {133, 94, 181, 103},   // the choice line
    {38, 86, 277, 95},     // the character rows with their samples
    {144, 32, 169, 119},   // the vertical column and its sample
    {139, 129, 173, 158},  // the verdict boxes
    {4, 172, 173, 191},    // the result box
};

// Distance from (x, y) to the nearest drawing zone, 0 inside one.
double zoneDistance(int x, int y) {
    double best = 1e9;
    for (const Zone& z : drawingZones) {
        const int dx = std::max({z.x0 - x, x - z.x1, 0});
        const int dy = std::max({z.y0 - y, y - z.y1, 0});
        best = std::min(best, std::hypot(dx, dy));
    }
    return best;
}

// Art is painted through this: it never lands within `margin` pixels of a
// drawing zone, so the ground there stays plain whatever the shapes do.
Paint awayFromZones(Paint paint, double margin = 6) {
    return [paint = std::move(paint), margin](int x, int y) { return zoneDistance(x, y) <= margin ? -1 : paint.at(x, y); };
}

double sq(double v) { return v * v; }

// ----- Nature: a valley under a morning sky, framed by leaves ----------------

// One pointed leaf from its stem (x, y), pointing at `angle` degrees.
void drawLeaf(Canvas& c, double x, double y, double angle, double length, int level) {
    const double a = angle * pi / 180, ux = std::cos(a), uy = -std::sin(a) / pixelAspect;
    const double vx = -uy * pixelAspect, vy = ux / pixelAspect;  // across the leaf
    std::vector<Point> outline;
    for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0, w = std::sin(t * pi) * length * 0.28;
        outline.push_back({x + ux * length * t + vx * w, y + uy * length * t + vy * w});
    }
    for (int i = 8; i >= 0; --i) {
        const double t = i / 8.0, w = std::sin(t * pi) * length * 0.28;
        outline.push_back({x + ux * length * t - vx * w, y + uy * length * t - vy * w});
    }
    // Lit on the upper side, a shade darker below the midrib.
    c.fillPolygon(outline, awayFromZones(shade(Ramp::foliage, level)));
    std::vector<Point> lower(outline.begin() + 9, outline.end());
    lower.push_back(outline.front());
    c.fillPolygon(lower, awayFromZones(shade(Ramp::foliage, level - 2)));
    for (int i = 0; i < static_cast<int>(length * 0.8); ++i) {
        const int px = static_cast<int>(x + ux * i), py = static_cast<int>(y + uy * i);
        if (zoneDistance(px, py) > 6) c.plot(px, py, shade(Ramp::foliage, level - 3));
    }
}

// A cluster of leaves round (cx, cy), darker ones behind.
void drawLeafCluster(Canvas& c, double cx, double cy, double radius, int count, Random& random) {
    for (int i = 0; i < count; ++i) {
        const double a = random.below(360) * pi / 180, d = random.below(100) / 100.0 * radius;
        const double x = cx + std::cos(a) * d * 0.5, y = cy + std::sin(a) * d * 0.5 / pixelAspect;
        const int level = 4 + i * 4 / count + random.below(2);
        drawLeaf(c, x, y, random.below(360), 8 + random.below(6), level);
    }
}

// A quadrilateral of half-width w round the segment a..b.
std::vector<Point> band(Point a, Point b, double w) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const double nx = -(b.y - a.y) / len * w, ny = (b.x - a.x) / len * w;
    return {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
}

// A branch reaching in from outside the picture, leaves along it.
void drawBranch(Canvas& c, const std::vector<Point>& path, Random& random) {
    for (size_t i = 1; i < path.size(); ++i)
        c.fillPolygon(band(path[i - 1], path[i], std::max(1.0, 2.5 - 0.5 * i)), awayFromZones(shade(Ramp::bark, 1)));
    for (size_t i = 1; i < path.size(); ++i) {
        const Point a = path[i - 1], b = path[i];
        for (int k = 0; k < 3; ++k) {
            const double t = (k + 0.5) / 3;
            drawLeafCluster(c, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 10, 10, random);
        }
    }
}

void drawFlower(Canvas& c, int x, int y, Ramp petals, Random& random) {
    const int stem = 6 + random.below(8);
    c.drawLine(x, y, x + random.between(-1, 1), y + stem, shade(Ramp::grass, 1));
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * pi / 5 + random.below(60) / 100.0;
        const double px = x + std::cos(a) * 2.2, py = y + std::sin(a) * 2.2 / pixelAspect;
        c.fillEllipse(px, py, 1.8, 1.6, awayFromZones(shade(petals, 2 + random.below(2))));
    }
    c.plot(x, y, shade(Ramp::yellow, 1));
}

void drawNature(Canvas& c) {
    const uint8_t skyGround = shade(Ramp::sky, 12);     // L 0.70: both 30 and 35 read on it
    const uint8_t meadowGround = lightest(Ramp::leaf);  // L 0.68
    c.fill(skyGround);
    c.fillRect(0, 0, canvasWidth, 17,
               verticalGradient({shade(Ramp::sky, 10), shade(Ramp::sky, 11), skyGround}, 0, 16));

    // The sun in the top right corner, with a soft halo.
    c.fillEllipse(300, 14, 34, 34 / pixelAspect, [&c](int x, int y) {
        const double d = std::hypot(x - 300.0, (y - 14.0) * pixelAspect) / 34.0;
        const int level = static_cast<int>((1 - d) * 2.5 * 16);
        if (zoneDistance(x, y) <= 6) return -1;
        return static_cast<int>(shiftShade(c.at(x, y), level / 16 + (level % 16 > bayerThreshold(x, y))));
    });
    c.fillEllipse(300, 14, 10, 10 / pixelAspect,
                  radialGradient({colour::white, shade(Ramp::yellow, 3), shade(Ramp::yellow, 2)}, {298, 12}, 11, 9));

    // Hills on both sides, sloping down to a valley whose floor lies below
    // the column and verdict boxes.
    // A triangle wave 0..1 with period 2.
    auto peak = [](double t) { return 1 - std::abs(std::fmod(t, 2.0) - 1); };
    auto farHill = [peak](int x) {
        const double left = 100 + sq(x / 118.0) * 36, right = 100 + sq((319 - x) / 118.0) * 36;
        return std::min(left, right) - 5 * peak(x / 21.0 + 0.4) - 2 * peak(x / 7.0);
    };
    auto nearHill = [](int x) {
        const double left = 104 + sq(x / 150.0) * 40, right = 106 + sq((319 - x) / 140.0) * 40;
        return std::min(left, right) + 2 * std::sin(x / 6.0 + 1);
    };
    for (int x = 0; x < canvasWidth; ++x) {
        const int top = static_cast<int>(farHill(x));
        for (int y = top; y < canvasHeight; ++y)
            if (zoneDistance(x, y) > 6)
                c.plot(x, y, y < top + 2 && top < 100 ? shade(Ramp::ice, 3)
                                                      : ditherPick(shade(Ramp::sky, 9), shade(Ramp::sky, 10), 6, x, y));
        for (int y = static_cast<int>(nearHill(x)); y < canvasHeight; ++y)
            c.plot(x, y, zoneDistance(x, y) > 6 ? ditherPick(shade(Ramp::foliage, 7), shade(Ramp::foliage, 8), 8, x, y)
                                                : meadowGround);
    }
    // The meadow in front, plain where the exercises draw.
    for (int x = 0; x < canvasWidth; ++x)
        for (int y = static_cast<int>(nearHill(x)) + 6; y < canvasHeight; ++y) c.plot(x, y, meadowGround);
    // The sky's ground shows plain wherever a zone met the hills.
    for (int y = 0; y < canvasHeight; ++y)
        for (int x = 0; x < canvasWidth; ++x)
            if (zoneDistance(x, y) <= 6 && y < nearHill(x)) c.plot(x, y, skyGround);

    // Grass texture away from the zones.
    Random random(0xB0A7u);
    for (int i = 0; i < 900; ++i) {
        const int x = random.below(canvasWidth), y = random.between(120, 199);
        if (y < nearHill(x) + 8) continue;
        const int h = 2 + random.below(4);
        const uint8_t blade = random.below(3) == 0 ? shade(Ramp::grass, 2) : shade(Ramp::leaf, 2);
        for (int k = 0; k < h; ++k)
            if (zoneDistance(x, y - k) > 8) c.plot(x + (k == h - 1 ? random.between(-1, 1) : 0), y - k, blade);
    }
    // Flowers in the bottom right and along the left edge.
    const Ramp petals[] = {Ramp::red, Ramp::pink, Ramp::yellow, Ramp::lavender, Ramp::orange};
    for (int i = 0; i < 60; ++i) {
        const int x = random.between(182, 316), y = random.between(126, 190);
        if (zoneDistance(x, y) > 10 && y > nearHill(x) + 10) drawFlower(c, x, y, petals[random.below(5)], random);
    }
    for (int i = 0; i < 14; ++i) {
        const int x = random.between(3, 120), y = random.between(122, 160);
        if (zoneDistance(x, y) > 10 && y > nearHill(x) + 10) drawFlower(c, x, y, petals[random.below(5)], random);
    }
    // Bushes in the bottom right corner.
    for (const auto& [bx, by, br] : {std::tuple{300.0, 182.0, 26.0}, {262.0, 194.0, 20.0}, {318.0, 150.0, 18.0}}) {
        for (int k = 0; k < 16; ++k) {
            const double a = random.below(360) * pi / 180, d = random.below(100) / 100.0 * br * 0.7;
            const double x = bx + std::cos(a) * d, y = by + std::sin(a) * d / pixelAspect;
            const double r = br * (0.35 + random.below(20) / 100.0);
            c.fillEllipse(x, y, r, r / pixelAspect,
                          awayFromZones(radialGradient(shadesOf(Ramp::foliage, 8, 1), {x - r * 0.4, y - r * 0.5 / pixelAspect},
                                                       r * 1.5, r * 1.5 / pixelAspect),
                                        8));
        }
    }

    // Leafy branches hanging into the two top corners.
    drawBranch(c, {{-4, 4}, {24, 14}, {52, 22}, {74, 40}, {84, 62}}, random);
    drawBranch(c, {{-4, 40}, {14, 52}, {26, 66}}, random);
    drawBranch(c, {{324, 30}, {296, 42}, {268, 50}, {246, 64}}, random);
    drawBranch(c, {{212, -4}, {226, 6}, {244, 10}, {262, 4}}, random);
    // A bird or two in the open sky.
    for (const auto& [bx, by] : {std::pair{262, 28}, {276, 22}, {58, 72}}) {
        c.drawLine(bx - 3, by - 1, bx, by + 1, shade(Ramp::night, 2));
        c.drawLine(bx, by + 1, bx + 3, by - 1, shade(Ramp::night, 2));
    }
}

// ----- Technology: light panels set into a circuit board ---------------------

struct Panel {
    int x, y, w, h, radius;
};

// The panels cover the drawing zones with room to spare.
constexpr Panel panels[] = {
    {88, 12, 152, 24, 4},    // title
    {131, 26, 52, 140, 4},   // column and verdicts
    {-8, 71, 336, 41, 4},    // strip, choice line, character rows
    {-8, 164, 193, 44, 4},   // result
};

bool inPanel(int x, int y) {
    for (const Panel& p : panels) {
        if (x < p.x || x >= p.x + p.w || y < p.y || y >= p.y + p.h) continue;
        const int cx = std::clamp(x, p.x + p.radius, p.x + p.w - 1 - p.radius);
        const int cy = std::clamp(y, p.y + p.radius, p.y + p.h - 1 - p.radius);
        if (sq(x - cx) + sq(y - cy) <= sq(p.radius)) return true;
    }
    return false;
}

void drawChip(Canvas& c, int x, int y, int w, int h, bool pinsOnSides) {
    const uint8_t pin = shade(Ramp::chrome, 3);
    if (pinsOnSides) {
        for (int py = y + 2; py < y + h - 2; py += 3) {
            c.fillRect(x - 2, py, 2, 1, awayFromZones(pin));
            c.fillRect(x + w, py, 2, 1, awayFromZones(pin));
        }
    } else {
        for (int px = x + 2; px < x + w - 2; px += 3) {
            c.fillRect(px, y - 2, 1, 2, awayFromZones(pin));
            c.fillRect(px, y + h, 1, 2, awayFromZones(pin));
        }
    }
    c.fillRect(x, y, w, h, awayFromZones(shade(Ramp::grey, 2)));
    c.fillRect(x, y, w, 1, awayFromZones(shade(Ramp::grey, 4)));
    c.fillEllipse(x + 3, y + 3, 1.2, 1.2, awayFromZones(shade(Ramp::grey, 6)));
}

void drawTechnology(Canvas& c) {
    const uint8_t panelGround = shade(Ramp::grey, 11);  // L 0.68
    // The board: dark green with a faint weave.
    c.fill([](int x, int y) {
        return static_cast<int>(ditherPick(shade(Ramp::circuit, 0), shade(Ramp::circuit, 1), (hashNoise(x, y, 7) >> 5) + 3, x, y));
    });

    // Traces: orthogonal runs with 45-degree corners, ending in pads.
    Random random(0x7EC0u);
    const uint8_t copper = shade(Ramp::copper, 2), pad = shade(Ramp::gold, 3);
    for (int i = 0; i < 70; ++i) {
        int x = random.below(canvasWidth), y = random.below(canvasHeight);
        if (inPanel(x, y)) continue;
        std::vector<Point> path{{static_cast<double>(x), static_cast<double>(y)}};
        int dir = random.below(4);
        for (int seg = 0; seg < 3; ++seg) {
            const int len = random.between(8, 40);
            const int dx[] = {1, 0, -1, 0}, dy[] = {0, 1, 0, -1};
            x += dx[dir] * len;
            y += dy[dir] * len;
            path.push_back({static_cast<double>(x), static_cast<double>(y)});
            dir = (dir + (random.below(2) ? 1 : 3)) % 4;
        }
        for (size_t k = 1; k < path.size(); ++k)
            c.drawLine(static_cast<int>(path[k - 1].x), static_cast<int>(path[k - 1].y), static_cast<int>(path[k].x),
                       static_cast<int>(path[k].y), shade(Ramp::circuit, 3));
        for (size_t k = 1; k < path.size(); ++k)
            c.drawLine(static_cast<int>(path[k - 1].x) + 1, static_cast<int>(path[k - 1].y) + 1,
                       static_cast<int>(path[k].x) + 1, static_cast<int>(path[k].y) + 1, copper);
        const Point end = path.back(), start = path.front();
        c.fillEllipse(start.x, start.y, 2.5, 2.2, pad);
        c.plot(static_cast<int>(start.x), static_cast<int>(start.y), shade(Ramp::circuit, 0));
        c.fillEllipse(end.x, end.y, 2.0, 1.8, pad);
    }

    // Parts in the corners: chips, capacitors, a row of lights.
    drawChip(c, 14, 14, 30, 18, false);
    drawChip(c, 56, 40, 16, 22, true);
    drawChip(c, 262, 44, 34, 16, false);
    drawChip(c, 206, 126, 40, 24, false);
    drawChip(c, 20, 124, 22, 28, true);
    for (const auto& [cx, cy] : {std::pair{262.0, 16.0}, {286.0, 20.0}, {86.0, 136.0}, {276.0, 176.0}}) {
        c.fillEllipse(cx, cy + 3, 8, 8 / pixelAspect, shade(Ramp::navy, 1));
        c.fillEllipse(cx, cy, 8, 8 / pixelAspect,
                      radialGradient({shade(Ramp::steel, 3), shade(Ramp::steel, 2), shade(Ramp::steel, 1)}, {cx - 3, cy - 2}, 11, 9));
        c.drawArc(cx, cy, 4.5, 4.5 / pixelAspect, 0, 360, shade(Ramp::steel, 0));
    }
    // A heat sink in the bottom right corner.
    for (int k = 0; k < 9; ++k) {
        const int x = 222 + k * 10;
        c.fillRect(x, 166, 7, 30, horizontalGradient(shadesOf(Ramp::chrome, 3, 0), x, x + 6));
    }
    c.fillRect(218, 192, 96, 5, shade(Ramp::chrome, 1));
    // Status lights, each with its glow.
    const Ramp lights[] = {Ramp::glow, Ramp::lime, Ramp::red, Ramp::yellow};
    for (int k = 0; k < 8; ++k) {
        const double x = 236 + k * 10, y = 118;
        c.fillEllipse(x, y, 5, 5 / pixelAspect, shifted(c, 1));
        c.fillEllipse(x, y, 2.5, 2.5 / pixelAspect, shade(lights[k % 4], 3));
        c.plot(static_cast<int>(x) - 1, static_cast<int>(y) - 1, colour::white);
    }

    // The panels: plain light metal with a bevel and a dark rim.
    for (int y = 0; y < canvasHeight; ++y)
        for (int x = 0; x < canvasWidth; ++x) {
            if (inPanel(x, y)) {
                const bool top = !inPanel(x, y - 1) || !inPanel(x - 1, y);
                const bool bottom = !inPanel(x, y + 1) || !inPanel(x + 1, y);
                c.plot(x, y, top ? shade(Ramp::grey, 13) : bottom ? shade(Ramp::grey, 7) : panelGround);
            } else if (inPanel(x - 1, y) || inPanel(x + 1, y) || inPanel(x, y - 1) || inPanel(x, y + 1)) {
                c.plot(x, y, shade(Ramp::grey, 1));
            }
        }
    // Screws where the panels have room for them.
    for (const auto& [sx, sy] : {std::pair{93, 17}, {234, 17}, {93, 30}, {234, 30}, {136, 161}, {177, 161},
                                 {4, 76}, {315, 76}, {4, 106}, {315, 106}, {180, 169}}) {
        if (zoneDistance(sx, sy) <= 3) continue;
        c.fillEllipse(sx, sy, 2.2, 2.0, shade(Ramp::grey, 8));
        c.plot(sx - 1, sy, shade(Ramp::grey, 12));
        c.plot(sx, sy, shade(Ramp::grey, 12));
        c.plot(sx + 1, sy, shade(Ramp::grey, 12));
    }
}

// ----- Art: a sheet of paper with paint, brushes and a palette ---------------

// A brush stroke along a path: a band of paint with bristle streaks.
void drawStroke(Canvas& c, const std::vector<Point>& path, Ramp ramp, int width, uint32_t seed) {
    c.drawPolyline(path, shade(ramp, 1), width);
    for (int streak = -width / 2 + 1; streak < width / 2; ++streak) {
        const int level = 1 + static_cast<int>(hashNoise(streak, 0, seed) % 3);
        std::vector<Point> offset;
        for (size_t i = 0; i < path.size(); ++i) {
            const Point a = path[i == 0 ? 0 : i - 1], b = path[i + 1 < path.size() ? i + 1 : i];
            const double len = std::hypot(b.x - a.x, b.y - a.y);
            const double nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
            offset.push_back({path[i].x + nx * streak, path[i].y + ny * streak});
        }
        c.drawPolyline(offset, shade(ramp, level));
    }
}

void drawBrush(Canvas& c, double x, double y, double angleDegrees, double length, Ramp paint) {
    const double a = angleDegrees * pi / 180, dx = std::cos(a), dy = -std::sin(a);
    const Point tip{x + dx * length, y + dy * length};
    const Point ferrule{x + dx * (length - 12), y + dy * (length - 12)};
    c.drawLine(static_cast<int>(x), static_cast<int>(y), static_cast<int>(ferrule.x), static_cast<int>(ferrule.y),
               shade(Ramp::wood, 2), 3);
    c.drawLine(static_cast<int>(ferrule.x), static_cast<int>(ferrule.y), static_cast<int>(x + dx * (length - 6)),
               static_cast<int>(y + dy * (length - 6)), shade(Ramp::chrome, 2), 3);
    c.fillPolygon({{x + dx * (length - 6) - dy * 2, y + dy * (length - 6) + dx * 2},
                   {x + dx * (length - 6) + dy * 2, y + dy * (length - 6) - dx * 2},
                   tip},
                  shade(paint, 1));
}

void drawArt(Canvas& c) {
    const uint8_t paperGround = shade(Ramp::paper, 1);  // L 0.65
    c.fill(paperGround);
    // The paper's grain, away from the zones.
    c.fill(awayFromZones(
        [&](int x, int y) {
            const int n = hashNoise(x, y, 11);
            return n < 20 ? static_cast<int>(shade(Ramp::paper, 0)) : n > 236 ? static_cast<int>(shade(Ramp::paper, 2)) : -1;
        },
        10));

    // Sweeping strokes of paint in the top left corner.
    drawStroke(c, {{-6, 40}, {14, 24}, {40, 12}, {72, 6}, {96, -4}}, Ramp::blue, 9, 1);
    drawStroke(c, {{-6, 62}, {18, 46}, {44, 34}, {70, 30}}, Ramp::red, 7, 2);
    drawStroke(c, {{4, 72}, {24, 62}, {40, 60}}, Ramp::yellow, 5, 3);
    // Splashes and drops round the edges.
    Random random(0xA27u);
    const Ramp splashes[] = {Ramp::red, Ramp::blue, Ramp::yellow, Ramp::emerald, Ramp::purple, Ramp::orange};
    for (int i = 0; i < 120; ++i) {
        const int x = random.below(canvasWidth), y = random.below(canvasHeight);
        if (zoneDistance(x, y) < 14) continue;
        const double r = random.below(3) == 0 ? 2.5 : 1.0;
        c.fillEllipse(x, y, r, r / pixelAspect, awayFromZones(shade(splashes[random.below(6)], 2), 8));
    }
    // Drips running down from the top right.
    for (const auto& [dx, len, ramp] : {std::tuple{246, 30, Ramp::emerald}, {254, 18, Ramp::emerald}, {312, 40, Ramp::purple}}) {
        c.fillRect(dx, 0, 3, len, awayFromZones(shade(ramp, 2)));
        c.fillEllipse(dx + 1, len, 2.6, 2.4, awayFromZones(shade(ramp, 2)));
    }

    // A painter's palette in the top right corner, thumb hole and paint.
    const double px = 282, py = 34;
    c.fillEllipse(px + 2, py + 3, 30, 22, awayFromZones(shade(Ramp::paper, 0)));
    c.fillEllipse(px, py, 30, 22,
                  awayFromZones(radialGradient({shade(Ramp::wood, 3), shade(Ramp::wood, 2), shade(Ramp::wood, 1)},
                                               {px - 10, py - 8}, 44, 34)));
    c.fillEllipse(px + 14, py + 8, 5, 4, paperGround);
    const Ramp blobs[] = {Ramp::red, Ramp::yellow, Ramp::blue, Ramp::emerald, Ramp::purple, Ramp::ice};
    for (int k = 0; k < 6; ++k) {
        const double a = (200 - k * 38) * pi / 180;
        const double bx = px + std::cos(a) * 18, by = py - std::sin(a) * 12;
        c.fillEllipse(bx, by, 4, 3.4, awayFromZones(shade(blobs[k], 2)));
        c.plot(static_cast<int>(bx) - 1, static_cast<int>(by) - 1, shade(blobs[k], 3));
    }

    // Brushes in a jar in the bottom right corner.
    drawBrush(c, 286, 176, 100, 64, Ramp::red);
    drawBrush(c, 292, 176, 80, 58, Ramp::blue);
    drawBrush(c, 298, 176, 62, 50, Ramp::yellow);
    drawBrush(c, 280, 178, 120, 52, Ramp::emerald);
    c.fillRect(270, 168, 40, 31, horizontalGradient({shade(Ramp::water, 3), shade(Ramp::water, 2), shade(Ramp::water, 1)}, 270, 309));
    c.fillRect(270, 176, 40, 23, shifted(c, -1));
    c.fillRect(270, 168, 40, 2, shade(Ramp::water, 0));
    c.fillRect(273, 171, 2, 24, colour::white);
    // A pencil lying along the bottom.
    c.fillPolygon({{190, 188}, {252, 182}, {253, 186}, {191, 192}}, shade(Ramp::yellow, 1));
    c.fillPolygon({{252, 182}, {262, 183}, {253, 186}}, shade(Ramp::sand, 2));
    c.plot(261, 183, shade(Ramp::grey, 1));
    c.fillPolygon({{184, 189}, {190, 188}, {191, 192}, {185, 193}}, shade(Ramp::pink, 2));

    // A paint tube at the left, squeezed out in a curl.
    c.fillPolygon({{12, 126}, {74, 132}, {72, 148}, {10, 146}},
                  verticalGradient({shade(Ramp::chrome, 3), shade(Ramp::chrome, 2), shade(Ramp::chrome, 1)}, 126, 148));
    c.fillRect(74, 134, 8, 12, shade(Ramp::chrome, 1));
    c.fillRect(82, 136, 4, 8, shade(Ramp::red, 1));
    c.fillPolygon({{24, 130}, {56, 133}, {55, 144}, {23, 142}}, shade(Ramp::red, 1));
    drawStroke(c, {{86, 140}, {100, 144}, {112, 140}, {116, 132}, {108, 126}}, Ramp::red, 5, 4);
}

PictureRegistration nature{"bknat.pcx", drawNature};
PictureRegistration technology{"bktec.pcx", drawTechnology};
PictureRegistration art{"bkart.pcx", drawArt};

} // namespace
