// "m1.pcx" and "m2.pcx": the sixteen callers of Mind Imaging, each a person
// showing the trait of its key word (tiles 0..15, "imaginative" .. "inquisitive").
#include <cmath>
#include <numbers>

#include "common/registry.h"
#include "pictures/mind_imaging_art.h"

namespace {

using namespace art;
using namespace mind;

constexpr double groundY = 92;

void plotBlock(Canvas& c, double x, double y, int w, int h, uint8_t colour) {
    c.fillRect(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), w, h, colour);
}

// A thought or speech bubble: an outlined cloud of overlapping circles.
void cloud(Canvas& c, double cx, double cy, double rx, double ry, uint8_t fill) {
    const int lobes = 8;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < lobes; ++i) {
            const double a = 2 * std::numbers::pi * i / lobes;
            const double x = cx + std::cos(a) * rx * 0.72, y = cy + std::sin(a) * ry * 0.62;
            const double r = rx * 0.38;
            c.fillEllipse(x, y, r + (pass == 0 ? 1 : 0), r / pixelAspect + (pass == 0 ? 1 : 0), pass == 0 ? ink() : fill);
        }
    c.fillEllipse(cx, cy, rx * 0.8, ry * 0.7, fill);
}

// ----- 0 imaginative: a girl dreaming up a sky of stars and a rocket ---------------

void drawImaginative(Canvas& c) {
    c.fill(verticalGradient(shadesOf(Ramp::night, 3, 9), 0, 70));
    c.fillRect(0, 74, tileWidth, 26, verticalGradient({shade(Ramp::grass, 1), shade(Ramp::grass, 0)}, 74, 100));
    c.drawLine(0, 74, tileWidth, 74, shade(Ramp::pine, 0));
    Random random(0x1A6Eu);
    for (int i = 0; i < 18; ++i) c.plot(random.below(tileWidth), random.between(1, 70), shade(Ramp::ice, 2));

    // The bubble and the little circles that lead up to it.
    const uint8_t white = shade(Ramp::grey, 13);
    cloud(c, 37, 18, 30, 17, white);
    outlinedEllipse(c, 44, 40, 2.6, 2.2, white);
    outlinedEllipse(c, 47, 46, 1.6, 1.4, white);
    star(c, 20, 15, 6.5, shade(Ramp::yellow, 2));
    star(c, 33, 25, 4.5, shade(Ramp::gold, 3));
    star(c, 57, 22, 5, shade(Ramp::yellow, 2));
    star(c, 45, 10, 3.5, shade(Ramp::gold, 2));
    // A toy rocket flying among them.
    outlinedPolygon(c, {{36, 4}, {40, 9}, {40, 18}, {32, 18}, {32, 9}}, litBox(Ramp::red, 32, 4, 40, 18));
    outlinedEllipse(c, 36, 11, 1.6, 1.4, shade(Ramp::water, 3));
    c.fillPolygon({{31, 14}, {29, 20}, {33, 18}}, shade(Ramp::blue, 1));
    c.fillPolygon({{41, 14}, {43, 20}, {39, 18}}, shade(Ramp::blue, 1));
    c.fillPolygon({{33, 19}, {36, 24}, {39, 19}}, shade(Ramp::orange, 2));

    // Eyes closed, chin on her folded hands, dreaming it all up.
    Pose p = standing(40, 56, groundY);
    p.head.x += 1;
    p.elbow[0] = {p.shoulder[0].x - 2, p.shoulder[0].y + 11};
    p.elbow[1] = {p.shoulder[1].x + 2, p.shoulder[1].y + 11};
    p.hand[0] = {p.head.x - 2, p.head.y + 9};
    p.hand[1] = {p.head.x + 2, p.head.y + 9};
    Look look;
    look.hairStyle = Hair::longHair;
    look.hair = Ramp::copper;
    look.shirt = Ramp::lavender;
    look.legs = Ramp::purple;
    look.skirt = true;
    drawPerson(c, p, look, Face::closed);
    tileFrame(c);
}

// ----- 1 feelings: hands on the heart, a big red heart glowing -----------------

void drawFeelings(Canvas& c) {
    backdrop(c, Ramp::pink, 3, 2, Ramp::wood, 84);
    heart(c, 18, 14, 8, Ramp::pink);
    heart(c, 60, 20, 6, Ramp::pink);
    Pose p = standing(37, 44, groundY);
    p.elbow[0] = {p.shoulder[0].x - 3, p.shoulder[0].y + 10};
    p.elbow[1] = {p.shoulder[1].x + 3, p.shoulder[1].y + 10};
    p.hand[0] = {p.head.x - 2, p.shoulder[0].y + 9};
    p.hand[1] = {p.head.x + 3, p.shoulder[0].y + 8};
    Look look;
    look.hairStyle = Hair::longHair;
    look.hair = Ramp::bark;
    look.shirt = Ramp::teal;
    look.legs = Ramp::navy;
    look.skirt = true;
    p.nearArmBehind = true;
    drawPerson(c, p, look, Face::closed);
    // The heart over the chest, held by both hands.
    heart(c, 37, 59, 10, Ramp::red);
    outlinedEllipse(c, p.hand[0].x - 5, p.hand[0].y + 6, 2.4, 2.2, shade(look.skin, 2));
    outlinedEllipse(c, p.hand[1].x + 4, p.hand[1].y + 6, 2.4, 2.2, shade(look.skin, 2));
    tileFrame(c);
}

