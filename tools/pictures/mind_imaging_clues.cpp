// "m3.pcx" and "m4.pcx": the sixteen clues of Mind Imaging, each the thing of
// its key word (tiles 16..31, "balance" .. "competition").
#include <cmath>
#include <numbers>

#include "common/registry.h"
#include "pictures/mind_imaging_art.h"

namespace {

using namespace art;
using namespace mind;

int ri(double v) { return static_cast<int>(std::lround(v)); }

void box(Canvas& c, double x0, double y0, double x1, double y1, const Paint& fill) {
    outlinedPolygon(c, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, fill);
}

void puffyCloud(Canvas& c, double cx, double cy, double w) {
    const double r = w / 4;
    const Point lobes[] = {{-1.4, 0.4}, {-0.6, -0.5}, {0.4, -0.8}, {1.3, -0.1}, {0.6, 0.5}, {-0.5, 0.6}};
    for (int pass = 0; pass < 2; ++pass)
        for (const Point& l : lobes) {
            const double x = cx + l.x * r, y = cy + l.y * r / pixelAspect;
            const double rr = r * (pass == 0 ? 1.0 : 0.95) + (pass == 0 ? 1 : 0);
            c.fillEllipse(x, y, rr, rr / pixelAspect,
                          pass == 0 ? Paint(shade(Ramp::steel, 2)) : litEllipse(Ramp::grey, x, y, rr, rr / pixelAspect, 10));
        }
}

void sun(Canvas& c, double cx, double cy, double r) {
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * std::numbers::pi * (i + 0.5) / 12;
        c.drawLine(ri(cx + std::cos(a) * (r + 2)), ri(cy + std::sin(a) * (r + 2) / pixelAspect),
                   ri(cx + std::cos(a) * (r + 7)), ri(cy + std::sin(a) * (r + 7) / pixelAspect), shade(Ramp::gold, 3), 2);
    }
    outlinedEllipse(c, cx, cy, r, r / pixelAspect, litEllipse(Ramp::yellow, cx, cy, r, r / pixelAspect));
}

// ----- 16 balance: brass scales, one big weight against two small, level ------

void drawBalance(Canvas& c) {
    backdrop(c, Ramp::ice, 3, 1, Ramp::wood, 84);
    const Paint brass = litBox(Ramp::gold, 10, 10, 65, 90);
    // Base and post.
    outlinedPolygon(c, {{22, 90}, {53, 90}, {48, 84}, {27, 84}}, brass);
    box(c, 35, 22, 40, 84, litBox(Ramp::gold, 35, 22, 40, 84));
    outlinedEllipse(c, 37.5, 20, 4, 3.5, litEllipse(Ramp::gold, 37.5, 20, 4, 3.5));
    // The beam, level.
    box(c, 7, 24, 68, 27, litBox(Ramp::gold, 7, 24, 68, 27));
    // Chains and pans.
    for (const double px : {13.0, 62.0}) {
        c.drawLine(ri(px), 27, ri(px - 10), 55, shade(Ramp::gold, 0));
        c.drawLine(ri(px), 27, ri(px + 10), 55, shade(Ramp::gold, 0));
        outlinedEllipse(c, px, 26, 2, 2, shade(Ramp::gold, 2));
        c.fillSector(px, 55, 13, 8, 180, 360, ink());
        c.fillSector(px, 55, 12, 7, 180, 360, litBox(Ramp::gold, px - 12, 55, px + 12, 62));
        outlinedEllipse(c, px, 55, 12, 2, shade(Ramp::gold, 1));
    }
    // One big weight in the left pan, two small ones in the right: the same
    // mass each side, so the beam stays level.
    auto weight = [&c](double x0, double y0, double x1, double y1) {
        const double mid = (x0 + x1) / 2;
        box(c, x0, y0, x1, y1, litBox(Ramp::chrome, x0, y0, x1, y1));
        box(c, mid - 1.5, y0 - 3, mid + 1.5, y0, shade(Ramp::chrome, 1));
    };
    weight(5, 40, 21, 54);
    weight(53, 48, 60, 54);
    weight(64, 48, 71, 54);
    tileFrame(c);
}

// ----- 17 north: a compass, its red needle on N --------------------------------

