#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/palette.h"

// A 320x200 canvas of palette indices and the drawing primitives the pictures
// are painted with. Everything is deterministic: no clock, no global random
// state, the same calls give the same pixels on every run.
//
// Coordinates: x 0..319 to the right, y 0..199 downwards. Every primitive clips
// at the canvas edge, so shapes may run off it. Shapes are sampled at integer
// points: pixel (x, y) belongs to a shape when the point (x, y) lies inside it
// (edges half-open, so a polygon from (0,0) to (10,10) covers pixels 0..9).
//
// The pictures are shown 4:3 on a monitor, where a pixel is pixelAspect times
// as tall as it is wide: a shape that should look round on screen needs a
// vertical radius of r / pixelAspect.
namespace art {

constexpr int canvasWidth = 320;
constexpr int canvasHeight = 200;
constexpr double pixelAspect = 1.2;

// A position in pixels; any pair of numbers converts, {x, y} with ints too.
struct Point {
    double x = 0, y = 0;

    constexpr Point() = default;
    template <class X, class Y>
        requires std::is_arithmetic_v<X> && std::is_arithmetic_v<Y>
    constexpr Point(X px, Y py) : x(static_cast<double>(px)), y(static_cast<double>(py)) {}
};

// What a filled shape or text is painted with: one palette index, or a
// function of the pixel position giving an index (0..255) or a negative value
// to leave that pixel as it is. A plain number converts to a solid paint.
class Paint {
public:
    Paint(uint8_t colour) : solid_(colour) {}
    template <class F>
        requires std::is_invocable_r_v<int, F, int, int>
    Paint(F function) : function_(std::move(function)) {}

    // The index for pixel (x, y), or negative for "leave it".
    int at(int x, int y) const { return function_ ? function_(x, y) : solid_; }

private:
    int solid_ = 0;
    std::function<int(int, int)> function_;
};

// ----- Ordered dither and gradients -------------------------------------------

// The 4x4 Bayer threshold of a pixel, 0..15.
int bayerThreshold(int x, int y);

// a or b at pixel (x, y) so that a region shows b on `level` of every 16
// pixels (level 0 all a, 16 all b).
uint8_t ditherPick(uint8_t a, uint8_t b, int level, int x, int y);

// A flat blend of two indices, `level` sixteenths of b.
Paint dither(uint8_t a, uint8_t b, int level);

// The indices of a ramp from level `from` to level `to` (either direction,
// both included); to = -1 means the ramp's last shade.
std::vector<uint8_t> shadesOf(Ramp ramp, int from = 0, int to = -1);

// Smooth gradients through a list of indices: the position along the gradient
// picks two neighbouring shades and dithers between them. Positions before
// the start take the first shade, past the end the last one.
Paint verticalGradient(std::vector<uint8_t> shades, int yTop, int yBottom);
Paint horizontalGradient(std::vector<uint8_t> shades, int xLeft, int xRight);
// From (x0, y0) (first shade) towards (x1, y1) (last shade).
Paint linearGradient(std::vector<uint8_t> shades, Point from, Point to);
// First shade at the centre, last shade on and beyond the ellipse rx, ry.
Paint radialGradient(std::vector<uint8_t> shades, Point centre, double rx, double ry);

// A paint that takes whatever lies on the canvas and moves it `levels` shades
// along its own ramp (negative darker, positive lighter; see shiftShade):
// drop shadows and highlights of any shape.
class Canvas;
Paint shifted(const Canvas& canvas, int levels);

// ----- Deterministic noise ------------------------------------------------------

// A hash of a position and a seed, 0..255: textures that are the same every run.
int hashNoise(int x, int y, uint32_t seed);

// A small fixed-seed generator for scattering things (stars, leaves, grain).
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed) {}
    uint32_t next();
    // 0..n-1 (n > 0).
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
    // lo..hi inclusive.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }

private:
    uint32_t state_;
};

// ----- Text ---------------------------------------------------------------------

enum class Font : uint8_t {
    rom,    // the program's 8x8 ROM font, fixed advance of 8 pixels a scale unit
    small,  // our compact proportional font: caps 5 pixels high, descenders 2,
            // line height 7, glyphs 1..5 wide plus 1 pixel of spacing
};

