#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The picture a person sees on the monitor, at the mode's own resolution:
// 320x200, 640x480, or 640x400 for the 80x25 text mode drawn from 8x16 cells.
namespace common {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // 3 bytes a pixel, row by row
};

RgbImage renderScreen();
void renderScreen(RgbImage& image);  // reuses the image's storage

// Writes an 8-bit RGB PNG as a record (files::recordFile). Returns false (and leaves no
// partial file) on failure, with `why` (when given) saying what went wrong.
bool writePng(const std::string& path, const RgbImage& image, std::string* why = nullptr);

} // namespace common