void drawNorth(Canvas& c) {
    backdrop(c, Ramp::sand, 3, 1, Ramp::leather, 88);
    const double cx = 37.5, cy = 50, r = 31;
    // Case, ring and face.
    outlinedEllipse(c, cx + 2, cy + 3, r + 1, (r + 1) / pixelAspect, shade(Ramp::sand, 0));
    outlinedEllipse(c, cx, cy, r, r / pixelAspect, litEllipse(Ramp::copper, cx, cy, r, r / pixelAspect));
    outlinedEllipse(c, cx, cy, r - 5, (r - 5) / pixelAspect, litEllipse(Ramp::paper, cx, cy, r - 5, (r - 5) / pixelAspect, 1));
    // The loop at the top.
    c.drawEllipse(cx, cy - r / pixelAspect - 3, 5, 4, ink(), 3);
    c.drawEllipse(cx, cy - r / pixelAspect - 3, 4, 3, shade(Ramp::copper, 3), 1);
    // Ticks round the face.
    for (int i = 0; i < 16; ++i) {
        const double a = 2 * std::numbers::pi * i / 16;
        const double inner = i % 4 == 0 ? r - 12 : r - 9;
        c.drawLine(ri(cx + std::cos(a) * inner), ri(cy + std::sin(a) * inner / pixelAspect),
                   ri(cx + std::cos(a) * (r - 6)), ri(cy + std::sin(a) * (r - 6) / pixelAspect), shade(Ramp::grey, 5));
    }
    // The letters.
    c.drawTextCentred(ri(cx), ri(cy - 21), "N", shade(Ramp::red, 1));
    c.drawTextCentred(ri(cx), ri(cy + 14), "S", shade(Ramp::grey, 3));
    c.drawText(ri(cx + 15), ri(cy - 4), "E", shade(Ramp::grey, 3));
    c.drawText(ri(cx - 22), ri(cy - 4), "W", shade(Ramp::grey, 3));
    // The needle: red half to the north, white half to the south.
    outlinedPolygon(c, {{cx, cy - 13}, {cx + 4, cy}, {cx - 4, cy}}, litBox(Ramp::red, cx - 4, cy - 13, cx + 4, cy));
    outlinedPolygon(c, {{cx, cy + 12}, {cx + 4, cy}, {cx - 4, cy}}, litBox(Ramp::grey, cx - 4, cy, cx + 4, cy + 12, 8));
    outlinedEllipse(c, cx, cy, 1.5, 1.3, shade(Ramp::gold, 2));
    tileFrame(c);
}

// ----- 18 pet: a dog sitting with its collar, tail wagging ----------------------

void drawPet(Canvas& c) {
    backdrop(c, Ramp::lime, 3, 2, Ramp::wood, 84);
    const Ramp fur = Ramp::wood;
    // Wagging tail.
    c.drawArc(59, 68, 8, 10, -40, 80, ink(), 5);
    c.drawArc(59, 68, 7, 9, -35, 75, shade(fur, 2), 3);
    // Body sitting upright, haunch and chest.
    outlinedEllipse(c, 44, 72, 17, 15, litEllipse(fur, 44, 72, 17, 15));
    outlinedEllipse(c, 30, 62, 11, 15, litEllipse(fur, 30, 62, 11, 15));
    c.fillEllipse(28, 66, 6, 9, shade(Ramp::sand, 3));  // pale chest
    // Front legs and paws.
    for (const double x : {25.0, 35.0}) {
        bar(c, {x, 68}, {x, 86}, 5, fur);
        outlinedEllipse(c, x + 1, 87, 4, 2.2, shade(fur, 3));
    }
    outlinedEllipse(c, 52, 86, 7, 3, litEllipse(fur, 52, 85, 7, 3));
    // Head with a floppy ear, snout, eye and nose.
    outlinedEllipse(c, 30, 38, 11, 10, litEllipse(fur, 30, 38, 11, 10));
    outlinedEllipse(c, 21, 46, 7, 5.5, litEllipse(Ramp::sand, 21, 46, 7, 5.5, 1));
    outlinedEllipse(c, 40, 40, 4.5, 9, litEllipse(Ramp::bark, 40, 40, 4.5, 9));
    c.fillEllipse(15.5, 44, 2.6, 2.2, ink());
    c.plot(15, 43, shade(Ramp::grey, 10));
    c.fillEllipse(27, 35, 2, 2, ink());
    c.plot(26, 34, shade(Ramp::grey, 13));
    c.drawArc(20, 48, 4, 2, 200, 340, ink());
    // Tongue out, happy.
    c.fillEllipse(21, 51, 2, 2.4, shade(Ramp::pink, 1));
    // Red collar with a gold tag.
    c.drawLine(24, 54, 38, 51, ink(), 4);
    c.drawLine(24, 54, 38, 51, shade(Ramp::red, 2), 2);
    outlinedEllipse(c, 30, 57, 2, 2, shade(Ramp::gold, 3));
    // A food bowl with a bone.
    c.fillSector(62, 88, 9, 6, 180, 360, ink());
    c.fillSector(62, 88, 8, 5, 180, 360, litBox(Ramp::red, 54, 88, 70, 93));
    c.fillRect(54, 87, 17, 1, ink());
    tileFrame(c);
}

// ----- 19 sky: a wide blue sky, the sun and white clouds, birds ---------------------

void drawSky(Canvas& c) {
    c.fill(verticalGradient(shadesOf(Ramp::sky, 3, 13), 0, 100));
    sun(c, 52, 24, 11);
    puffyCloud(c, 22, 46, 30);
    puffyCloud(c, 54, 68, 26);
    puffyCloud(c, 18, 84, 20);
    // Birds as small dark ticks.
    for (auto [x, y] : {std::pair{14, 16}, {24, 22}, {33, 12}}) {
        c.drawLine(x - 3, y - 2, x, y, shade(Ramp::navy, 1));
        c.drawLine(x, y, x + 3, y - 2, shade(Ramp::navy, 1));
    }
    tileFrame(c);
}

// ----- 20 guided: a signpost whose arrows point the way along a sandy path ---------

