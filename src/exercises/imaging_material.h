#pragma once
#include <cstdint>

#include "pc/dos_files.h"


// What Mind Imaging shows: the background picture, the 32 tiles cut from
// "m1.pcx".."m4.pcx", the 32 key words, the index of the 112 paragraphs and
// the open text file. Everything here lives for one run of the exercise:
// loaded and opened at its start, released at its end.

constexpr int tileWidth = 75;
constexpr int tileHeight = 100;
constexpr int tileBytes = tileWidth * tileHeight;  // 7,500 used of each block
constexpr int tileBlockBytes = 8000;
constexpr int tileCount = 32;  // 0..15 the callers, 16..31 the clues

constexpr int keyWordCount = 32;
constexpr int keyWordSlot = 20;

constexpr int paragraphCount = 112;  // 0..63 texts of the tiles, 64..111 the notes
constexpr int firstNote = 64;
constexpr int displayLineWidth = 37;
// The offset of paragraph 64 in "mindi.txt" less the 64 short records of
// "mindish.txt": where a note stands in the short file.
constexpr int shortRecordBytes = 79;
constexpr int shortNoteShift = 3536;

// The full-screen picture every Mind Imaging screen starts from, in
// framebuffer layout (64,001 bytes of far memory).
extern uint8_t* imagingBackground;

// Tile t: 75x100 pixels, pixel (x, y) at y * 75 + x, in its own far block.
using TileSet = uint8_t* [tileCount];
extern TileSet tileSet;

// Word w goes with tile w.
using KeyWords = char[keyWordCount][keyWordSlot];
extern const KeyWords keyWords;

// One entry per paragraph: its byte offset in "mindi.txt", its weight (its
// length plus its display lines; the weight also sets how long it is shown)
// and its display lines of 37 characters (length / 37 + 1).
struct ParagraphEntry {
    int16_t offset;
    int16_t weight;
    int16_t lines;
};
using ParagraphIndex = ParagraphEntry[paragraphCount];
// Generated from data/mindi.txt by glance-paragraph-index.
extern const ParagraphIndex paragraphIndex;

// "mindish.txt" (imagingMode 0) or "mindi.txt", open in text mode for the run.
extern pc::DosFile* imagingText;

// Fills the background and the tiles and programs the palette of "mibk.pcx",
// with the "LOADING !" banner stepping its colour as the tiles are cut; the
// imageBuffer is used as scratch. Ends the program when far memory runs
// out. A picture that cannot be opened is reported by name and nothing more
// is loaded: false, and the caller releases what was loaded.
bool loadImagingMaterial();
// Opens the text of imagingMode; false (reported by name) when it cannot.
bool openImagingText();
// Draws paragraph a (0..111) at the top of the screen in the text colour,
// reading only its indexed place in the open text.
void showParagraph(int a);
// Closes the text and frees the background and the tiles; whatever part of
// the material exists, so every way a run ends can call it.
void releaseImagingMaterial();
