#include "common/pcx.h"

#include <fstream>

namespace art {
namespace {

void put16(std::vector<uint8_t>& out, size_t at, int value) {
    out[at] = static_cast<uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// One row at a time: PCX runs never cross a line end.
void encodeRow(std::vector<uint8_t>& out, const uint8_t* row) {
    int x = 0;
    while (x < pictureWidth) {
        const uint8_t value = row[x];
        int run = 1;
        while (x + run < pictureWidth && run < 63 && row[x + run] == value) ++run;
        // A value with both top bits set would read as a run code, so it is
        // always written as a run, even of one.
        if (run > 1 || value >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | run));
        out.push_back(value);
        x += run;
    }
}

} // namespace

std::vector<uint8_t> encodePcx(const std::vector<uint8_t>& pixels, const Palette& palette) {
    std::vector<uint8_t> out(128, 0);
    out[0] = 10;  // ZSoft
    out[1] = 5;   // version 3.0 and later, with a 256-colour palette
    out[2] = 1;   // run-length encoding
    out[3] = 8;   // bits per pixel per plane
    put16(out, 4, 0);
    put16(out, 6, 0);
    put16(out, 8, pictureWidth - 1);
    put16(out, 10, pictureHeight - 1);
    put16(out, 12, pictureWidth);   // horizontal resolution
    put16(out, 14, pictureHeight);  // vertical resolution
    out[65] = 1;                    // planes
    put16(out, 66, pictureWidth);   // bytes per line
    put16(out, 68, 1);              // palette info: colour

    for (int y = 0; y < pictureHeight; ++y) encodeRow(out, pixels.data() + y * pictureWidth);

    out.push_back(12);
    for (const Rgb& c : palette) {
        for (uint8_t v : {c.r, c.g, c.b}) out.push_back(static_cast<uint8_t>((v << 2) | (v >> 4)));
    }
    return out;
}

bool writePcx(const std::string& path, const std::vector<uint8_t>& pixels, const Palette& palette) {
    const std::vector<uint8_t> bytes = encodePcx(pixels, palette);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace art
