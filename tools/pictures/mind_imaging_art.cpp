/*
 * Draws eight small scenes side by side into one picture and supplies the backdrops, shaded shapes
 * and jointed figures they are built from. The shape helpers paint a dark, slightly larger form
 * first and the lit fill over it, and the figure code is built on them. A figure starts as a Pose
 * of joint positions, usually from standing() and then adjusted, which is combined with a Look and
 * a Face when drawn. No depth is stored, so the order of the drawing calls alone decides which
 * part covers which. Widths are given in pixels, and many matching heights are divided by
 * pixelAspect so that round things look round on pixels that are not square.
 */
#include "pictures/mind_imaging_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mind {

using namespace art;

void composeTiles(Canvas& picture, const DrawTile (&tiles)[8]) {
    picture.fill(shade(Ramp::grey, 3));
    for (int s = 0; s < 8; ++s) {
        // Each tile gets a new canvas, so whatever it draws beyond its block is dropped by the
        // blit and cannot reach its neighbours.
        Canvas tile(shade(Ramp::grey, 12));
        tiles[s](tile);
        // The first four tiles fill the upper row and the rest the lower one: s = 5 gives x = 75 *
        // (5 - 4) = 75 and y = 100.
        const int x = s < 4 ? 75 * s : 75 * (s - 4);
        const int y = s < 4 ? 0 : 100;
        picture.blit(tile, 0, 0, tileWidth, tileHeight, x, y);
    }
}

uint8_t ink() { return shade(Ramp::grey, 0); }

// ----- Backdrops ----------------------------------------------------------------

void backdrop(Canvas& c, Ramp wall, int wallLight, int wallDark, Ramp floor, int floorY) {
    // The gradient takes the same bounds as the rectangle, so the full run of shades is spread
    // over the wall. The floor below does likewise, but stops at level 1 and leaves level 0 to the
    // line where the two meet.
    c.fillRect(0, 0, tileWidth, floorY, verticalGradient(shadesOf(wall, wallLight, wallDark), 0, floorY));
    c.fillRect(0, floorY, tileWidth, tileHeight - floorY,
               verticalGradient(shadesOf(floor, rampSize(floor) - 1, 1), floorY, tileHeight));
    c.drawLine(0, floorY, tileWidth - 1, floorY, shade(floor, 0));
}

void outdoors(Canvas& c, int horizonY) {
    c.fillRect(0, 0, tileWidth, horizonY, verticalGradient(shadesOf(Ramp::sky, 6, 13), 0, horizonY));
    c.fillRect(0, horizonY, tileWidth, tileHeight - horizonY,
               verticalGradient({shade(Ramp::grass, 3), shade(Ramp::grass, 2), shade(Ramp::grass, 1)}, horizonY,
                                tileHeight));
    // Tufts, so the ground reads as grass.
    Random random(0x7E11u + static_cast<uint32_t>(horizonY));
    for (int i = 0; i < 40; ++i) {
        // Starting two rows below the horizon leaves room for the lighter tip at y - 1, which
        // would otherwise touch the sky's edge.
        const int x = random.below(tileWidth), y = random.between(horizonY + 2, tileHeight - 1);
        c.plot(x, y, shade(Ramp::grass, 0));
        c.plot(x, y - 1, shade(Ramp::grass, 1));
    }
}

void tileFrame(Canvas& c) { c.drawRect(0, 0, tileWidth, tileHeight, shade(Ramp::grey, 2)); }

// ----- Shaded shapes --------------------------------------------------------------

Paint litEllipse(Ramp ramp, double cx, double cy, double rx, double ry, int darkest) {
    // The bright centre sits 0.45 radii left of and above the middle. The farthest edge is then
    // about 0.64 + 1 = 1.64 radii away, so a reach of 1.7 spans the whole ellipse and comes close
    // to the darkest shade only at the lower right.
    return radialGradient(shadesOf(ramp, rampSize(ramp) - 1, darkest), {cx - rx * 0.45, cy - ry * 0.45}, rx * 1.7,
                          ry * 1.7);
}

Paint litBox(Ramp ramp, double x0, double y0, double x1, double y1, int darkest) {
    return linearGradient(shadesOf(ramp, rampSize(ramp) - 1, darkest), {x0, y0}, {x1, y1});
}

void outlinedEllipse(Canvas& c, double cx, double cy, double rx, double ry, const Paint& fill) {
    // The ink ellipse is one pixel larger each way and has to come first; the fill then covers all
    // but its rim.
    c.fillEllipse(cx, cy, rx + 1, ry + 1, ink());
    c.fillEllipse(cx, cy, rx, ry, fill);
}

