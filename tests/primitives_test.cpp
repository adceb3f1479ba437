// The 320x200 drawing primitives and the picture decoder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "pc/font.h"
#include "pc/video.h"
#include "support/play_folder.h"
#include "video/picture.h"
#include "video/screen.h"

namespace {

// Runs the drawing routines and the picture loader for real, then checks bytes at offset y * 320 +
// x. Screen tests paint over a known pattern and compare with a snapshot of all 65,536 bytes, so
// stray writes beyond the 64,000 visible ones show up too. Picture tests write a small file, load
// it through the global imageBuffer and check pixels and palette. Both fixtures work on global
// state, so each SetUp puts the mode and its buffer in order before a test draws or loads.
std::vector<uint8_t> screenCopy() { return {framebuffer, framebuffer + 65536}; }

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::setVideoMode(pc::modeLinear);
        // Neighbouring pixels differ by 7 modulo 256, so a write that lands one column off rarely
        // matches what was there.
        for (int i = 0; i < 65536; ++i) framebuffer[i] = static_cast<uint8_t>(i * 7);
        before = screenCopy();
    }
    // Offsets that differ from the screen before the drawing.
    std::vector<int> changed() const {
        std::vector<int> out;
        // A write of the value already present goes unseen, so the fill colour must differ from
        // the pattern: offsets 6410 to 6414 hold 70, 77, 84, 91 and 98, and 99 shows at all five.
        for (int i = 0; i < 65536; ++i)
            if (framebuffer[i] != before[i]) out.push_back(i);
        return out;
    }
    std::vector<uint8_t> before;
};

TEST_F(ScreenTest, FillRectEdges) {
    fillRect(10, 20, 5, 0, 99);  // height 0 still fills one row
    auto c = changed();
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c.front(), 20 * 320 + 10);
    // A new snapshot, or the five pixels just drawn would count as changes of the next call.
    before = screenCopy();
    fillRect(10, 20, 0, 5, 98);  // width 0 fills nothing
    EXPECT_TRUE(changed().empty());
    fillRect(0, 0, 3, 2, 97);
    EXPECT_EQ(framebuffer[320 + 2], 97);
    EXPECT_NE(framebuffer[320 + 3], 97);
}

TEST_F(ScreenTest, WritesPastTheSegmentEndWrapToItsStart) {
    fillRect(300, 204, 40, 1, 55);  // offset 65,580: 16-bit offsets wrap
    EXPECT_EQ(framebuffer[(204 * 320 + 300) & 0xFFFF], 55);
    EXPECT_EQ(framebuffer[(204 * 320 + 339) & 0xFFFF], 55);
}

TEST_F(ScreenTest, TransparentAndOpaqueGlyphs) {
    drawGlyph(8, 8, 'A', 44, 1);
    for (int r = 0; r < 8; ++r)
        for (int k = 0; k < 8; ++k) {
            // Eight bytes per glyph, one per row, with the top bit as the leftmost pixel.
            const bool ink = pc::romFontTable['A' * 8 + r] & (0x80 >> k);
            const int offset = (8 + r) * 320 + 8 + k;
            EXPECT_EQ(framebuffer[offset], ink ? 44 : before[offset]);
        }
    drawGlyph(100, 100, 'A', 44, 0);
    int painted = 0;
    for (int r = 0; r < 8; ++r)
        for (int k = 0; k < 8; ++k) {
            const uint8_t v = framebuffer[(100 + r) * 320 + 100 + k];
            EXPECT_TRUE(v == 44 || v == 0);
            ++painted;
        }
    EXPECT_EQ(painted, 64);
    // Column 108 is the first one right of the 8-pixel cell.
    EXPECT_EQ(framebuffer[100 * 320 + 108], before[100 * 320 + 108]);
}

// The ROM table holds codes 0..127; a code above it is a blank cell.
TEST_F(ScreenTest, CodesAboveTheTableDrawBlankCells) {
    for (const int code : {128, 200, 255}) {
        drawGlyph(8, 8, static_cast<uint8_t>(code), 44, 1);
        drawGlyph(100, 100, static_cast<uint8_t>(code), 44, 0);
    }
    for (int r = 0; r < 8; ++r)
        for (int k = 0; k < 8; ++k) {
            const int offset = (8 + r) * 320 + 8 + k;
            EXPECT_EQ(framebuffer[offset], before[offset]);
            EXPECT_EQ(framebuffer[(100 + r) * 320 + 100 + k], 0);
        }
}

TEST_F(ScreenTest, TextAdvancesEightPixelsAndEmptyTextDrawsNothing) {
    drawText(50, 50, 1, "", 1);
    EXPECT_TRUE(changed().empty());
    drawText(0, 0, 200, "II", 0);
    // The cells match only because the last argument 0 paints the background as well; otherwise
    // the pattern, 56 apart over eight columns, would show through.
    for (int r = 0; r < 8; ++r)
        for (int k = 0; k < 8; ++k) EXPECT_EQ(framebuffer[r * 320 + k], framebuffer[r * 320 + 8 + k]);
}

TEST_F(ScreenTest, LoadingBannerCoversItsBoxAndTextOneColumnFurther) {
    fillRect(0, 0, 320, 200, 3);
    drawLoadingBanner();
    EXPECT_EQ(framebuffer[184 * 320 + 224], 230);
    EXPECT_EQ(framebuffer[193 * 320 + 295], 230);
    EXPECT_EQ(framebuffer[184 * 320 + 296], 3);
    EXPECT_EQ(framebuffer[183 * 320 + 224], 3);
    int textPixels = 0;
    // The text spans x 225..296, while the box ends at 295.
    for (int y = 185; y < 193; ++y)
        for (int x = 225; x < 297; ++x) textPixels += framebuffer[y * 320 + x] == 70;
    EXPECT_GT(textPixels, 40);
}

