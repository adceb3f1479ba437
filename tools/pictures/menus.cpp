// The three main menus, "menunat.pcx", "menutec.pcx" and "menuart.pcx": one
// layout, three kinds of art. Each of the seven entries is a framed bar lying
// exactly on its mouse band (rows below, columns 1..318, the quit bar only
// 1..102): a label plate with the entry's key and name on the left and a
// window onto the theme's scene on the right. The bars are set into the scene;
// the two rows between bands are dark grooves.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/canvas.h"
#include "common/palette.h"
#include "common/registry.h"
#include "common/scenery.h"
#include "shell/menu_layout.h"

namespace {

using namespace art;

constexpr double pi = 3.14159265358979;

// ----- The shared layout --------------------------------------------------------

struct Band {
    int top, bottom;  // pixel rows, both inclusive
};

// The rows strictly inside the menu's mouse bands (shell/menu_layout.h).
constexpr Band insideBand(const MenuBand& b) { return {b.top + 1, b.bottom - 1}; }
// Each bar takes the rows left after one row is dropped at either end of its mouse band, so a
// click on a bar's top or bottom row still falls inside the band's strict bounds. The indices
// follow the menu's entry order, and labels, the key digits and the art theme's badge colours use
// the same index.
constexpr Band bands[7] = {insideBand(menuBands[0]), insideBand(menuBands[1]), insideBand(menuBands[2]),
                           insideBand(menuBands[3]), insideBand(menuBands[4]), insideBand(menuBands[5]),
                           insideBand(menuBands[6])};
// Entry 3 runs Word or Synonym Recognition, as Setup chooses, so its label
// names both, on two lines; the others take one.
struct Label {
    const char* first;
    // Null means a one-line label; drawBar tests this pointer to choose the text's height and
    // whether to draw a second line.
    const char* second = nullptr;
};
constexpr Label labels[7] = {{"Recognition Span"}, {"Character Recognition"}, {"Word or Synonym", "Recognition"},
                             {"Mind Imaging"},     {"Reading Guide"},         {"Setup"},
                             {"Quit"}};
// The pixel columns wholly inside the bands' strict mouse bounds 0 < x < right.
constexpr int barLeft = 1, barRight = menuBands[0].right / 2 - 1, quitRight = menuBands[6].right / 2 - 1;
// Mouse x counts two steps for one pixel column, so column p is inside a strict right bound only
// when 2p + 1 is below it. The assertion stops the build if the shared layout moves, because the
// scenes are drawn with fixed coordinates that would not move along.
static_assert(barRight == 318 && quitRight == 102);
// One pixel of this goes to the bevel and the rest to the middle tone in drawFrame. drawBar insets
// the plate and the window by the same amount, so a new value moves them too.
constexpr int frameWidth = 2;
// The plates run over columns 3..214, the post over 215..218 and the window over 219..316. The
// fixed coordinates in the scenes place their main subjects behind those window columns.
constexpr int plateRight = 214;  // last column of the label plates
constexpr int badgeWidth = 26;

// The Score summary's tile: the pixels wholly inside its strict mouse bounds.
constexpr int hintX = scoreSummaryTile.left / 2 + 1, hintY = scoreSummaryTile.top + 1;
// Position right - 1 is the last one under the strict bound, and halving it gives its pixel
// column. The height comes straight from the rows, which are not doubled. The result is columns
// 108..219 and rows 174..193.
constexpr int hintW = (scoreSummaryTile.right - 1) / 2 - hintX + 1, hintH = scoreSummaryTile.bottom - 1 - hintY + 1;
static_assert(hintX == 108 && hintY == 174 && hintW == 112 && hintH == 20);
// Column quitRight + 1 is the groove that closes the Quit bar, so the tile must start beyond it.
// The tile's last column is 219; the art theme's drop shadow reaches two further, to 221, and
// still stays left of 224.
static_assert(hintX > quitRight + 1 && hintX + hintW <= 224);

// Both edges are inclusive: a rectangle at x 3 with width 212 has right() 214. Code that wants the
// first column beyond it must add one.
struct Rect {
    int x, y, w, h;
    int right() const { return x + w - 1; }
    int bottom() const { return y + h - 1; }
};

// What one menu supplies to the shared layout. drawMenu calls scene first, then plate and badge
// for every bar, and hint last, so the later ones may read and darken what is already on the
// canvas. The themes are filled in by position, and the colours have the same type, so reordering
// these fields would swap tones without a compile error.
struct Theme {
    void (*scene)(Canvas&);
    uint8_t groove;                      // the rows between bars
    uint8_t frameLight, frameMid, frameDark;
    // The three plate painters ignore the entry number, which is why artHint can borrow artPlate
    // with a plain 0.
    void (*plate)(Canvas&, const Rect&, int entry);
    // The entry number, 0..6, gives the key digit through letterKey; the art theme also takes the
    // dab's colour and shape from it.
    void (*badge)(Canvas&, const Rect&, int entry);
    Paint label;
    // An int rather than a palette byte, since -1 would turn into colour 255 in a uint8_t.
    int labelShadow;                     // -1 for none
    void (*hint)(Canvas&, const Rect&);
};

// A frame `frameWidth` pixels deep around the whole band, raised.
void drawFrame(Canvas& c, const Theme& t, const Rect& r) {
    c.drawBevel(r.x, r.y, r.w, r.h, t.frameLight, t.frameDark, 1);
    // Starts one pixel further in than the bevel and is frameWidth - 1 deep, so the two together
    // fill the margin that drawBar leaves around the plate.
    c.drawRect(r.x + 1, r.y + 1, r.w - 2, r.h - 2, t.frameMid, frameWidth - 1);
}

// Lays one bar over the finished scene. The window's interior is never filled: only its edge is
// drawn, and the scene shows through. The plate goes down before the badge and the text because it
// covers its whole rectangle.
void drawBar(Canvas& c, const Theme& t, int entry) {
    const Band band = bands[entry];
    const bool quit = entry == 6;
    const Rect bar{barLeft, band.top, (quit ? quitRight : barRight) - barLeft + 1, band.bottom - band.top + 1};
    const int inner = frameWidth;
    // An ordinary plate ends at plateRight; the Quit plate fills its frame, as there is no window
    // beside it. With the quit bar on columns 1..102 its plate takes 3..100, which is 98 wide.
    const Rect plate{bar.x + inner, bar.y + inner, (quit ? bar.right() - inner : plateRight) - bar.x - inner + 1,
                     bar.h - 2 * inner};

    drawFrame(c, t, bar);
    if (!quit) {
        // The post between plate and window, and the window's sunken edge.
        const Rect window{plateRight + 1 + 2 * inner, plate.y, bar.right() - inner - plateRight - 2 * inner, plate.h};
        c.fillRect(plateRight + 1, plate.y, 2 * inner, plate.h, t.frameMid);
        // The post's first column is dark and its last one light, so the post appears to stand up
        // between plate and window.
        c.fillRect(plateRight + 1, plate.y, 1, plate.h, t.frameDark);
        c.fillRect(plateRight + 2 * inner, plate.y, 1, plate.h, t.frameLight);
        // The tones are handed over the other way round from drawFrame, dark first and light
        // second, which makes the edge look sunken instead of raised.
        c.drawBevel(window.x, window.y, window.w, window.h, shiftShade(t.frameDark, -1), t.frameLight, 1);
        // Reads back the row the bevel has just drawn and darkens it by two more steps, as a
        // shadow under the upper edge. It has to come after the bevel, which would otherwise paint
        // over it.
        c.fillRect(window.x, window.y, window.w, 1, [&c](int x, int y) { return shiftShade(c.at(x, y), -2); });
    }
    t.plate(c, plate, entry);

    // The badge is up to 20 rows high but leaves at least two rows of the plate free, so a lower
    // band shrinks the badge instead of letting it spill onto the frame.
    const int badgeHeight = std::min(20, plate.h - 2);
    const Rect badge{plate.x + 3, plate.y + (plate.h - badgeHeight) / 2, badgeWidth, badgeHeight};
    t.badge(c, badge, entry);

    const Label& label = labels[entry];
    const int lineGap = 10;
    // A glyph is 8 rows high and the second line starts 10 rows below the first, so two lines make
    // a block of 18 rows. Centring the block rather than the first line keeps the two-line label
    // level with its badge.
    const int textHeight = label.second ? 8 + lineGap : 8;
    const int textY = plate.y + (plate.h - textHeight) / 2;
    // The badge covers columns 6..31, so labels start at column 39. The longest line, "Character
    // Recognition", has 21 letters of 8 columns and ends at 206, inside the plate's last column
    // 214. Longer names need checking against that limit.
    c.drawText(badge.right() + 8, textY, label.first, t.label, {.shadow = t.labelShadow});
    if (label.second) c.drawText(badge.right() + 8, textY + lineGap, label.second, t.label, {.shadow = t.labelShadow});
}

// The order matters here: the scene covers the whole canvas, so it must come before everything
// else, and the grooves and bars are then cut into it.
void drawMenu(Canvas& c, const Theme& t) {
    t.scene(c);
    // Grooves between bands and down the two outer columns.
    for (int i = 0; i + 1 < 7; ++i) c.fillRect(0, bands[i].bottom + 1, canvasWidth, bands[i + 1].top - bands[i].bottom - 1, t.groove);
    c.fillRect(0, bands[0].top - 1, canvasWidth, 1, t.groove);
    // The two outer columns stop at the bottom of entry 5, because the last band is not covered to
    // its full width: right of the Quit bar the scene stays open.
    c.fillRect(0, bands[0].top, 1, bands[5].bottom - bands[0].top + 1, t.groove);
    c.fillRect(canvasWidth - 1, bands[0].top, 1, bands[5].bottom - bands[0].top + 1, t.groove);
    // The Quit bar gets its own surround: column 0, column 103 and the row below it. That row is
    // quitRight + 2 wide, columns 0..103, so it meets both side grooves at the corners.
    c.fillRect(0, bands[6].top, 1, bands[6].bottom - bands[6].top + 1, t.groove);
    c.fillRect(quitRight + 1, bands[6].top, 1, bands[6].bottom - bands[6].top + 1, t.groove);
    c.fillRect(0, bands[6].bottom + 1, quitRight + 2, 1, t.groove);
    for (int entry = 0; entry < 7; ++entry) drawBar(c, t, entry);
    // The tile lies on open scene to the right of the Quit bar, so no bar covers it, and a theme
    // may let posts or a shadow stick out of the rectangle.
    t.hint(c, {hintX, hintY, hintW, hintH});
}

// The hint's text: a key cap "PgDn" and "Score" over "Summary".
void letterHint(Canvas& c, const Rect& r, uint8_t capFace, uint8_t capLight, uint8_t capDark, uint8_t capText,
                const Paint& text, int shadow) {
    // In the 112 by 20 tile the cap takes columns 111..148 and rows 177..190. "PgDn" is 32 columns
    // wide and starts 3 in, which leaves 3 free on either side.
    const Rect cap{r.x + 3, r.y + 3, 38, r.h - 6};
    c.fillRoundRect(cap.x, cap.y, cap.w, cap.h, 2, capFace);
    c.drawBevel(cap.x, cap.y, cap.w, cap.h, capLight, capDark, 1);
    // A second dark row just above the bevel's lower edge gives the cap some thickness. The
    // letters sit one row above the exact centre to make up for it.
    c.fillRect(cap.x + 1, cap.bottom() - 1, cap.w - 2, 1, shiftShade(capDark, 1));
    c.drawText(cap.x + 3, cap.y + (cap.h - 8) / 2 - 1, "PgDn", capText);
    // Both words start at column 154, and "Summary" needs 56 columns, so it ends at 209, inside
    // the tile's 219. The lines are 8 rows apart, the height of a glyph, so they follow each other
    // without a spare row.
    c.drawText(cap.right() + 6, r.y + 2, "Score", text, {.shadow = shadow});
    c.drawText(cap.right() + 6, r.y + 10, "Summary", text, {.shadow = shadow});
}

// The key digit at twice the ROM size, centred in a badge.
void letterKey(Canvas& c, const Rect& r, int entry, const Paint& paint, int outline, int shadow) {
    // Entry 0 becomes '1' and entry 6 becomes '7'. The second element ends the string that
    // drawText reads.
    const char digit[2] = {static_cast<char>('1' + entry), 0};
    // The doubled glyph is 16 by 16. In a badge of 26 by 20 it starts 6 columns and 3 rows in, one
    // more each way than plain centring would give.
    c.drawText(r.x + (r.w - 16) / 2 + 1, r.y + (r.h - 16) / 2 + 1, digit, paint,
               {.scale = 2, .outline = outline, .shadow = shadow});
}

// ----- Shared scenery helpers ---------------------------------------------------

// A puffy cloud of overlapping lobes, lit from above.
void drawCloud(Canvas& c, double cx, double cy, double size) {
    // Passes the scene's fixed ice shades on to the drawCloud in namespace art, so that a scene
    // states only place and size.
    art::drawCloud(c, cx, cy, size, shade(Ramp::ice, 0),
                   {colour::white, shade(Ramp::ice, 3), shade(Ramp::ice, 2), shade(Ramp::ice, 1)});
}

// A round-crowned tree: trunk and a crown of shaded leaf clusters.
void drawTree(Canvas& c, int x, int groundY, int height, Random& random) {
    // This is a nominal radius in whole pixels: a height of 64 gives 21. The leaf clusters are
    // scattered, so the finished crown can reach somewhat beyond it.
    const int crownR = height / 3;
    c.fillPolygon({{x - 3.0, static_cast<double>(groundY)}, {x + 3.0, static_cast<double>(groundY)},
                   {x + 2.0, groundY - height * 0.55}, {x - 2.0, groundY - height * 0.55}},
                  horizontalGradient(shadesOf(Ramp::bark), x - 3, x + 3));
    // Two limbs run from half the tree's height up into the crown. They are drawn before the
    // leaves, which cover their upper ends.
    c.drawLine(x, groundY - height / 2, x - crownR / 2, groundY - height + crownR, shade(Ramp::bark, 1), 2);
    c.drawLine(x, groundY - height / 2, x + crownR / 2, groundY - height + crownR, shade(Ramp::bark, 1), 2);
    // The crown's top is meant to lie at groundY - height, so its centre is one vertical radius
    // lower. Vertical distances are divided by pixelAspect here and in the clusters, which keeps
    // round shapes round on the screen.
    const double cy = groundY - height + crownR / pixelAspect;
    for (int i = 0; i < 14; ++i) {
        // A cluster's centre lies at most about three quarters of crownR from the middle, and its
        // own radius is 0.35 to 0.54 of crownR. The numbers come from the caller's generator, so
        // another draw or another cluster here changes whatever the caller scatters afterwards.
        const double a = random.below(360) * pi / 180, d = random.below(100) / 100.0 * crownR * 0.75;
        const double lx = x + std::cos(a) * d, ly = cy + std::sin(a) * d / pixelAspect;
        const double r = crownR * (0.35 + random.below(20) / 100.0);
        // The gradient's centre is moved up and to the left of the cluster, so each one has its
        // brightest shade there and darkens away from it.
        c.fillEllipse(lx, ly, r, r / pixelAspect,
                      radialGradient(shadesOf(Ramp::foliage, 8, 1), {lx - r * 0.4, ly - r * 0.5 / pixelAspect}, r * 1.4,
                                     r * 1.4 / pixelAspect));
    }
}

// A conifer: stacked shaded tiers.
void drawPine(Canvas& c, int x, int groundY, int height) {
    c.fillRect(x - 1, groundY - 6, 3, 6, shade(Ramp::bark, 0));
    const int tiers = 4;
    // Tiers go from the narrow top to the wide bottom, each over the foot of the one before. At
    // height 60 they start 12 rows apart but are 22.8 rows tall, so they overlap; the half width
    // grows from 8.4 to 18.3.
    for (int i = 0; i < tiers; ++i) {
        const double top = groundY - height + i * height * 0.2;
        const double bottom = top + height * 0.38;
        const double half = height * (0.14 + i * 0.055);
        c.fillPolygon({{static_cast<double>(x), top}, {x + half, bottom}, {x - half, bottom}},
                      horizontalGradient({shade(Ramp::pine, 2), shade(Ramp::pine, 1), shade(Ramp::pine, 0)},
                                         static_cast<int>(x - half), static_cast<int>(x + half)));
        c.drawLine(static_cast<int>(x - half), static_cast<int>(bottom), static_cast<int>(x + half),
                   static_cast<int>(bottom), shade(Ramp::pine, 0));
    }
}

// ----- Nature -------------------------------------------------------------------

void natureScene(Canvas& c) {
    // Sky, sun and clouds.
    c.fill(verticalGradient(shadesOf(Ramp::sky), 0, 92));
    c.fillEllipse(282, 24, 40, 40 / pixelAspect,
                  [&c](int x, int y) {
                      // The halo brightens the sky already on the canvas. Its strength runs in
                      // sixteenths of a shade from 48 at the centre to 0 at the rim. Halfway out
                      // it is 24: one full step for every pixel, and the remaining 8 lifts those
                      // whose dither threshold is below 8 by a second step.
                      const double d = std::hypot(x - 282.0, (y - 24.0) * pixelAspect) / 40.0;
                      const int level = static_cast<int>((1 - d) * 3 * 16);
                      return static_cast<int>(shiftShade(c.at(x, y), level / 16 + (level % 16 > bayerThreshold(x, y))));
                  });
    c.fillEllipse(282, 24, 12, 12 / pixelAspect,
                  radialGradient({colour::white, shade(Ramp::yellow, 3), shade(Ramp::yellow, 2)}, {280, 22}, 13, 11));
    drawCloud(c, 238, 20, 13);
    drawCloud(c, 300, 52, 9);
    drawCloud(c, 120, 22, 12);

    // Far mountains: lit western faces, shaded eastern ones, snow on the peaks.
    struct Peak {
        double x, y, halfBase;
    };
    // Drawn in this order, so where two flanks overlap the later mountain stands in front.
    const Peak peaks[] = {{20, 58, 60}, {120, 50, 70}, {196, 44, 62}, {262, 36, 64}, {318, 52, 52}};
    for (const Peak& p : peaks) {
        const double base = 104;
        // The ridge's foot lies 4 columns right of the summit. Both faces end on this same point,
        // so they meet without a gap.
        const double ridge = p.x + 4;
        c.fillPolygon({{p.x, p.y}, {ridge, base}, {p.x - p.halfBase, base}},
                      verticalGradient({shade(Ramp::lavender, 2), shade(Ramp::lavender, 1), shade(Ramp::steel, 2)},
                                       static_cast<int>(p.y), 100));
        c.fillPolygon({{p.x, p.y}, {p.x + p.halfBase, base}, {ridge, base}},
                      verticalGradient({shade(Ramp::steel, 2), shade(Ramp::steel, 1), shade(Ramp::lavender, 0)},
                                       static_cast<int>(p.y), 100));
        // For the first peak this is 60 / 46, about 1.3 columns for each row. Thirteen rows down,
        // the snow's outer corners are therefore about 17 columns from the summit, right on the
        // flanks; the points between them give the ragged lower edge.
        const double s = p.halfBase / (base - p.y);  // run per row of the flanks
        const double snow = 13;
        c.fillPolygon({{p.x, p.y}, {p.x + s * snow, p.y + snow}, {p.x + s * snow * 0.4, p.y + snow * 0.7},
                       {p.x - s * snow * 0.1, p.y + snow * 1.0}, {p.x - s * snow * 0.6, p.y + snow * 0.75},
                       {p.x - s * snow, p.y + snow}},
                      [p](int x, int) { return x <= p.x + 1 ? colour::white : shade(Ramp::ice, 1); });
    }
    // A haze where the mountains meet the hills.
    c.fillRect(0, 76, canvasWidth, 24, [&c](int x, int y) {
        // Grows from 0 at row 76 to 15 at row 99, so the haze thickens downwards. Returning -1
        // leaves the pixel as it is.
        const int level = (y - 76) * 16 / 24;
        return level > bayerThreshold(x, y) ? static_cast<int>(shiftShade(c.at(x, y), 1)) : -1;
    });
    // Near hills.
    std::vector<Point> hills;
    // The last step lands on 320, one column past the picture, so the hills reach the right edge.
    // The crest stays between rows 73 and 99, and the polygon's flat foot at 124 is later hidden
    // by the lake, which starts at row 112.
    for (int x = 0; x <= 320; x += 8)
        hills.push_back({static_cast<double>(x), 86 + 8 * std::sin(x / 37.0) + 5 * std::sin(x / 13.0 + 1)});
    hills.push_back({320, 124});
    hills.push_back({0, 124});
    c.fillPolygon(hills, verticalGradient(shadesOf(Ramp::foliage, 6, 2), 78, 118));

    // The lake, with the hills mirrored dark in it and glints on the water.
    c.fillRect(0, 112, canvasWidth, 40, verticalGradient({shade(Ramp::water, 2), shade(Ramp::water, 1), shade(Ramp::sea, 3),
                                                          shade(Ramp::sea, 2)},
                                                         112, 151));
    for (int x = 0; x < canvasWidth; ++x) {
        // The two waves take the depth between 0 and 10 rows, so the reflection has an uneven
        // lower edge. It must be drawn after the water, which fills these rows.
        const int depth = static_cast<int>(5 + 3 * std::sin(x / 21.0) + 2 * std::sin(x / 7.0));
        for (int y = 112; y < 112 + depth; ++y) c.plot(x, y, ditherPick(shade(Ramp::sea, 1), shade(Ramp::pine, 1), 8, x, y));
    }
    // A generator of its own with a fixed seed: the ripples come out the same on every run, and
    // changing their number leaves the trees and flowers as they are.
    Random ripples(0x1A4Eu);
    for (int i = 0; i < 60; ++i) {
        const int x = ripples.below(canvasWidth), y = ripples.between(120, 148), len = ripples.between(3, 9);
        c.fillRect(x, y, len, 1, ripples.below(3) ? shade(Ramp::water, 3) : shade(Ramp::ice, 3));
    }
    // A reflection of the sun.
    for (int y = 118; y < 150; y += 2) {
        // The streak widens from 6 columns at row 118 to 16 at row 148, and the sine shifts single
        // rows by up to one column so that it shimmers.
        const int w = 6 + (y - 118) / 3;
        c.fillRect(282 - w / 2 + static_cast<int>(2 * std::sin(y * 1.7)), y, w, 1, shade(Ramp::yellow, 3));
    }

    // The near shore: grass, flowers, trees.
    std::vector<Point> shore;
    for (int x = 0; x <= 320; x += 4)
        shore.push_back({static_cast<double>(x), 148 + 4 * std::sin(x / 29.0 + 2) + 2 * std::sin(x / 9.0)});
    shore.push_back({320, 200});
    shore.push_back({0, 200});
    c.fillPolygon(shore, verticalGradient(shadesOf(Ramp::grass, 3, 0), 144, 199));
    c.fill([&c](int x, int y) {
        // Tufts: darker and lighter strokes scattered over the grass.
        const uint8_t here = c.at(x, y);
        // Picks out grass by palette index, which relies on the ramp's shades lying next to each
        // other in the palette. This pass has to run before the trees and flowers are drawn, or it
        // could speckle any grass shades in them.
        if (here < shade(Ramp::grass, 0) || here > shade(Ramp::grass, 3) || y < 150) return -1;
        // Dividing the row by 3 gives three rows the same noise, so the strokes stand upright
        // instead of being single dots.
        const int n = hashNoise(x, y / 3, 21);
        if (n < 30) return static_cast<int>(shiftShade(here, -1));
        if (n > 236) return static_cast<int>(shiftShade(here, 1));
        return -1;
    });
    // The trees and the flowers below share this generator, so adding or reordering a tree moves
    // every flower.
    Random random(0xF1072u);
    drawPine(c, 236, 156, 60);
    drawTree(c, 272, 162, 64, random);
    drawPine(c, 307, 160, 48);
    drawTree(c, 40, 158, 50, random);
    const uint8_t petals[] = {colour::white, shade(Ramp::yellow, 2), shade(Ramp::pink, 2), shade(Ramp::lavender, 3)};
    for (int i = 0; i < 90; ++i) {
        const int x = random.below(canvasWidth), y = random.between(166, 198);
        // The bound must match the number of petal colours.
        const uint8_t p = petals[random.below(4)];
        c.plot(x, y - 1, p);
        c.plot(x - 1, y, p);
        c.plot(x + 1, y, p);
        c.plot(x, y + 1, p);
        c.plot(x, y, shade(Ramp::yellow, 1));
    }
}

void naturePlate(Canvas& c, const Rect& r, int) {
    // A light, rounded plank: lit along its top, shaded along its bottom, with
    // long wavy grain lines.
    const Paint body = verticalGradient({shade(Ramp::paper, 1), shade(Ramp::sand, 3), shade(Ramp::sand, 3),
                                         shade(Ramp::sand, 2), shade(Ramp::sand, 1)},
                                        r.y, r.bottom());
    c.fillRect(r.x, r.y, r.w, r.h, [&body, r](int x, int y) {
        const int base = body.at(x, y);
        const double wave = (y - r.y) + 1.6 * std::sin(x / 29.0 + y * 0.4) + 0.8 * std::sin(x / 11.0);
        // A grain line starts about every 5.3 rows and is 0.9 rows thick. The 40 keeps the value
        // positive, as the waves can take it down to -2.4 and fmod would then return a negative
        // remainder, which passes as a line. The noise breaks the lines into pieces up to nine
        // columns long.
        const double line = std::fmod(wave + 40, 5.3);
        if (line < 0.9 && hashNoise(x / 9, y, 5) > 70) return static_cast<int>(shiftShade(static_cast<uint8_t>(base), -1));
        return base;
    });
    c.drawBevel(r.x, r.y, r.w, r.h, shade(Ramp::paper, 3), shade(Ramp::wood, 1), 1);
}

void natureBadge(Canvas& c, const Rect& r, int entry) {
    // A leaf-green disc with a light digit.
    const double cx = r.x + r.w / 2.0 - 0.5, cy = r.y + r.h / 2.0 - 0.5;
    // The shadow goes first, one pixel down and to the right, so that the disc covers all but a
    // thin crescent.
    c.fillEllipse(cx + 1, cy + 1, r.w / 2.0, r.h / 2.0, shade(Ramp::wood, 1));
    c.fillEllipse(cx, cy, r.w / 2.0, r.h / 2.0, radialGradient(shadesOf(Ramp::grass, 3, 0), {cx - 4, cy - 4}, r.w * 0.8, r.h * 0.8));
    c.drawEllipse(cx, cy, r.w / 2.0, r.h / 2.0, shade(Ramp::pine, 0));
    letterKey(c, r, entry, shade(Ramp::paper, 3), -1, shade(Ramp::pine, 0));
}

void natureHint(Canvas& c, const Rect& r) {
    // A small wooden sign on two posts.
    c.fillRect(r.x + 8, r.bottom() - 2, 3, 6, shade(Ramp::bark, 0));
    // The posts start inside the sign, at row 191, and are covered by the board down to row 193,
    // so three rows of them show below it.
    c.fillRect(r.right() - 10, r.bottom() - 2, 3, 6, shade(Ramp::bark, 0));
    c.fillRoundRect(r.x, r.y, r.w, r.h, 3, shade(Ramp::bark, 0));
    c.fillRoundRect(r.x + 1, r.y + 1, r.w - 2, r.h - 2, 2, verticalGradient(shadesOf(Ramp::sand, 3, 1), r.y, r.bottom()));
    letterHint(c, r, shade(Ramp::grass, 2), shade(Ramp::grass, 3), shade(Ramp::pine, 0), shade(Ramp::paper, 3),
               shade(Ramp::bark, 0), shade(Ramp::paper, 3));
}

// ----- Technology ---------------------------------------------------------------

// A toothed wheel with a hub, lit from the top left in three flat tones.
void drawGear(Canvas& c, double cx, double cy, double radius, int teeth, double turn, Ramp metal) {
    std::vector<Point> outline;
    const int steps = teeth * 4;
    for (int i = 0; i < steps; ++i) {
        const double a = turn + i * 2 * pi / steps;
        // Four points make one tooth: two on the full radius and two at 0.8 of it, so teeth and
        // gaps take equal shares of the turn.
        const bool tooth = (i % 4) == 1 || (i % 4) == 2;
        const double r = tooth ? radius : radius * 0.8;
        outline.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r / pixelAspect});
    }
    // The lighting uses the top three shades, so the metal's ramp must have at least that many.
    const int top = rampSize(metal) - 1;
    // Builds a paint for one part of the wheel. The value grows from the upper left to the lower
    // right; a positive bias makes a part darker, as for the sunken web, and a negative one
    // lighter, as for the hub.
    auto lit = [cx, cy, radius, metal, top](double bias) {
        return [cx, cy, radius, metal, top, bias](int x, int y) {
            const double side = ((x - cx) + (y - cy) * pixelAspect) / radius + bias;
            return static_cast<int>(side < -0.45 ? shade(metal, top) : (side < 0.35 ? shade(metal, top - 1) : shade(metal, top - 2)));
        };
    };
    // Repeats the first point, so that the polyline drawn below closes the outline.
    outline.push_back(outline.front());
    c.fillPolygon(outline, lit(0));
    c.drawPolyline(outline, shade(metal, 0));
    // A sunken web between rim and hub.
    c.fillEllipse(cx, cy, radius * 0.6, radius * 0.6 / pixelAspect, lit(0.5));
    c.drawArc(cx, cy, radius * 0.6, radius * 0.6 / pixelAspect, 30, 240, shade(metal, 0));
    c.drawArc(cx, cy, radius * 0.6, radius * 0.6 / pixelAspect, 240, 30, shade(metal, top));
    c.fillEllipse(cx, cy, radius * 0.28, radius * 0.28 / pixelAspect, lit(-0.3));
    c.drawEllipse(cx, cy, radius * 0.28, radius * 0.28 / pixelAspect, shade(metal, 0));
    c.fillEllipse(cx, cy, radius * 0.12, radius * 0.12 / pixelAspect, shade(Ramp::night, 0));
}