void outlinePolygon(Canvas& c, const std::vector<Point>& points, uint8_t colour) {
    // The polyline is open, so a copy is closed by repeating the first point. The list must not be
    // empty, because front() needs an element.
    std::vector<Point> closed = points;
    closed.push_back(points.front());
    c.drawPolyline(closed, colour);
}

void outlinedPolygon(Canvas& c, const std::vector<Point>& points, const Paint& fill) {
    c.fillPolygon(points, fill);
    outlinePolygon(c, points, ink());
}

void bar(Canvas& c, Point a, Point b, int thickness, Ramp ramp) {
    const int ax = static_cast<int>(std::lround(a.x)), ay = static_cast<int>(std::lround(a.y));
    const int bx = static_cast<int>(std::lround(b.x)), by = static_cast<int>(std::lround(b.y));
    // Two extra pixels of thickness leave one pixel of ink showing on each side of the body drawn
    // next.
    c.drawLine(ax, ay, bx, by, ink(), thickness + 2);
    const int top = rampSize(ramp) - 1;
    c.drawLine(ax, ay, bx, by, shade(ramp, top - 1), thickness);
    if (thickness >= 3) {
        // The highlight runs on the side that faces the upper left.
        double nx = -(by - ay), ny = bx - ax;
        // The lower bound keeps a bar whose ends round to the same pixel from dividing by zero;
        // its highlight then simply lies on the centre.
        const double length = std::max(1e-9, std::hypot(nx, ny));
        nx /= length;
        ny /= length;
        // Of the two normals, the one pointing up or left is kept. A bar from (0, 0) to (10, 0)
        // yields (0, 1), whose sum is positive, so it flips to (0, -1) and the highlight lies
        // above. At thickness 6 it is offset by 1.5 and is 2 wide.
        if (nx + ny > 0) {
            nx = -nx;
            ny = -ny;
        }
        const double o = thickness / 4.0;
        c.drawLine(static_cast<int>(std::lround(ax + nx * o)), static_cast<int>(std::lround(ay + ny * o)),
                   static_cast<int>(std::lround(bx + nx * o)), static_cast<int>(std::lround(by + ny * o)),
                   shade(ramp, top), std::max(1, thickness / 3));
    }
}

void star(Canvas& c, double cx, double cy, double outer, uint8_t fill, bool outline) {
    std::vector<Point> points;
    // Ten corners alternate between the outer radius and 0.45 of it, 36 degrees apart. The first
    // is at 90 degrees, and since y grows downwards the sine is subtracted, which puts that tip at
    // the top.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : outer * 0.45;
        const double a = std::numbers::pi / 2 + i * std::numbers::pi / 5;
        points.push_back({cx + std::cos(a) * r, cy - std::sin(a) * r / pixelAspect});
    }
    c.fillPolygon(points, fill);
    if (outline) outlinePolygon(c, points, ink());
}

void heart(Canvas& c, double cx, double cy, double size, Ramp ramp) {
    // Two lobes and a point, filled through one shaded paint.
    const Paint fill = litEllipse(ramp, cx, cy, size, size / pixelAspect);
    const double r = size * 0.52, ry = r / pixelAspect;
    // Draws the whole silhouette, enlarged by grow. It runs once in ink and once in the fill,
    // because outlining each part by itself would leave ink lines where the parts overlap. With
    // size 10 the lobes have radius 5.2 and centres 4.8 from the middle, so they meet there and
    // reach exactly 10 to either side.
    auto shape = [&](double grow, const Paint& paint) {
        c.fillEllipse(cx - size * 0.48, cy - ry * 0.35, r + grow, ry + grow, paint);
        c.fillEllipse(cx + size * 0.48, cy - ry * 0.35, r + grow, ry + grow, paint);
        c.fillPolygon({{cx - size - grow * 1.1, cy - ry * 0.1},
                       {cx + size + grow * 1.1, cy - ry * 0.1},
                       {cx, cy + size * 1.05 / pixelAspect + grow * 1.4}},
                      paint);
    };
    shape(1, ink());
    shape(0, fill);
    c.fillEllipse(cx - size * 0.55, cy - ry * 0.6, size * 0.16, size * 0.12, shade(Ramp::pink, 3));
}

// ----- People -------------------------------------------------------------------

