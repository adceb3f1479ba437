#pragma once
#include <cstdint>

#include "pc/dos_files.h"


// PCX pictures: 128-byte header, run-length pixel data, then the byte 12 and a
// 256-colour palette in the file's last 768 bytes.

constexpr int fileNameSize = 13;  // a DOS 8.3 name and its NUL
// The next picture to load; it keeps its value, so a screen may reload it.
extern char pictureName[fileNameSize];
// The next text or data file.
extern char dataFileName[fileNameSize];

// The pictures' state as at power-on: the imageBuffer given back to far
// memory (it comes from pc::farAlloc) and null, no picture or data file named.
void resetPictures();

// Copies a name into one of the buffers above, cut to fit.
void setFileName(char (&buffer)[fileNameSize], const char* name);

// Decodes the picture named in pictureName into the imageBuffer and programs
// all 256 DAC entries from it. A file that cannot be opened is reported (see
// reportMissingFile) and gives a black picture with the default palette.
void loadPicture();

// The decoder shared by every picture reader: skips the header, then fills
// destination[0..64,000]. A read past the end of the file gives 255.
void decodePicture(pc::DosFile* file, uint8_t* destination);
// Programs the DAC from the file's last 768 bytes, shifted to 6 bits.
void programPalette(pc::DosFile* file);

// A file the program needs could not be opened: a one-line message over the
// 320x200 screen, the speaker silenced, and one key awaited.
void reportMissingFile(const char* name);