// Printed-circuit traces starting inside a region: runs that go straight,
// bend by 45 degrees and end on round pads.
void drawTraces(Canvas& c, Random& random, int count, int left, int right, int top, int bottom) {
    for (int i = 0; i < count; ++i) {
        // Only the start is kept inside the region. Three legs in one direction can carry the far
        // end up to 45 columns further.
        int x = random.between(left, right), y = random.between(top, bottom);
        std::vector<Point> run = {{x, y}};
        int dir = random.below(2) ? 1 : -1;
        for (int leg = 0; leg < 3; ++leg) {
            const int len = random.between(5, 18);
            // The first and last legs run level. The middle one moves half its length both ways: a
            // length of 10 gives 5 columns and 5 rows. The horizontal direction stays the same, so
            // a run does not double back on itself.
            if (leg % 2 == 0) x += dir * len;
            else { x += dir * len / 2; y += (random.below(2) ? 1 : -1) * len / 2; }
            run.push_back({x, y});
        }
        // The dark copy one row lower is drawn before the trace itself and serves as its shadow.
        for (size_t k = 0; k + 1 < run.size(); ++k)
            c.drawLine(static_cast<int>(run[k].x), static_cast<int>(run[k].y) + 1, static_cast<int>(run[k + 1].x),
                       static_cast<int>(run[k + 1].y) + 1, shade(Ramp::night, 0));
        c.drawPolyline(run, i % 3 ? shade(Ramp::teal, 2) : shade(Ramp::glow, 1), 1);
        for (const Point& end : {run.front(), run.back()}) {
            c.fillEllipse(end.x, end.y, 2, 1.7, shade(Ramp::gold, 2));
            c.plot(static_cast<int>(end.x), static_cast<int>(end.y), shade(Ramp::night, 0));
        }
    }
}