// ----- 2 energetic: a star jump high off the floor -----------------------------

void drawEnergetic(Canvas& c) {
    backdrop(c, Ramp::yellow, 3, 2, Ramp::orange, 86);
    // The shadow left on the floor, far below the feet.
    c.fillEllipse(37, 92, 14, 2.5, shade(Ramp::orange, 0));
    Pose p = standing(37, 20, 78);
    p.elbow[0] = {p.shoulder[0].x - 7, p.shoulder[0].y - 6};
    p.elbow[1] = {p.shoulder[1].x + 7, p.shoulder[1].y - 6};
    p.hand[0] = {p.shoulder[0].x - 12, p.shoulder[0].y - 15};
    p.hand[1] = {p.shoulder[1].x + 12, p.shoulder[1].y - 15};
    p.knee[0] = {p.hip[0].x - 8, p.hip[0].y + 10};
    p.knee[1] = {p.hip[1].x + 8, p.hip[1].y + 10};
    p.foot[0] = {p.hip[0].x - 15, p.hip[0].y + 19};
    p.foot[1] = {p.hip[1].x + 15, p.hip[1].y + 19};
    Look look;
    look.hairStyle = Hair::shortCut;
    look.hair = Ramp::bark;
    look.shirt = Ramp::red;
    look.legs = Ramp::blue;
    look.shoes = Ramp::grey;
    drawPerson(c, p, look, Face::grin);
    // Motion marks under the feet and beside the hands.
    const uint8_t mark = shade(Ramp::orange, 0);
    for (int i = 0; i < 3; ++i) {
        c.drawLine(20 + 3 * i, 84 - i, 21 + 3 * i, 88 - i, mark);
        c.drawLine(51 + 3 * i, 82 + i, 52 + 3 * i, 86 + i, mark);
    }
    c.drawArc(14, 10, 6, 5, 110, 200, mark);
    c.drawArc(60, 10, 6, 5, -20, 70, mark);
    tileFrame(c);
}

// ----- 3 weaker: an old man bent over his cane ---------------------------------

void drawWeaker(Canvas& c) {
    backdrop(c, Ramp::stone, 3, 2, Ramp::stone, 88);
    // Bent double over his cane, head low and forward, knees giving way.
    Pose p = standing(30, 40, 96);
    p.facing = 1;
    p.headSize = 9.5;
    p.head = {45, 44};
    p.neck = {40, 48};
    p.shoulder[0] = {28, 48};
    p.shoulder[1] = {36, 50};
    p.hip[0] = {22, 68};
    p.hip[1] = {27, 69};
    p.knee[0] = {28, 80};
    p.knee[1] = {34, 80};
    p.foot[0] = {24, 93};
    p.foot[1] = {33, 93};
    p.elbow[0] = {34, 62};
    p.hand[0] = {42, 66};
    p.elbow[1] = {45, 60};
    p.hand[1] = {54, 64};
    Look look;
    look.hairStyle = Hair::bald;
    look.hair = Ramp::grey;
    look.shirt = Ramp::olive;
    look.legs = Ramp::steel;
    look.shoes = Ramp::bark;
    drawPerson(c, p, look, Face::frown);
    // A hunched back.
    outlinedEllipse(c, 27, 54, 8, 6, litBox(Ramp::olive, 19, 48, 35, 60));
    drawHead(c, p, look, Face::frown);
    // The cane, from the hand to the floor, with its crook.
    bar(c, {54, 64}, {58, 94}, 3, Ramp::wood);
    c.drawArc(51, 64, 3.5, 3.2, 0, 180, ink(), 4);
    c.drawArc(51, 64, 3, 2.8, 0, 180, shade(Ramp::wood, 2), 2);
    // His knees shake.
    const uint8_t mark = shade(Ramp::stone, 0);
    for (int i = 0; i < 2; ++i) {
        c.drawArc(20, 78, 3 + 2 * i, 4 + 2 * i, 120, 240, mark);
        c.drawArc(42, 78, 3 + 2 * i, 4 + 2 * i, -60, 60, mark);
    }
    // Drops of effort.
    c.fillEllipse(57, 34, 1.3, 2, shade(Ramp::water, 1));
    c.fillEllipse(61, 40, 1, 1.6, shade(Ramp::water, 1));
    tileFrame(c);
}

// ----- 4 sagacious: an old sage with a long beard and a big open book -------------

