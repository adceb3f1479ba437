/*
 * Loads, draws from and frees the pictures and text of one exercise run, all kept in file-wide
 * pointers. A run first loads the pictures, then opens the text, then shows paragraphs as often as
 * it likes, and finally releases everything. Loading decodes into the shared imageBuffer, which
 * the caller must have allocated, and overwrites what it held. A missing file gives false and
 * leaves the partial load for the caller to release, while a failed allocation ends the program.
 */
#include "exercises/imaging_material.h"

#include <cstring>

#include "input/services.h"
#include "input/sound.h"
#include "pc/console.h"
#include "pc/dos_files.h"
#include "pc/far_memory.h"
#include "pc/program_end.h"
#include "store/settings.h"
#include "video/picture.h"
#include "video/screen.h"

uint8_t* imagingBackground = nullptr;
TileSet tileSet = {};
pc::DosFile* imagingText = nullptr;

// The order is the link between word and tile: the first 16 go with the callers, the rest with the
// clues. A word must fit its 20-byte slot with the NUL; the longest here has 12 letters.
const KeyWords keyWords = {
    "imaginative", "feelings",  "energetic",  "weaker",      "sagacious", "relate",     "proud",  "resourceful",
    "humanitarian", "listening", "optimistic", "commitments", "ambition",  "politeness", "timid",  "inquisitive",
    "balance",     "north",     "pet",        "sky",         "guided",    "fructose",   "hill",   "engine",
    "stop",        "sea",       "orbit",      "tool",        "circuits",  "lines",      "taste",  "competition",
};

namespace {

constexpr uint8_t colourBannerFirst = house::failureText;
constexpr uint8_t colourAllocationFailure = house::allocationFailure;
constexpr int lineBufferBytes = 40;
constexpr int fullLineLimit = displayLineWidth + 1;  // a limited read of at most 37 characters

const char* const tilePictures[4] = {"m1.pcx", "m2.pcx", "m3.pcx", "m4.pcx"};

void loadingBanner(uint8_t colour) {
    fillRect(224, 184, 72, 10, colourLightBox);
    drawText(225, 185, colour, "LOADING !", 1);
}

[[noreturn]] void failBackgroundAllocation() {
    pc::consoleWrite("allocation by halloc failed: bkgrd");
    soundTone(0);
    readWholeKey();
    pc::endProgram(0);
}

// The open picture is closed first: nothing is read from it again.
[[noreturn]] void failTileAllocation(pc::DosFile* picture) {
    pc::dosClose(picture);
    soundTone(0);
    drawText(10, 50, colourAllocationFailure, "allocation by halloc failed: buffi", 1);
    readWholeKey();
    pc::endProgram(0);
}

// Tile s of a picture: (75s, 0) for the upper row, (75(s - 4), 100) below.
void cutTile(uint8_t* tile, const uint8_t* picture, int s) {
    // The picture is a full screen wide, so rows are gathered one by one into a packed tile. For s
    // = 5 the corner is (75, 100), source byte 100 * 320 + 75 = 32075.
    const int x0 = s < 4 ? tileWidth * s : tileWidth * (s - 4);
    const int y0 = s < 4 ? 0 : tileHeight;
    for (int r = 0; r < tileHeight; ++r) std::memcpy(tile + r * tileWidth, picture + (r + y0) * screenWidth + x0, tileWidth);
}

} // namespace

// The pointers are overwritten without freeing, so a second load needs a release in between or the
// earlier blocks are lost.
bool loadImagingMaterial() {
    loadingBanner(colourBannerFirst);
    imagingBackground = static_cast<uint8_t*>(pc::farAlloc(imageBufferBytes));
    if (!imagingBackground) failBackgroundAllocation();

    for (int k = 0; k < 4; ++k) {
        setFileName(dataFileName, tilePictures[k]);
        pc::DosFile* file = pc::dosOpen(dataFileName, "rb");
        if (!file) {
            reportMissingFile(dataFileName);
            return false;
        }
        // The tile pictures' own palettes are never read.
        decodePicture(file, imageBuffer);
        // All eight tiles must be cut before the next picture is decoded over imageBuffer.
        for (int s = 0; s < 8; ++s) {
            const int t = 8 * k + s;
            // The colour runs from 30 for tile 0 to 185 for tile 31, so it stays within a byte.
            loadingBanner(static_cast<uint8_t>(30 + 5 * t));
            tileSet[t] = static_cast<uint8_t*>(pc::farAlloc(tileBlockBytes));
            if (!tileSet[t]) failTileAllocation(file);
            cutTile(tileSet[t], imageBuffer, s);
        }
        pc::dosClose(file);
    }

    pc::DosFile* file = pc::dosOpen("mibk.pcx", "rb");
    if (!file) {
        reportMissingFile("mibk.pcx");
        return false;
    }
    decodePicture(file, imagingBackground);
    // The palette comes from the same open file, so this has to precede the close.
    programPalette(file);
    pc::dosClose(file);
    return true;
}

// The choice of file must still match imagingMode when showParagraph runs, since the two texts
// place their paragraphs at different offsets.
bool openImagingText() {
    const char* name = settings.imagingMode == 0 ? "mindish.txt" : "mindi.txt";
    imagingText = pc::dosOpen(name, "r");
    if (!imagingText) {
        reportMissingFile(name);
        return false;
    }
    return true;
}

void showParagraph(int a) {
    char line[lineBufferBytes] = {};
    const ParagraphEntry& entry = paragraphIndex[a];
    long offset = entry.offset;
    int fullLines = entry.lines - 1;
    // Weight is length plus lines, so 100 characters on 3 lines weigh 103. Two full lines take 74,
    // and 103 % 38 = 27 is a read limit that admits the remaining 26.
    int lastLimit = entry.weight % (displayLineWidth + 1);
    if (settings.imagingMode == 0) {
        if (a < firstNote) {
            // A short record: two display lines of its first 74 characters.
            offset = static_cast<long>(shortRecordBytes) * a;
            fullLines = 1;
            lastLimit = fullLineLimit;
        } else {
            // The notes follow the 64 short records: paragraph 64, at 8592 in the long text, is
            // found at 8592 - 3536 = 5056, which is 64 * 79.
            offset -= shortNoteShift;
        }
    }
    pc::dosSeek(imagingText, offset);
    fillRect(10, 9, 300, static_cast<int16_t>(10 * fullLines + 10), colourLightBox);
    const auto colour = static_cast<uint8_t>(settings.textColour);
    // Limited reads into the 40-byte buffer: whatever the file holds at the
    // indexed place, no read or draw goes past it.
    for (int i = 0; i < fullLines; ++i) {
        pc::dosGets(line, fullLineLimit, imagingText);
        drawText(10, static_cast<int16_t>(10 + 10 * i), colour, line, 1);
    }
    // The index's weight mod 38 is one more than the characters left (1..37).
    pc::dosGets(line, lastLimit, imagingText);
    drawText(10, static_cast<int16_t>(10 + 10 * fullLines), colour, line, 1);
}

void releaseImagingMaterial() {
    pc::dosClose(imagingText);
    imagingText = nullptr;
    pc::farFree(imagingBackground);
    imagingBackground = nullptr;
    // The loop takes each entry by reference so that the array's own pointer is cleared; a
    // repeated release or a later partial load then finds null instead of a freed block.
    for (uint8_t*& tile : tileSet) {
        pc::farFree(tile);
        tile = nullptr;
    }
}
