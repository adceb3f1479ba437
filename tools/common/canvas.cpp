/*
 * Draws shapes, text and dithered shading onto a canvas that stores one colour byte per pixel. A
 * Paint maps canvas coordinates to a colour, or to a negative number for "leave this pixel alone";
 * the gradient functions build such Paints from a list of shades. Shape routines decide which
 * pixels belong to the shape and hand each to Canvas::paint, which clips it, asks the Paint for a
 * colour and stores it. Thick lines are assembled from polygons and ellipses, and text is first
 * rendered to a mask that is then coloured in up to three passes.
 */
#include "common/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/small_font.h"
#include "pc/font.h"

namespace art {

// ----- Ordered dither and gradients -------------------------------------------

int bayerThreshold(int x, int y) {
    static constexpr int matrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return matrix[y & 3][x & 3];
}

// Level runs from 0 (only a) to 16 (only b). At 8, half of the pixels in each 4x4 tile are b.
uint8_t ditherPick(uint8_t a, uint8_t b, int level, int x, int y) {
    return level > bayerThreshold(x, y) ? b : a;
}

Paint dither(uint8_t a, uint8_t b, int level) {
    return [a, b, level](int x, int y) { return ditherPick(a, b, level, x, y); };
}

// Both ends are included and the list may run downwards: from 5 to 3 gives levels 5, 4, 3. A
// negative end means the last level of the ramp.
std::vector<uint8_t> shadesOf(Ramp ramp, int from, int to) {
    if (to < 0) to = rampSize(ramp) - 1;
    std::vector<uint8_t> shades;
    const int step = to >= from ? 1 : -1;
    for (int level = from;; level += step) {
        shades.push_back(shade(ramp, level));
        if (level == to) break;
    }
    return shades;
}

namespace {

// The shade at position t (0..1) along a list, dithered between neighbours.
int shadeAlong(const std::vector<uint8_t>& shades, double t, int x, int y) {
    if (shades.empty()) return -1;
    const int last = static_cast<int>(shades.size()) - 1;
    const double clamped = std::clamp(t, 0.0, 1.0);
    // The position is counted in sixteenths of a step between shades, matching the 16 dither
    // thresholds. With 3 shades and t = 0.3, 0.3 * 2 * 16 rounds to 10, so base is 0 and 10 of 16
    // pixels take shade 1.
    const int sixteenths = static_cast<int>(std::lround(clamped * last * 16));
    const int base = std::min(sixteenths / 16, last);
    const int frac = sixteenths - base * 16;
    // The last shade has no right-hand neighbour, so this must return before shades[base + 1] is
    // read.
    if (base == last) return shades[last];
    return ditherPick(shades[base], shades[base + 1], frac, x, y);
}

} // namespace

Paint verticalGradient(std::vector<uint8_t> shades, int yTop, int yBottom) {
    // At least 1, so equal ends do not divide by zero. It is a double so that the division in the
    // lambda keeps its fraction. Rows outside the range take the nearest end shade, because
    // shadeAlong clamps.
    const double span = std::max(1, yBottom - yTop);
    return [shades = std::move(shades), yTop, span](int x, int y) {
        return shadeAlong(shades, (y - yTop) / span, x, y);
    };
}

Paint horizontalGradient(std::vector<uint8_t> shades, int xLeft, int xRight) {
    const double span = std::max(1, xRight - xLeft);
    return [shades = std::move(shades), xLeft, span](int x, int y) {
        return shadeAlong(shades, (x - xLeft) / span, x, y);
    };
}

// Projects each pixel onto the line between the two points: 0 at the first, 1 at the second,
// constant at right angles to it. If the points coincide, dx and dy are 0 and the first shade is
// used everywhere.
Paint linearGradient(std::vector<uint8_t> shades, Point from, Point to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length2 = std::max(1e-9, dx * dx + dy * dy);
    return [shades = std::move(shades), from, dx, dy, length2](int x, int y) {
        return shadeAlong(shades, ((x - from.x) * dx + (y - from.y) * dy) / length2, x, y);
    };
}

// Position is the distance from the centre measured in radii, so the last shade is reached on the
// ellipse and continues outside it.
Paint radialGradient(std::vector<uint8_t> shades, Point centre, double rx, double ry) {
    return [shades = std::move(shades), centre, rx, ry](int x, int y) {
        const double u = (x - centre.x) / rx;
        const double v = (y - centre.y) / ry;
        return shadeAlong(shades, std::sqrt(u * u + v * v), x, y);
    };
}

// Holds a reference to the canvas, which must outlive the returned Paint. Pixels are read when
// painted, so using it on the same canvas shifts what is there at that moment, and painting an
// area twice shifts it twice.
Paint shifted(const Canvas& canvas, int levels) {
    return [&canvas, levels](int x, int y) { return shiftShade(canvas.at(x, y), levels); };
}

// ----- Deterministic noise ------------------------------------------------------

int hashNoise(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^ static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<int>(h & 0xFF);
}

// Each shift-and-xor step can be undone, so a non-zero state never becomes zero and 0 is never
// returned.
uint32_t Random::next() {
    // xorshift32; a zero state would stay zero.
    if (state_ == 0) state_ = 0x6D2B79F5u;
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// ----- Text metrics -------------------------------------------------------------

int textWidth(std::string_view text, const TextStyle& style) {
    if (text.empty()) return 0;
    if (style.font == Font::rom) return static_cast<int>(text.size()) * 8 * style.scale;
    int width = 0;
    for (char c : text) width += smallGlyph(c).width + smallFontSpacing;
    // The loop adds spacing after every glyph, but the last one has none to its right, so one is
    // taken off.
    return (width - smallFontSpacing) * style.scale;
}

int textHeight(const TextStyle& style) {
    return (style.font == Font::rom ? 8 : smallFontHeight) * style.scale;
}

// ----- The canvas ---------------------------------------------------------------

Canvas::Canvas(uint8_t background) : pixels_(canvasWidth * canvasHeight, background) {}

// Clipping comes first, so a Paint is not asked about points off the canvas. A negative colour
// leaves the old pixel. Inside the drawing methods a parameter hides this method's name, hence
// their this->paint calls.
void Canvas::paint(int x, int y, const Paint& paint) {
    if (!contains(x, y)) return;
    const int c = paint.at(x, y);
    if (c >= 0) pixels_[y * canvasWidth + x] = static_cast<uint8_t>(c);
}

void Canvas::fill(const Paint& paint) { fillRect(0, 0, canvasWidth, canvasHeight, paint); }

// Clips before looping, so a huge rectangle costs no more than the canvas. The Paint receives
// canvas coordinates, not offsets into the rectangle. A zero or negative size draws nothing.
void Canvas::fillRect(int x, int y, int w, int h, const Paint& paint) {
    const int x0 = std::max(x, 0), x1 = std::min(x + w, canvasWidth);
    const int y0 = std::max(y, 0), y1 = std::min(y + h, canvasHeight);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) this->paint(px, py, paint);
}

void Canvas::drawRect(int x, int y, int w, int h, uint8_t colour, int thickness) {
    // Each pass draws a one-pixel frame inside the previous one, stopping when the frames meet: at
    // width 5, t = 2 still has one column and t = 3 ends the loop.
    for (int t = 0; t < thickness && 2 * t < w && 2 * t < h; ++t) {
        fillRect(x + t, y + t, w - 2 * t, 1, colour);
        fillRect(x + t, y + h - 1 - t, w - 2 * t, 1, colour);
        fillRect(x + t, y + t, 1, h - 2 * t, colour);
        fillRect(x + w - 1 - t, y + t, 1, h - 2 * t, colour);
    }
}

namespace {

// Whether (px, py) lies in a w x h rectangle at (x, y) with corners rounded
// to radius r (quarter circles centred r pixels in from each corner).
bool inRoundRect(int px, int py, int x, int y, int w, int h, int r) {
    if (px < x || py < y || px >= x + w || py >= y + h) return false;
    // Limits the radius to half the shorter side so opposite corners cannot overlap: 10x6 with
    // radius 8 becomes 3.
    r = std::min({r, w / 2, h / 2});
    // Finds the nearest point of the inner rectangle that holds the corner centres. Along the
    // straight edges dx or dy is 0 and the pixel passes; only in the corners does the distance
    // decide.
    const int cx = px < x + r ? x + r : (px > x + w - 1 - r ? x + w - 1 - r : px);
    const int cy = py < y + r ? y + r : (py > y + h - 1 - r ? y + h - 1 - r : py);
    const int dx = px - cx, dy = py - cy;
    // With r = 2 the limit is 6, so only the corner pixel (2, 2), at 8, is dropped. A limit of 4
    // would also drop (2, 1), at 5.
    return dx * dx + dy * dy <= r * r + r;  // + r rounds the corner off evenly
}

} // namespace

void Canvas::fillRoundRect(int x, int y, int w, int h, int radius, const Paint& paint) {
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px)
            if (inRoundRect(px, py, x, y, w, h, radius)) this->paint(px, py, paint);
}