void drawSagacious(Canvas& c) {
    backdrop(c, Ramp::sand, 2, 1, Ramp::wood, 86);
    // A candle's warm glow behind him.
    c.fillEllipse(37, 42, 30, 26, [&c](int x, int y) { return static_cast<int>(shiftShade(c.at(x, y), 1)); });
    Pose p = standing(37, 28, groundY);
    p.elbow[0] = {p.shoulder[0].x - 3, p.shoulder[0].y + 12};
    p.elbow[1] = {p.shoulder[1].x + 3, p.shoulder[1].y + 12};
    p.hand[0] = {p.head.x - 9, p.shoulder[0].y + 17};
    p.hand[1] = {p.head.x + 9, p.shoulder[1].y + 17};
    Look look;
    look.hairStyle = Hair::bald;
    look.hair = Ramp::grey;
    look.shirt = Ramp::purple;
    look.robe = true;
    look.beard = true;
    drawPerson(c, p, look, Face::closed);
    // The open book in both hands.
    const double by = p.hand[0].y - 6;
    outlinedPolygon(c, {{21, by}, {37, by + 3}, {53, by}, {53, by + 12}, {37, by + 15}, {21, by + 12}},
                    shade(Ramp::leather, 1));
    c.fillPolygon({{23, by + 1}, {36.5, by + 3.5}, {36.5, by + 13}, {23, by + 10.5}}, shade(Ramp::paper, 3));
    c.fillPolygon({{37.5, by + 3.5}, {51, by + 1}, {51, by + 10.5}, {37.5, by + 13}}, shade(Ramp::paper, 2));
    for (int i = 0; i < 3; ++i) {
        c.drawLine(25, static_cast<int>(by + 4 + 2.5 * i), 34, static_cast<int>(by + 5.5 + 2.5 * i), shade(Ramp::grey, 6));
        c.drawLine(40, static_cast<int>(by + 5.5 + 2.5 * i), 49, static_cast<int>(by + 4 + 2.5 * i), shade(Ramp::grey, 6));
    }
    c.drawLine(37, static_cast<int>(by + 3), 37, static_cast<int>(by + 15), ink());
    outlinedEllipse(c, p.hand[0].x - 1, p.hand[0].y, 2.4, 2.2, shade(look.skin, 2));
    outlinedEllipse(c, p.hand[1].x + 1, p.hand[1].y, 2.4, 2.2, shade(look.skin, 2));
    // The light of wisdom rising from the page.
    for (auto [x, y] : {std::pair{13, 18}, {61, 14}, {55, 30}, {19, 34}}) {
        c.drawLine(x - 2, y, x + 2, y, shade(Ramp::gold, 3));
        c.drawLine(x, y - 2, x, y + 2, shade(Ramp::gold, 3));
        c.plot(x, y, lightest(Ramp::yellow));
    }
    tileFrame(c);
}

// ----- 5 relate: two people shaking hands, smiling at each other ----------------

void drawRelate(Canvas& c) {
    backdrop(c, Ramp::water, 3, 2, Ramp::stone, 86);
    Pose a = standing(18, 40, groundY);
    a.facing = 1;
    a.headSize = 7;
    a.elbow[1] = {a.shoulder[1].x + 7, a.shoulder[1].y + 11};
    a.hand[1] = {37, a.shoulder[1].y + 13};
    Look la;
    la.hairStyle = Hair::shortCut;
    la.hair = Ramp::bark;
    la.shirt = Ramp::orange;
    la.legs = Ramp::navy;
    drawPerson(c, a, la, Face::grin);

    Pose b = standing(57, 40, groundY);
    b.facing = -1;
    b.headSize = 7;
    // Her near side is the left one here, so swap the arm roles.
    std::swap(b.shoulder[0], b.shoulder[1]);
    std::swap(b.elbow[0], b.elbow[1]);
    std::swap(b.hand[0], b.hand[1]);
    b.elbow[1] = {b.shoulder[1].x - 7, b.shoulder[1].y + 11};
    b.hand[1] = {38, b.shoulder[1].y + 13};
    Look lb;
    lb.hairStyle = Hair::bun;
    lb.hair = Ramp::copper;
    lb.shirt = Ramp::emerald;
    lb.legs = Ramp::emerald;
    lb.skirt = true;
    lb.skin = Ramp::skinTan;
    drawPerson(c, b, lb, Face::smile);
    // The clasped hands.
    outlinedEllipse(c, 37.5, a.hand[1].y, 4, 2.8, litEllipse(Ramp::skin, 37.5, a.hand[1].y, 4, 3));
    c.drawLine(36, static_cast<int>(a.hand[1].y - 1), 39, static_cast<int>(a.hand[1].y + 1), shade(Ramp::skin, 0));
    // A little heart of friendship between the faces.
    heart(c, 37.5, 24, 4, Ramp::red);
    tileFrame(c);
}

// ----- 6 proud: chest out, hands on hips, a gold medal -------------------------

void drawProud(Canvas& c) {
    backdrop(c, Ramp::lavender, 3, 1, Ramp::red, 86);
    // A podium step under his feet.
    outlinedPolygon(c, {{12, 84}, {63, 84}, {63, 99}, {12, 99}}, litBox(Ramp::gold, 12, 84, 63, 99));
    c.drawTextCentred(38, 88, "1", shade(Ramp::gold, 0));
    Pose p = standing(37, 26, 84);
    p.head.y -= 1;
    // Elbows wide, fists on the hips.
    p.shoulder[0].x -= 1;
    p.shoulder[1].x += 1;
    p.elbow[0] = {p.shoulder[0].x - 8, p.shoulder[0].y + 9};
    p.elbow[1] = {p.shoulder[1].x + 8, p.shoulder[1].y + 9};
    p.hand[0] = {p.hip[0].x - 3, p.hip[0].y - 2};
    p.hand[1] = {p.hip[1].x + 3, p.hip[1].y - 2};
    p.foot[0].x -= 2;
    p.foot[1].x += 2;
    Look look;
    look.hairStyle = Hair::curly;
    look.hair = Ramp::bark;
    look.skin = Ramp::skinTan;
    look.shirt = Ramp::blue;
    look.legs = Ramp::navy;
    drawPerson(c, p, look, Face::grin);
    // The medal on its ribbon.
    c.fillPolygon({{33, 34}, {37, 44}, {41, 34}, {39, 34}, {37, 40}, {35, 34}}, shade(Ramp::red, 2));
    outlinedEllipse(c, 37, 46, 3.6, 3.2, litEllipse(Ramp::gold, 37, 46, 3.6, 3.2));
    star(c, 37, 46, 2.2, shade(Ramp::yellow, 3), false);
    // Sparkles.
    for (auto [x, y] : {std::pair{14, 20}, {60, 16}, {57, 40}}) {
        c.drawLine(x - 2, y, x + 2, y, shade(Ramp::gold, 3));
        c.drawLine(x, y - 2, x, y + 2, shade(Ramp::gold, 3));
    }
    tileFrame(c);
}