struct TextStyle {
    Font font = Font::rom;
    int scale = 1;     // each font pixel becomes scale x scale pixels
    int outline = -1;  // index of a 1-pixel ring around the strokes, or -1
    int shadow = -1;   // index of a copy of the strokes offset by shadowOffset, or -1
    int shadowOffset = 1;
};

// Width and height of a text's strokes (outline and shadow not counted).
int textWidth(std::string_view text, const TextStyle& style = {});
int textHeight(const TextStyle& style = {});

// ----- The canvas ---------------------------------------------------------------

class Canvas {
public:
    explicit Canvas(uint8_t background = 0);

    // Row-major, canvasWidth * canvasHeight indices, as a PCX file wants them.
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    static bool contains(int x, int y) { return x >= 0 && x < canvasWidth && y >= 0 && y < canvasHeight; }
    // The index at (x, y); 0 outside the canvas.
    uint8_t at(int x, int y) const { return contains(x, y) ? pixels_[y * canvasWidth + x] : 0; }
    void plot(int x, int y, uint8_t colour) {
        if (contains(x, y)) pixels_[y * canvasWidth + x] = colour;
    }
    // Plots paint.at(x, y) unless it is negative.
    void paint(int x, int y, const Paint& paint);

    void fill(const Paint& paint);

    // Rectangles by top-left corner and size.
    void fillRect(int x, int y, int w, int h, const Paint& paint);
    void drawRect(int x, int y, int w, int h, uint8_t colour, int thickness = 1);  // inside the rectangle
    void fillRoundRect(int x, int y, int w, int h, int radius, const Paint& paint);
    void drawRoundRect(int x, int y, int w, int h, int radius, uint8_t colour);
    // A raised (or, with the colours swapped, sunken) frame inside the
    // rectangle: top and left edges in `light`, bottom and right in `dark`.
    void drawBevel(int x, int y, int w, int h, uint8_t light, uint8_t dark, int thickness = 1);

    // Lines between pixel positions, both ends included. Thickness 1 is a
    // plain 8-connected line; thicker lines are filled bands with round ends.
    void drawLine(int x0, int y0, int x1, int y1, uint8_t colour, int thickness = 1);
    void drawPolyline(const std::vector<Point>& points, uint8_t colour, int thickness = 1);

    // Ellipses by centre and radii; a circle is rx == ry (see pixelAspect).
    void fillEllipse(double cx, double cy, double rx, double ry, const Paint& paint);
    // The outline lies inside the ellipse, `thickness` pixels deep.
    void drawEllipse(double cx, double cy, double rx, double ry, uint8_t colour, int thickness = 1);
    // Part of that outline, from startDegrees counter-clockwise to endDegrees
    // as seen on screen (0 = right, 90 = up).
    void drawArc(double cx, double cy, double rx, double ry, double startDegrees, double endDegrees,
                 uint8_t colour, int thickness = 1);
    // A filled pie slice of the ellipse, angles as drawArc.
    void fillSector(double cx, double cy, double rx, double ry, double startDegrees, double endDegrees,
                    const Paint& paint);

    // Any simple or self-crossing polygon (even-odd rule).
    void fillPolygon(const std::vector<Point>& points, const Paint& paint);

    // Copies a w x h block of `source` at (sx, sy) to (dx, dy); pixels equal to
    // `transparent` (when 0..255) are skipped. Source and canvas may be the same
    // object only when the blocks do not overlap.
    void blit(const Canvas& source, int sx, int sy, int w, int h, int dx, int dy, int transparent = -1);

    // Text drawn left to right from its top-left corner (x, y); every byte is
    // a glyph (no line breaks). The shadow is drawn first, then the outline,
    // then the strokes.
    void drawText(int x, int y, std::string_view text, const Paint& paint, const TextStyle& style = {});
    // The same, centred on column centreX.
    void drawTextCentred(int centreX, int y, std::string_view text, const Paint& paint,
                         const TextStyle& style = {});

private:
    std::vector<uint8_t> pixels_;
};

} // namespace art