void Canvas::drawRoundRect(int x, int y, int w, int h, int radius, uint8_t colour) {
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) {
            // The outline is the set of inside pixels with an outside neighbour left, right, above
            // or below. Diagonal neighbours do not count, which keeps the line one pixel wide
            // around the corners.
            if (!inRoundRect(px, py, x, y, w, h, radius)) continue;
            if (!inRoundRect(px - 1, py, x, y, w, h, radius) || !inRoundRect(px + 1, py, x, y, w, h, radius) ||
                !inRoundRect(px, py - 1, x, y, w, h, radius) || !inRoundRect(px, py + 1, x, y, w, h, radius))
                plot(px, py, colour);
        }
}

void Canvas::drawBevel(int x, int y, int w, int h, uint8_t light, uint8_t dark, int thickness) {
    for (int t = 0; t < thickness && 2 * t < w && 2 * t < h; ++t) {
        fillRect(x + t, y + t, w - 2 * t, 1, light);
        fillRect(x + t, y + t, 1, h - 2 * t, light);
        // Drawn after the light edges, so the bottom-left corner ends up dark. The right column
        // starts one pixel lower to leave the top-right corner light.
        fillRect(x + t, y + h - 1 - t, w - 2 * t, 1, dark);
        fillRect(x + w - 1 - t, y + t + 1, 1, h - 2 * t - 1, dark);
    }
}