// ----- 7 resourceful: a toolbox in hand and a bright idea overhead -----------------

void drawResourceful(Canvas& c) {
    backdrop(c, Ramp::ice, 3, 1, Ramp::wood, 86);
    // The light bulb of an idea, with rays.
    const uint8_t rayColour = shade(Ramp::yellow, 1);
    for (int i = 0; i < 8; ++i) {
        const double a = std::numbers::pi * (0.1 + i / 7.0 * 0.8);
        c.drawLine(static_cast<int>(25 + std::cos(a) * 10), static_cast<int>(12 - std::sin(a) * 8),
                   static_cast<int>(25 + std::cos(a) * 14), static_cast<int>(12 - std::sin(a) * 11), rayColour);
    }
    outlinedEllipse(c, 25, 12, 6, 5.5, litEllipse(Ramp::yellow, 25, 12, 6, 5.5));
    outlinedPolygon(c, {{22, 16}, {28, 16}, {27.5, 21}, {22.5, 21}}, litBox(Ramp::chrome, 22, 16, 28, 21));
    c.drawLine(23, 18, 27, 18, ink());
    c.drawArc(25, 13, 2, 2, 0, 180, shade(Ramp::orange, 0));

    Pose p = standing(30, 34, groundY);
    p.facing = 1;
    // The near hand carries the toolbox; the far hand points up at the idea.
    p.elbow[1] = {p.shoulder[1].x + 5, p.shoulder[1].y + 10};
    p.hand[1] = {p.shoulder[1].x + 9, p.shoulder[1].y + 19};
    p.elbow[0] = {p.shoulder[0].x - 5, p.shoulder[0].y - 5};
    p.hand[0] = {p.shoulder[0].x - 6, p.shoulder[0].y - 14};
    Look look;
    look.hairStyle = Hair::cap;
    look.hair = Ramp::red;
    look.shirt = Ramp::steel;
    look.legs = Ramp::navy;
    drawPerson(c, p, look, Face::eager);
    // The toolbox hangs from the near hand.
    const double hx = p.hand[1].x, hy = p.hand[1].y;
    c.drawArc(hx, hy + 3, 4, 3, 0, 180, ink(), 2);
    outlinedPolygon(c, {{hx - 10, hy + 4}, {hx + 10, hy + 4}, {hx + 10, hy + 16}, {hx - 10, hy + 16}},
                    litBox(Ramp::red, hx - 10, hy + 4, hx + 10, hy + 16));
    c.drawLine(static_cast<int>(hx - 10), static_cast<int>(hy + 8), static_cast<int>(hx + 10), static_cast<int>(hy + 8), ink());
    plotBlock(c, hx - 1, hy + 7, 3, 2, shade(Ramp::chrome, 3));
    // A wrench and a screwdriver sticking out of it.
    bar(c, {hx - 6, hy + 3}, {hx - 8, hy - 3}, 1, Ramp::chrome);
    bar(c, {hx + 5, hy + 3}, {hx + 7, hy - 2}, 2, Ramp::yellow);
    tileFrame(c);
}

// ----- 8 humanitarian: giving a bowl of hot soup to someone in need ----------------

