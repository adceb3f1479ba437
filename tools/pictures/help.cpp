// The Reading guide menu, "help.pcx": a bookcase. Each of the seven topics is
// a book lying on its side, its spine exactly on the topic's mouse band
// (pixel rows below, columns 7..318), with the topic's key on a gilt badge,
// its name in gold and a small emblem on a paper label. The way back is the
// shelf board under the books; its right half stays plain wood, where the
// program draws its light "LOADING !" box (x 224..295, y 184..193).
#include <cmath>
#include <string>
#include <vector>

#include "common/canvas.h"
#include "common/palette.h"
#include "common/registry.h"
#include "exercises/guide_layout.h"

namespace {

using namespace art;

struct Band {
    int top, bottom;  // pixel rows, both inclusive
};

// Strictly inside the guide's mouse bands (exercises/guide_layout.h): seven
// books for the topics, and the shelf for the way back.
constexpr Band insideBand(const GuideBand& b) { return {b.top + 1, b.bottom - 1}; }
constexpr Band bookBands[7] = {insideBand(guideBands[0]), insideBand(guideBands[1]), insideBand(guideBands[2]),
                               insideBand(guideBands[3]), insideBand(guideBands[4]), insideBand(guideBands[5]),
                               insideBand(guideBands[6])};
constexpr Band shelfBand = insideBand(guideBands[7]);
// Mouse x 13..637 are pixel columns 6.5..318.5; only whole columns count.
constexpr int bandLeft = guideBandLeft / 2 + 1, bandRight = guideBandRight / 2 - 1;
static_assert(bandLeft == 7 && bandRight == 318);

constexpr const char* topics[7] = {
    "About reading skills", "Recognition Span", "Character Recognition", "Word and Synonym Recognition",
    "Mind Imaging",         "Setup and Score summary", "A practice plan",
};
constexpr const char* backLabel = "Back to the main menu";

struct Binding {
    Ramp ramp;
    int darkest, lightest;  // the levels the spine's shading runs over
};
constexpr Binding bindings[7] = {
    {Ramp::leather, 0, 3}, {Ramp::sea, 0, 2},    {Ramp::pine, 0, 3},   {Ramp::purple, 0, 2},
    {Ramp::bark, 0, 3},    {Ramp::teal, 0, 2},   {Ramp::velvet, 0, 5},
};

constexpr int badgeLeft = 11, badgeWidth = 22;
constexpr int textLeft = 42;
constexpr int labelLeft = 278, labelWidth = 34;
constexpr int ruleLeft = 37, ruleRight = 272;  // the gilt rules beside badge and label

const uint8_t gilt = shade(Ramp::gold, 3);
const uint8_t ink = shade(Ramp::leather, 0);

// A spine's round section: light a third of the way down, dark at both edges.
Paint spineShading(const Binding& b, const Band& band) {
    const int peak = band.top + (band.bottom - band.top) / 3;
    const Paint upper = verticalGradient(shadesOf(b.ramp, b.darkest, b.lightest), band.top - 1, peak);
    const Paint lower = verticalGradient(shadesOf(b.ramp, b.lightest, b.darkest), peak, band.bottom + 1);
    return [upper, lower, peak](int x, int y) { return y <= peak ? upper.at(x, y) : lower.at(x, y); };
}

// ----- The emblems, each on a 34x17 paper label ---------------------------------

void emblemEye(Canvas& c, int x, int y) {
    const double cx = x + 17, cy = y + 8.5;
    c.fillEllipse(cx, cy, 13, 6, colour::white);
    c.drawEllipse(cx, cy, 13, 6, ink);
    c.fillEllipse(cx, cy, 4.5, 4.5, shade(Ramp::sea, 1));
    c.fillEllipse(cx, cy, 2, 2, colour::black);
    c.plot(static_cast<int>(cx) + 1, static_cast<int>(cy) - 2, colour::white);
}

void emblemSpan(Canvas& c, int x, int y) {
    // A centre letter with one group pushed out to both sides: the exercise
    // shows the same letters left and right.
    c.drawText(x + 15, y + 5, "A", ink, {.font = Font::small});
    for (int side : {x + 5, x + 25}) c.drawText(side, y + 5, "K", shade(Ramp::leather, 2), {.font = Font::small});
    c.drawLine(x + 13, y + 13, x + 21, y + 13, ink);
    c.drawLine(x + 11, y + 8, x + 13, y + 8, ink);
    c.drawLine(x + 21, y + 8, x + 23, y + 8, ink);
}

void emblemCharacters(Canvas& c, int x, int y) {
    // The sample, and below it a group that differs and one that equals it.
    const TextStyle small{.font = Font::small};
    const int w = textWidth("381", small), gap = 3, left = x + (labelWidth - 2 * w - gap) / 2;
    c.drawText(x + (labelWidth - w) / 2, y + 2, "381", ink, small);
    c.drawText(left, y + 9, "318", shade(Ramp::leather, 2), small);
    c.drawText(left + w + gap, y + 9, "381", shade(Ramp::sea, 0), small);
}

void emblemWords(Canvas& c, int x, int y) {
    c.drawText(x + 3, y + 2, "fast", ink, {.font = Font::small});
    c.drawText(x + 10, y + 9, "=quick", shade(Ramp::sea, 0), {.font = Font::small});
}

void emblemPicture(Canvas& c, int x, int y) {
    const int px = x + 8, py = y + 2, w = 18, h = 13;
    c.fillRect(px, py, w, h, verticalGradient(shadesOf(Ramp::sky, 4, 12), py, py + h));
    c.fillPolygon({{px + 1.0, py + h - 1.0}, {px + 7.0, py + 4.0}, {px + 12.0, py + h - 1.0}}, shade(Ramp::stone, 1));
    c.fillPolygon({{px + 7.0, py + h - 1.0}, {px + 12.0, py + 6.0}, {px + 17.0, py + h - 1.0}}, shade(Ramp::stone, 0));
    c.fillRect(px, py + h - 3, w, 3, shade(Ramp::grass, 1));
    c.fillEllipse(px + 14.5, py + 3.5, 2.2, 2.0, shade(Ramp::yellow, 2));
    c.drawRect(px - 1, py - 1, w + 2, h + 2, shade(Ramp::wood, 0));
}

void emblemChart(Canvas& c, int x, int y) {
    const int base = y + 14;
    const int heights[3] = {6, 10, 8};
    const uint8_t colours[3] = {shade(Ramp::sea, 1), shade(Ramp::brick, 1), shade(Ramp::pine, 2)};
    for (int i = 0; i < 3; ++i) c.fillRect(x + 8 + i * 7, base - heights[i], 5, heights[i], colours[i]);
    c.drawLine(x + 6, y + 2, x + 6, base, ink);
    c.drawLine(x + 6, base, x + 29, base, ink);
}

void emblemCalendar(Canvas& c, int x, int y) {
    const int gx = x + 5, gy = y + 2;
    c.fillRect(gx, gy, 24, 3, shade(Ramp::red, 1));
    c.drawRect(gx, gy, 24, 14, ink);
    for (int i = 1; i < 4; ++i) c.drawLine(gx + i * 6, gy + 3, gx + i * 6, gy + 13, shade(Ramp::stone, 1));
    c.drawLine(gx, gy + 8, gx + 23, gy + 8, shade(Ramp::stone, 1));
    // Ticks in the days already practised.
    const int done[][2] = {{0, 0}, {1, 0}, {3, 0}, {0, 1}};
    for (const auto& d : done) {
        const int cx = gx + d[0] * 6 + 1, cy = gy + 4 + d[1] * 5;
        c.drawLine(cx, cy + 2, cx + 1, cy + 3, shade(Ramp::pine, 1));
        c.drawLine(cx + 1, cy + 3, cx + 4, cy, shade(Ramp::pine, 1));
    }
}

using Emblem = void (*)(Canvas&, int, int);
constexpr Emblem emblems[7] = {emblemEye,   emblemSpan,  emblemCharacters, emblemWords,
                               emblemPicture, emblemChart, emblemCalendar};

// ----- Books, shelf and case ----------------------------------------------------

void drawKeyBadge(Canvas& c, int y, int height, char key, const Paint& face, uint8_t edge, uint8_t digit) {
    c.fillRoundRect(badgeLeft, y, badgeWidth, height, 3, face);
    c.drawRoundRect(badgeLeft, y, badgeWidth, height, 3, edge);
    const char text[2] = {key, 0};
    c.drawText(badgeLeft + (badgeWidth - 16) / 2 + 1, y + (height - 14) / 2, text, digit, {.scale = 2});
}

void drawBook(Canvas& c, int topic) {
    const Band band = bookBands[topic];
    const Binding& b = bindings[topic];
    const int h = band.bottom - band.top + 1;
    const int w = bandRight - bandLeft + 1;

    c.fillRoundRect(bandLeft, band.top, w, h, 3, spineShading(b, band));
    // The boards show as a darker lip at both ends of the spine.
    c.fillRect(bandLeft, band.top + 2, 2, h - 4, shade(b.ramp, b.darkest));
    c.fillRect(bandRight - 1, band.top + 2, 2, h - 4, shade(b.ramp, b.darkest));

    // Gilt rules: one across near each edge, a pair down each side.
    const uint8_t dullGilt = shade(Ramp::gold, 1);
    c.drawLine(bandLeft + 4, band.top + 2, bandRight - 4, band.top + 2, dullGilt);
    c.drawLine(bandLeft + 4, band.bottom - 2, bandRight - 4, band.bottom - 2, dullGilt);
    for (int x : {ruleLeft, ruleLeft - 2, ruleRight, ruleRight + 2})
        c.drawLine(x, band.top + 3, x, band.bottom - 3, x == ruleLeft || x == ruleRight ? gilt : dullGilt);

    drawKeyBadge(c, band.top + 3, h - 6, static_cast<char>('1' + topic),
                 verticalGradient(shadesOf(Ramp::gold, 3, 1), band.top + 3, band.bottom - 3), shade(Ramp::gold, 0), ink);

    c.drawText(textLeft, band.top + (h - 8) / 2, topics[topic], gilt, {.shadow = colour::black});

    const int labelTop = band.top + 3, labelHeight = h - 6;
    c.fillRect(labelLeft, labelTop, labelWidth, labelHeight, shade(Ramp::paper, 2));
    c.drawBevel(labelLeft, labelTop, labelWidth, labelHeight, shade(Ramp::paper, 3), shade(Ramp::paper, 0));
    emblems[topic](c, labelLeft, labelTop);
}

// Wood grain: thin streaks along the board that wave a little.
Paint woodGrain(int base) {
    return [base](int x, int y) {
        const double wave = y * 1.9 + 1.6 * std::sin(x / 21.0) + hashNoise(x / 37, y / 4, 5) / 80.0;
        const double v = std::sin(wave);
        int level = base;
        if (v > 0.8) level += 1;
        if (v < -0.9 && hashNoise(x / 5, y, 11) < 170) level -= 1;
        return static_cast<int>(shade(Ramp::wood, level));
    };
}

void drawShelf(Canvas& c) {
    const Band band = shelfBand;
    const int w = bandRight - bandLeft + 1;
    c.fillRect(bandLeft, band.top, w, band.bottom - band.top + 1, woodGrain(1));
    // The board's lit top edge, and the shadow the books throw on it.
    c.fillRect(bandLeft, band.top, w, 1, shade(Ramp::wood, 3));
    c.fillRect(bandLeft, band.top + 1, w, 1, shade(Ramp::wood, 2));
    c.fillRect(bandLeft, band.bottom, w, 1, shade(Ramp::wood, 0));

    // The way back: an ivory card on the board's left half.
    const int cardLeft = bandLeft + 2, cardTop = band.top + 2, cardHeight = band.bottom - band.top - 2;
    const int cardWidth = textLeft + static_cast<int>(std::string(backLabel).size()) * 8 + 6 - cardLeft;
    c.fillRect(cardLeft, cardTop, cardWidth, cardHeight, shade(Ramp::paper, 3));
    c.drawBevel(cardLeft, cardTop, cardWidth, cardHeight, colour::white, shade(Ramp::paper, 0));
    c.fillRect(cardLeft + 1, cardTop + cardHeight, cardWidth, 1, shade(Ramp::wood, 0));
    drawKeyBadge(c, cardTop, cardHeight, '8', shade(Ramp::leather, 1), shade(Ramp::leather, 0), gilt);
    c.drawText(textLeft, cardTop + (cardHeight - 8) / 2, backLabel, ink);
}

void drawCase(Canvas& c) {
    // The back wall, seen in the gaps between the books.
    c.fill([](int x, int y) { return static_cast<int>(ditherPick(shade(Ramp::night, 0), shade(Ramp::night, 1), 5, x, y)); });
    // The case: sides, the top row and the plinth under the shelf.
    c.fillRect(0, 0, bandLeft, canvasHeight, horizontalGradient(shadesOf(Ramp::bark, 1, 3), 0, bandLeft - 1));
    c.fillRect(bandRight + 1, 0, canvasWidth - bandRight - 1, canvasHeight, shade(Ramp::bark, 1));
    c.fillRect(0, 0, canvasWidth, 1, shade(Ramp::bark, 2));
    c.fillRect(0, shelfBand.bottom + 1, canvasWidth, canvasHeight - shelfBand.bottom - 1, shade(Ramp::bark, 0));
    c.fillRect(bandLeft - 1, 1, 1, shelfBand.bottom, shade(Ramp::bark, 0));
}

void drawHelp(Canvas& c) {
    drawCase(c);
    for (int topic = 0; topic < 7; ++topic) {
        drawBook(c, topic);
        // Each book throws a shadow onto the wall below it.
        c.fillRect(bandLeft, bookBands[topic].bottom + 1, bandRight - bandLeft + 1, 1, shade(Ramp::night, 0));
    }
    drawShelf(c);
}

PictureRegistration registration{"help.pcx", drawHelp};

} // namespace