void Canvas::drawLine(int x0, int y0, int x1, int y1, uint8_t colour, int thickness) {
    if (thickness <= 1) {
        const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        // Bresenham's algorithm, with dy kept negative so one error term serves both axes. From
        // (0, 0) to (3, 1) it plots (0, 0), (1, 0), (2, 1), (3, 1).
        int err = dx + dy;
        for (;;) {
            plot(x0, y0, colour);
            if (x0 == x1 && y0 == y1) break;
            // Saved before either step, because both tests must see the same error value even
            // though the first one changes err.
            const int e2 = 2 * err;
            if (e2 >= dy) { err += dy; x0 += sx; }
            if (e2 <= dx) { err += dx; y0 += sy; }
        }
        return;
    }
    const double dx = x1 - x0, dy = y1 - y0;
    const double length = std::max(1e-9, std::hypot(dx, dy));
    const double ux = dx / length, uy = dy / length;
    // The normal scaled to half the thickness; adding and subtracting it gives the two long sides
    // of the quad.
    const double nx = -uy * thickness / 2.0, ny = ux * thickness / 2.0;
    // Half a pixel past each end, so both end pixels are covered.
    const double ax = x0 - ux * 0.5, ay = y0 - uy * 0.5, bx = x1 + ux * 0.5, by = y1 + uy * 0.5;
    fillPolygon({{ax + nx, ay + ny}, {bx + nx, by + ny}, {bx - nx, by - ny}, {ax - nx, ay - ny}}, colour);
    // Discs round off the ends and also fill the wedge between segments where a thick polyline
    // turns.
    if (thickness >= 3) {
        const double r = thickness / 2.0;
        fillEllipse(x0, y0, r, r, colour);
        fillEllipse(x1, y1, r, r, colour);
    }
}

// Joins neighbouring points without closing the shape; fewer than two points draw nothing. A
// shared point rounds the same way for both segments, so they meet.
void Canvas::drawPolyline(const std::vector<Point>& points, uint8_t colour, int thickness) {
    for (size_t i = 1; i < points.size(); ++i)
        drawLine(static_cast<int>(std::lround(points[i - 1].x)), static_cast<int>(std::lround(points[i - 1].y)),
                 static_cast<int>(std::lround(points[i].x)), static_cast<int>(std::lround(points[i].y)), colour,
                 thickness);
}