void drawChip(Canvas& c, int x, int y, int w, int h) {
    // The pins are 2 columns wide and 4 apart: a chip at x 236 with width 34 has seven on each
    // side, from 239 to 263. They stick out by 3 rows above and below, beyond the height given.
    for (int px = x + 3; px < x + w - 3; px += 4) {
        c.fillRect(px, y - 3, 2, 3, shade(Ramp::chrome, 2));
        c.fillRect(px, y + h, 2, 3, shade(Ramp::chrome, 2));
    }
    c.fillRect(x, y, w, h, verticalGradient({shade(Ramp::grey, 3), shade(Ramp::grey, 1)}, y, y + h - 1));
    c.drawBevel(x, y, w, h, shade(Ramp::grey, 5), shade(Ramp::grey, 0), 1);
    c.fillEllipse(x + 4, y + 3, 1.5, 1.2, shade(Ramp::grey, 0));
}

void techScene(Canvas& c) {
    // The board: deep blue-green with a faint grid.
    c.fill(verticalGradient({shade(Ramp::navy, 1), shade(Ramp::circuit, 0), shade(Ramp::navy, 2), shade(Ramp::circuit, 0)}, 0, 199));
    // The grid is laid before any trace or chip, so it brightens the bare board alone.
    c.fill([&c](int x, int y) { return (x % 12 == 0 || y % 10 == 0) ? static_cast<int>(shiftShade(c.at(x, y), 1)) : -1; });
    Random random(0x7EC4u);
    drawTraces(c, random, 50, 0, 319, 4, 196);
    drawTraces(c, random, 40, 214, 318, 84, 170);  // denser where the windows look onto the board
    drawChip(c, 236, 96, 34, 12);
    drawChip(c, 282, 122, 26, 14);
    drawChip(c, 226, 128, 20, 10);

    // A monitor with a glowing screen.
    const Rect monitor{228, 8, 80, 70};
    c.fillRoundRect(monitor.x + 3, monitor.y + 3, monitor.w, monitor.h, 6, shade(Ramp::night, 0));
    c.fillRoundRect(monitor.x, monitor.y, monitor.w, monitor.h, 6,
                    linearGradient(shadesOf(Ramp::chrome, 3, 0), {228, 8}, {308, 78}));
    // The frame leaves 7 columns at the sides and 6 rows above but 10 below, which is where the
    // lamp and the slot go. The screen ends up at 235, 14 and is 66 by 54.
    const Rect screen{monitor.x + 7, monitor.y + 6, monitor.w - 14, monitor.h - 16};
    c.fillRoundRect(screen.x, screen.y, screen.w, screen.h, 4,
                    radialGradient({shade(Ramp::teal, 1), shade(Ramp::teal, 0), shade(Ramp::navy, 1), shade(Ramp::night, 0)},
                                   {screen.x + screen.w / 2.0, screen.y + screen.h / 2.0}, screen.w * 0.7, screen.h * 0.8));
    // Every second row is darkened before the text is written, so the letters keep their full
    // brightness.
    for (int y = screen.y + 1; y < screen.bottom(); y += 2)
        c.fillRect(screen.x + 1, y, screen.w - 2, 1, [&c](int x, int yy) { return static_cast<int>(shiftShade(c.at(x, yy), -1)); });
    // Lines of glowing text and a cursor.
    const int lengths[] = {44, 30, 50, 22, 38, 46, 18};
    for (int i = 0; i < 7; ++i) {
        const int y = screen.y + 4 + i * 6;
        // Four columns count as one letter. The fourth is the gap and stays dark when the cell's
        // noise is 50 or less; otherwise it is filled with a dimmer shade, which joins the letter
        // to the next one.
        for (int x = screen.x + 5; x < screen.x + 5 + lengths[i]; ++x)
            if (hashNoise(x / 4, i, 9) > 50 || (x % 4) != 3) c.fillRect(x, y, 1, 3, x % 4 == 3 ? shade(Ramp::glow, 1) : shade(Ramp::glow, 2));
    }
    // The cursor stands two columns after the last line of text: 18 is that line's length and 6
    // its index, so both must follow any change to the lengths.
    c.fillRect(screen.x + 5 + 18 + 2, screen.y + 4 + 6 * 6, 4, 4, shade(Ramp::glow, 3));
    c.drawRoundRect(screen.x, screen.y, screen.w, screen.h, 4, shade(Ramp::night, 0));
    // Front panel: a power lamp.
    c.fillEllipse(monitor.right() - 10, monitor.bottom() - 5, 2, 1.7, shade(Ramp::lime, 3));
    c.fillRect(monitor.x + 10, monitor.bottom() - 6, 30, 2, shade(Ramp::chrome, 0));

    // Gears along the bottom, meshing.
    drawGear(c, 262, 166, 24, 12, 0.1, Ramp::chrome);
    drawGear(c, 301, 184, 16, 9, 0.3, Ramp::steel);
    drawGear(c, 236, 192, 12, 8, 0.0, Ramp::copper);
    // The centre lies one row below the canvas, so no more than the wheel's upper half can appear.
    drawGear(c, 160, 200, 22, 11, 0.2, Ramp::steel);
}

