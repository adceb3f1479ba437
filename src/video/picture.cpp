/*
 * Decodes PCX files into the off-screen imageBuffer and loads their colours into the VGA's DAC.
 * loadPicture takes the name left in pictureName and hands one open file first to the pixel
 * decoder, then to the palette reader. Nothing here copies the picture to the screen, but the new
 * colours act at once on what is already shown. imageBuffer must have been allocated before a
 * load.
 */
#include "video/picture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "input/services.h"
#include "input/sound.h"
#include "pc/dos_files.h"
#include "pc/far_memory.h"
#include "pc/ports.h"
#include "pc/video.h"
#include "video/screen.h"

char pictureName[fileNameSize];
char dataFileName[fileNameSize];

void resetPictures() {
    pc::farFree(imageBuffer);
    imageBuffer = nullptr;
    pictureName[0] = '\0';
    dataFileName[0] = '\0';
}

namespace {

constexpr int headerBytes = 128;
constexpr int paletteBytes = 768;

// A read past the end of the file gives 255.
int readByte(pc::DosFile* file) {
    const int c = pc::dosReadByte(file);
    return c == EOF ? 255 : c;
}

// Port 3C6 is the pixel mask, 3C8 selects the entry, and three writes to 3C9 fill it in the order
// red, green, blue, each from 0 to 63.
void writeDacEntry(int index, uint8_t red, uint8_t green, uint8_t blue) {
    pc::outByte(0x3C6, 0xFF);
    pc::outByte(0x3C8, static_cast<uint8_t>(index));
    pc::outByte(0x3C9, red);
    pc::outByte(0x3C9, green);
    pc::outByte(0x3C9, blue);
}

} // namespace

void setFileName(char (&buffer)[fileNameSize], const char* name) {
    std::snprintf(buffer, fileNameSize, "%s", name);
}

void decodePicture(pc::DosFile* file, uint8_t* destination) {
    for (int i = 0; i < headerBytes; ++i) readByte(file);
    uint32_t count = 0;
    // A file cut short still ends the loop: each missing byte reads as 255, which makes runs of 63
    // bytes of colour 255 until the buffer is full.
    while (count <= screenBytes) {
        const int code = readByte(file);
        if (code < 192) {
            destination[count++] = static_cast<uint8_t>(code);
            continue;
        }
        const int value = readByte(file);
        // A run stops at the end of the 64,001-byte buffer.
        const uint32_t n = std::min<uint32_t>(static_cast<uint32_t>(code - 192), imageBufferBytes - count);
        std::memset(destination + count, value, n);
        count += n;
    }
}

void programPalette(pc::DosFile* file) {
    pc::dosSeekFromEnd(file, -paletteBytes);
    for (int i = 0; i < 256; ++i) {
        const int red = readByte(file) >> 2;
        const int green = readByte(file) >> 2;
        const int blue = readByte(file) >> 2;
        writeDacEntry(i, static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue));
    }
}

void reportMissingFile(const char* name) {
    char message[64];
    std::snprintf(message, sizeof message, "unable to open file: %s", name);
    const int width = static_cast<int>(std::strlen(message)) * 8;
    // Black and white are 0 and 15 in every palette the program loads.
    fillRect(0, 95, screenWidth, 10, 0);
    drawText(static_cast<int16_t>((screenWidth - width) / 2), 96, 15, message, 1);
    soundTone(0);
    readWholeKey();
}

void loadPicture() {
    pc::DosFile* file = pc::dosOpen(pictureName, "rb");
    if (!file) {
        reportMissingFile(pictureName);
        std::memset(imageBuffer, 0, imageBufferBytes);
        const auto& palette = pc::defaultLinearPalette();
        // These values go out unshifted, unlike the file's 8-bit ones.
        for (int i = 0; i < 256; ++i) writeDacEntry(i, palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]);
        return;
    }
    decodePicture(file, imageBuffer);
    programPalette(file);
    pc::dosClose(file);
}