namespace {

bool inEllipse(double px, double py, double cx, double cy, double rx, double ry) {
    // Beyond avoiding division by zero, this lets onRing shrink a radius to nothing: the inner
    // ellipse is then empty and the ring becomes a solid ellipse.
    if (rx <= 0 || ry <= 0) return false;
    const double u = (px - cx) / rx, v = (py - cy) / ry;
    return u * u + v * v <= 1.0;
}

// The on-screen angle of a point around a centre, 0..360, 0 = right, 90 = up.
double angleOf(double px, double py, double cx, double cy, double rx, double ry) {
    // The y offset is negated because rows grow downwards. Offsets are divided by the radii first,
    // so on a stretched ellipse 45 degrees is not the geometric diagonal.
    const double a = std::atan2(-(py - cy) / ry, (px - cx) / rx) * 180.0 / std::numbers::pi;
    return a < 0 ? a + 360.0 : a;
}

bool angleWithin(double a, double start, double end) {
    auto wrap = [](double d) {
        d = std::fmod(d, 360.0);
        return d < 0 ? d + 360.0 : d;
    };
    // A full turn is tested before wrapping; otherwise 0 to 360, as drawEllipse passes, would wrap
    // to a span of 0. Ranges may cross 0: from 350 to 10 the span is 20, and an angle of 5 lies 15
    // past the start.
    const double span = end - start >= 360.0 ? 360.0 : wrap(end - start);
    return wrap(a - start) <= span;
}

struct Bounds {
    int x0, y0, x1, y1;  // inclusive, clipped to the canvas
};

// Rounds outwards so no edge pixel is lost. An ellipse wholly off the canvas gives a start beyond
// its end, and the callers' loops do not run.
Bounds ellipseBounds(double cx, double cy, double rx, double ry) {
    return {std::max(0, static_cast<int>(std::floor(cx - rx))), std::max(0, static_cast<int>(std::floor(cy - ry))),
            std::min(canvasWidth - 1, static_cast<int>(std::ceil(cx + rx))),
            std::min(canvasHeight - 1, static_cast<int>(std::ceil(cy + ry)))};
}

// Pixels of the outline ring: inside the ellipse and, for thickness 1, next to
// a pixel outside it; for more, outside the ellipse shrunk by the thickness.
bool onRing(int px, int py, double cx, double cy, double rx, double ry, int thickness) {
    if (!inEllipse(px, py, cx, cy, rx, ry)) return false;
    if (thickness <= 1)
        return !inEllipse(px - 1, py, cx, cy, rx, ry) || !inEllipse(px + 1, py, cx, cy, rx, ry) ||
               !inEllipse(px, py - 1, cx, cy, rx, ry) || !inEllipse(px, py + 1, cx, cy, rx, ry);
    // With radius 5 and thickness 2 the inner radius is 3, so along an axis the pixels 4 and 5
    // away from the centre are drawn.
    return !inEllipse(px, py, cx, cy, rx - thickness, ry - thickness);
}

} // namespace

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, const Paint& paint) {
    const Bounds b = ellipseBounds(cx, cy, rx, ry);
    for (int py = b.y0; py <= b.y1; ++py)
        for (int px = b.x0; px <= b.x1; ++px)
            if (inEllipse(px, py, cx, cy, rx, ry)) this->paint(px, py, paint);
}

void Canvas::drawEllipse(double cx, double cy, double rx, double ry, uint8_t colour, int thickness) {
    drawArc(cx, cy, rx, ry, 0, 360, colour, thickness);
}

void Canvas::drawArc(double cx, double cy, double rx, double ry, double startDegrees, double endDegrees,
                     uint8_t colour, int thickness) {
    const Bounds b = ellipseBounds(cx, cy, rx, ry);
    for (int py = b.y0; py <= b.y1; ++py)
        for (int px = b.x0; px <= b.x1; ++px)
            if (onRing(px, py, cx, cy, rx, ry, thickness) &&
                angleWithin(angleOf(px, py, cx, cy, rx, ry), startDegrees, endDegrees))
                plot(px, py, colour);
}

void Canvas::fillSector(double cx, double cy, double rx, double ry, double startDegrees, double endDegrees,
                        const Paint& paint) {
    const Bounds b = ellipseBounds(cx, cy, rx, ry);
    for (int py = b.y0; py <= b.y1; ++py)
        for (int px = b.x0; px <= b.x1; ++px)
            if (inEllipse(px, py, cx, cy, rx, ry) &&
                angleWithin(angleOf(px, py, cx, cy, rx, ry), startDegrees, endDegrees))
                this->paint(px, py, paint);
}

// Scanline fill: on each row the edge crossings are sorted and the spans between pairs are
// painted. Where the outline overlaps itself, areas crossed an even number of times stay empty.
void Canvas::fillPolygon(const std::vector<Point>& points, const Paint& paint) {
    if (points.size() < 3) return;
    double top = points[0].y, bottom = points[0].y;
    for (const Point& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int y0 = std::max(0, static_cast<int>(std::ceil(top)));
    const int y1 = std::min(canvasHeight - 1, static_cast<int>(std::floor(bottom)));
    std::vector<double> crossings;
    for (int y = y0; y <= y1; ++y) {
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            // Each edge includes its upper end but not its lower one. A vertex where the outline
            // passes through a row therefore counts once, horizontal edges never count, and
            // crossings come in pairs.
            if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y))
                crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Rounding both ends up, with the right one excluded, lets polygons that share an edge
            // meet without a gap or a doubled column. A rectangle from (0, 0) to (4, 3) fills
            // columns 0 to 3 and rows 0 to 2.
            const int xa = std::max(0, static_cast<int>(std::ceil(crossings[i])));
            const int xb = std::min(canvasWidth, static_cast<int>(std::ceil(crossings[i + 1])));
            for (int x = xa; x < xb; ++x) this->paint(x, y, paint);
        }
    }
}

