// Mind Imaging material in-process: the paragraph index against the shipped
// texts, the tile regions, the shapes of a shown paragraph, and the release
// of everything a run holds, however it ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "exercises/exercises.h"
#include "exercises/imaging_material.h"
#include "input/services.h"
#include "input/sound.h"
#include "pc/dos_files.h"
#include "pc/far_memory.h"
#include "pc/font.h"
#include "pc/host_input.h"
#include "pc/keyboard.h"
#include "pc/keys.h"
#include "pc/video.h"
#include "store/settings.h"
#include "support/glyphs.h"
#include "support/scenario.h"
#include "video/screen.h"

namespace {

namespace fs = std::filesystem;

// Opened as binary so that positions in the string are byte offsets in the file, as the index
// needs. A file that cannot be opened gives an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

const fs::path dataDir = GLANCE_DATA_DIR;

// Walks the text paragraph by paragraph and derives each entry's offset, lines and weight from
// where the line ends fall, so a change to the text or the table alone shows up here.
TEST(ParagraphIndex, FollowsTheRulesForTheShippedText) {
    const std::string text = readFile(dataDir / "mindi.txt");
    size_t start = 0;
    for (int a = 0; a < paragraphCount; ++a) {
        SCOPED_TRACE(a);
        const size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        const int length = static_cast<int>(end - start);
        const ParagraphEntry& e = paragraphIndex[a];
        EXPECT_EQ(e.offset, static_cast<int>(start));
        // A length that is an exact multiple of 37 still gets one more, empty line: paragraph 0
        // has 148 characters, so 148 / 37 + 1 = 5.
        EXPECT_EQ(e.lines, length / 37 + 1);
        // The weight counts one extra per display line, so the length can be had back as weight -
        // lines: 153 - 5 = 148 for paragraph 0.
        EXPECT_EQ(e.weight, length + e.lines);
        EXPECT_GE(e.weight, 77);
        EXPECT_LE(e.weight, 239);
        EXPECT_GE(e.lines, 3);
        EXPECT_LE(e.lines, 7);
        start = end + 2;
    }
    // The last paragraph's line end must also be the end of the file, with no bytes after it.
    EXPECT_EQ(start, text.size());

    struct Telling {
        int a, offset, weight, lines;
    };
    // Fixed values that do not come from the formulas above. They agree with them: paragraph 1
    // starts at 148 + 2 = 150 and, with 112 - 3 = 109 characters, puts paragraph 2 at 261.
    for (const Telling t : {Telling{0, 0, 153, 5}, {1, 150, 112, 3}, {2, 261, 146, 4}, {32, 4922, 82, 3},
                            {63, 8426, 169, 5}, {64, 8592, 147, 4}, {111, 14627, 121, 4}}) {
        EXPECT_EQ(paragraphIndex[t.a].offset, t.offset) << t.a;
        EXPECT_EQ(paragraphIndex[t.a].weight, t.weight) << t.a;
        EXPECT_EQ(paragraphIndex[t.a].lines, t.lines) << t.a;
    }
}

TEST(ParagraphIndex, ShortTextHoldsRecordsThenTheNotesUnchanged) {
    const std::string full = readFile(dataDir / "mindi.txt");
    const std::string shortText = readFile(dataDir / "mindish.txt");
    // One shift serves every note because the notes are the same bytes in both files. It has to
    // bring the first note to just behind the records: 8592 less 64 records of 79 bytes is 3536.
    ASSERT_EQ(paragraphIndex[firstNote].offset - shortNoteShift, firstNote * shortRecordBytes);
    for (int a = 0; a < firstNote; ++a) {
        const std::string record = shortText.substr(static_cast<size_t>(a) * shortRecordBytes, shortRecordBytes);
        EXPECT_EQ(record.substr(77), "\r\n") << a;
        // With the check above, this rules out a line end inside the record's 77 characters of
        // text.
        EXPECT_EQ(record.find_first_of("\r\n"), 77u) << a;
    }
    EXPECT_EQ(shortText.substr(static_cast<size_t>(firstNote) * shortRecordBytes),
              full.substr(static_cast<size_t>(paragraphIndex[firstNote].offset)));
}

// A PCX file of 64,000 literal pixels (values below 192) and a palette.
void writePicture(const fs::path& path, const std::vector<uint8_t>& pixels, uint8_t paletteSeed) {
    // In PCX data a byte of 192 or more is a run count, so a pixel value that high would be
    // decoded as something else. The 128 zeros take the header's place.
    std::string bytes(128, '\0');
    for (uint8_t p : pixels) bytes += static_cast<char>(p);
    bytes += '\x0c';
    for (int i = 0; i < 768; ++i) bytes += static_cast<char>((i * 5 + paletteSeed) & 0xFF);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a test loads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The remainder by 191 keeps values at 190 or less, as writePicture needs. The term k * 11 makes
// the patterns used here differ at every pixel, so a tile cut from the wrong picture cannot match.
std::vector<uint8_t> pattern(int k) {
    std::vector<uint8_t> pixels(64000);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) pixels[y * 320 + x] = static_cast<uint8_t>((x * 5 + y * 7 + k * 11) % 191);
    return pixels;
}

bool screenTextAt(int x, int y, const char* text, uint8_t colour) {
    return support::inkAt(support::framebufferPixels(), x, y, text, colour);
}

class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::setVideoMode(pc::modeLinear);
        // drawnLine takes only this colour as ink, so the two values must change together.
        settings.textColour = 35;
        soundOff = 1;
        imageBuffer = static_cast<uint8_t*>(pc::farAlloc(imageBufferBytes));
        // Counted after imageBuffer is allocated, so that block belongs to the baseline and later
        // differences come from the material.
        blocksBefore = pc::farBlocksInUse();
        // A run that waits for input it never gets fails here instead of hanging.
        alarm(60);
    }
    // Also runs after a failed ASSERT and after tests that have released the material themselves,
    // so a second release must do no harm. The alarm is cancelled first, or it would end a later
    // test.
    void TearDown() override {
        alarm(0);
        releaseImagingMaterial();
    }
    size_t blocksBefore = 0;
};