void drawHumanitarian(Canvas& c) {
    backdrop(c, Ramp::paper, 2, 0, Ramp::brick, 86);
    Pose a = standing(19, 34, groundY);
    a.facing = 1;
    a.headSize = 7.5;
    a.elbow[1] = {a.shoulder[1].x + 6, a.shoulder[1].y + 8};
    a.hand[1] = {a.shoulder[1].x + 14, a.shoulder[1].y + 9};
    a.elbow[0] = {a.shoulder[0].x + 4, a.shoulder[0].y + 10};
    a.hand[0] = {a.shoulder[1].x + 12, a.shoulder[1].y + 11};
    Look la;
    la.hairStyle = Hair::shortCut;
    la.hair = Ramp::bark;
    la.shirt = Ramp::grass;
    la.legs = Ramp::bark;
    drawPerson(c, a, la, Face::smile);
    // His apron.
    outlinedPolygon(c, {{15, a.shoulder[1].y + 4}, {23, a.shoulder[1].y + 4}, {25, a.hip[1].y + 8}, {13, a.hip[1].y + 8}},
                    shade(Ramp::grey, 13));

    // The one who receives, smaller, hands held out.
    Pose b = standing(58, 50, groundY);
    b.facing = -1;
    b.headSize = 6.5;
    std::swap(b.shoulder[0], b.shoulder[1]);
    std::swap(b.elbow[0], b.elbow[1]);
    std::swap(b.hand[0], b.hand[1]);
    b.elbow[1] = {b.shoulder[1].x - 5, b.shoulder[1].y + 7};
    b.hand[1] = {45, b.shoulder[1].y + 6};
    b.elbow[0] = {b.shoulder[0].x - 4, b.shoulder[0].y + 8};
    b.hand[0] = {48, b.shoulder[0].y + 8};
    Look lb;
    lb.hairStyle = Hair::shortCut;
    lb.hair = Ramp::bark;
    lb.shirt = Ramp::stone;
    lb.legs = Ramp::bark;
    lb.skin = Ramp::skinTan;
    drawPerson(c, b, lb, Face::surprised);

    // The bowl of soup passing between them, and its steam.
    const double bx = 39, by = a.hand[1].y - 1;
    c.fillSector(bx, by, 8, 6, 180, 360, ink());
    c.fillSector(bx, by, 7, 5, 180, 360, litBox(Ramp::blue, bx - 7, by, bx + 7, by + 5));
    outlinedEllipse(c, bx, by, 7, 1.6, shade(Ramp::orange, 2));
    for (int i = -1; i <= 1; ++i) {
        const double x = bx + 4 * i;
        c.drawPolyline({{x, by - 3}, {x - 1.5, by - 6}, {x + 0.5, by - 9}, {x - 1, by - 12}}, shade(Ramp::grey, 9));
    }
    // A loaf of bread under his arm.
    outlinedEllipse(c, 9, 60, 5, 3, litEllipse(Ramp::gold, 9, 60, 5, 3));
    c.drawLine(7, 58, 8, 61, shade(Ramp::gold, 0));
    c.drawLine(10, 58, 11, 61, shade(Ramp::gold, 0));
    heart(c, 40, 14, 5, Ramp::red);
    tileFrame(c);
}

// ----- 9 listening: a hand cupped behind the ear, sound arriving ----------------

void drawListening(Canvas& c) {
    backdrop(c, Ramp::lavender, 3, 2, Ramp::stone, 86);
    Pose p = standing(28, 34, groundY);
    p.headSize = 10;
    // The near hand cupped behind the ear that turns to the sound.
    p.elbow[1] = {p.shoulder[1].x + 9, p.shoulder[1].y + 2};
    p.hand[1] = {p.head.x + 13, p.head.y + 1};
    Look look;
    look.hairStyle = Hair::bald;
    look.hair = Ramp::grey;
    look.shirt = Ramp::sea;
    look.legs = Ramp::stone;
    drawPerson(c, p, look, Face::closed);
    // A big ear and the cupped palm behind it.
    const double ex = p.head.x + 10, ey = p.head.y + 1;
    outlinedEllipse(c, ex, ey, 2.6, 4, shade(look.skin, 2));
    c.drawArc(ex, ey, 1.4, 2.4, 90, 270, shade(look.skin, 0));
    const double hx = ex + 4, hy = ey - 1;
    outlinedPolygon(c, {{hx - 1, hy - 6}, {hx + 2, hy - 5}, {hx + 3, hy + 1}, {hx + 1, hy + 6}, {hx - 2, hy + 5}, {hx, hy}},
                    litBox(look.skin, hx - 2, hy - 6, hx + 3, hy + 6, 1));
    // Sound waves rolling in from the right towards the palm.
    const uint8_t wave = shade(Ramp::purple, 1);
    for (int i = 0; i < 3; ++i) c.drawArc(hx + 8 + 7 * i, hy, 5 + 1.5 * i, 7 + 2.5 * i, 125, 235, wave, 2);
    // Notes of music carried on them.
    for (auto [x, y] : {std::pair{58, 10}, {66, 52}}) {
        c.fillEllipse(x, y, 2.2, 1.8, ink());
        c.drawLine(x + 2, y, x + 2, y - 8, ink());
        c.drawLine(x + 2, y - 8, x + 5, y - 6, ink());
    }
    tileFrame(c);
}

// ----- 10 optimistic: cheering with a big smile under a bright sun ----------------

void drawOptimistic(Canvas& c) {
    outdoors(c, 80);
    // The sun, smiling too.
    const uint8_t ray = shade(Ramp::gold, 3);
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * std::numbers::pi * i / 12;
        c.drawLine(static_cast<int>(56 + std::cos(a) * 12), static_cast<int>(16 + std::sin(a) * 10),
                   static_cast<int>(56 + std::cos(a) * 17), static_cast<int>(16 + std::sin(a) * 14), ray, 2);
    }
    outlinedEllipse(c, 56, 16, 10, 8.5, litEllipse(Ramp::yellow, 56, 16, 10, 8.5));
    c.fillRect(52, 14, 1, 2, ink());
    c.fillRect(59, 14, 1, 2, ink());
    c.drawArc(55.5, 16, 4, 3, 200, 340, shade(Ramp::orange, 0));
    // A cloud moving away.
    cloud(c, 12, 22, 10, 6, shade(Ramp::grey, 13));

    Pose p = standing(30, 44, groundY);
    p.elbow[0] = {p.shoulder[0].x - 6, p.shoulder[0].y - 7};
    p.elbow[1] = {p.shoulder[1].x + 6, p.shoulder[1].y - 7};
    p.hand[0] = {p.shoulder[0].x - 8, p.shoulder[0].y - 17};
    p.hand[1] = {p.shoulder[1].x + 8, p.shoulder[1].y - 17};
    Look look;
    look.hairStyle = Hair::longHair;
    look.hair = Ramp::gold;
    look.shirt = Ramp::orange;
    look.legs = Ramp::sea;
    drawPerson(c, p, look, Face::grin);
    // Flowers at her feet.
    for (auto [x, col] : {std::pair{10, Ramp::pink}, {54, Ramp::purple}, {64, Ramp::red}}) {
        c.drawLine(x, 88, x, 94, shade(Ramp::grass, 0));
        c.fillEllipse(x, 87, 2.2, 2, shade(col, 2));
        c.plot(x, 87, shade(Ramp::yellow, 3));
    }
    tileFrame(c);
}