void Canvas::blit(const Canvas& source, int sx, int sy, int w, int h, int dx, int dy, int transparent) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // All canvases have the same fixed size, so this canvas's own bounds check also serves
            // for the source.
            if (!contains(sx + x, sy + y)) continue;
            const uint8_t c = source.at(sx + x, sy + y);
            // The comparison is made as int, so a negative transparent value matches no pixel and
            // everything is copied.
            if (c != transparent) plot(dx + x, dy + y, c);
        }
}

namespace {

// A text's strokes as a mask of its own size, one byte a pixel.
struct TextMask {
    int width = 0, height = 0;
    std::vector<uint8_t> ink;
    // Anything outside the mask reads as no ink; drawText relies on this when it probes neighbours
    // beyond the edges.
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && ink[y * width + x]; }
};

TextMask renderText(std::string_view text, const TextStyle& style) {
    TextMask mask;
    const int s = std::max(1, style.scale);
    mask.width = textWidth(text, style);
    mask.height = textHeight(style);
    mask.ink.assign(static_cast<size_t>(mask.width) * mask.height, 0);
    int penX = 0;
    for (char c : text) {
        const auto code = static_cast<uint8_t>(c);
        int glyphWidth = 8;
        for (int row = 0; row < (style.font == Font::rom ? 8 : smallFontHeight); ++row) {
            uint8_t bits = 0;
            if (style.font == Font::rom) {
                // Codes from 128 up stay blank but still advance the pen by 8 columns.
                bits = code < 128 ? pc::romFontTable[code * 8 + row] : 0;
            } else {
                const SmallGlyph& g = smallGlyph(c);
                glyphWidth = g.width;
                // Small glyph rows are right-aligned; the shift moves the leftmost column to bit
                // 7, where the shared loop below expects it. At width 5, 10001 becomes 10001000.
                bits = static_cast<uint8_t>(g.rows[row] << (8 - g.width));
            }
            for (int col = 0; col < glyphWidth; ++col) {
                if (!(bits & (0x80 >> col))) continue;
                // Each font pixel becomes an s by s block.
                for (int dy = 0; dy < s; ++dy)
                    for (int dx = 0; dx < s; ++dx)
                        mask.ink[(row * s + dy) * mask.width + penX + col * s + dx] = 1;
            }
        }
        if (style.font == Font::small) glyphWidth = smallGlyph(c).width + smallFontSpacing;
        penX += glyphWidth * s;
    }
    return mask;
}

} // namespace

// The order of passes matters: the outline covers the shadow, and the text covers both. A negative
// shadow or outline colour skips that pass. The Paint sees canvas coordinates, so a gradient must
// be set up for where the text stands.
void Canvas::drawText(int x, int y, std::string_view text, const Paint& paint, const TextStyle& style) {
    const TextMask mask = renderText(text, style);
    if (style.shadow >= 0) {
        const int o = style.shadowOffset;
        for (int my = 0; my < mask.height; ++my)
            for (int mx = 0; mx < mask.width; ++mx)
                if (mask.at(mx, my)) plot(x + mx + o, y + my + o, static_cast<uint8_t>(style.shadow));
    }
    if (style.outline >= 0) {
        // Runs one pixel past the mask on every side, since the outline lies outside the strokes.
        // It marks empty pixels that touch ink in any of the eight directions, and stays one pixel
        // wide at any text scale.
        for (int my = -1; my <= mask.height; ++my)
            for (int mx = -1; mx <= mask.width; ++mx) {
                if (mask.at(mx, my)) continue;
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx) near = mask.at(mx + dx, my + dy);
                if (near) plot(x + mx, y + my, static_cast<uint8_t>(style.outline));
            }
    }
    for (int my = 0; my < mask.height; ++my)
        for (int mx = 0; mx < mask.width; ++mx)
            if (mask.at(mx, my)) this->paint(x + mx, y + my, paint);
}

void Canvas::drawTextCentred(int centreX, int y, std::string_view text, const Paint& paint, const TextStyle& style) {
    // The half is rounded down: a width of 9 centred on 100 starts at 96 and ends at 104, while a
    // width of 8 covers 96 to 103.
    drawText(centreX - textWidth(text, style) / 2, y, text, paint, style);
}

} // namespace art