Pose standing(double x, double headY, double groundY) {
    Pose p;
    const double body = groundY - headY;  // head centre to the soles
    p.head = {x, headY};
    p.neck = {x, headY + body * 0.13};
    const double shoulderY = headY + body * 0.17;
    const double hipY = headY + body * 0.52;
    const double kneeY = headY + body * 0.76;
    p.shoulder[0] = {x - 7, shoulderY};
    p.shoulder[1] = {x + 7, shoulderY};
    p.elbow[0] = {x - 9, shoulderY + body * 0.17};
    p.elbow[1] = {x + 9, shoulderY + body * 0.17};
    p.hand[0] = {x - 10, shoulderY + body * 0.33};
    p.hand[1] = {x + 10, shoulderY + body * 0.33};
    p.hip[0] = {x - 4, hipY};
    p.hip[1] = {x + 4, hipY};
    p.knee[0] = {x - 4.5, kneeY};
    p.knee[1] = {x + 4.5, kneeY};
    // The foot joint stays above the ground because the shoe is drawn centred one pixel below it.
    p.foot[0] = {x - 5, groundY - 2};
    p.foot[1] = {x + 5, groundY - 2};
    return p;
}

// Works on its own copy, so the caller's pose is unchanged; facing, head size and arm order carry
// over. A joint added to Pose must be moved here too, or it will stay behind when a figure is
// shifted.
Pose shiftedPose(Pose pose, double dx, double dy) {
    auto move = [dx, dy](Point& p) {
        p.x += dx;
        p.y += dy;
    };
    move(pose.head);
    move(pose.neck);
    for (int i = 0; i < 2; ++i) {
        move(pose.shoulder[i]);
        move(pose.elbow[i]);
        move(pose.hand[i]);
        move(pose.hip[i]);
        move(pose.knee[i]);
        move(pose.foot[i]);
    }
    return pose;
}