// ----- 11 commitments: a full calendar, every promised day ticked -----------------

void drawCommitments(Canvas& c) {
    backdrop(c, Ramp::water, 3, 2, Ramp::wood, 86);
    // The calendar held up in front of him.
    const int x0 = 26, y0 = 6, w = 44, h = 42;
    outlinedPolygon(c, {{double(x0), double(y0)}, {double(x0 + w), double(y0)}, {double(x0 + w), double(y0 + h)},
                        {double(x0), double(y0 + h)}},
                    shade(Ramp::grey, 13));
    c.fillRect(x0 + 1, y0 + 1, w - 1, 9, litBox(Ramp::red, x0, y0, x0 + w, y0 + 9));
    c.drawLine(x0, y0 + 10, x0 + w, y0 + 10, ink());
    for (int i = 0; i < 3; ++i) c.fillRect(x0 + 8 + 14 * i, y0 - 3, 2, 5, shade(Ramp::chrome, 1));
    // Four weeks of seven days; marked days get a tick or a ring.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 7; ++col) {
            const int cx = x0 + 2 + col * 6, cy = y0 + 12 + row * 7;
            c.fillRect(cx, cy, 5, 6, shade(Ramp::paper, (row + col) % 2 ? 3 : 2));
            const int mark = (row * 7 + col) % 3;
            if (mark == 0) {
                c.drawLine(cx + 1, cy + 3, cx + 2, cy + 4, shade(Ramp::emerald, 0));
                c.drawLine(cx + 2, cy + 4, cx + 4, cy + 1, shade(Ramp::emerald, 0));
            } else if (row * 7 + col == 17) {
                c.drawEllipse(cx + 2.5, cy + 3, 3.2, 3.2, shade(Ramp::red, 1));
            }
        }
    Pose p = standing(19, 36, groundY);
    p.facing = 1;
    p.elbow[1] = {p.shoulder[1].x + 4, p.shoulder[1].y - 4};
    p.hand[1] = {x0 + 2, y0 + h - 6};
    p.elbow[0] = {p.shoulder[0].x - 4, p.shoulder[0].y + 10};
    p.hand[0] = {p.shoulder[0].x - 3, p.shoulder[0].y + 19};
    Look look;
    look.hairStyle = Hair::shortCut;
    look.hair = Ramp::bark;
    look.shirt = Ramp::navy;
    look.legs = Ramp::steel;
    drawPerson(c, p, look, Face::eager);
    // A tie, for a man who keeps appointments.
    c.fillPolygon({{18, p.shoulder[1].y}, {20, p.shoulder[1].y}, {20.5, p.shoulder[1].y + 8}, {19, p.shoulder[1].y + 10},
                   {17.5, p.shoulder[1].y + 8}},
                  shade(Ramp::red, 2));
    // And the notebook in his other hand.
    outlinedPolygon(c, {{p.hand[0].x - 4, p.hand[0].y - 3}, {p.hand[0].x + 2, p.hand[0].y - 3},
                        {p.hand[0].x + 2, p.hand[0].y + 5}, {p.hand[0].x - 4, p.hand[0].y + 5}},
                    shade(Ramp::grey, 1));
    tileFrame(c);
}

// ----- 12 ambition: climbing a mountain to the flag on its peak -------------------

