// glance-icon OUTDIR: draws the desktop icon, a little CRT monitor whose
// screen shows an eye glancing at a highlighted word, with the pictures'
// canvas and house palette, and writes it as glance-64.png, glance-128.png and
// glance-256.png (the 64-pixel drawing enlarged by whole factors, so every
// size stays sharp). The output depends on nothing but this program.
#include <png.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/canvas.h"
#include "common/palette.h"

namespace {

using namespace art;

constexpr int iconSize = 64;
// Drawn on a ground of a colour the drawing never uses, which becomes transparent.
constexpr uint8_t clear = colour::magenta;

void drawIcon(Canvas& c) {
    c.fillRect(0, 0, iconSize, iconSize, clear);
    // The stand, then the case with its bevel.
    c.fillRect(25, 50, 14, 5, shade(Ramp::grey, 6));
    c.fillRoundRect(15, 54, 34, 6, 2, shade(Ramp::grey, 8));
    c.drawLine(16, 54, 47, 54, shade(Ramp::grey, 11));
    c.fillRoundRect(2, 5, 60, 47, 5, verticalGradient(shadesOf(Ramp::grey, 12, 8), 5, 51));
    c.drawRoundRect(2, 5, 60, 47, 5, shade(Ramp::grey, 3));
    // The screen: dark glass, rounded like a tube's.
    c.fillRoundRect(8, 10, 48, 34, 4, shade(Ramp::grey, 4));
    c.fillRoundRect(9, 11, 46, 32, 4, verticalGradient(shadesOf(Ramp::night, 1, 4), 11, 42));
    // The eye, looking down at the word.
    c.fillEllipse(32, 20, 13, 6.5, colour::white);
    c.drawEllipse(32, 20, 13, 6.5, shade(Ramp::night, 0));
    c.fillEllipse(32, 22, 5, 4.5, shade(Ramp::blue, 2));
    c.fillEllipse(32, 22.5, 2.4, 2.4, colour::black);
    c.plot(30, 20, colour::white);
    // A line of words with one lit up.
    const uint8_t words = shade(Ramp::grey, 10);
    c.fillRect(13, 33, 7, 2, words);
    c.fillRect(42, 33, 9, 2, words);
    c.fillRect(13, 38, 12, 2, words);
    c.fillRect(28, 38, 8, 2, words);
    c.fillRect(39, 38, 12, 2, words);
    c.fillRect(22, 31, 18, 6, colour::verdictBox);
    c.fillRect(24, 33, 14, 2, colour::verdictText);
    // A power light.
    c.fillRect(52, 46, 3, 2, shade(Ramp::emerald, 3));
}

bool writeRgbaPng(const std::string& path, const std::vector<uint8_t>& rgba, int size) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y) png_write_row(png, const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * size * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: glance-icon OUTDIR\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    Canvas canvas;
    drawIcon(canvas);
    const Palette& palette = housePalette();
    auto level = [](uint8_t v) { return static_cast<uint8_t>((v * 255 + 31) / 63); };
    int failures = 0;
    for (int factor : {1, 2, 4}) {
        const int size = iconSize * factor;
        std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const uint8_t index = canvas.at(x / factor, y / factor);
                uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
                p[0] = level(palette[index].r);
                p[1] = level(palette[index].g);
                p[2] = level(palette[index].b);
                p[3] = index == clear ? 0 : 255;
            }
        const std::string path = (outDir / ("glance-" + std::to_string(size) + ".png")).string();
        if (!writeRgbaPng(path, rgba, size)) {
            std::fprintf(stderr, "glance-icon: cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