void drawGuided(Canvas& c) {
    outdoors(c, 52);
    // A low wood far off, so the meadow has a horizon.
    for (int x = -2; x < 78; x += 5) c.fillEllipse(x, 52, 4, 3 + (x * 7) % 3, shade(Ramp::pine, 1 + (x / 5) % 2));
    // The sandy path, forking behind the post.
    const Paint sand = verticalGradient(shadesOf(Ramp::sand, 1, 3), 52, 100);
    c.fillPolygon({{30, 100}, {62, 100}, {50, 72}, {44, 72}}, sand);
    c.fillPolygon({{44, 73}, {50, 73}, {40, 54}, {37, 54}}, sand);
    c.fillPolygon({{46, 73}, {50, 73}, {73, 56}, {70, 56}}, sand);
    // Footprints along it.
    for (int i = 0; i < 5; ++i) c.fillEllipse(46 + (i % 2 ? 2 : -2), 95 - 6 * i, 1.6 - i * 0.15, 1, shade(Ramp::bark, 1));
    // The post.
    box(c, 15, 26, 20, 96, litBox(Ramp::wood, 15, 26, 20, 96));
    outlinedPolygon(c, {{14, 24}, {17.5, 20}, {21, 24}}, shade(Ramp::wood, 2));
    // Three arrow boards.
    const Paint board = litBox(Ramp::wood, 0, 20, 75, 70);
    outlinedPolygon(c, {{4, 26}, {44, 26}, {52, 32}, {44, 38}, {4, 38}}, board);
    outlinedPolygon(c, {{31, 42}, {3, 42}, {-4, 48}, {3, 54}, {31, 54}}, board);
    outlinedPolygon(c, {{6, 58}, {34, 60}, {40, 66}, {33, 71}, {6, 69}}, board);
    TextStyle small;
    small.font = Font::small;
    const uint8_t letter = shade(Ramp::bark, 0);
    c.drawText(8, 29, "HUT 2km", letter, small);
    c.drawText(6, 45, "LAKE", letter, small);
    c.drawText(10, 61, "TOWN", letter, small);
    tileFrame(c);
}

// ----- 21 fructose: a bowl of fresh fruit -----------------------------------------

void drawFructose(Canvas& c) {
    backdrop(c, Ramp::paper, 3, 1, Ramp::wood, 80);
    // Bananas behind.
    for (int i = 0; i < 3; ++i) {
        c.drawArc(40 + 3 * i, 30, 18, 18, 200, 300, ink(), 6);
        c.drawArc(40 + 3 * i, 30, 17.5, 17.5, 202, 298, shade(Ramp::yellow, 2 - i % 2), 4);
    }
    // Grapes.
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k <= 3 - row; ++k)
            outlinedEllipse(c, 52 + k * 5 - (3 - row) * 2.5, 42 + row * 5, 2.8, 2.5,
                            litEllipse(Ramp::purple, 52 + k * 5, 42 + row * 5, 2.8, 2.5));
    c.drawLine(53, 36, 55, 40, shade(Ramp::bark, 0), 2);
    // An apple and an orange.
    outlinedEllipse(c, 22, 52, 10, 9, litEllipse(Ramp::red, 22, 52, 10, 9));
    c.drawLine(22, 44, 24, 40, shade(Ramp::bark, 0), 2);
    c.fillEllipse(27, 41, 3.5, 1.8, shade(Ramp::leaf, 2));
    outlinedEllipse(c, 39, 55, 9, 8, litEllipse(Ramp::orange, 39, 55, 9, 8));
    c.plot(39, 49, shade(Ramp::grass, 0));
    // The bowl.
    c.fillSector(37.5, 60, 31, 24, 180, 360, ink());
    c.fillSector(37.5, 60, 30, 23, 180, 360, litBox(Ramp::blue, 7, 60, 68, 84));
    outlinedEllipse(c, 37.5, 60, 30, 3, shade(Ramp::blue, 3));
    c.drawArc(37.5, 60, 24, 17, 200, 250, shade(Ramp::ice, 3), 2);
    box(c, 28, 82, 47, 86, litBox(Ramp::blue, 28, 82, 47, 86));
    // Two cherries hanging over the front of the rim, drawn last so the bowl
    // cannot hide them.
    c.drawLine(13, 67, 17, 56, ink(), 2);
    c.drawLine(20, 69, 17, 56, ink(), 2);
    c.drawLine(13, 67, 17, 56, shade(Ramp::pine, 2));
    c.drawLine(20, 69, 17, 56, shade(Ramp::pine, 2));
    c.fillEllipse(18.5, 55.5, 2.5, 1.2, shade(Ramp::leaf, 2));
    outlinedEllipse(c, 13, 69, 3, 2.7, litEllipse(Ramp::red, 13, 69, 3, 2.7));
    outlinedEllipse(c, 20, 71, 3, 2.7, litEllipse(Ramp::red, 20, 71, 3, 2.7));
    tileFrame(c);
}

// ----- 22 hill: a green hill with a white house, a windmill and sheep -------------

