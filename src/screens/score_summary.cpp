// The Score summary: the whole score table on the 640x480 screen, until a key
// or a single mouse button.
#include "screens/score_summary.h"

#include <cstdio>

#include "input/services.h"
#include "pc/ports.h"
#include "pc/video.h"
#include "progress/slot_names.h"
#include "screens/screens.h"
#include "store/settings.h"
#include "video/screen.h"

namespace {

constexpr uint8_t colourScore = 3;
constexpr uint8_t colourTime = 9;
constexpr uint8_t colourTitle = 4;
constexpr uint8_t colourHeading = 15;

// The row of a slot, level with its label.
int16_t slotRow(int slot) {
    if (slot <= 2) return static_cast<int16_t>(30 + 24 * slot);
    if (slot <= 8) return static_cast<int16_t>(70 + 24 * slot);
    if (slot <= 12) return static_cast<int16_t>(80 + 24 * slot);
    return static_cast<int16_t>(100 + 24 * slot);
}

// Where each slot's label begins, on the row of its values. The labels
// (progress/slot_names.h) are quoted by the progress report too.
constexpr int16_t labelX[slotCount] = {20, 70, 70, 70, 160, 160, 160, 160, 160, 70, 158, 158, 158, 20};

void drawLabels(int firstSlot, int lastSlot) {
    for (int slot = firstSlot; slot <= lastSlot; ++slot)
        drawPlanarText(labelX[slot], slotRow(slot), colourHeading, progress::summaryLabel(slot), 1);
}

// For each reader column in turn, the score and then the time of every slot.
void drawValues(int firstSlot, int lastSlot) {
    char text[48];  // room for the largest single-precision value in full
    for (int reader = 0; reader < readerCount; ++reader) {
        const auto x = static_cast<int16_t>(390 + 90 * reader);
        for (int slot = firstSlot; slot <= lastSlot; ++slot) {
            const int16_t y = slotRow(slot);
            std::snprintf(text, sizeof text, "%6.2f", scoreTable[reader][slot].percentScore);
            drawPlanarText(x, y, colourScore, text, 1);
            std::snprintf(text, sizeof text, "%6.2f", scoreTable[reader][slot].averageTime);
            drawPlanarText(x, static_cast<int16_t>(y + 10), colourTime, text, 1);
        }
    }
}

} // namespace

void plotPlanarPixel(uint8_t colour, int16_t x, uint16_t rowOffset) {
    pc::outWord(0x3CE, 0x0305);  // write mode 3, read mode 0
    pc::outWord(0x3CE, static_cast<uint16_t>(colour << 8));  // set/reset = the colour
    // The read loads the latches, so the seven other pixels of the byte keep
    // their colours; the written bit, ANDed with the bit mask, picks the pixel.
    const auto offset = static_cast<uint16_t>(rowOffset + x / 8);
    pc::readPlanar(offset);
    pc::writePlanar(offset, static_cast<uint8_t>(0x80 >> (x % 8)));
}

void drawPlanarGlyph(int16_t x, int16_t y, uint8_t code, uint8_t colour, int16_t) {
    if (code >= 128) return;  // the ROM table covers 0..127; higher codes draw nothing
    const uint8_t* glyph = romFont + code * 8;
    for (int r = 0; r < 8; ++r)
        for (int k = 0; k < 8; ++k)
            if (glyph[r] & (0x80 >> k))
                plotPlanarPixel(colour, static_cast<int16_t>(x + k), static_cast<uint16_t>((y + r) * 80));
}

void drawPlanarText(int16_t x, int16_t y, uint8_t colour, const char* text, int16_t transparent) {
    for (int i = 0; text[i] != '\0'; ++i)
        drawPlanarGlyph(static_cast<int16_t>(x + 8 * i), y, static_cast<uint8_t>(text[i]), colour, transparent);
}

void runScoreSummary() {
    hideMouseCursor();
    pc::setVideoMode(pc::modePlanar);
    drawPlanarText(210, 10, colourTitle, "SCORE SUMMARY", 1);
    drawPlanarText(380, 20, colourHeading, "reader1     reader2     reader3", 1);
    drawLabels(0, 2);
    drawValues(0, 2);
    drawPlanarText(20, 126, colourHeading, "RECOGNITION", 1);
    drawLabels(3, 8);
    drawValues(3, 8);
    drawLabels(9, 12);
    drawValues(9, 12);
    drawLabels(slotImaging, slotImaging);
    drawValues(slotImaging, slotImaging);
    drawPlanarText(390, 460, colourScore, "% score", 1);
    drawPlanarText(390, 470, colourTime, "average time", 1);

    // A key (taken whole) or one button alone; no wait for the release.
    for (;;) {
        if (keyWaiting()) {
            readWholeKey();
            break;
        }
        readMouseState();
        if (mouseState.buttons == 1 || mouseState.buttons == 2) break;
    }
    pc::setVideoMode(pc::modeLinear);
}
