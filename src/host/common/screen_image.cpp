/*
 * Turns the emulated screen into an RGB picture and writes that picture as a PNG. Rendering picks
 * one of three layouts by the video mode, and in each the colour numbers go through a table built
 * from the palette at that moment. Encoding happens wholly in memory and the finished bytes are
 * handed to files::replaceFile, so an encoding failure touches no file.
 */
#include "host/common/screen_image.h"

#include <png.h>

#include <cstdio>

#include "files/replace_file.h"
#include "pc/video.h"

namespace common {

namespace {

struct Rgb8 {
    uint8_t r, g, b;
};

Rgb8 shown(uint8_t dacIndex) {
    const auto c = pc::dacColour(dacIndex);
    return {pc::expandDac(c.r), pc::expandDac(c.g), pc::expandDac(c.b)};
}

void put(RgbImage& image, size_t pixel, Rgb8 c) {
    image.rgb[pixel * 3 + 0] = c.r;
    image.rgb[pixel * 3 + 1] = c.g;
    image.rgb[pixel * 3 + 2] = c.b;
}

} // namespace

// The buffer is resized to the mode's size and every pixel in it is then written, so nothing of an
// earlier picture in the same image shows through. A mode that is neither linear nor planar is
// drawn as text.
void renderScreen(RgbImage& image) {
    const auto& video = pc::video;
    if (video.mode == pc::modeLinear) {
        image.width = pc::linearWidth;
        image.height = pc::linearHeight;
        image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
        Rgb8 lookup[256];
        // Converting the 256 colours once saves doing it for each of the 64,000 pixels of a
        // 320x200 screen.
        for (int i = 0; i < 256; ++i) lookup[i] = shown(static_cast<uint8_t>(i));
        for (size_t i = 0; i < static_cast<size_t>(image.width) * image.height; ++i) put(image, i, lookup[video.linear[i]]);
        return;
    }
    Rgb8 lookup[16];
    // Two steps: a 4-bit colour picks an attribute entry, and that entry is the DAC index whose
    // colour is shown.
    for (int i = 0; i < 16; ++i) lookup[i] = shown(video.attribute[i]);
    if (video.mode == pc::modePlanar) {
        image.width = pc::planarWidth;
        image.height = pc::planarHeight;
        image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
        size_t pixel = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) put(image, pixel++, lookup[pc::planarPixel(x, y)]);
        return;
    }
    image.width = pc::textColumns * 8;
    image.height = pc::textRows * 16;
    image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
    for (int row = 0; row < pc::textRows; ++row)
        for (int column = 0; column < pc::textColumns; ++column) {
            // Two bytes a cell, character then attribute: with 80 columns, row 1, column 2 starts
            // at (80 + 2) * 2 = 164.
            const size_t cell = (static_cast<size_t>(row) * pc::textColumns + column) * 2;
            const uint8_t code = video.text[cell];
            const uint8_t attribute = video.text[cell + 1];
            const Rgb8 ink = lookup[attribute & 0x0F];
            // Three bits make the paper, so bit 7 of the attribute has no effect here: 0x9F and
            // 0x1F both give ink 15 on paper 1.
            const Rgb8 paper = lookup[(attribute >> 4) & 0x07];
            for (int r = 0; r < 16; ++r) {
                const uint8_t bits = pc::glyph8x16Row(code, r);
                for (int k = 0; k < 8; ++k) {
                    const size_t pixel = static_cast<size_t>(row * 16 + r) * image.width + column * 8 + k;
                    // The high bit is the leftmost pixel: a row of 0x80 inks k = 0 and leaves the
                    // other seven as paper.
                    put(image, pixel, (bits & (0x80 >> k)) ? ink : paper);
                }
            }
        }
}

RgbImage renderScreen() {
    RgbImage image;
    renderScreen(image);
    return image;
}

namespace {

// libpng's write callback; the io pointer is the string given to png_set_write_fn.
void appendToString(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// libpng reports errors by longjmp; nothing with a destructor lives here.
bool encodePng(std::string* out, const RgbImage& image) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // A libpng error in the calls below jumps back to this setjmp, which then returns non-zero, so
    // this one branch frees the structs for them all. It must stay ahead of those calls.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, out, appendToString, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, const_cast<png_bytep>(&image.rgb[static_cast<size_t>(y) * image.width * 3]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool writePng(const std::string& path, const RgbImage& image, std::string* why) {
    std::string bytes;
    if (!encodePng(&bytes, image)) {
        if (why) *why = "the picture could not be encoded";
        return false;
    }
    return files::replaceFile(path, bytes, files::recordFile, why);
}

} // namespace common