void drawAmbition(Canvas& c) {
    c.fill(verticalGradient(shadesOf(Ramp::sky, 5, 13), 0, 100));
    // The mountain, lit from the left, snow on top.
    outlinedPolygon(c, {{-2, 100}, {-2, 92}, {50, 14}, {78, 60}, {78, 100}}, litBox(Ramp::stone, 0, 14, 78, 100));
    c.fillPolygon({{50, 14}, {58, 27}, {53, 25}, {49, 29}, {45, 24}, {41, 28}}, shade(Ramp::ice, 3));
    // The flag at the summit.
    c.drawLine(50, 2, 50, 15, ink(), 2);
    outlinedPolygon(c, {{51, 2}, {64, 5.5}, {51, 9}}, litBox(Ramp::red, 51, 2, 64, 9));
    // The path of steps he has climbed.
    for (int i = 0; i < 6; ++i) {
        const int x = 6 + 6 * i, y = 88 - 10 * i;
        c.drawLine(x, y, x + 4, y, shade(Ramp::stone, 0));
    }
    // A climber high on the slope, reaching for the top.
    Pose p = standing(30, 38, 66);
    p.headSize = 6;
    p.facing = 1;
    p = shiftedPose(p, 2, 0);
    p.shoulder[0] = {p.shoulder[0].x + 2, p.shoulder[0].y};
    p.shoulder[1] = {p.shoulder[1].x, p.shoulder[1].y + 1};
    p.elbow[1] = {p.shoulder[1].x + 5, p.shoulder[1].y - 6};
    p.hand[1] = {p.shoulder[1].x + 9, p.shoulder[1].y - 12};
    p.elbow[0] = {p.shoulder[0].x - 4, p.shoulder[0].y + 6};
    p.hand[0] = {p.shoulder[0].x - 5, p.shoulder[0].y + 12};
    p.knee[1] = {p.hip[1].x + 6, p.hip[1].y + 3};
    p.foot[1] = {p.hip[1].x + 7, p.hip[1].y + 9};
    p.knee[0] = {p.hip[0].x - 2, p.hip[0].y + 7};
    p.foot[0] = {p.hip[0].x - 6, p.hip[0].y + 13};
    Look look;
    look.hairStyle = Hair::cap;
    look.hair = Ramp::orange;
    look.shirt = Ramp::red;
    look.legs = Ramp::navy;
    drawPerson(c, p, look, Face::eager);
    // His rucksack.
    outlinedPolygon(c, {{p.shoulder[0].x - 6, p.shoulder[0].y}, {p.shoulder[0].x, p.shoulder[0].y - 1},
                        {p.hip[0].x, p.hip[0].y - 2}, {p.hip[0].x - 6, p.hip[0].y - 2}},
                    litBox(Ramp::olive, p.shoulder[0].x - 6, p.shoulder[0].y, p.hip[0].x, p.hip[0].y));
    tileFrame(c);
}

// ----- 13 politeness: a gentleman bowing and raising his top hat -----------------

void drawPoliteness(Canvas& c) {
    backdrop(c, Ramp::sand, 3, 2, Ramp::stone, 86);
    Pose p = standing(32, 40, groundY);
    p.facing = 1;
    // A bow: shoulders and head forward over the hips.
    p.head = {45, 41};
    p.neck = {41, 46};
    p.shoulder[0] = {32, 45};
    p.shoulder[1] = {39, 47};
    p.hip[0] = {28, 63};
    p.hip[1] = {33, 64};
    p.knee[0] = {28, 77};
    p.knee[1] = {34, 77};
    p.foot[0] = {27, 90};
    p.foot[1] = {37, 90};
    // Far hand on the waist, near hand lifting the hat high off his head.
    p.elbow[0] = {30, 56};
    p.hand[0] = {33, 63};
    p.elbow[1] = {47, 44};
    p.hand[1] = {51, 33};
    Look look;
    look.hairStyle = Hair::shortCut;
    look.hair = Ramp::grey;
    look.shirt = Ramp::navy;
    look.legs = Ramp::navy;
    look.shoes = Ramp::grey;
    drawPerson(c, p, look, Face::closed);
    // Tails of his coat.
    outlinedPolygon(c, {{26, 60}, {31, 62}, {27, 74}, {22, 72}}, litBox(Ramp::navy, 22, 60, 31, 74));
    // The top hat held by its brim, crown up.
    const double hx = p.hand[1].x + 1, hy = p.hand[1].y - 1;
    outlinedPolygon(c, {{hx - 5, hy - 13}, {hx + 5, hy - 13}, {hx + 5, hy}, {hx - 5, hy}},
                    litBox(Ramp::grey, hx - 5, hy - 13, hx + 5, hy, 0));
    c.fillRect(static_cast<int>(hx - 4), static_cast<int>(hy - 4), 9, 2, shade(Ramp::red, 1));
    outlinedPolygon(c, {{hx - 9, hy}, {hx + 9, hy}, {hx + 9, hy + 2}, {hx - 9, hy + 2}}, shade(Ramp::grey, 1));
    outlinedEllipse(c, p.hand[1].x - 3, p.hand[1].y + 1, 2.4, 2.2, shade(look.skin, 2));
    // A white shirt front and a bow tie.
    c.fillPolygon({{40, 47}, {43, 46}, {42, 49}}, shade(Ramp::grey, 13));
    c.fillRect(40, 47, 3, 2, shade(Ramp::red, 2));
    // "Please" and "thank you" in a speech bubble.
    outlinedEllipse(c, 18, 16, 15, 9, shade(Ramp::grey, 13));
    c.fillPolygon({{24, 22}, {33, 31}, {28, 21}}, ink());
    c.fillPolygon({{25, 22}, {31, 28}, {27.5, 21.5}}, shade(Ramp::grey, 13));
    TextStyle small;
    small.font = Font::small;
    c.drawTextCentred(18, 10, "please", shade(Ramp::navy, 1), small);
    c.drawTextCentred(18, 17, "thanks", shade(Ramp::navy, 1), small);
    tileFrame(c);
}

// ----- 14 timid: peeking out shyly from behind a tree ---------------------------