void drawHill(Canvas& c) {
    c.fill(verticalGradient(shadesOf(Ramp::sky, 6, 13), 0, 70));
    // A far hill, then the big one.
    c.fillEllipse(70, 84, 40, 30, litEllipse(Ramp::pine, 70, 84, 40, 30, 1));
    outlinedEllipse(c, 30, 100, 52, 56, litEllipse(Ramp::grass, 30, 100, 52, 56));
    // The house at the top.
    box(c, 22, 40, 36, 52, litBox(Ramp::grey, 22, 40, 36, 52, 9));
    outlinedPolygon(c, {{20, 41}, {29, 32}, {38, 41}}, litBox(Ramp::brick, 20, 32, 38, 41));
    c.fillRect(27, 45, 4, 7, shade(Ramp::bark, 1));
    c.fillRect(23, 43, 3, 3, shade(Ramp::water, 1));
    // The windmill beside it.
    outlinedPolygon(c, {{42, 52}, {44, 30}, {48, 30}, {50, 52}}, litBox(Ramp::stone, 42, 30, 50, 52));
    for (int i = 0; i < 4; ++i) {
        const double a = std::numbers::pi / 4 + i * std::numbers::pi / 2;
        const double ex = 46 + std::cos(a) * 14, ey = 30 - std::sin(a) * 12;
        c.drawLine(46, 30, ri(ex), ri(ey), ink(), 3);
        c.drawLine(46, 30, ri(ex), ri(ey), shade(Ramp::paper, 3), 1);
    }
    outlinedEllipse(c, 46, 30, 1.5, 1.3, shade(Ramp::bark, 1));
    // Sheep on the slope.
    for (auto [x, y] : {std::pair{12, 72}, {52, 74}, {36, 84}}) {
        outlinedEllipse(c, x, y, 4, 2.6, shade(Ramp::grey, 13));
        c.fillEllipse(x + 4, y - 1, 1.6, 1.4, ink());
        c.drawLine(x - 2, ri(y + 2.5), x - 2, ri(y + 4), ink());
        c.drawLine(x + 2, ri(y + 2.5), x + 2, ri(y + 4), ink());
    }
    tileFrame(c);
}

// ----- 23 engine: a steam locomotive puffing smoke ----------------------------------

void drawEngine(Canvas& c) {
    backdrop(c, Ramp::sky, 11, 8, Ramp::stone, 80);
    // Rails and sleepers.
    for (int x = 2; x < 75; x += 7) c.fillRect(x, 84, 4, 3, shade(Ramp::bark, 1));
    c.fillRect(0, 83, 75, 2, shade(Ramp::chrome, 1));
    // Smoke rising from the chimney.
    for (int i = 0; i < 4; ++i)
        outlinedEllipse(c, 18 + 7 * i, 20 - 4 * i, 5 + i, 4 + i * 0.8, litEllipse(Ramp::grey, 18 + 7 * i, 20 - 4 * i, 5 + i, 4, 7));
    // Cab at the back, boiler in front, chimney and dome on top.
    box(c, 48, 36, 70, 72, litBox(Ramp::red, 48, 36, 70, 72));
    box(c, 45, 32, 72, 36, shade(Ramp::grey, 2));
    box(c, 52, 41, 66, 52, litBox(Ramp::water, 52, 41, 66, 52));
    outlinedPolygon(c, {{8, 50}, {48, 50}, {48, 70}, {8, 70}}, litBox(Ramp::navy, 8, 50, 48, 70, 1));
    outlinedEllipse(c, 8, 60, 3.5, 10, litEllipse(Ramp::chrome, 8, 60, 3.5, 10));
    for (int x = 18; x < 48; x += 10) c.drawLine(x, 50, x, 70, shade(Ramp::gold, 2));
    box(c, 13, 34, 20, 50, litBox(Ramp::grey, 13, 34, 20, 50, 1));
    box(c, 11, 31, 22, 35, shade(Ramp::grey, 2));
    outlinedEllipse(c, 34, 49, 5, 4, litEllipse(Ramp::gold, 34, 49, 5, 4));
    // Cow-catcher and buffer.
    outlinedPolygon(c, {{4, 70}, {12, 70}, {12, 80}, {0, 80}}, litBox(Ramp::red, 0, 70, 12, 80));
    // Wheels with the coupling rod.
    for (auto [x, r] : {std::pair{20.0, 6.0}, {36.0, 6.0}, {58.0, 9.0}}) {
        outlinedEllipse(c, x, 82 - r / pixelAspect, r, r / pixelAspect, litEllipse(Ramp::red, x, 82 - r, r, r / pixelAspect));
        outlinedEllipse(c, x, 82 - r / pixelAspect, r * 0.35, r * 0.35 / pixelAspect, shade(Ramp::chrome, 2));
    }
    c.drawLine(20, 77, 58, 75, shade(Ramp::chrome, 3), 2);
    // Headlamp.
    outlinedEllipse(c, 6, 46, 3, 3, shade(Ramp::yellow, 3));
    tileFrame(c);
}

// ----- 24 stop: the red eight-sided sign on its pole ------------------------------