TEST_F(MaterialTest, TilesComeFromTheirRegionsAndTheBackgroundBringsThePalette) {
    scenario::Folder folder(false);
    for (int k = 0; k < 4; ++k) writePicture(folder.file("m" + std::to_string(k + 1) + ".pcx"), pattern(k), 17);
    // The seed differs from the tile pictures' 17 so the palette check can tell them apart: entry
    // 0 becomes 99 >> 2 = 24, not 17 >> 2 = 4.
    writePicture(folder.file("mibk.pcx"), pattern(9), 99);
    const support::CurrentFolder here(folder.path());
    std::memset(framebuffer, 7, screenBytes);

    ASSERT_TRUE(loadImagingMaterial());
    struct Region {
        int tile, picture, x0, y0;
    };
    // A tile's number is 8 * picture + place, with places 0 to 3 in the top row and 4 to 7 in the
    // bottom one. Tile 31 is 8 * 3 + 7, so x is 3 * 75 = 225 and y is 100.
    for (const Region r : {Region{1, 0, 75, 0}, {5, 0, 75, 100}, {20, 2, 0, 100}, {31, 3, 225, 100}}) {
        const std::vector<uint8_t> source = pattern(r.picture);
        int wrong = 0;
        for (int y = 0; y < tileHeight; ++y)
            for (int x = 0; x < tileWidth; ++x)
                wrong += tileSet[r.tile][y * tileWidth + x] != source[(r.y0 + y) * 320 + r.x0 + x];
        EXPECT_EQ(wrong, 0) << "tile " << r.tile;
    }
    EXPECT_EQ(0, std::memcmp(imagingBackground, pattern(9).data(), screenBytes));
    EXPECT_EQ(imagingBackground[screenBytes], 12);  // the palette marker, as every decode leaves it
    // The background's palette, not a tile picture's; the screen is still the
    // old one under the last banner.
    for (int i = 0; i < 768; ++i) ASSERT_EQ(pc::video.dac.rgb[i], ((i * 5 + 99) & 0xFF) >> 2) << i;
    EXPECT_EQ(framebuffer[100 * 320 + 100], 7);
    EXPECT_TRUE(screenTextAt(225, 185, "LOADING !", 185));
    // One block for each of the 32 tiles and one for the background.
    EXPECT_EQ(pc::farBlocksInUse(), blocksBefore + 33);
    releaseImagingMaterial();
    EXPECT_EQ(pc::farBlocksInUse(), blocksBefore);
}

// The light box's rows at a column no glyph reaches.
int boxHeight() {
    // The box starts at row 9. Text starts at x 10 and 37 cells of 8 pixels end before 306, which
    // leaves column 309 free. The count relies on the screen below the box having another colour,
    // hence the fill with 7 before each paragraph.
    int h = 0;
    while (framebuffer[(9 + h) * screenWidth + 309] == colourLightBox) ++h;
    return h;
}

// What a line of the paragraph box shows, cell by cell; ' ' for a cell
// without ink (printable characters are tried first), '?' for one that
// matches no glyph.
std::string drawnLine(int i, int length) {
    return support::readGlyphs(support::framebufferPixels(), 10, 10 + 10 * i, length, 8,
                               [](uint8_t v) { return v == 35; }, 32, 159);
}

