// "setup3.pcx": the Setup screen. One light panel in the Setup ground colour
// (235) holds every option, so that the program's marks, cursor marks and
// number boxes erase without a trace; sections are headed by dark bands.
// Each label lies beside the place of its mark and inside its mouse zone
// (zones are in mouse units, two a pixel column): placed from the field's
// cursor in the program's own layout (screens/setup_layout.h).
#include <initializer_list>

#include "common/canvas.h"
#include "common/palette.h"
#include "common/registry.h"
#include "screens/setup_layout.h"

namespace {

using namespace art;

const uint8_t ground = colour::setupGround;
const uint8_t labelInk = textColour(0);  // navy on the ground
const uint8_t headingInk = colour::white;

TextStyle smallText() {
    TextStyle style;
    style.font = Font::small;
    return style;
}

// ----- Frame and title ----------------------------------------------------------

constexpr int panelLeft = 2, panelTop = 15, panelRight = 317, panelBottom = 197;

void drawFrame(Canvas& c) {
    c.fill(verticalGradient(shadesOf(Ramp::night, 2, 7), 0, 199));
    // A faint weave on the frame, so it reads as cloth rather than flat paint.
    for (int y = 0; y < canvasHeight; ++y)
        for (int x = 0; x < canvasWidth; ++x)
            if (hashNoise(x, y, 0x5E7u) < 40) c.plot(x, y, shiftShade(c.at(x, y), 1));
    c.fillRect(panelLeft, panelTop, panelRight - panelLeft + 1, panelBottom - panelTop + 1, ground);
    c.drawRect(panelLeft - 1, panelTop - 1, panelRight - panelLeft + 3, panelBottom - panelTop + 3,
               shade(Ramp::night, 1));

    TextStyle title;
    title.shadow = shade(Ramp::night, 0);
    c.drawTextCentred(160, 4, "GLANCE SETUP", horizontalGradient(shadesOf(Ramp::sunset, 9, 13), 100, 220), title);
}

// ----- Sections -----------------------------------------------------------------

// A heading band across the top of a section, its name in white capitals.
void drawHeading(Canvas& c, int left, int right, int top, const char* name) {
    c.fillRect(left, top, right - left + 1, 9, verticalGradient(shadesOf(Ramp::sea, 2, 0), top, top + 8));
    c.drawText(left + 3, top + 2, name, headingInk, smallText());
}

void drawSeparators(Canvas& c) {
    const uint8_t line = shade(Ramp::steel, 2);
    // Between the top sections, the middle ones, and across the panel.
    for (int x : {71, 172, 255}) c.fillRect(x, 16, 1, 79, line);
    for (int x : {77, 153, 207, 261}) c.fillRect(x, 98, 1, 69, line);
    c.fillRect(panelLeft, 95, panelRight - panelLeft + 1, 1, line);
    c.fillRect(panelLeft, 167, panelRight - panelLeft + 1, 1, line);
}

void label(Canvas& c, int x, int y, const char* text) { c.drawText(x, y, text, labelInk, smallText()); }

// A label `dx` right of its field's cursor and `dy` below it.
struct FieldLabel {
    int field;
    const char* text;
    int dy = 0;
};

// A section's labels, all the same way right of their fields' cursors.
void labels(Canvas& c, int dx, std::initializer_list<FieldLabel> list) {
    for (const FieldLabel& l : list) label(c, setupFields[l.field].x + dx, setupFields[l.field].y + l.dy, l.text);
}

// A dark frame just outside the 20x10 number box of a field, which itself
// stays ground.
void numberBox(Canvas& c, int field) {
    c.drawRect(setupFields[field].x + 2, setupFields[field].y - 2, 22, 12, shade(Ramp::steel, 1));
}

void drawTopRow(Canvas& c) {
    drawHeading(c, 3, 70, 17, "SPAN");
    labels(c, 11, {{0, "1 letter"}, {1, "2 letters"}, {2, "3 letters"}});
    labels(c, -30, {{fieldSpanWidth, "Width", 1}});
    numberBox(c, fieldSpanWidth);

    drawHeading(c, 73, 171, 17, "CHARACTERS");
    labels(c, 15,
           {{8, "Numbers"}, {9, "Letters", 1}, {10, "Horizontal left"}, {11, "Horizontal right"}, {12, "Vertical"}});

    drawHeading(c, 174, 254, 17, "WORDS");
    labels(c, 14, {{14, "Easy"}, {15, "Hard"}, {16, "Synonym 1"}, {17, "Synonym 2", -1}});

    drawHeading(c, 256, 316, 17, "READER");
    labels(c, 14, {{22, "1", 1}, {23, "2", 1}, {24, "3", 2}});
    // How the keyboard works, in the room under the readers.
    c.fillRect(257, 71, 60, 1, shade(Ramp::steel, 3));
    c.drawText(259, 75, "Arrows: move", shade(Ramp::sea, 0), smallText());
    c.drawText(259, 85, "Enter: choose", shade(Ramp::sea, 0), smallText());
}

void drawMiddleRow(Canvas& c) {
    drawHeading(c, 3, 76, 99, "THEME");
    labels(c, 15, {{4, "Nature"}, {5, "Technology"}, {6, "Art"}});

    drawHeading(c, 78, 152, 99, "MIND IMAGING");
    numberBox(c, fieldImagingPace);
    labels(c, 26, {{fieldImagingPace, "Pace", 1}});
    labels(c, 12, {{27, "Short texts", 1}, {28, "Long texts", 1}});

    drawHeading(c, 154, 206, 99, "ROUNDS");
    numberBox(c, fieldRounds);
    labels(c, 5, {{fieldRounds, "1-50", 12}});

    drawHeading(c, 208, 260, 99, "SCORING");
    labels(c, 13, {{19, "On"}, {20, "Off"}, {21, "Clear"}});

    drawHeading(c, 262, 316, 99, "SOUND");
    labels(c, 14, {{25, "On"}, {26, "Off"}});
}

void drawBottomRow(Canvas& c) {
    const SetupField& colourField = setupFields[7];
    c.drawText(colourField.x + 1, colourField.y, "TEXT COLOUR", shade(Ramp::sea, 0), smallText());
    labels(c, 65, {{7, "Enter, then Left / Right"}});
    // A thin rule under the strip's place (x 20..275, y 185..189).
    c.fillRect(19, 191, 258, 1, shade(Ramp::steel, 3));

    // The exit button right of the cursor mark at x 282..285.
    const SetupField& exit = setupFields[29];
    c.fillRoundRect(exit.x, exit.y - 2, 23, 10, 2,
                    verticalGradient(shadesOf(Ramp::red, 2, 0), exit.y - 2, exit.y + 7));
    c.drawText(exit.x + 2, exit.y, "EXIT", headingInk, smallText());
    label(c, 204, 192, "Right button: menu");
}

void drawSetup(Canvas& c) {
    drawFrame(c);
    drawSeparators(c);
    drawTopRow(c);
    drawMiddleRow(c);
    drawBottomRow(c);
}

PictureRegistration registration{"setup3.pcx", drawSetup};

} // namespace