void drawStop(Canvas& c) {
    outdoors(c, 74);
    // A plain road across the bottom, behind a kerb.
    c.fillRect(0, 84, 75, 16, verticalGradient(shadesOf(Ramp::grey, 5, 3), 84, 100));
    c.fillRect(0, 82, 75, 2, shade(Ramp::stone, 3));
    box(c, 35, 50, 40, 90, litBox(Ramp::chrome, 35, 50, 40, 90));
    const double cx = 37.5, cy = 34, r = 27;
    auto octagon = [&](double radius) {
        std::vector<Point> points;
        for (int i = 0; i < 8; ++i) {
            const double a = std::numbers::pi / 8 + i * std::numbers::pi / 4;
            points.push_back({cx + std::cos(a) * radius, cy - std::sin(a) * radius / pixelAspect});
        }
        return points;
    };
    outlinedPolygon(c, octagon(r), shade(Ramp::grey, 13));
    c.fillPolygon(octagon(r - 2.5), litBox(Ramp::red, cx - r, cy - r, cx + r, cy + r));
    c.drawTextCentred(ri(cx) + 1, ri(cy - 7), "STOP", shade(Ramp::grey, 13), {Font::small, 2});
    tileFrame(c);
}

// ----- 25 sea: a sailing boat on the waves, a lighthouse on its rock ----------------

void drawSea(Canvas& c) {
    c.fill(verticalGradient(shadesOf(Ramp::sky, 7, 13), 0, 52));
    // The sea, deepening towards us, with rows of waves.
    c.fillRect(0, 52, 75, 48, verticalGradient({shade(Ramp::water, 2), shade(Ramp::sea, 3), shade(Ramp::sea, 1)}, 52, 100));
    // A red and white lighthouse on its rock near the horizon.
    outlinedEllipse(c, 66, 54, 9, 3, litEllipse(Ramp::stone, 66, 54, 9, 3));
    outlinedPolygon(c, {{62, 52}, {63.5, 24}, {68.5, 24}, {70, 52}}, shade(Ramp::grey, 13));
    for (int band = 0; band < 2; ++band) {
        const double y0 = 28 + band * 12, y1 = y0 + 6;
        const double inset0 = (y0 - 24) / 28 * 1.5, inset1 = (y1 - 24) / 28 * 1.5;
        c.fillPolygon({{63.5 - inset0, y0}, {68.5 + inset0, y0}, {68.5 + inset1, y1}, {63.5 - inset1, y1}},
                      shade(Ramp::red, 2));
    }
    box(c, 63, 19, 69, 24, shade(Ramp::yellow, 3));
    outlinedPolygon(c, {{62, 19}, {66, 14}, {70, 19}}, shade(Ramp::red, 1));
    // The boat: hull, mast and two sails.
    outlinedPolygon(c, {{14, 62}, {56, 62}, {50, 71}, {20, 71}}, litBox(Ramp::wood, 14, 62, 56, 71));
    c.drawLine(35, 20, 35, 62, ink(), 2);
    outlinedPolygon(c, {{37, 20}, {37, 60}, {56, 60}}, litBox(Ramp::grey, 37, 20, 56, 60, 9));
    outlinedPolygon(c, {{33, 26}, {33, 60}, {18, 60}}, litBox(Ramp::grey, 18, 26, 33, 60, 8));
    outlinedPolygon(c, {{36, 17}, {44, 19}, {36, 21}}, shade(Ramp::red, 2));
    // Waves in front of the hull.
    for (int row = 0; row < 4; ++row) {
        const int y = 66 + row * 9;
        for (int x = -8 + (row % 2) * 6; x < 80; x += 12) {
            c.drawArc(x, y + 3, 6, 4, 20, 160, shade(Ramp::water, 3), 2);
            c.drawArc(x, y + 4, 6, 4, 30, 150, shade(Ramp::sea, 0), 1);
        }
    }
    tileFrame(c);
}

// ----- 26 orbit: a satellite circling the Earth -------------------------------------