void techPlate(Canvas& c, const Rect& r, int) {
    // Brushed steel: bright along the top edge, darker towards the bottom, with
    // long horizontal brush streaks.
    c.fillRect(r.x, r.y, r.w, r.h, [r](int x, int y) {
        const int row = y - r.y;
        // Runs from 0 on the first row to 1 on the last, so the tone bands scale with the plate.
        // The plate must be more than one row high, or the divisor would be 0.
        const double t = row / static_cast<double>(r.h - 1);
        uint8_t base = t < 0.16 ? shade(Ramp::chrome, 3) : (t < 0.62 ? shade(Ramp::chrome, 2) : (t < 0.86 ? shade(Ramp::steel, 3) : shade(Ramp::steel, 2)));
        // A streak is up to 23 columns long. Each row is shifted by 37 columns against the one
        // above, so the ends do not line up into vertical seams.
        const int streak = hashNoise((x + row * 37) / 23, y, 31);
        if (streak < 22) base = shiftShade(base, -1);
        else if (streak > 244) base = shiftShade(base, 1);
        return static_cast<int>(base);
    });
    c.drawBevel(r.x, r.y, r.w, r.h, colour::white, shade(Ramp::steel, 0), 1);
    // Screw heads at the far end.
    for (int ry : {r.y + 4, r.bottom() - 4}) {
        const int rx = r.right() - 6;
        c.fillEllipse(rx, ry, 2.2, 1.9, shade(Ramp::steel, 0));
        c.fillEllipse(rx - 0.3, ry - 0.3, 1.6, 1.3, shade(Ramp::chrome, 1));
        // Three dark dots form the slot and the light one above it a glint; they go on last, over
        // both discs of the head.
        c.plot(rx - 1, ry, shade(Ramp::steel, 0));
        c.plot(rx + 1, ry, shade(Ramp::steel, 0));
        c.plot(rx, ry, shade(Ramp::steel, 0));
        c.plot(rx - 1, ry - 1, colour::white);
    }
}