namespace {

void drawLeg(Canvas& c, const Pose& p, const Look& look, int i) {
    bar(c, p.hip[i], p.knee[i], 6, look.legs);
    bar(c, p.knee[i], p.foot[i], 5, look.legs);
    // The shoe points the way the figure faces (forward for a front view).
    const double toe = p.facing == 0 ? (i == 0 ? -1.5 : 1.5) : 2.5 * p.facing;
    outlinedEllipse(c, p.foot[i].x + toe, p.foot[i].y + 1, 3.6, 2, litEllipse(look.shoes, p.foot[i].x, p.foot[i].y, 4, 2));
}

void drawArm(Canvas& c, const Pose& p, const Look& look, int i) {
    bar(c, p.shoulder[i], p.elbow[i], 5, look.shirt);
    bar(c, p.elbow[i], p.hand[i], 4, look.shirt);
    outlinedEllipse(c, p.hand[i].x, p.hand[i].y, 2.4, 2.2, shade(look.skin, 2));
}

void drawTorso(Canvas& c, const Pose& p, const Look& look) {
    const Point s0 = p.shoulder[0], s1 = p.shoulder[1], h0 = p.hip[0], h1 = p.hip[1];
    // Taking the extremes of all four joints keeps the shading box valid when a pose leans or
    // brings one side past the other.
    const double left = std::min({s0.x, s1.x, h0.x, h1.x}) - 3, right = std::max({s0.x, s1.x, h0.x, h1.x}) + 3;
    const double top = std::min(s0.y, s1.y) - 2, bottom = std::max(h0.y, h1.y) + 2;
    const Paint shirt = litBox(look.shirt, left, top, right, bottom);
    if (look.robe) {
        const double hem = std::max(p.foot[0].y, p.foot[1].y) - 1;
        const double cx = (s0.x + s1.x) / 2;
        // The hem is at least 13 to each side and widens with the stride: feet 10 apart would give
        // 5 + 5 = 10, so 13 is used, while feet 20 apart give 15.
        const double flare = std::max(13.0, std::abs(p.foot[1].x - p.foot[0].x) / 2 + 5);
        const double hemX = (p.foot[0].x + p.foot[1].x) / 2;
        outlinedPolygon(c,
                        {{s0.x - 1, s0.y - 1}, {s1.x + 1, s1.y - 1}, {hemX + flare, hem}, {hemX - flare, hem}},
                        litBox(look.shirt, cx - flare, top, cx + flare, hem));
        c.drawLine(static_cast<int>(cx), static_cast<int>(top + 4), static_cast<int>(hemX), static_cast<int>(hem - 1),
                   shade(look.shirt, 0));
        // A robe replaces shirt, skirt and belt, so the skirt flag has no effect when robe is set.
        return;
    }
    // Shoulders rounded over the arms' roots.
    outlinedPolygon(c, {{s0.x - 1.5, s0.y - 1.5}, {s1.x + 1.5, s1.y - 1.5}, {h1.x + 2.5, h1.y + 1}, {h0.x - 2.5, h0.y + 1}},
                    shirt);
    if (look.skirt) {
        const double kneeY = (p.knee[0].y + p.knee[1].y) / 2 + 2;
        // The skirt follows the knees in the same way: 9 apart, as in standing(), gives 4.5 + 5 =
        // 9.5, just over the minimum of 9. It is painted over the legs, which must already be
        // drawn.
        const double spread = std::max(9.0, std::abs(p.knee[1].x - p.knee[0].x) / 2 + 5);
        const double cx = (h0.x + h1.x) / 2, kx = (p.knee[0].x + p.knee[1].x) / 2;
        outlinedPolygon(c, {{h0.x - 2.5, h0.y - 1}, {h1.x + 2.5, h1.y - 1}, {kx + spread, kneeY}, {kx - spread, kneeY}},
                        litBox(look.legs, cx - spread, h0.y, cx + spread, kneeY));
    } else {
        // A belt line between shirt and trousers.
        c.drawLine(static_cast<int>(h0.x - 2), static_cast<int>(h0.y - 1), static_cast<int>(h1.x + 2),
                   static_cast<int>(h1.y - 1), shade(look.legs, 0));
    }
}

// Draws only the hair that belongs behind the skull, so it has to run before the head ellipse,
// which covers its inner part. Styles without such hair fall through to the default and draw
// nothing.
void drawHairBack(Canvas& c, const Pose& p, const Look& look) {
    const double r = p.headSize, ry = r / pixelAspect;
    const Point h = p.head;
    const Paint hair = litBox(look.hair, h.x - r, h.y - ry, h.x + r, h.y + ry * 3);
    switch (look.hairStyle) {
    case Hair::longHair:
        outlinedPolygon(c, {{h.x - r - 1, h.y - 2}, {h.x + r + 1, h.y - 2}, {h.x + r + 2, h.y + ry * 2.1},
                            {h.x - r - 2, h.y + ry * 2.1}},
                        hair);
        break;
    case Hair::ponytail: {
        // The tail hangs opposite to the facing side; a figure looking at the viewer gets it on
        // the left.
        const double side = p.facing >= 0 ? -1 : 1;
        outlinedEllipse(c, h.x + side * (r + 2), h.y + 2, 3, ry * 0.9, hair);
        break;
    }
    case Hair::bun: outlinedEllipse(c, h.x, h.y - ry - 2, r * 0.5, ry * 0.45, hair); break;
    default: break;
    }
}

// The hair over the top of the head down to the brow (and a little lower at
// the sides), outlined in ink on top and edged in the hair's darkest shade.
void hairCap(Canvas& c, const Pose& p, const Paint& hair, uint8_t edge, double brow) {
    const double r = p.headSize, ry = r / pixelAspect;
    const Point h = p.head;
    // Wraps a paint so that it yields -1 below the hairline, relying on the canvas to leave such
    // pixels alone; otherwise the face would be covered. The brow is a fraction of the vertical
    // radius, negative meaning above the centre: with ry 10 and brow -0.3 the hair ends 3 above
    // the centre, but 1.5 below it beyond 0.62 of the radius, forming the sides.
    auto clipped = [h, r, ry, brow](const Paint& paint, double lower) {
        return Paint([=](int x, int y) {
            const double limit = h.y + ry * brow + (std::abs(x - h.x) > r * 0.62 ? ry * 0.45 : 0) + lower;
            return y > limit ? -1 : paint.at(x, y);
        });
    };
    c.fillEllipse(h.x, h.y, r + 1, ry + 1, clipped(ink(), 0));
    c.fillEllipse(h.x, h.y, r, ry, clipped(edge, 0));
    // Ending one pixel higher than the pass before leaves a thin dark edge visible along the
    // hairline.
    c.fillEllipse(h.x, h.y, r, ry, clipped(hair, -1));
}

void drawHairFront(Canvas& c, const Pose& p, const Look& look) {
    const double r = p.headSize, ry = r / pixelAspect;
    const Point h = p.head;
    const Paint hair = litBox(look.hair, h.x - r, h.y - ry, h.x + r, h.y);
    const uint8_t edge = shade(look.hair, 0);
    switch (look.hairStyle) {
    case Hair::shortCut:
    case Hair::longHair:
    case Hair::bun:
    case Hair::ponytail: {
        hairCap(c, p, hair, edge, -0.3);
        if (look.hairStyle == Hair::longHair) {
            c.fillRect(static_cast<int>(h.x - r), static_cast<int>(h.y - 1), 2, static_cast<int>(ry + 2), hair);
            c.fillRect(static_cast<int>(h.x + r - 1), static_cast<int>(h.y - 1), 2, static_cast<int>(ry + 2), hair);
        }
        // The parting.
        c.drawLine(static_cast<int>(h.x - r * 0.3 + p.facing * 2), static_cast<int>(h.y - ry + 1),
                   static_cast<int>(h.x - r * 0.15 + p.facing * 2), static_cast<int>(h.y - ry * 0.45), edge);
        break;
    }
    case Hair::curly: {
        // Seven curls stand 30 degrees apart in a half circle over the head. The cap is drawn
        // after them and hides their inner outlines, so only the outer bumps remain.
        for (int i = 0; i < 7; ++i) {
            const double a = std::numbers::pi * i / 6;
            const double x = h.x + std::cos(a) * r * 0.85, y = h.y - ry * 0.35 - std::sin(a) * ry * 0.7;
            outlinedEllipse(c, x, y, 3, 2.6, hair);
        }
        hairCap(c, p, hair, edge, -0.45);
        break;
    }
    case Hair::bald: {
        // White tufts over the ears only, and a shine on the crown.
        for (int side = -1; side <= 1; side += 2) {
            c.fillEllipse(h.x + side * (r - 0.5), h.y - 1, 2.2, 2.8, shade(look.hair, rampSize(look.hair) - 3));
            c.fillEllipse(h.x + side * (r - 0.5), h.y - 1.5, 1.2, 1.6, lightest(look.hair));
        }
        c.fillEllipse(h.x - r * 0.35, h.y - ry * 0.6, 2, 1, shade(look.skin, 3));
        break;
    }
    case Hair::cap: {
        hairCap(c, p, hair, edge, -0.3);
        const double side = p.facing >= 0 ? 1 : -1;
        const int brimY = static_cast<int>(std::lround(h.y - ry * 0.3));
        // The brim runs from the middle of the head past its facing side, to the right in a front
        // view. The ink is three rows high and the coloured strip one, which leaves a dark border
        // above and below.
        c.fillRect(static_cast<int>(side > 0 ? h.x : h.x - r - 5), brimY - 1, static_cast<int>(r + 5), 3, ink());
        c.fillRect(static_cast<int>(side > 0 ? h.x : h.x - r - 4), brimY, static_cast<int>(r + 3), 1, edge);
        break;
    }
    case Hair::none: break;
    }
}

void drawFace(Canvas& c, const Pose& p, const Look& look, Face face) {
    const double r = p.headSize, ry = r / pixelAspect;
    const Point h = p.head;
    // Turning the head slides the features sideways by 0.3 of the radius. With the head at x = 30,
    // radius 9 and facing 1, the centre is 32.7, the eyes round to 29 and 36 and the mouth to 33.
    const double fx = h.x + p.facing * r * 0.3;
    const int ex0 = static_cast<int>(std::lround(fx - r * 0.38)), ex1 = static_cast<int>(std::lround(fx + r * 0.38));
    const int ey = static_cast<int>(std::lround(h.y + ry * 0.05));
    const int mx = static_cast<int>(std::lround(fx)), my = static_cast<int>(std::lround(h.y + ry * 0.55));
    const uint8_t e = ink();
    const uint8_t lip = shade(Ramp::red, 1);
    // Eyes and mouth are chosen by separate switches because expressions share them in different
    // pairings: closed has the eyes of shy but the mouth of smile. A new Face value gets the plain
    // eyes by default, but no mouth until it is added below.
    switch (face) {
    case Face::closed:
    case Face::shy:
        c.drawLine(ex0 - 1, ey, ex0 + 1, ey + 1, e);
        c.drawLine(ex1 - 1, ey + 1, ex1 + 1, ey, e);
        break;
    case Face::surprised:
    case Face::eager:
        c.fillRect(ex0, ey - 1, 2, 2, e);
        c.fillRect(ex1, ey - 1, 2, 2, e);
        c.plot(ex0, ey - 1, shade(Ramp::grey, 13));
        c.plot(ex1, ey - 1, shade(Ramp::grey, 13));
        break;
    default:
        c.fillRect(ex0, ey - 1, 1, 2, e);
        c.fillRect(ex1, ey - 1, 1, 2, e);
        break;
    }
    switch (face) {
    case Face::smile:
    case Face::closed:
        c.drawArc(mx, my - 2, r * 0.38, ry * 0.32, 200, 340, lip);
        break;
    case Face::grin:
    case Face::eager:
        c.fillSector(mx, my - 1, r * 0.42, ry * 0.38, 180, 360, e);
        c.fillRect(mx - 2, my - 1, 5, 1, shade(Ramp::grey, 13));
        break;
    case Face::neutral: c.drawLine(mx - 1, my, mx + 1, my, lip); break;
    case Face::frown: c.drawArc(mx, my + 2, r * 0.33, ry * 0.3, 30, 150, lip); break;
    case Face::shy:
        c.drawLine(mx - 1, my, mx + 1, my, lip);
        c.fillRect(ex0 - 2, ey + 2, 2, 1, shade(Ramp::pink, 1));
        c.fillRect(ex1 + 1, ey + 2, 2, 1, shade(Ramp::pink, 1));
        break;
    case Face::surprised: c.fillEllipse(mx, my, 1.2, 1.3, e); break;
    }
    if (look.beard) {
        // The darkest level of 9 keeps even the shaded side of the beard pale. The beard covers
        // the mouth drawn above, so a short grey line is put in its place afterwards.
        const Paint white = litBox(Ramp::grey, h.x - r, h.y, h.x + r, h.y + ry * 3, 9);
        outlinedPolygon(c, {{h.x - r * 0.9, h.y + 1}, {h.x - r * 0.45, my - 1}, {mx, my - 2}, {h.x + r * 0.45, my - 1},
                            {h.x + r * 0.9, h.y + 1}, {h.x + r * 0.5, h.y + ry * 2.6}, {h.x, h.y + ry * 3.2},
                            {h.x - r * 0.5, h.y + ry * 2.6}},
                        white);
        c.drawLine(mx - 2, my - 2, mx + 2, my - 2, shade(Ramp::grey, 8));
    }
}

} // namespace