void drawOrbit(Canvas& c) {
    c.fill(verticalGradient(shadesOf(Ramp::night, 0, 3), 0, 100));
    Random random(0x0B17u);
    for (int i = 0; i < 40; ++i) c.plot(random.below(75), random.below(100), shade(Ramp::ice, random.below(4)));
    const double cx = 37.5, cy = 52;
    // The back half of the orbit, then the planet, then the front half.
    c.drawArc(cx, cy, 33, 14, 0, 180, shade(Ramp::gold, 1), 1);
    outlinedEllipse(c, cx, cy, 18, 15, litEllipse(Ramp::sea, cx, cy, 18, 15));
    // Continents.
    c.fillEllipse(cx - 6, cy - 5, 6, 4, litEllipse(Ramp::grass, cx - 6, cy - 5, 6, 4));
    c.fillEllipse(cx + 6, cy + 5, 5, 4, litEllipse(Ramp::grass, cx + 6, cy + 5, 5, 4));
    c.fillEllipse(cx - 2, cy + 9, 4, 2, shade(Ramp::grass, 1));
    c.fillEllipse(cx + 1, cy - 13, 6, 1.5, shade(Ramp::ice, 3));
    c.drawArc(cx, cy, 33, 14, 180, 360, shade(Ramp::gold, 3), 2);
    // The satellite on the front of the orbit, with its solar wings.
    const double sx = cx + 23, sy = cy + 10;
    box(c, sx - 13, sy - 3, sx - 4, sy + 2, litBox(Ramp::blue, sx - 13, sy - 3, sx - 4, sy + 2));
    box(c, sx + 4, sy - 3, sx + 13, sy + 2, litBox(Ramp::blue, sx + 4, sy - 3, sx + 13, sy + 2));
    c.drawLine(ri(sx - 9), ri(sy - 3), ri(sx - 9), ri(sy + 2), ink());
    c.drawLine(ri(sx + 8), ri(sy - 3), ri(sx + 8), ri(sy + 2), ink());
    box(c, sx - 3, sy - 4, sx + 3, sy + 3, litBox(Ramp::gold, sx - 3, sy - 4, sx + 3, sy + 3));
    c.drawLine(ri(sx), ri(sy - 4), ri(sx + 2), ri(sy - 9), shade(Ramp::chrome, 3));
    c.fillEllipse(sx + 2, sy - 9, 1.2, 1, shade(Ramp::red, 3));
    // The Moon far out on its own path.
    outlinedEllipse(c, 12, 14, 6, 5, litEllipse(Ramp::stone, 12, 14, 6, 5));
    c.fillEllipse(10, 13, 1.5, 1.2, shade(Ramp::stone, 1));
    // An arrow showing the way round.
    c.fillPolygon({{cx - 33, cy - 1}, {cx - 30, cy + 5}, {cx - 36, cy + 4}}, shade(Ramp::gold, 3));
    tileFrame(c);
}

// ----- 27 tool: a hammer and a spanner crossed ----------------------------------

void drawTool(Canvas& c) {
    backdrop(c, Ramp::steel, 3, 2, Ramp::wood, 86);
    // A pegboard of holes behind.
    for (int y = 6; y < 82; y += 8)
        for (int x = 5; x < 75; x += 8) c.fillRect(x, y, 2, 2, shade(Ramp::steel, 1));
    // The spanner: a long handle with an open jaw at each end.
    const Point w0 = {14, 82}, w1 = {58, 20};
    bar(c, w0, w1, 7, Ramp::chrome);
    const double length = std::hypot(w1.x - w0.x, w1.y - w0.y);
    const Point along = {(w1.x - w0.x) / length, (w1.y - w0.y) / length};
    for (const Point& e : {w0, w1}) {
        outlinedEllipse(c, e.x, e.y, 9, 8, litEllipse(Ramp::chrome, e.x, e.y, 9, 8));
        // The jaw's slot, opening away from the handle.
        const double sign = e.x == w0.x ? -1 : 1;
        const Point d = {along.x * sign, along.y * sign}, n = {-d.y, d.x};
        const double half = 3;
        const std::vector<Point> slot = {{e.x - d.x * 2 + n.x * half, e.y - d.y * 2 + n.y * half},
                                         {e.x + d.x * 12 + n.x * half, e.y + d.y * 12 + n.y * half},
                                         {e.x + d.x * 12 - n.x * half, e.y + d.y * 12 - n.y * half},
                                         {e.x - d.x * 2 - n.x * half, e.y - d.y * 2 - n.y * half}};
        const uint8_t wall = c.at(ri(e.x + d.x * 14), ri(e.y + d.y * 14));
        c.fillPolygon(slot, wall);
        c.drawLine(ri(slot[0].x), ri(slot[0].y), ri(slot[1].x - d.x * 3), ri(slot[1].y - d.y * 3), ink());
        c.drawLine(ri(slot[3].x), ri(slot[3].y), ri(slot[2].x - d.x * 3), ri(slot[2].y - d.y * 3), ink());
        c.drawLine(ri(slot[0].x), ri(slot[0].y), ri(slot[3].x), ri(slot[3].y), ink());
    }
    // The hammer: a wooden handle and a steel head with a claw.
    bar(c, {16, 24}, {60, 86}, 6, Ramp::wood);
    c.drawLine(57, 80, 61, 86, shade(Ramp::leather, 1), 6);
    outlinedPolygon(c, {{4, 26}, {20, 12}, {28, 20}, {12, 34}}, litBox(Ramp::grey, 4, 12, 28, 34, 2));
    outlinedPolygon(c, {{20, 12}, {26, 4}, {32, 6}, {28, 20}}, litBox(Ramp::grey, 20, 4, 32, 20, 1));
    c.fillPolygon({{1, 29}, {6, 24}, {12, 34}, {8, 38}}, litBox(Ramp::grey, 0, 24, 12, 38, 3));
    outlinePolygon(c, {{1, 29}, {6, 24}, {12, 34}, {8, 38}}, ink());
    tileFrame(c);
}

// ----- 28 circuits: a green board with copper tracks and chips -----------------------