void techBadge(Canvas& c, const Rect& r, int entry) {
    // A dark key with a glowing digit.
    c.fillRoundRect(r.x, r.y, r.w, r.h, 3, shade(Ramp::navy, 0));
    c.fillRoundRect(r.x + 1, r.y + 1, r.w - 2, r.h - 2, 2,
                    verticalGradient({shade(Ramp::navy, 3), shade(Ramp::navy, 2), shade(Ramp::navy, 1)}, r.y, r.bottom()));
    c.fillRect(r.x + 2, r.y + 1, r.w - 4, 1, shade(Ramp::steel, 1));
    // The gradient spans nearly the height of the badge, so the digit itself runs from white at
    // the top to a deeper glow at its foot.
    letterKey(c, r, entry, verticalGradient({colour::white, shade(Ramp::glow, 3), shade(Ramp::glow, 2)}, r.y + 2, r.bottom() - 2),
              -1, shade(Ramp::teal, 0));
}

void techHint(Canvas& c, const Rect& r) {
    c.fillRoundRect(r.x, r.y, r.w, r.h, 3, shade(Ramp::steel, 0));
    c.fillRoundRect(r.x + 1, r.y + 1, r.w - 2, r.h - 2, 2, verticalGradient(shadesOf(Ramp::navy, 1, 0), r.y, r.bottom()));
    letterHint(c, r, shade(Ramp::chrome, 2), colour::white, shade(Ramp::steel, 0), shade(Ramp::navy, 0),
               shade(Ramp::glow, 3), -1);
}

