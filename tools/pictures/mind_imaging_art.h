#pragma once
// What the Mind Imaging tile pictures share: the tile layout of "m1.pcx" to
// "m4.pcx", backdrops, outlined and shaded shapes, and a posable cartoon person.
//
// Each tile is drawn on a canvas of its own with its top-left corner at (0, 0)
// and only the 75x100 block at the origin is kept, so a tile may draw past its
// edges freely.
#include <vector>

#include "common/canvas.h"
#include "common/palette.h"

namespace mind {

using art::Canvas;
using art::Paint;
using art::Point;
using art::Ramp;

constexpr int tileWidth = 75;
constexpr int tileHeight = 100;

using DrawTile = void (*)(Canvas&);

// Draws the eight tiles into a picture: tile s at (75s, 0) for s = 0..3 and at
// (75(s-4), 100) for s = 4..7. The strip x 300..319 is left plain.
void composeTiles(Canvas& picture, const DrawTile (&tiles)[8]);

// The near-black of every outline.
uint8_t ink();

// ----- Backdrops ----------------------------------------------------------------

// A wall fading down through a ramp's shades to a floor band from floorY to
// the bottom, with a soft shadow line where they meet.
void backdrop(Canvas& c, Ramp wall, int wallLight, int wallDark, Ramp floor, int floorY);
// A daylight sky over a grass field whose horizon is at horizonY.
void outdoors(Canvas& c, int horizonY);
// The tile's thin dark frame, drawn last.
void tileFrame(Canvas& c);

// ----- Shaded shapes --------------------------------------------------------------

// Paints lit from the upper left: the lightest shade at the upper left, the
// given darkest level towards the lower right.
Paint litEllipse(Ramp ramp, double cx, double cy, double rx, double ry, int darkest = 0);
Paint litBox(Ramp ramp, double x0, double y0, double x1, double y1, int darkest = 0);

void outlinedEllipse(Canvas& c, double cx, double cy, double rx, double ry, const Paint& fill);
void outlinedPolygon(Canvas& c, const std::vector<Point>& points, const Paint& fill);
void outlinePolygon(Canvas& c, const std::vector<Point>& points, uint8_t colour);
// A round-ended bar from a to b with an ink outline, a mid-shade body and a
// highlight along its upper-left side.
void bar(Canvas& c, Point a, Point b, int thickness, Ramp ramp);
// A five-pointed star.
void star(Canvas& c, double cx, double cy, double outer, uint8_t fill, bool outline = true);
// A heart, its point at the bottom.
void heart(Canvas& c, double cx, double cy, double size, Ramp ramp);

// ----- People -------------------------------------------------------------------

enum class Hair { shortCut, longHair, bun, bald, curly, ponytail, cap, none };
enum class Face { smile, grin, neutral, frown, shy, closed, surprised, eager };

struct Look {
    Ramp skin = Ramp::skin;
    Ramp hair = Ramp::bark;
    Hair hairStyle = Hair::shortCut;
    Ramp shirt = Ramp::blue;
    Ramp legs = Ramp::navy;
    Ramp shoes = Ramp::leather;
    bool skirt = false;  // a skirt from the waist to the knees
    bool robe = false;   // a long robe from the shoulders to the ankles
    bool beard = false;  // a long white beard
};

// Joint positions; index 0 is the far side (drawn behind the body), 1 the
// near side. facing: -1 looks left, 0 at the viewer, 1 right.
struct Pose {
    Point head;
    Point neck;
    Point shoulder[2];
    Point elbow[2];
    Point hand[2];
    Point hip[2];
    Point knee[2];
    Point foot[2];
    int facing = 0;
    double headSize = 9;  // horizontal radius
    bool nearArmBehind = false;
};

// A person standing upright with feet on groundY and the head centre at
// (x, headY), arms hanging; a starting point that poses adjust.
Pose standing(double x, double headY, double groundY);
// Moves every joint by (dx, dy).
Pose shiftedPose(Pose pose, double dx, double dy);

void drawPerson(Canvas& c, const Pose& pose, const Look& look, Face face);
// Just the head (and hair, face, beard), for figures drawn in parts.
void drawHead(Canvas& c, const Pose& pose, const Look& look, Face face);

} // namespace mind