void drawCircuits(Canvas& c) {
    c.fill(shade(Ramp::circuit, 2));
    c.fillRect(0, 0, 75, 100, [](int x, int y) { return hashNoise(x, y, 0xC1C) < 40 ? shade(Ramp::circuit, 1) : shade(Ramp::circuit, 2); });
    // Copper tracks, bent at right angles, ending in pads.
    const uint8_t copper = shade(Ramp::copper, 3);
    const std::vector<std::vector<Point>> tracks = {
        {{4, 12}, {20, 12}, {26, 18}, {26, 34}},  {{4, 20}, {16, 20}, {20, 24}, {20, 34}},
        {{70, 10}, {52, 10}, {46, 16}, {46, 34}}, {{70, 18}, {58, 18}, {54, 22}, {54, 34}},
        {{32, 58}, {32, 70}, {14, 70}, {8, 76}, {8, 92}}, {{40, 58}, {40, 78}, {30, 88}, {16, 88}},
        {{48, 58}, {48, 66}, {64, 66}, {68, 70}, {68, 92}}, {{56, 58}, {56, 62}},
        {{60, 50}, {70, 50}},                       {{14, 46}, {4, 46}, {4, 60}}};
    for (const auto& t : tracks) {
        c.drawPolyline(t, shade(Ramp::circuit, 0), 3);
        c.drawPolyline(t, copper, 1);
        for (const Point& end : {t.front(), t.back()}) {
            outlinedEllipse(c, end.x, end.y, 2, 1.7, shade(Ramp::copper, 2));
            c.plot(ri(end.x), ri(end.y), shade(Ramp::circuit, 0));
        }
    }
    // The big chip with its legs.
    for (int i = 0; i < 6; ++i) {
        c.fillRect(19 + 7 * i, 33, 3, 3, shade(Ramp::chrome, 3));
        c.fillRect(19 + 7 * i, 56, 3, 3, shade(Ramp::chrome, 3));
    }
    box(c, 15, 36, 61, 56, litBox(Ramp::grey, 15, 36, 61, 56, 0));
    c.fillEllipse(20, 41, 1.6, 1.4, shade(Ramp::grey, 5));
    TextStyle small;
    small.font = Font::small;
    c.drawText(27, 43, "CHIP", shade(Ramp::grey, 12), small);
    // Resistors and a capacitor.
    box(c, 24, 76, 36, 80, litBox(Ramp::sand, 24, 76, 36, 80));
    for (int x : {27, 30, 33}) c.drawLine(x, 76, x, 80, shade(Ramp::red, x == 30 ? 3 : 1));
    outlinedEllipse(c, 56, 82, 5, 4.5, litEllipse(Ramp::blue, 56, 82, 5, 4.5));
    c.fillRect(55, 78, 2, 8, shade(Ramp::grey, 12));
    outlinedEllipse(c, 12, 30, 3, 2.5, shade(Ramp::red, 3));
    tileFrame(c);
}

// ----- 29 lines: a notebook page of ruled lines, a pencil drawing one more -------------

void drawLines(Canvas& c) {
    c.fill(verticalGradient(shadesOf(Ramp::wood, 2, 1), 0, 100));
    // The page with its spiral binding and margin.
    box(c, 10, 4, 70, 96, shade(Ramp::paper, 3));
    c.fillRect(64, 5, 6, 91, shade(Ramp::paper, 2));
    for (int y = 18; y < 94; y += 7) c.drawLine(11, y, 69, y, shade(Ramp::water, 1));
    c.drawLine(20, 5, 20, 95, shade(Ramp::pink, 1));
    for (int y = 9; y < 94; y += 8) {
        c.drawEllipse(10, y, 4, 2.5, ink(), 2);
        c.fillEllipse(13, y, 1.2, 1, shade(Ramp::wood, 0));
    }
    // A pencil lying across, tip on the line it has just drawn.
    c.drawLine(24, 81, 44, 81, shade(Ramp::grey, 3));
    const Point tip = {44, 81}, end = {68, 58};
    bar(c, {tip.x + 6, tip.y - 6}, end, 6, Ramp::yellow);
    outlinedPolygon(c, {{tip.x + 3.2, tip.y - 8.5}, {tip.x + 8.5, tip.y - 3.2}, {tip.x, tip.y}}, shade(Ramp::sand, 3));
    c.fillPolygon({{tip.x + 1.5, tip.y - 3}, {tip.x + 3, tip.y - 1.5}, {tip.x, tip.y}}, shade(Ramp::grey, 2));
    c.drawLine(ri(end.x - 2), ri(end.y + 2), ri(end.x + 2), ri(end.y - 2), shade(Ramp::pink, 2), 6);
    tileFrame(c);
}

// ----- 30 taste: a boy licking the strawberry scoop of his ice cream cone ----------