// ----- Art ----------------------------------------------------------------------

// A gilded moulding around a rectangle, `width` pixels wide, lit from the top left.
void drawGilding(Canvas& c, const Rect& r, int width) {
    for (int i = 0; i < width; ++i) {
        // For a width of 7 the levels from the outside in are 0, 3, 3, 2, 2, 2, 1: a dark rim, a
        // bright ridge and a duller inner slope. With a width of 1, as on the art theme's tile,
        // just the dark rim is left.
        const int level = i == 0 ? 0 : (i == width - 1 ? 1 : (i < width / 2 ? 3 : 2));
        const uint8_t lit = shade(Ramp::gold, level), dark = shiftShade(lit, -1);
        c.drawBevel(r.x + i, r.y + i, r.w - 2 * i, r.h - 2 * i, lit, dark, 1);
    }
}

// A paint tube lying on its side, cap to the right, a squeeze of paint before it.
void drawTube(Canvas& c, int x, int y, Ramp paint) {
    // Here x is the folded end and y the middle row. The tube reaches x + 33 and the squeezed
    // paint x + 45, so the caller must leave that much room. The paint's ramp needs shades 0 to 3.
    c.fillRect(x, y - 4, 4, 9, shade(Ramp::chrome, 1));
    for (int i = 0; i < 4; i += 2) c.fillRect(x + i, y - 4, 1, 9, shade(Ramp::chrome, 0));
    c.fillPolygon({{x + 4.0, y - 4.0}, {x + 24.0, y - 5.0}, {x + 28.0, y - 3.0}, {x + 28.0, y + 3.0}, {x + 24.0, y + 5.0}, {x + 4.0, y + 4.0}},
                  verticalGradient({colour::white, shade(Ramp::chrome, 3), shade(Ramp::chrome, 2), shade(Ramp::chrome, 1)}, y - 5, y + 5));
    c.fillRect(x + 9, y - 5, 10, 10, verticalGradient(shadesOf(paint, 3, 0), y - 5, y + 4));
    c.fillRect(x + 28, y - 2, 6, 5, verticalGradient({shade(Ramp::grey, 4), shade(Ramp::grey, 1)}, y - 2, y + 2));
    for (int i = 29; i < 34; i += 2) c.fillRect(x + i, y - 2, 1, 5, shade(Ramp::grey, 0));
    c.fillEllipse(x + 40, y + 3, 5, 2, shade(paint, 2));
    c.fillEllipse(x + 39, y + 2, 2, 0.8, shade(paint, 3));
}