// Works from back to front: rear hair, neck, skull, ears, front hair, face. The neck runs up into
// the skull so that its rounded end is hidden, and the front hair must follow the ears to overlap
// them.
void drawHead(Canvas& c, const Pose& p, const Look& look, Face face) {
    const double r = p.headSize, ry = r / pixelAspect;
    drawHairBack(c, p, look);
    bar(c, p.neck, {p.head.x, p.head.y + ry * 0.6}, 4, look.skin);
    outlinedEllipse(c, p.head.x, p.head.y, r, ry, litEllipse(look.skin, p.head.x, p.head.y, r, ry, 1));
    // Ears, where the face does not turn away from them.
    if (p.facing <= 0) c.fillEllipse(p.head.x + r - 0.5, p.head.y + 1, 1.5, 2, shade(look.skin, 1));
    if (p.facing >= 0) c.fillEllipse(p.head.x - r + 0.5, p.head.y + 1, 1.5, 2, shade(look.skin, 1));
    drawHairFront(c, p, look);
    drawFace(c, p, look, face);
}

// The far arm goes first, so the body hides its root, then legs, torso and head. The torso must
// follow the legs to cover the hips, and the head must follow the torso because long hair and a
// beard hang over the shoulders. The near arm normally comes last, so a raised hand passes in
// front of the face; nearArmBehind moves it behind the body instead.
void drawPerson(Canvas& c, const Pose& p, const Look& look, Face face) {
    drawArm(c, p, look, 0);
    if (p.nearArmBehind) drawArm(c, p, look, 1);
    if (!look.robe) {
        drawLeg(c, p, look, 0);
        drawLeg(c, p, look, 1);
    } else {
        // Only the shoes show under a robe.
        for (int i = 0; i < 2; ++i)
            outlinedEllipse(c, p.foot[i].x + (i == 0 ? -1.5 : 1.5), p.foot[i].y + 1, 3.6, 2,
                            litEllipse(look.shoes, p.foot[i].x, p.foot[i].y, 4, 2));
    }
    drawTorso(c, p, look);
    drawHead(c, p, look, face);
    if (!p.nearArmBehind) drawArm(c, p, look, 1);
}

} // namespace mind
