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

// ----- 0 imaginative: a girl dreaming up a castle and a dragon -------------------

void drawImaginative(Canvas& c) {
    backdrop(c, Ramp::purple, 3, 2, Ramp::leather, 82);
    // The bed she kneels by, under a red and white checked quilt.
    c.fillRect(0, 70, tileWidth, 30, [](int x, int y) {
        const bool dark = ((x / 6) + ((y - 70) / 6)) % 2 == 0;
        return static_cast<int>(dark ? shade(Ramp::red, y < 76 ? 2 : 1) : shade(Ramp::paper, y < 76 ? 3 : 2));
    });
    c.drawLine(0, 70, tileWidth - 1, 70, ink());

    // The thought bubble and the little circles that lead up to it.
    const uint8_t white = shade(Ramp::grey, 13);
    cloud(c, 38, 19, 34, 18, white);
    outlinedEllipse(c, 44, 40, 2.6, 2.2, white);
    outlinedEllipse(c, 47, 45, 1.6, 1.4, white);
    // A grey castle with two red-roofed towers and a gate.
    const Paint stone = litBox(Ramp::stone, 9, 12, 31, 31);
    outlinedPolygon(c, {{9, 31}, {9, 14}, {14, 14}, {14, 19}, {26, 19}, {26, 14}, {31, 14}, {31, 31}}, stone);
    for (int x = 16; x < 25; x += 4) c.fillRect(x, 17, 2, 2, shade(Ramp::stone, 1));
    c.fillSector(20, 31, 3.5, 4, 0, 180, ink());
    c.fillRect(17, 27, 7, 4, ink());
    c.fillRect(11, 20, 1, 3, ink());
    c.fillRect(28, 20, 1, 3, ink());
    outlinedPolygon(c, {{8, 14}, {11.5, 6}, {15, 14}}, shade(Ramp::red, 2));
    outlinedPolygon(c, {{25, 14}, {28.5, 6}, {32, 14}}, shade(Ramp::red, 2));
    // A green dragon with bat wings, a spiky back and a long tail, breathing fire.
    const Paint scales = litBox(Ramp::emerald, 34, 6, 62, 30);
    c.drawPolyline({{41, 24}, {36, 27}, {35, 30}, {39, 31}}, ink(), 3);
    c.drawPolyline({{41, 24}, {36, 27}, {35, 30}, {39, 31}}, shade(Ramp::emerald, 1), 1);
    c.fillPolygon({{39, 29}, {42, 31}, {39, 33}}, shade(Ramp::emerald, 0));
    outlinedPolygon(c, {{42, 19}, {38, 5}, {43, 9}, {46, 4}, {48, 10}, {52, 7}, {51, 19}}, shade(Ramp::emerald, 0));
    c.drawLine(43, 18, 43, 10, shade(Ramp::emerald, 2));
    c.drawLine(47, 18, 46, 8, shade(Ramp::emerald, 2));
    outlinedEllipse(c, 47, 22, 8, 4.5, scales);
    c.drawLine(43, 26, 42, 29, ink(), 2);
    c.drawLine(51, 26, 52, 29, ink(), 2);
    outlinedPolygon(c, {{52, 21}, {55, 13}, {59, 15}, {56, 22}}, scales);
    outlinedEllipse(c, 59, 13, 4, 2.8, scales);
    outlinedPolygon(c, {{57, 11}, {56, 7}, {59, 10}}, shade(Ramp::emerald, 0));
    c.fillRect(59, 12, 1, 1, ink());
    for (int x : {42, 46, 50}) c.fillPolygon({{x - 1.5, 18.5}, {x + 0.0, 15.5}, {x + 1.5, 18.5}}, shade(Ramp::emerald, 0));
    outlinedPolygon(c, {{62, 13}, {70, 8}, {68, 13}, {71, 19}, {62, 15}}, shade(Ramp::red, 2));
    c.fillPolygon({{63, 13.5}, {68, 10.5}, {67, 13.5}, {68, 16.5}, {63, 14.5}}, shade(Ramp::orange, 3));
    c.fillPolygon({{63, 13.5}, {65, 12.5}, {65, 14.5}}, shade(Ramp::yellow, 3));

    // Eyes closed, chin on her hands, which meet as one fist; elbows on the bed.
    Pose p = standing(40, 49, groundY);
    p.head.x += 1;
    p.elbow[0] = {p.shoulder[0].x - 3, 71};
    p.elbow[1] = {p.shoulder[1].x + 3, 71};
    p.hand[0] = {p.head.x - 2, p.head.y + 9};
    p.hand[1] = {p.head.x + 2, p.head.y + 9};
    Look look;
    look.hairStyle = Hair::longHair;
    look.hair = Ramp::copper;
    look.shirt = Ramp::yellow;
    look.legs = Ramp::purple;
    Canvas body = c;
    drawPerson(body, p, look, Face::closed);
    // Only what rises above the quilt shows.
    c.blit(body, 0, 0, tileWidth, 71, 0, 0);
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

// ----- 4 sagacious: a wise grandmother with spectacles and a big open book ----------

void drawSagacious(Canvas& c) {
    backdrop(c, Ramp::sand, 2, 1, Ramp::wood, 86);
    // Shelves of old books behind her.
    const Ramp spines[] = {Ramp::red, Ramp::navy, Ramp::emerald, Ramp::leather, Ramp::gold, Ramp::velvet};
    for (int shelf = 0; shelf < 3; ++shelf) {
        const int y = 6 + shelf * 24;
        c.fillRect(2, y + 18, 71, 3, shade(Ramp::wood, 1));
        int x = 3;
        for (int i = 0; x < 71; ++i) {
            const int w = 3 + (i * 7 + shelf) % 3, h = 13 + (i * 5 + shelf * 3) % 5;
            c.fillRect(x, y + 18 - h, w, h, litBox(spines[(i + shelf * 2) % 6], x, y, x + w, y + 18, 1));
            c.drawLine(x + w, y + 18 - h, x + w, y + 17, ink());
            x += w + 1;
        }
    }
    Pose p = standing(37, 32, groundY);
    p.elbow[0] = {p.shoulder[0].x - 3, p.shoulder[0].y + 12};
    p.elbow[1] = {p.shoulder[1].x + 3, p.shoulder[1].y + 12};
    p.hand[0] = {p.head.x - 9, p.shoulder[0].y + 17};
    p.hand[1] = {p.head.x + 9, p.shoulder[1].y + 17};
    Look look;
    look.hairStyle = Hair::bun;
    look.hair = Ramp::grey;
    look.shirt = Ramp::purple;
    look.robe = true;
    drawPerson(c, p, look, Face::smile);
    // Round spectacles.
    const uint8_t rim = shade(Ramp::gold, 0);
    c.drawEllipse(p.head.x - 3.5, p.head.y + 0.5, 3, 2.6, rim);
    c.drawEllipse(p.head.x + 3.5, p.head.y + 0.5, 3, 2.6, rim);
    c.plot(static_cast<int>(p.head.x), static_cast<int>(p.head.y), rim);
    // A white shawl over her shoulders.
    outlinedPolygon(c, {{p.shoulder[0].x - 2, p.shoulder[0].y - 1}, {p.shoulder[1].x + 2, p.shoulder[1].y - 1},
                        {p.shoulder[1].x + 1, p.shoulder[1].y + 6}, {37, p.shoulder[0].y + 11},
                        {p.shoulder[0].x - 1, p.shoulder[0].y + 6}},
                    litBox(Ramp::paper, 28, 40, 46, 55));
    // The big open book in both hands.
    const double by = p.hand[0].y - 6;
    outlinedPolygon(c, {{19, by}, {37, by + 3}, {55, by}, {55, by + 13}, {37, by + 16}, {19, by + 13}},
                    shade(Ramp::leather, 1));
    c.fillPolygon({{21, by + 1}, {36.5, by + 3.5}, {36.5, by + 14}, {21, by + 11.5}}, shade(Ramp::paper, 3));
    c.fillPolygon({{37.5, by + 3.5}, {53, by + 1}, {53, by + 11.5}, {37.5, by + 14}}, shade(Ramp::paper, 2));
    for (int i = 0; i < 3; ++i) {
        c.drawLine(23, static_cast<int>(by + 4 + 2.5 * i), 34, static_cast<int>(by + 5.5 + 2.5 * i), shade(Ramp::grey, 6));
        c.drawLine(40, static_cast<int>(by + 5.5 + 2.5 * i), 51, static_cast<int>(by + 4 + 2.5 * i), shade(Ramp::grey, 6));
    }
    c.drawLine(37, static_cast<int>(by + 3), 37, static_cast<int>(by + 16), ink());
    outlinedEllipse(c, p.hand[0].x - 1, p.hand[0].y, 2.4, 2.2, shade(look.skin, 2));
    outlinedEllipse(c, p.hand[1].x + 1, p.hand[1].y, 2.4, 2.2, shade(look.skin, 2));
    tileFrame(c);
}

// A forearm in a white plaster cast, held across the chest in a blue sling
// that hangs from the neck.
void armInSling(Canvas& c, Point elbow, Point hand, Point neck) {
    outlinedPolygon(c, {{elbow.x, elbow.y - 1}, {hand.x, hand.y - 2}, {(elbow.x + hand.x) / 2, hand.y + 7}},
                    litBox(Ramp::blue, elbow.x, elbow.y, hand.x, hand.y + 7));
    bar(c, elbow, hand, 5, Ramp::paper);
    c.drawLine(static_cast<int>(hand.x), static_cast<int>(hand.y - 2), static_cast<int>(neck.x),
               static_cast<int>(neck.y), shade(Ramp::blue, 1), 2);
    c.drawLine(static_cast<int>(elbow.x), static_cast<int>(elbow.y - 1), static_cast<int>(neck.x),
               static_cast<int>(neck.y), shade(Ramp::blue, 1), 2);
}

// ----- 5 relate: two people with the same arm in a cast, shaking hands -----------

void drawRelate(Canvas& c) {
    backdrop(c, Ramp::water, 3, 2, Ramp::stone, 86);
    // Ben, a boy, a head shorter than Mrs. Ruiz.
    Pose a = standing(18, 46, groundY);
    a.facing = 1;
    a.headSize = 6.5;
    a.elbow[1] = {a.shoulder[1].x + 7, a.shoulder[1].y + 11};
    a.hand[1] = {37, a.shoulder[1].y + 13};
    Look la;
    la.hairStyle = Hair::shortCut;
    la.hair = Ramp::bark;
    la.shirt = Ramp::orange;
    la.legs = Ramp::navy;
    a.elbow[0] = {a.shoulder[0].x - 1, a.shoulder[0].y + 11};
    a.hand[0] = {a.shoulder[0].x + 11, a.shoulder[0].y + 9};
    drawPerson(c, a, la, Face::grin);
    armInSling(c, a.elbow[0], a.hand[0], a.neck);

    Pose b = standing(56, 30, groundY);
    b.facing = -1;
    b.headSize = 7.5;
    // Her near side is the left one here, so swap the arm roles.
    std::swap(b.shoulder[0], b.shoulder[1]);
    std::swap(b.elbow[0], b.elbow[1]);
    std::swap(b.hand[0], b.hand[1]);
    // Her hand reaches down to his.
    b.elbow[1] = {b.shoulder[1].x - 6, b.shoulder[1].y + 13};
    b.hand[1] = {38, a.hand[1].y};
    Look lb;
    lb.hairStyle = Hair::bun;
    lb.hair = Ramp::copper;
    lb.shirt = Ramp::emerald;
    lb.legs = Ramp::emerald;
    lb.skirt = true;
    lb.skin = Ramp::skinTan;
    b.elbow[0] = {b.shoulder[0].x + 1, b.shoulder[0].y + 11};
    b.hand[0] = {b.shoulder[0].x - 11, b.shoulder[0].y + 9};
    drawPerson(c, b, lb, Face::smile);
    armInSling(c, b.elbow[0], b.hand[0], b.neck);
    // The clasped hands.
    outlinedEllipse(c, 37.5, a.hand[1].y, 4, 2.8, litEllipse(Ramp::skin, 37.5, a.hand[1].y, 4, 3));
    c.drawLine(36, static_cast<int>(a.hand[1].y - 1), 39, static_cast<int>(a.hand[1].y + 1), shade(Ramp::skin, 0));
    tileFrame(c);
}

// ----- 6 proud: a girl, chin high, hands on hips beside her painting -------------

void drawProud(Canvas& c) {
    backdrop(c, Ramp::lavender, 3, 1, Ramp::wood, 86);
    // The wooden easel and her painting of a red tulip.
    bar(c, {10, 92}, {18, 18}, 2, Ramp::wood);
    bar(c, {30, 92}, {22, 18}, 2, Ramp::wood);
    bar(c, {20, 88}, {20, 40}, 2, Ramp::wood);
    outlinedPolygon(c, {{3, 20}, {37, 20}, {37, 54}, {3, 54}}, shade(Ramp::gold, 1));
    c.fillRect(5, 22, 31, 31, shade(Ramp::paper, 3));
    c.drawLine(20, 51, 20, 36, shade(Ramp::emerald, 1), 2);
    outlinedPolygon(c, {{16, 42}, {20, 47}, {19, 40}}, shade(Ramp::emerald, 2));
    outlinedPolygon(c, {{24, 44}, {21, 48}, {21, 41}}, shade(Ramp::emerald, 2));
    outlinedEllipse(c, 20, 33, 6, 5, litEllipse(Ramp::red, 20, 33, 6, 5));
    outlinedPolygon(c, {{14.5, 32}, {14, 25}, {18, 29}}, shade(Ramp::red, 2));
    outlinedPolygon(c, {{25.5, 32}, {26, 25}, {22, 29}}, shade(Ramp::red, 2));
    outlinedPolygon(c, {{17, 30}, {20, 24}, {23, 30}}, shade(Ramp::red, 3));
    c.fillRect(2, 54, 37, 2, shade(Ramp::wood, 1));

    Pose p = standing(53, 30, groundY);
    p.head.y -= 3;
    p.facing = 0;
    // Elbows wide, fists on the hips.
    p.elbow[0] = {p.shoulder[0].x - 7, p.shoulder[0].y + 9};
    p.elbow[1] = {p.shoulder[1].x + 7, p.shoulder[1].y + 9};
    p.hand[0] = {p.hip[0].x - 3, p.hip[0].y - 2};
    p.hand[1] = {p.hip[1].x + 3, p.hip[1].y - 2};
    p.foot[0].x -= 1;
    p.foot[1].x += 1;
    Look look;
    look.hairStyle = Hair::ponytail;
    look.hair = Ramp::bark;
    look.skin = Ramp::skinTan;
    look.shirt = Ramp::paper;
    look.legs = Ramp::red;
    look.skirt = true;
    drawPerson(c, p, look, Face::grin);
    // Dabs of paint on her sleeve and the brush behind her ear.
    c.fillRect(static_cast<int>(p.elbow[1].x) - 1, static_cast<int>(p.elbow[1].y) - 4, 2, 2, shade(Ramp::red, 2));
    c.fillRect(static_cast<int>(p.shoulder[0].x), static_cast<int>(p.shoulder[0].y) + 6, 2, 2, shade(Ramp::yellow, 2));
    bar(c, {p.head.x + 7, p.head.y - 9}, {p.head.x + 11, p.head.y + 1}, 1, Ramp::yellow);
    c.fillRect(static_cast<int>(p.head.x + 6), static_cast<int>(p.head.y - 11), 2, 3, shade(Ramp::red, 2));
    tileFrame(c);
}

// ----- 7 resourceful: mending a snapped tent pole with a stick in the rain --------

void drawResourceful(Canvas& c) {
    c.fill(verticalGradient(shadesOf(Ramp::night, 1, 5), 0, 72));
    c.fillRect(0, 72, tileWidth, 28, verticalGradient({shade(Ramp::pine, 1), shade(Ramp::pine, 0)}, 72, 100));
    c.drawLine(0, 72, tileWidth - 1, 72, ink());
    // Pouring rain.
    Random random(0x7A1Bu);
    for (int i = 0; i < 60; ++i) {
        const int x = random.below(tileWidth + 6), y = random.below(96);
        c.drawLine(x, y, x - 2, y + 4, shade(Ramp::ice, 2));
    }

    // The orange tent, seen from the side, its far end sagging.
    outlinedPolygon(c, {{2, 52}, {40, 44}, {47, 88}, {-2, 88}}, litBox(Ramp::orange, 0, 44, 47, 88));
    c.drawLine(4, 60, 44, 56, shade(Ramp::orange, 0));
    c.drawLine(40, 44, 60, 88, shade(Ramp::grey, 9));
    c.drawLine(2, 52, -8, 88, shade(Ramp::grey, 9));
    // The front pole, snapped halfway, splinted with a stick tied on by a shoelace.
    c.drawLine(41, 44, 41, 62, shade(Ramp::chrome, 2), 2);
    c.drawLine(41, 62, 42, 88, shade(Ramp::chrome, 2), 2);
    bar(c, {44, 52}, {44, 74}, 2, Ramp::bark);
    const uint8_t lace = shade(Ramp::grey, 13);
    for (int y : {56, 62, 68}) {
        c.drawLine(39, y, 46, y + 1, lace);
        c.drawLine(39, y + 1, 46, y + 2, lace);
    }

    // Kim in her yellow raincoat and hood, tying the last knot.
    Pose p = standing(58, 38, groundY);
    p.facing = -1;
    std::swap(p.shoulder[0], p.shoulder[1]);
    std::swap(p.elbow[0], p.elbow[1]);
    std::swap(p.hand[0], p.hand[1]);
    p.elbow[1] = {p.shoulder[1].x - 6, p.shoulder[1].y + 9};
    p.hand[1] = {47, 64};
    p.elbow[0] = {p.shoulder[0].x - 4, p.shoulder[0].y + 11};
    p.hand[0] = {47, 58};
    Look look;
    look.hairStyle = Hair::shortCut;
    look.hair = Ramp::yellow;
    look.shirt = Ramp::yellow;
    look.legs = Ramp::navy;
    look.shoes = Ramp::red;
    drawPerson(c, p, look, Face::eager);

    tileFrame(c);
}

// ----- 8 humanitarian: hot soup and bread for a cold man on a snowy night ---------

void drawHumanitarian(Canvas& c) {
    backdrop(c, Ramp::brick, 1, 0, Ramp::ice, 84);
    // The bricks of the street wall.
    for (int row = 0; row < 12; ++row) {
        const int y = row * 7;
        c.drawLine(0, y, tileWidth - 1, y, shade(Ramp::stone, 0));
        for (int x = (row % 2) * 6; x < tileWidth; x += 12) c.drawLine(x, y, x, y + 6, shade(Ramp::stone, 0));
    }
    Pose a = standing(19, 34, groundY);
    a.facing = 1;
    a.headSize = 7.5;
    a.elbow[1] = {a.shoulder[1].x + 6, a.shoulder[1].y + 8};
    a.hand[1] = {a.shoulder[1].x + 14, a.shoulder[1].y + 9};
    a.elbow[0] = {a.shoulder[0].x + 4, a.shoulder[0].y + 10};
    a.hand[0] = {a.shoulder[1].x + 12, a.shoulder[1].y + 11};
    Look la;
    la.hairStyle = Hair::longHair;
    la.hair = Ramp::gold;
    la.shirt = Ramp::grass;
    la.legs = Ramp::bark;
    la.skirt = true;
    drawPerson(c, a, la, Face::smile);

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
    lb.hairStyle = Hair::cap;
    lb.hair = Ramp::bark;
    lb.shirt = Ramp::stone;
    lb.legs = Ramp::bark;
    lb.skin = Ramp::skinTan;
    drawPerson(c, b, lb, Face::surprised);

    // The bowl of soup passing between them, and its steam.
    const double bx = 39, by = a.hand[1].y - 1;
    c.fillSector(bx, by, 8, 6, 180, 360, ink());
    c.fillSector(bx, by, 7, 5, 180, 360, litBox(Ramp::paper, bx - 7, by, bx + 7, by + 5));
    outlinedEllipse(c, bx, by, 7, 1.6, shade(Ramp::orange, 2));
    for (int i = -1; i <= 1; ++i) {
        const double x = bx + 4 * i;
        c.drawPolyline({{x, by - 3}, {x - 1.5, by - 6}, {x + 0.5, by - 9}, {x - 1, by - 12}}, shade(Ramp::grey, 9));
    }
    // A loaf of bread in her other hand, at her side.
    outlinedEllipse(c, 9, 60, 5, 3, litEllipse(Ramp::gold, 9, 60, 5, 3));
    c.drawLine(7, 58, 8, 61, shade(Ramp::gold, 0));
    c.drawLine(10, 58, 11, 61, shade(Ramp::gold, 0));
    // Falling snow.
    Random random(0x5A0Du);
    for (int i = 0; i < 40; ++i) {
        const int x = random.below(tileWidth), y = random.below(84);
        const uint8_t under = c.at(x, y);
        if (under != shade(Ramp::brick, 0) && under != shade(Ramp::brick, 1) && under != shade(Ramp::stone, 0)) continue;
        c.fillRect(x, y, 2, 2, lightest(Ramp::grey));
        c.plot(x + 1, y + 1, shade(Ramp::grey, 10));
    }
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
    look.hairStyle = Hair::shortCut;
    look.hair = Ramp::leather;
    look.skin = Ramp::skinTan;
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

// ----- 10 optimistic: a smiling farmer sowing seeds in a dry, cracked field --------

void drawOptimistic(Canvas& c) {
    c.fill(verticalGradient(shadesOf(Ramp::sunset, 12, 9), 0, 56));
    c.fillRect(0, 56, tileWidth, 44, verticalGradient(shadesOf(Ramp::sand, 2, 0), 56, 100));
    c.drawLine(0, 56, tileWidth - 1, 56, shade(Ramp::bark, 1));
    // Cracks in the parched earth.
    Random random(0xD27u);
    for (int i = 0; i < 14; ++i) {
        double x = random.below(tileWidth), y = random.between(60, 97);
        std::vector<Point> crack{{x, y}};
        for (int k = 0; k < 3; ++k) {
            x += random.between(-4, 4);
            y += random.between(1, 3);
            crack.push_back({x, y});
        }
        c.drawPolyline(crack, shade(Ramp::bark, 0));
    }
    // The first green shoots where seeds went in before.
    for (auto [x, y] : {std::pair{60, 90}, {68, 80}, {9, 94}}) {
        c.drawLine(x, y, x, y - 3, shade(Ramp::emerald, 1));
        c.plot(x - 1, y - 4, shade(Ramp::emerald, 2));
        c.plot(x + 1, y - 4, shade(Ramp::emerald, 2));
    }

    Pose p = standing(28, 38, groundY);
    p.facing = 1;
    // The near hand flings seed forward; the far hand holds the sack.
    p.elbow[1] = {p.shoulder[1].x + 7, p.shoulder[1].y + 6};
    p.hand[1] = {p.shoulder[1].x + 15, p.shoulder[1].y + 4};
    p.elbow[0] = {p.shoulder[0].x - 4, p.shoulder[0].y + 10};
    p.hand[0] = {p.shoulder[0].x - 5, p.shoulder[0].y + 19};
    Look look;
    look.hairStyle = Hair::ponytail;
    look.hair = Ramp::copper;
    look.shirt = Ramp::red;
    look.legs = Ramp::blue;
    look.shoes = Ramp::leather;
    outlinedPolygon(c, {{p.hand[0].x - 6, p.hand[0].y}, {p.hand[0].x + 4, p.hand[0].y}, {p.hand[0].x + 6, p.hand[0].y + 14},
                        {p.hand[0].x - 8, p.hand[0].y + 14}},
                    litBox(Ramp::sand, p.hand[0].x - 8, p.hand[0].y, p.hand[0].x + 6, p.hand[0].y + 14, 1));
    drawPerson(c, p, look, Face::grin);
    // The bib of her blue dungarees.
    outlinedPolygon(c, {{p.shoulder[0].x + 2, p.shoulder[0].y + 6}, {p.shoulder[1].x - 2, p.shoulder[1].y + 6},
                        {p.hip[1].x + 1, p.hip[1].y}, {p.hip[0].x - 1, p.hip[0].y}},
                    litBox(Ramp::blue, p.hip[0].x, p.shoulder[0].y, p.hip[1].x, p.hip[1].y));
    // A wide straw hat.
    const double hx = p.head.x, hy = p.head.y - 6;
    outlinedEllipse(c, hx, hy + 1, 15, 2.6, litEllipse(Ramp::gold, hx, hy, 15, 3));
    outlinedPolygon(c, {{hx - 7, hy + 1}, {hx - 6, hy - 6}, {hx + 6, hy - 6}, {hx + 7, hy + 1}}, litBox(Ramp::gold, hx - 7, hy - 6, hx + 7, hy));
    c.drawLine(static_cast<int>(hx - 7), static_cast<int>(hy - 1), static_cast<int>(hx + 7), static_cast<int>(hy - 1),
               shade(Ramp::red, 1), 2);
    // The seeds flying out in an arc.
    for (int i = 0; i < 9; ++i) {
        const double t = i / 8.0;
        const int x = static_cast<int>(p.hand[1].x + 4 + t * 24), y = static_cast<int>(p.hand[1].y - 4 + t * t * 30 - t * 8);
        c.fillRect(x + (i % 2), y + (i % 3), 2, 2, shade(Ramp::bark, 0));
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
                // Ticked in red, with the marker in her hand.
                c.drawLine(cx + 1, cy + 3, cx + 2, cy + 4, shade(Ramp::red, 1));
                c.drawLine(cx + 2, cy + 4, cx + 4, cy + 1, shade(Ramp::red, 1));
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
    look.hairStyle = Hair::ponytail;
    look.hair = Ramp::bark;
    look.shirt = Ramp::purple;
    look.legs = Ramp::navy;
    look.skirt = true;
    drawPerson(c, p, look, Face::eager);
    // The red marker that ticks off each kept promise.
    bar(c, {p.hand[1].x, p.hand[1].y}, {p.hand[1].x + 4, p.hand[1].y - 6}, 2, Ramp::red);
    // A wristwatch on the other arm.
    outlinedEllipse(c, p.hand[0].x, p.hand[0].y - 4, 2, 1.6, shade(Ramp::gold, 3));
    tileFrame(c);
}

// ----- 12 ambition: a young chef before his drawing of his own restaurant ----------

void drawAmbition(Canvas& c) {
    backdrop(c, Ramp::ice, 3, 2, Ramp::stone, 86);
    // White kitchen tiles.
    for (int y = 4; y < 86; y += 8) c.drawLine(0, y, tileWidth - 1, y, shade(Ramp::ice, 1));
    for (int x = 4; x < tileWidth; x += 8) c.drawLine(x, 0, x, 85, shade(Ramp::ice, 1));
    // His drawing of the restaurant he dreams of, pinned up: a door, windows,
    // and his name in gold over the door.
    outlinedPolygon(c, {{33, 4}, {72, 4}, {72, 40}, {33, 40}}, shade(Ramp::paper, 3));
    outlinedPolygon(c, {{37, 14}, {68, 14}, {68, 38}, {37, 38}}, litBox(Ramp::velvet, 37, 14, 68, 38, 2));
    outlinedPolygon(c, {{35, 9}, {70, 9}, {70, 17}, {35, 17}}, shade(Ramp::night, 1));
    TextStyle small;
    small.font = Font::small;
    c.drawTextCentred(52, 10, "LEO'S", shade(Ramp::gold, 3), small);
    outlinedPolygon(c, {{48, 26}, {57, 26}, {57, 38}, {48, 38}}, shade(Ramp::wood, 1));
    for (int x : {40, 60}) outlinedPolygon(c, {{double(x), 21}, {double(x + 6), 21}, {double(x + 6), 29}, {double(x), 29}},
                                         shade(Ramp::yellow, 3));
    c.fillRect(52, 1, 2, 4, shade(Ramp::red, 2));

    Pose p = standing(22, 38, groundY);
    p.facing = 1;
    // Holding his frying pan out, facing us, his dream on the wall behind.
    p.elbow[1] = {p.shoulder[1].x + 6, p.shoulder[1].y + 9};
    p.hand[1] = {p.shoulder[1].x + 13, p.shoulder[1].y + 11};
    p.elbow[0] = {p.shoulder[0].x - 3, p.shoulder[0].y + 10};
    p.hand[0] = {p.shoulder[0].x - 2, p.shoulder[0].y + 19};
    Look look;
    look.hairStyle = Hair::shortCut;
    look.hair = Ramp::leather;
    look.skin = Ramp::skinTan;
    look.shirt = Ramp::paper;
    look.legs = Ramp::grey;
    drawPerson(c, p, look, Face::eager);
    // Buttons of his white jacket.
    for (int i = 0; i < 3; ++i) c.plot(static_cast<int>(p.neck.x + 2), static_cast<int>(p.shoulder[1].y + 4 + 4 * i), ink());
    // The tall white chef's hat.
    const double hx = p.head.x, hy = p.head.y - 8;
    outlinedPolygon(c, {{hx - 7, hy + 3}, {hx + 7, hy + 3}, {hx + 7, hy - 6}, {hx - 7, hy - 6}}, litBox(Ramp::paper, hx - 7, hy - 6, hx + 7, hy + 3));
    outlinedEllipse(c, hx - 4, hy - 8, 5, 4, shade(Ramp::paper, 3));
    outlinedEllipse(c, hx + 4, hy - 8, 5, 4, shade(Ramp::paper, 3));
    c.fillEllipse(hx, hy - 6, 8, 3, shade(Ramp::paper, 3));
    // The frying pan.
    const double px = p.hand[1].x + 12, py = p.hand[1].y - 1;
    bar(c, p.hand[1], {px - 7, py}, 2, Ramp::grey);
    outlinedEllipse(c, px, py, 8, 3, shade(Ramp::grey, 2));
    c.fillEllipse(px, py - 0.5, 6, 2, shade(Ramp::grey, 4));
    outlinedEllipse(c, p.hand[1].x, p.hand[1].y, 2.4, 2.2, shade(look.skin, 2));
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
    look.hair = Ramp::bark;
    look.shirt = Ramp::navy;
    look.legs = Ramp::navy;
    look.shoes = Ramp::grey;
    drawPerson(c, p, look, Face::closed);
    // Tails of his coat.
    outlinedPolygon(c, {{26, 60}, {31, 62}, {27, 74}, {22, 72}}, litBox(Ramp::navy, 22, 60, 31, 74));
    // The black top hat held by its brim, crown up, with a sheen.
    const double hx = p.hand[1].x + 1, hy = p.hand[1].y - 1;
    outlinedPolygon(c, {{hx - 5, hy - 13}, {hx + 5, hy - 13}, {hx + 5, hy}, {hx - 5, hy}},
                    linearGradient(shadesOf(Ramp::grey, 4, 0), {hx - 5, hy - 13}, {hx + 5, hy}));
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

// ----- 14 timid: peeking out shyly from behind a tree in the schoolyard -----------

void drawTimid(Canvas& c) {
    // The schoolyard: a cream school wall with a window, a grass strip.
    backdrop(c, Ramp::sand, 3, 2, Ramp::grass, 80);
    outlinedPolygon(c, {{48, 6}, {70, 6}, {70, 30}, {48, 30}}, shade(Ramp::paper, 3));
    c.fillRect(50, 8, 9, 10, shade(Ramp::ice, 2));
    c.fillRect(60, 8, 9, 10, shade(Ramp::ice, 2));
    c.fillRect(50, 19, 9, 10, shade(Ramp::ice, 1));
    c.fillRect(60, 19, 9, 10, shade(Ramp::ice, 1));
    // The girl stands behind the trunk; her blushing face (eyes shut), her
    // fingers and the edge of her top, skirt and one leg come round it.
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
