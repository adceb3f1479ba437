// The exercise backgrounds keep a plain, readable ground wherever Recognition
// Span and Character Recognition draw.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

namespace {

struct Picture {
    std::vector<uint8_t> pixels;  // 320x200
    std::vector<uint8_t> palette; // 768 bytes, 8-bit components
};

// A missing file, or one shorter than 897 bytes (header, marker and palette), comes back as an
// empty Picture, which the pixel count in the test then rejects.
Picture readPcx(const std::string& name) {
    std::ifstream in(std::string(GLANCE_DATA_DIR) + "/" + name, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    Picture p;
    if (bytes.size() < 128 + 769) return p;
    size_t pos = 128;
    while (p.pixels.size() < 64000 && pos < bytes.size() - 769) {
        const int code = bytes[pos++];
        // Below 192 the byte is itself one pixel. From 192 up it is a run whose length is the
        // excess: 197 then 7 gives five pixels of 7, and 192 gives none.
        if (code < 192) {
            p.pixels.push_back(static_cast<uint8_t>(code));
            continue;
        }
        const uint8_t value = bytes[pos++];
        for (int n = code - 192; n > 0; --n) p.pixels.push_back(value);
    }
    p.palette.assign(bytes.end() - 768, bytes.end());
    return p;
}

double luminance(const Picture& p, int index) {
    double rgb[3];
    for (int c = 0; c < 3; ++c) {
        const double v = p.palette[index * 3 + c] / 255.0;
        rgb[c] = v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
}

// The order of a and b does not matter: the lighter goes on top, so equal colours give 1 and black
// on white gives 21.
double contrast(const Picture& p, int a, int b) {
    const double la = luminance(p, a), lb = luminance(p, b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Zone {
    const char* what;
    int x0, y0, x1, y1;  // inclusive
};
// The column zone encloses the vertical layout's boxes in the Character Recognition test, x 144 to
// 169 and y 32 to 119; a layout that moves needs its zone moved too.
constexpr Zone zones[] = {
    {"title", 100, 20, 227, 27},          {"span strip", 0, 79, 319, 88},   {"choice line", 133, 94, 181, 103},
    {"character rows", 38, 86, 277, 95}, {"column", 144, 32, 169, 119},    {"verdicts", 139, 129, 173, 158},
    {"result box", 4, 172, 173, 191},
};

TEST(Backgrounds, GroundUnderEveryExerciseDrawingIsPlainAndReadable) {
    for (const char* name : {"bknat.pcx", "bktec.pcx", "bkart.pcx"}) {
        SCOPED_TRACE(name);
        const Picture p = readPcx(name);
        // Stops here on a failed read, since the palette lookups below would otherwise index an
        // empty vector.
        ASSERT_EQ(p.pixels.size(), 64000u);
        for (const Zone& z : zones) {
            std::set<int> grounds;
            for (int y = z.y0; y <= z.y1; ++y)
                for (int x = z.x0; x <= z.x1; ++x) grounds.insert(p.pixels[y * 320 + x]);
            EXPECT_LE(grounds.size(), 2u) << z.what;
            for (int g : grounds) {
                // The title (30) and text drawn straight on the picture (35)
                // read on it, and the light box (230) stands out from it.
                EXPECT_GE(contrast(p, g, 35), 4.5) << z.what << " colour " << g;
                EXPECT_GE(contrast(p, g, 30), 7.0) << z.what << " colour " << g;
                EXPECT_GE(contrast(p, g, 230), 1.3) << z.what << " colour " << g;
            }
        }
    }
}

} // namespace