void artScene(Canvas& c) {
    // A wine-red gallery wall with a faint damask, a wooden floor.
    c.fill(verticalGradient(shadesOf(Ramp::velvet, 2, 5), 0, 170));
    c.fill([&c](int x, int y) {
        // The pattern repeats in tiles of 24 by 24, and each row of tiles is shifted by 12, so the
        // motifs are staggered. Centred on the tile, u and v both run from -12 to 11.
        const int u = (x + (y / 24) * 12) % 24 - 12, v = y % 24 - 12;
        // Keeps the pixels whose weighted distance is 7 or 8, which draws a thin diamond outline
        // and not a filled one.
        const bool motif = std::abs(u) + std::abs(v * 3 / 2) < 9 && std::abs(u) + std::abs(v * 3 / 2) > 6;
        return motif ? static_cast<int>(shiftShade(c.at(x, y), -1)) : -1;
    });
    c.fillRect(0, 168, canvasWidth, 4, verticalGradient({shade(Ramp::wood, 3), shade(Ramp::wood, 1)}, 168, 171));
    c.fillRect(0, 172, canvasWidth, 28, [](int x, int y) {
        // The sum makes the plank edges slant by three columns for each row. The plank's number
        // also seeds the noise, so the grain changes from board to board.
        const int plank = (x + (y - 172) * 3) / 26;
        const int n = hashNoise(x / 7, y, 40 + plank);
        const uint8_t base = shade(Ramp::wood, (plank % 2) ? 1 : 0);
        if ((x + (y - 172) * 3) % 26 == 0) return static_cast<int>(shade(Ramp::bark, 0));
        return static_cast<int>(n < 40 ? shiftShade(base, -1) : base);
    });

    // A framed painting: a sunset over the sea, hung in the top windows.
    const Rect frame{226, 6, 86, 76};
    c.fillRect(frame.x + 4, frame.y + 4, frame.w, frame.h, [&c](int x, int y) { return static_cast<int>(shiftShade(c.at(x, y), -2)); });
    // The margin of 7 on every side must equal the width given to drawGilding below; otherwise the
    // moulding would leave a gap or cover the picture.
    const Rect art{frame.x + 7, frame.y + 7, frame.w - 14, frame.h - 14};
    c.fillRect(art.x, art.y, art.w, art.h * 3 / 5, verticalGradient(shadesOf(Ramp::sunset, 2, 13), art.y, art.y + art.h * 3 / 5));
    c.fillEllipse(art.x + art.w * 0.62, art.y + art.h * 0.55, 9, 7.5, radialGradient({colour::white, shade(Ramp::yellow, 3), shade(Ramp::sunset, 12)},
                                                                                     {art.x + art.w * 0.62, art.y + art.h * 0.55}, 9, 7.5));
    const int horizon = art.y + art.h * 3 / 5;
    // The height is what the sky leaves over, not two fifths of the whole: of 62 rows the sky
    // takes 37 and the sea 25, while 62 * 2 / 5 would round down to 24 and miss a row. Painting
    // the sea after the sun also cuts the disc off at the horizon.
    c.fillRect(art.x, horizon, art.w, art.h - art.h * 3 / 5, verticalGradient({shade(Ramp::purple, 2), shade(Ramp::sea, 1), shade(Ramp::navy, 2)}, horizon, art.bottom()));
    for (int y = horizon + 1; y < art.bottom(); y += 2) {
        // The glitter widens towards the viewer, from 6 columns just below the horizon to 50 at
        // row 73, which still fits inside the painting.
        const int w = 4 + (y - horizon) * 2;
        c.fillRect(static_cast<int>(art.x + art.w * 0.62) - w / 2, y, w, 1, y % 4 == 1 ? shade(Ramp::sunset, 12) : shade(Ramp::sunset, 9));
    }
    // Brush strokes of cloud.
    for (int i = 0; i < 3; ++i)
        c.drawLine(art.x + 6 + i * 18, art.y + 8 + i * 5, art.x + 24 + i * 18, art.y + 7 + i * 5, shade(Ramp::sunset, 6), 2);
    drawGilding(c, frame, 7);

    // The artist's palette with its blobs of paint, and brushes.
    std::vector<Point> palette;
    for (int i = 0; i < 48; ++i) {
        const double a = i * 2 * pi / 48;
        // The threefold wave swells and narrows the ellipse by up to 12%, which gives the palette
        // its three soft lobes.
        const double r = 1 + 0.12 * std::cos(3 * a);
        palette.push_back({268 + std::cos(a) * 40 * r, 126 + std::sin(a) * 24 * r});
    }
    // First the palette's thickness: of the full outline, just the rows near and below 140 are
    // painted, with a dithered upper edge. The outline is then raised by 3 rows and filled with
    // wood, which leaves a dark rim along the lower side.
    c.fillPolygon(palette, [](int x, int y) { return y + 2 * ((x + y) % 3 == 0) > 140 ? static_cast<int>(shade(Ramp::bark, 0)) : -1; });
    for (Point& p : palette) p.y -= 3;
    c.fillPolygon(palette, linearGradient({shade(Ramp::wood, 3), shade(Ramp::wood, 2), shade(Ramp::wood, 1)}, {230, 104}, {300, 150}));
    c.fillEllipse(290, 134, 6, 4.5, shade(Ramp::bark, 1));  // thumb hole
    c.fillEllipse(290, 133, 5, 3.5, shiftShade(shade(Ramp::velvet, 4), -1));
    const uint8_t blobs[][2] = {{shade(Ramp::red, 2), shade(Ramp::red, 3)},       {shade(Ramp::yellow, 2), shade(Ramp::yellow, 3)},
                                {shade(Ramp::blue, 1), shade(Ramp::blue, 3)},     {shade(Ramp::emerald, 1), shade(Ramp::emerald, 3)},
                                {shade(Ramp::paper, 2), colour::white},            {shade(Ramp::purple, 2), shade(Ramp::purple, 3)},
                                {shade(Ramp::orange, 2), shade(Ramp::orange, 3)}};
    const double spots[][2] = {{242, 116}, {256, 108}, {274, 106}, {292, 112}, {306, 124}, {246, 134}, {262, 140}};
    // Colours and positions are parallel tables of seven. Each blob is a dark rim, the paint moved
    // slightly up and to the left, and a small highlight further that way.
    for (int i = 0; i < 7; ++i) {
        c.fillEllipse(spots[i][0], spots[i][1], 6, 4.5, shiftShade(blobs[i][0], -1));
        c.fillEllipse(spots[i][0] - 0.5, spots[i][1] - 0.5, 5, 3.8, blobs[i][0]);
        c.fillEllipse(spots[i][0] - 2, spots[i][1] - 1.5, 1.8, 1.2, blobs[i][1]);
    }
    // Two brushes laid across the palette.
    auto brush = [&c](Point from, Point to, uint8_t tip) {
        c.drawLine(static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(to.x), static_cast<int>(to.y), shade(Ramp::leather, 2), 3);
        c.drawLine(static_cast<int>(from.x), static_cast<int>(from.y) - 1, static_cast<int>(to.x), static_cast<int>(to.y) - 1, shade(Ramp::leather, 3), 1);
        // The two points must differ, as the direction is divided by their distance.
        const double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
        // The metal sleeve runs 6 pixels beyond the given end and the bristles 7 more. The brush
        // from 312, 98 to 262, 120 thus ends near 250, 125. The bristles are a triangle, 4 pixels
        // wide at the sleeve and drawn to a point.
        const Point f{to.x + dx / len * 6, to.y + dy / len * 6};
        c.drawLine(static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(f.x), static_cast<int>(f.y), shade(Ramp::chrome, 2), 3);
        const Point t{f.x + dx / len * 7, f.y + dy / len * 7};
        c.fillPolygon({{f.x - dy / len * 2, f.y + dx / len * 2}, {t.x, t.y}, {f.x + dy / len * 2, f.y - dx / len * 2}}, tip);
    };
    brush({312, 98}, {262, 120}, shade(Ramp::blue, 2));
    brush({222, 150}, {268, 128}, shade(Ramp::red, 2));

    // A jar of brushes and a paint tube on the floor, splashes of colour.
    const Rect jar{288, 156, 22, 30};
    const uint8_t tips[] = {shade(Ramp::yellow, 2), shade(Ramp::emerald, 2), shade(Ramp::purple, 3), shade(Ramp::orange, 2)};
    // The handles go in before the jar, whose opaque fill hides their lower ends. They lean by -2
    // to 1 columns and end at two different heights.
    for (int i = 0; i < 4; ++i) {
        const int x = jar.x + 4 + i * 5, top = jar.y - 14 + (i % 2) * 5;
        c.drawLine(x, jar.y + 4, x + (i - 2), top, shade(Ramp::wood, 2 + i % 2), 2);
        c.fillEllipse(x + (i - 2), top - 2, 1.5, 3, tips[i]);
    }
    c.fillRect(jar.x, jar.y, jar.w, jar.h, horizontalGradient({shade(Ramp::ice, 1), shade(Ramp::ice, 3), shade(Ramp::water, 2), shade(Ramp::water, 1)}, jar.x, jar.right()));
    // The contents start 12 rows below the rim and stop one row above the bottom, which leaves
    // room for the outline.
    c.fillRect(jar.x + 1, jar.y + 12, jar.w - 2, jar.h - 13, horizontalGradient({shade(Ramp::teal, 2), shade(Ramp::teal, 3), shade(Ramp::teal, 1)}, jar.x, jar.right()));
    c.drawRect(jar.x, jar.y, jar.w, jar.h, shade(Ramp::steel, 1));
    c.fillRect(jar.x - 1, jar.y, jar.w + 2, 2, shade(Ramp::ice, 3));
    drawTube(c, 236, 188, Ramp::red);
    c.fillEllipse(120, 193, 7, 2.5, shade(Ramp::blue, 2));
    c.fillEllipse(214, 196, 5, 2, shade(Ramp::yellow, 2));
}