TEST_F(MaterialTest, ParagraphShapes) {
    const std::string full = readFile(dataDir / "mindi.txt");
    const std::string shortText = readFile(dataDir / "mindish.txt");
    struct Case {
        int mode, a, height;
    };
    // Heights are 10 rows a line. In mode 0 a paragraph before firstNote takes two lines whatever
    // the index says, while a note keeps its indexed count: 63 gives 20 and 64 gives 40.
    for (const Case c : {Case{1, 0, 50}, {1, 32, 30}, {1, 111, 40}, {0, 0, 20}, {0, 63, 20}, {0, 64, 40}, {0, 111, 40}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " paragraph " << c.a);
        settings.imagingMode = static_cast<int16_t>(c.mode);
        imagingText = pc::dosOpen((dataDir / (c.mode ? "mindi.txt" : "mindish.txt")).c_str(), "r");
        ASSERT_NE(imagingText, nullptr);
        // Wipes the previous case's box; after the 50 rows of the first case, a box of 30 would
        // otherwise still measure 50.
        std::memset(framebuffer, 7, screenBytes);
        showParagraph(c.a);
        EXPECT_EQ(boxHeight(), c.height);
        // The text the box should show, 37 characters a line.
        std::string shown = c.mode == 0 && c.a < firstNote ? shortText.substr(static_cast<size_t>(c.a) * 79, 74)
                                                           : full.substr(static_cast<size_t>(paragraphIndex[c.a].offset),
                                                                         paragraphIndex[c.a].weight - paragraphIndex[c.a].lines);
        for (int i = 0; i < c.height / 10; ++i) {
            // The clamp keeps substr from throwing when the box is taller than the text needs.
            // Paragraph 0's fifth line starts at 148, the very end, and is empty.
            const std::string expected = shown.substr(std::min(shown.size(), static_cast<size_t>(37 * i)), 37);
            // Padding to 37 cells also checks that nothing is drawn behind the end of the text.
            EXPECT_EQ(drawnLine(i, 37), expected + std::string(37 - expected.size(), ' ')) << "line " << i;
        }
        releaseImagingMaterial();
    }
}

TEST_F(MaterialTest, TextThatDoesNotMatchTheIndexStaysInItsLines) {
    // Line ends inside the indexed place are read as part of the line and
    // drawn as their glyph; a file that ends early gives empty lines.
    scenario::Folder folder(false);
    folder.write("mindi.txt", "AB\nCD" + std::string(200, 'x'));
    folder.write("mindish.txt", "short");
    const support::CurrentFolder here(folder.path());
    settings.imagingMode = 1;
    ASSERT_TRUE(openImagingText());
    std::memset(framebuffer, 7, screenBytes);
    showParagraph(0);
    EXPECT_EQ(drawnLine(0, 4), std::string("AB\n ", 4));
    EXPECT_EQ(drawnLine(1, 37), "CD" + std::string(35, 'x'));
    releaseImagingMaterial();

    settings.imagingMode = 0;
    ASSERT_TRUE(openImagingText());
    std::memset(framebuffer, 7, screenBytes);
    // Record 40 would start at byte 40 * 79 = 3160, far past the five bytes of this file. The box
    // still gets its two lines, both blank.
    showParagraph(40);
    EXPECT_EQ(boxHeight(), 20);
    EXPECT_EQ(drawnLine(0, 37), std::string(37, ' '));
    EXPECT_EQ(drawnLine(1, 37), std::string(37, ' '));
}

TEST_F(MaterialTest, EveryEndOfARunReleasesTheMaterial) {
    struct Case {
        const char* name;
        int rounds;
        const char* missing;
        std::vector<uint16_t> keys;
    };
    // The keys are queued before the run starts. Enter ends the first paragraph and 0x011B is Esc
    // on the choice screen; in the missing-file cases the space answers the error message.
    const Case cases[] = {
        {"no rounds", 0, nullptr, {}},
        {"Esc at the first choice", 1, nullptr, {keyEnter, 0x011B}},
        {"a tile picture missing", 1, "m3.pcx", {pc::keyCodeForChar(' ')}},
        {"the background missing", 1, "mibk.pcx", {pc::keyCodeForChar(' ')}},
        {"the text missing", 1, "mindi.txt", {pc::keyCodeForChar(' ')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so a file removed for one is back for the next.
        scenario::Folder folder;
        if (c.missing) folder.remove(c.missing);
        const support::CurrentFolder here(folder.path());
        settings.rounds = static_cast<int16_t>(c.rounds);
        settings.imagingMode = 1;
        settings.imagingPace = 10;
        pc::keyboard = pc::Keyboard{};
        for (uint16_t key : c.keys) pc::pushKey(key);
        runMindImaging();
        // A key left over would mean the run ended before reaching the wait it was meant for.
        EXPECT_TRUE(pc::keyboard.empty());
        EXPECT_EQ(pc::farBlocksInUse(), blocksBefore);
        EXPECT_EQ(imagingText, nullptr);
        EXPECT_EQ(imagingBackground, nullptr);
        // The block count alone would not notice a pointer left to freed memory, which the release
        // in TearDown would then meet again.
        for (uint8_t* tile : tileSet) EXPECT_EQ(tile, nullptr);
    }
}

} // namespace