TEST_F(ScreenTest, ShowImageAndCopyImageMoveExactly64000Bytes) {
    std::vector<uint8_t> image(imageBufferBytes, 9), copy(imageBufferBytes, 1);
    // A marker just past the picture: a copy one byte too long would bring 77 to the screen, where
    // the pattern has 0.
    image[64000] = 77;
    showImage(image.data());
    EXPECT_EQ(framebuffer[63999], 9);
    EXPECT_EQ(framebuffer[64000], before[64000]);
    copyImage(image.data(), copy.data());
    EXPECT_EQ(copy[63999], 9);
    EXPECT_EQ(copy[64000], 1);
}

// Picture files built byte by byte, decoded by the loader.
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::setVideoMode(pc::modeLinear);
        buffer.assign(imageBufferBytes, 0xAA);
        imageBuffer = buffer.data();
    }
    // The buffer dies with the fixture, so the global pointer must not outlive it.
    void TearDown() override { imageBuffer = nullptr; }
    void write(const std::vector<uint8_t>& pixelData, const std::vector<uint8_t>& palette) {
        // The header stays all zero. The marker byte before the palette is not added here; it has
        // to be the last byte of pixelData.
        std::vector<uint8_t> file(128, 0);
        file.insert(file.end(), pixelData.begin(), pixelData.end());
        file.insert(file.end(), palette.begin(), palette.end());
        std::ofstream("test.pcx", std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                          static_cast<std::streamsize>(file.size()));
        setFileName(pictureName, "test.pcx");
    }
    static std::vector<uint8_t> fullPicture(uint8_t value) {
        std::vector<uint8_t> data;
        for (int i = 0; i < 64000 / 50; ++i) {
            // 0xC0 flags a run and the low six bits give its length: 1,280 runs of 50 make 64,000
            // pixels.
            data.push_back(0xC0 | 50);
            data.push_back(value);
        }
        data.push_back(12);
        return data;
    }
    support::CurrentPlayFolder folder{false, "glance-picture"};
    std::vector<uint8_t> buffer;
};

TEST_F(PictureTest, WellFormedPictureLeavesThePaletteMarkerInTheLastByte) {
    write(fullPicture(200), std::vector<uint8_t>(768, 0));
    loadPicture();
    for (int i = 0; i < 64000; ++i) ASSERT_EQ(buffer[i], 200) << i;
    // The decoder fills 64,001 bytes, so the marker 12, below 0xC0, is stored as one more pixel.
    EXPECT_EQ(buffer[64000], 12);
}

TEST_F(PictureTest, RunCodesAndTheBufferEnd) {
    std::vector<uint8_t> data = {0xC0, 5, 0xFF, 7, 3};  // 192 stores nothing; 255 stores 63
    // 31,963 pairs fill offsets 64 to 63,989.
    for (int i = 0; i < (63990 - 64) / 2; ++i) data.push_back(1), data.push_back(2);
    data.push_back(0xC0 | 20);  // starts at 63,990 and may store up to 64,000 only
    data.push_back(9);
    data.push_back(0x44);  // never read as pixel data
    write(data, std::vector<uint8_t>(768, 0));
    loadPicture();
    EXPECT_EQ(buffer[0], 7);
    EXPECT_EQ(buffer[62], 7);
    EXPECT_EQ(buffer[63], 3);
    EXPECT_EQ(buffer[63989], 2);
    EXPECT_EQ(buffer[63990], 9);
    EXPECT_EQ(buffer[64000], 9);
}

TEST_F(PictureTest, PaletteComponentsAreShiftedToSixBits) {
    std::vector<uint8_t> palette(768, 0);
    // Two bits are dropped: 3 becomes 0, 4 becomes 1 and 255 becomes 63. Colour 5 starts at
    // component 15.
    palette[3 * 5 + 0] = 0, palette[3 * 5 + 1] = 3, palette[3 * 5 + 2] = 4;
    palette[3 * 255 + 0] = 255;
    write(fullPicture(1), palette);
    loadPicture();
    EXPECT_EQ(pc::video.dac.rgb[15], 0);
    EXPECT_EQ(pc::video.dac.rgb[16], 0);
    EXPECT_EQ(pc::video.dac.rgb[17], 1);
    EXPECT_EQ(pc::video.dac.rgb[765], 63);
}

TEST_F(PictureTest, TruncatedFileDecodesAsRunsOfWhite) {
    write({5, 6}, {});  // the file ends right after two pixels
    loadPicture();
    EXPECT_EQ(buffer[0], 5);
    EXPECT_EQ(buffer[1], 6);
    // Past the end each read counts as 255, first as a run code of 63 and then as its value.
    for (int i = 2; i <= 64000; ++i) ASSERT_EQ(buffer[i], 255) << i;
}

TEST_F(PictureTest, LoadingTwiceGivesTheSameBufferAndPalette) {
    write(fullPicture(33), std::vector<uint8_t>(768, 40));
    loadPicture();
    const auto first = buffer;
    const auto dac = pc::video.dac.rgb;
    // Cleared so that leftovers of the first load cannot pass for the second.
    std::fill(buffer.begin(), buffer.end(), 0);
    loadPicture();
    EXPECT_EQ(buffer, first);
    EXPECT_EQ(pc::video.dac.rgb, dac);
}

} // namespace