void drawTimid(Canvas& c) {
    outdoors(c, 78);
    // The girl stands behind the trunk; only her skirt's edge, her fingers
    // and half her blushing face come round it.
    Pose p = standing(38, 50, groundY);
    p.facing = -1;
    Look look;
    look.hairStyle = Hair::longHair;
    look.hair = Ramp::gold;
    look.shirt = Ramp::pink;
    look.legs = Ramp::lavender;
    look.skirt = true;
    drawPerson(c, p, look, Face::shy);

    // A wide tree trunk with its crown.
    outlinedEllipse(c, 30, 18, 30, 20, litEllipse(Ramp::foliage, 30, 18, 30, 20));
    Random random(0x71A1Du);
    for (int i = 0; i < 30; ++i)
        c.fillEllipse(random.between(6, 54), random.between(4, 32), 2.5, 1.8, shade(Ramp::foliage, random.between(2, 8)));
    const std::vector<Point> trunk = {{14, 100}, {17, 32}, {39, 32}, {42, 100}};
    outlinedPolygon(c, trunk, litBox(Ramp::bark, 14, 32, 42, 100, 0));
    for (int i = 0; i < 5; ++i) c.drawLine(20 + 4 * i, 40 + 9 * i, 21 + 4 * i, 48 + 9 * i, shade(Ramp::bark, 0));

    // The peeking head: drawn on a copy and kept only right of the bark.
    Canvas peek = c;
    Pose face = p;
    face.head = {43, 50};
    drawHead(peek, face, look, Face::shy);
    peek.fillRect(static_cast<int>(face.head.x - 5), static_cast<int>(face.head.y + 2), 3, 1, shade(Ramp::red, 2));
    peek.fillRect(static_cast<int>(face.head.x + 1), static_cast<int>(face.head.y + 2), 3, 1, shade(Ramp::red, 2));
    c.blit(peek, 39, 30, 36, 40, 39, 30);
    // Fingers clutching the bark.
    for (int i = 0; i < 3; ++i) outlinedEllipse(c, 39.5, 61 + 3 * i, 2.2, 1.3, shade(look.skin, 2));
    for (int i = 0; i < 3; ++i) outlinedEllipse(c, 38.5, 71 + 3 * i, 2.2, 1.3, shade(look.skin, 2));
    // A little sweat drop of nerves.
    c.fillEllipse(52, 43, 1.2, 2, shade(Ramp::water, 1));
    tileFrame(c);
}

// ----- 15 inquisitive: peering through a big magnifying glass --------------------

void drawInquisitive(Canvas& c) {
    backdrop(c, Ramp::lime, 3, 2, Ramp::wood, 86);
    // A question mark above.
    TextStyle big;
    big.scale = 2;
    big.outline = ink();
    c.drawText(8, 4, "?", shade(Ramp::purple, 2), big);
    // A little footprint trail he is following.
    for (int i = 0; i < 4; ++i) c.fillEllipse(60 - 4 * i, 95 - (i % 2) * 2, 1.5, 1, shade(Ramp::bark, 0));

    Pose p = standing(28, 40, groundY);
    p.facing = 1;
    p.head.x += 3;
    p.elbow[1] = {p.shoulder[1].x + 8, p.shoulder[1].y + 4};
    p.hand[1] = {p.shoulder[1].x + 14, p.shoulder[1].y - 2};
    p.elbow[0] = {p.shoulder[0].x - 3, p.shoulder[0].y + 9};
    p.hand[0] = {p.hip[0].x - 2, p.hip[0].y - 3};
    Look look;
    look.hairStyle = Hair::curly;
    look.hair = Ramp::copper;
    look.shirt = Ramp::gold;
    look.legs = Ramp::bark;
    drawPerson(c, p, look, Face::surprised);
    // The glass: handle from the hand, a big lens in front of the face with
    // the enlarged eye behind it.
    const double lx = p.hand[1].x + 9, ly = p.hand[1].y - 9;
    bar(c, p.hand[1], {lx - 4, ly + 5}, 3, Ramp::bark);
    outlinedEllipse(c, lx, ly, 10, 8.5, shade(Ramp::chrome, 1));
    c.fillEllipse(lx, ly, 8, 6.8, litEllipse(Ramp::water, lx, ly, 8, 6.8, 2));
    outlinedEllipse(c, lx - 1, ly, 4.5, 3.2, shade(Ramp::grey, 13));
    c.fillEllipse(lx - 0.5, ly, 2.2, 2.2, shade(Ramp::sea, 1));
    c.fillEllipse(lx - 0.5, ly, 1, 1, ink());
    c.drawArc(lx, ly, 6, 5, 100, 160, shade(Ramp::grey, 13), 1);
    outlinedEllipse(c, p.hand[1].x, p.hand[1].y, 2.4, 2.2, shade(look.skin, 2));
    tileFrame(c);
}

void drawCallersA(Canvas& c) {
    static const DrawTile tiles[8] = {drawImaginative, drawFeelings, drawEnergetic, drawWeaker,
                                      drawSagacious,   drawRelate,   drawProud,     drawResourceful};
    composeTiles(c, tiles);
}

void drawCallersB(Canvas& c) {
    static const DrawTile tiles[8] = {drawHumanitarian, drawListening,   drawOptimistic, drawCommitments,
                                      drawAmbition,     drawPoliteness, drawTimid,      drawInquisitive};
    composeTiles(c, tiles);
}

const PictureRegistration callersA{"m1.pcx", drawCallersA};
const PictureRegistration callersB{"m2.pcx", drawCallersB};

} // namespace