void drawTaste(Canvas& c) {
    backdrop(c, Ramp::water, 3, 2, Ramp::sand, 90);
    const double x = 50;  // the cone's axis
    // The cone with its waffle pattern.
    outlinedPolygon(c, {{x - 15, 50}, {x + 15, 50}, {x, 96}}, litBox(Ramp::gold, x - 15, 50, x + 15, 96));
    for (int i = 0; i < 5; ++i) {
        c.drawLine(ri(x - 13 + 6 * i), 51, ri(x - 2 + 3 * i), 88 - 2 * i, shade(Ramp::gold, 0));
        c.drawLine(ri(x + 13 - 6 * i), 51, ri(x + 2 - 3 * i), 88 - 2 * i, shade(Ramp::gold, 0));
    }
    // Two scoops, vanilla under strawberry, a drip running down.
    outlinedEllipse(c, x, 44, 17, 11, litEllipse(Ramp::paper, x, 44, 17, 11));
    outlinedEllipse(c, x, 28, 14, 11, litEllipse(Ramp::pink, x, 28, 14, 11));
    c.fillEllipse(x - 11, 50, 2, 4, shade(Ramp::paper, 2));
    c.fillEllipse(x + 10, 37, 1.6, 3, shade(Ramp::pink, 2));
    outlinedEllipse(c, x + 2, 16, 3.4, 3.2, litEllipse(Ramp::red, x + 2, 16, 3.4, 3.2));
    c.drawLine(ri(x + 2), 13, ri(x + 4), 10, shade(Ramp::pine, 1), 2);
    // Sprinkles.
    Random random(0x7A57Eu);
    for (int i = 0; i < 10; ++i) {
        const int sx = random.between(ri(x - 9), ri(x + 9)), sy = random.between(22, 34);
        c.drawLine(sx, sy, sx + 1, sy + 1, shade(i % 2 ? Ramp::blue : Ramp::yellow, 2));
    }
    // A boy beside it, holding the cone, his tongue out to the pink scoop.
    Pose p = standing(17, 29, 100);
    p.facing = 1;
    p.headSize = 10;
    p.elbow[1] = {28, 60};
    p.hand[1] = {x - 11, 64};
    Look look;
    look.hairStyle = Hair::shortCut;
    look.hair = Ramp::gold;
    look.shirt = Ramp::teal;
    drawPerson(c, p, look, Face::closed);
    c.fillEllipse(p.head.x + 4, p.head.y + 5, 3.2, 2.4, ink());
    bar(c, {p.head.x + 6, p.head.y + 5}, {x - 13, p.head.y + 1}, 4, Ramp::pink);
    c.drawLine(ri(p.head.x + 8), ri(p.head.y + 4), ri(x - 15), ri(p.head.y + 1), shade(Ramp::pink, 0));
    // Little marks of delight.
    for (auto [x, y] : {std::pair{62, 14}, {66, 28}}) {
        c.drawLine(x - 2, y, x + 2, y, shade(Ramp::red, 2));
        c.drawLine(x, y - 2, x, y + 2, shade(Ramp::red, 2));
    }
    tileFrame(c);
}

// ----- 31 competition: a gold trophy cup on its plinth ----------------------------

void drawCompetition(Canvas& c) {
    backdrop(c, Ramp::velvet, 6, 3, Ramp::velvet, 88);
    // Rays of glory behind the cup.
    for (int i = 0; i < 9; ++i) {
        const double a = std::numbers::pi * (0.05 + 0.9 * i / 8);
        c.fillPolygon({{37.5, 40}, {37.5 + std::cos(a - 0.08) * 60, 40 - std::sin(a - 0.08) * 50},
                       {37.5 + std::cos(a + 0.08) * 60, 40 - std::sin(a + 0.08) * 50}},
                      shade(Ramp::velvet, 8));
    }
    const Paint gold = litBox(Ramp::gold, 14, 8, 60, 80);
    // Handles, then the bowl over them.
    c.drawEllipse(14, 26, 8, 10, ink(), 5);
    c.drawEllipse(14, 26, 7, 9, shade(Ramp::gold, 2), 3);
    c.drawEllipse(61, 26, 8, 10, ink(), 5);
    c.drawEllipse(61, 26, 7, 9, shade(Ramp::gold, 2), 3);
    c.fillSector(37.5, 12, 22, 34, 180, 360, ink());
    c.fillSector(37.5, 12, 21, 33, 180, 360, gold);
    outlinedEllipse(c, 37.5, 12, 21, 3, shade(Ramp::gold, 1));
    // A star on the bowl, a stem and the plinth with its plate.
    star(c, 37.5, 26, 7, shade(Ramp::yellow, 3));
    box(c, 34, 45, 41, 60, gold);
    outlinedEllipse(c, 37.5, 60, 10, 3, gold);
    box(c, 20, 64, 55, 88, litBox(Ramp::bark, 20, 64, 55, 88));
    box(c, 27, 70, 48, 82, litBox(Ramp::gold, 27, 70, 48, 82));
    c.drawTextCentred(38, 72, "1st", shade(Ramp::bark, 0));
    // Shine.
    c.drawLine(24, 16, 26, 30, shade(Ramp::yellow, 3), 2);
    tileFrame(c);
}

void drawCluesA(Canvas& c) {
    static const DrawTile tiles[8] = {drawBalance, drawNorth, drawPet,      drawSky,
                                      drawGuided,  drawFructose, drawHill, drawEngine};
    composeTiles(c, tiles);
}

void drawCluesB(Canvas& c) {
    static const DrawTile tiles[8] = {drawStop, drawSea,      drawOrbit, drawTool,
                                      drawCircuits, drawLines, drawTaste, drawCompetition};
    composeTiles(c, tiles);
}

const PictureRegistration cluesA{"m3.pcx", drawCluesA};
const PictureRegistration cluesB{"m4.pcx", drawCluesB};

} // namespace