void artPlate(Canvas& c, const Rect& r, int) {
    // Primed canvas: a faint linen weave, a little shade along the bottom.
    c.fillRect(r.x, r.y, r.w, r.h, [r](int x, int y) {
        // Counting from the lower edge keeps the shading two and three rows deep whatever the
        // plate's height, so artHint can use this painter for its smaller tile as well.
        const int fromBottom = r.bottom() - y;
        const uint8_t base = fromBottom < 2 ? shade(Ramp::paper, 1) : (fromBottom < 5 ? shade(Ramp::paper, 2) : shade(Ramp::paper, 3));
        const bool thread = ((x + 2 * y) % 5 == 0 && hashNoise(x / 3, y, 77) < 90) || hashNoise(x, y, 78) < 10;
        return static_cast<int>(thread ? shiftShade(base, -1) : base);
    });
    c.drawBevel(r.x, r.y, r.w, r.h, colour::white, shade(Ramp::sand, 1), 1);
}

void artBadge(Canvas& c, const Rect& r, int entry) {
    // A dab of paint, a different colour for every entry, lit from the top left.
    static const Ramp colours[7] = {Ramp::red, Ramp::orange, Ramp::emerald, Ramp::blue, Ramp::purple, Ramp::teal, Ramp::copper};
    const Ramp paint = colours[entry];
    const double cx = r.x + r.w / 2.0 - 0.5, cy = r.y + r.h / 2.0 - 0.5;
    std::vector<Point> blob;
    // The 25th point falls on the first again, so the outline drawn below is closed.
    for (int i = 0; i <= 24; ++i) {
        const double a = i * 2 * pi / 24;
        // Wobbles by up to 13%, kept inside the badge.
        const double wobble = (1 + 0.08 * std::sin(a * 3 + entry) + 0.05 * std::cos(a * 5 + entry * 2)) / 1.13;
        blob.push_back({cx + std::cos(a) * (r.w / 2.0 + 1) * wobble, cy + std::sin(a) * (r.h / 2.0 - 0.5) * wobble});
    }
    std::vector<Point> shadowBlob = blob;
    for (Point& p : shadowBlob) p = {p.x + 1, p.y + 1};
    c.fillPolygon(shadowBlob, shade(Ramp::sand, 0));
    c.fillPolygon(blob, [cx, cy, paint](int x, int y) {
        // A pixel 5 columns left of the centre and 3 rows above it gives -8.9 and takes the
        // lightest of the three shades; the centre itself gives 0 and takes the middle one.
        const double side = (x - cx) + (y - cy) * 1.3;
        return static_cast<int>(shade(paint, side < -8 ? 2 : (side < 4 ? 1 : 0)));
    });
    c.drawPolyline(blob, shade(paint, 0));
    letterKey(c, r, entry, colour::white, -1, shade(Ramp::velvet, 0));
}

void artHint(Canvas& c, const Rect& r) {
    // Darkens the scene under a rectangle moved by two pixels each way. It must come before the
    // tile, which then covers all but the shadow's right and lower edges.
    c.fillRect(r.x + 2, r.y + 2, r.w, r.h, [&c](int x, int y) { return static_cast<int>(shiftShade(c.at(x, y), -2)); });
    drawGilding(c, r, 1);
    // The plate is inset by one pixel so that the gilt ring stays visible around it.
    artPlate(c, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, 0);
    letterHint(c, r, shade(Ramp::gold, 2), shade(Ramp::yellow, 3), shade(Ramp::gold, 0),
               shade(Ramp::bark, 0), textColour(31), -1);
}

// ----- Registration -------------------------------------------------------------

void drawNatureMenu(Canvas& c) {
    // By position: scene, groove, the frame's light, middle and dark tones, plate, badge, label
    // colour, label shadow and hint. The theme is built on each call and lives until drawMenu
    // returns.
    const Theme nature{natureScene,
                       shade(Ramp::bark, 0),
                       shade(Ramp::wood, 2),
                       shade(Ramp::wood, 0),
                       shade(Ramp::bark, 1),
                       naturePlate,
                       natureBadge,
                       shade(Ramp::bark, 0),
                       shade(Ramp::paper, 3),
                       natureHint};
    drawMenu(c, nature);
}

void drawTechnologyMenu(Canvas& c) {
    const Theme technology{techScene,
                           shade(Ramp::night, 0),
                           shade(Ramp::chrome, 3),
                           shade(Ramp::steel, 1),
                           shade(Ramp::steel, 0),
                           techPlate,
                           techBadge,
                           shade(Ramp::navy, 0),
                           -1,
                           techHint};
    drawMenu(c, technology);
}

void drawArtMenu(Canvas& c) {
    const Theme art{artScene,
                    shade(Ramp::velvet, 0),
                    shade(Ramp::yellow, 3),
                    shade(Ramp::gold, 2),
                    shade(Ramp::gold, 0),
                    artPlate,
                    artBadge,
                    textColour(31),
                    -1,
                    artHint};
    drawMenu(c, art);
}

// Constructing these static objects ties each picture's file name to its drawing function; nothing
// else here calls the three functions.
PictureRegistration natureRegistration{"menunat.pcx", drawNatureMenu};
PictureRegistration technologyRegistration{"menutec.pcx", drawTechnologyMenu};
PictureRegistration artRegistration{"menuart.pcx", drawArtMenu};

} // namespace
