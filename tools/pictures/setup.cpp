// "setup3.pcx": the Setup screen. One light panel in the Setup ground colour
// (235) holds every option, so that the program's marks, cursor marks and
// number boxes erase without a trace; sections are headed by dark bands.
// Each label lies beside the place of its mark and inside its mouse zone
// (zones are in mouse units, two a pixel column).
#include "common/canvas.h"
#include "common/palette.h"
#include "common/registry.h"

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

// A dark frame just outside a 20x10 number box, which itself stays ground.
void numberBox(Canvas& c, int cursorX, int cursorY) {
    c.drawRect(cursorX + 2, cursorY - 2, 22, 12, shade(Ramp::steel, 1));
}

void drawTopRow(Canvas& c) {
    drawHeading(c, 3, 70, 17, "SPAN");
    label(c, 22, 38, "1 letter");
    label(c, 22, 51, "2 letters");
    label(c, 22, 64, "3 letters");
    label(c, 12, 81, "Width");
    numberBox(c, 42, 80);

    drawHeading(c, 73, 171, 17, "CHARACTERS");
    label(c, 97, 36, "Numbers");
    label(c, 97, 48, "Letters");
    label(c, 97, 59, "Horizontal left");
    label(c, 97, 72, "Horizontal right");
    label(c, 97, 85, "Vertical");

    drawHeading(c, 174, 254, 17, "WORDS");
    label(c, 199, 41, "Easy");
    label(c, 199, 54, "Hard");
    label(c, 199, 67, "Synonym 1");
    label(c, 199, 79, "Synonym 2");

    drawHeading(c, 256, 316, 17, "READER");
    label(c, 283, 32, "1");
    label(c, 283, 44, "2");
    label(c, 283, 57, "3");
    // How the keyboard works, in the room under the readers.
    c.fillRect(257, 71, 60, 1, shade(Ramp::steel, 3));
    c.drawText(259, 75, "Arrows: move", shade(Ramp::sea, 0), smallText());
    c.drawText(259, 85, "Enter: choose", shade(Ramp::sea, 0), smallText());
}

void drawMiddleRow(Canvas& c) {
    drawHeading(c, 3, 76, 99, "THEME");
    label(c, 27, 118, "Nature");
    label(c, 27, 131, "Technology");
    label(c, 27, 144, "Art");

    drawHeading(c, 78, 152, 99, "MIND IMAGING");
    numberBox(c, 95, 135);
    label(c, 121, 136, "Pace");
    label(c, 98, 149, "Short texts");
    label(c, 98, 160, "Long texts");

    drawHeading(c, 154, 206, 99, "ROUNDS");
    numberBox(c, 175, 135);
    label(c, 180, 147, "1-50");

    drawHeading(c, 208, 260, 99, "SCORING");
    label(c, 231, 118, "On");
    label(c, 231, 130, "Off");
    label(c, 231, 144, "Clear");

    drawHeading(c, 262, 316, 99, "SOUND");
    label(c, 286, 119, "On");
    label(c, 286, 132, "Off");
}

void drawBottomRow(Canvas& c) {
    c.drawText(66, 171, "TEXT COLOUR", shade(Ramp::sea, 0), smallText());
    label(c, 130, 171, "Enter, then Left / Right");
    // A thin rule under the strip's place (x 20..275, y 185..189).
    c.fillRect(19, 191, 258, 1, shade(Ramp::steel, 3));

    // The exit button right of the cursor mark at x 282..285.
    c.fillRoundRect(288, 182, 23, 10, 2, verticalGradient(shadesOf(Ramp::red, 2, 0), 182, 191));
    c.drawText(290, 184, "EXIT", headingInk, smallText());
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
