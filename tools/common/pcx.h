#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/palette.h"

// ZSoft PCX version 5 output for 320x200 pictures of 8 bits a pixel: the 128-byte
// header, the run-length encoded rows, the marker byte 12 and 768 palette bytes.
namespace art {

constexpr int pictureWidth = 320;
constexpr int pictureHeight = 200;

// The whole file for 320x200 pixels (row-major, one palette index each; the
// vector must hold exactly 64,000 bytes). Palette components are 6-bit and are
// stored as (v << 2) | (v >> 4), which the program's loader divides by 4 back to v.
std::vector<uint8_t> encodePcx(const std::vector<uint8_t>& pixels, const Palette& palette);

// Writes encodePcx's bytes to a file; false when the file cannot be written.
bool writePcx(const std::string& path, const std::vector<uint8_t>& pixels, const Palette& palette);

} // namespace art
