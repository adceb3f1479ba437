// Mind Imaging through the headless host. A test reads the paragraph off the
// reading screen, finds its tile among the six shown by comparing the screen
// with the tiles of m1..m4.pcx and its word by its text, and answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "exercises/imaging_material.h"
#include "support/exercise_steps.h"
#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;
using scenario::Dump;
using scenario::Folder;
using scenario::SetupFile;
using scenario::Steps;

// Written to the setup file by imagingSetup, so it is both the ink the readers look for and the
// colour of the frames round chosen tiles.
constexpr uint8_t textColour = 35;
// The ground of the paragraph box, and the ink of a word once it has been chosen.
constexpr uint8_t lightBox = 230;

// Binary mode keeps the "\r\n" pairs that material() splits on, and the picture bytes unchanged. A
// file that cannot be opened gives an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A picture as the program's loader decodes it.
struct Picture {
    std::vector<uint8_t> pixels;  // 64,000
    std::vector<uint8_t> dac;     // 768, 6-bit
};

// Undoes the PCX run coding: a byte below 192 is a pixel, a higher one is a count plus 192 with
// the value in the next byte. So 195 followed by 7 gives three pixels of 7, and 192 gives none.
Picture decodePicture(const std::string& name) {
    const std::string bytes = readFile(fs::path(GLANCE_DATA_DIR) / name);
    Picture p;
    size_t pos = 128;
    // Past the end it yields 255, read as a run of 63 pixels of 255, so a file cut short still
    // fills the picture and the loop ends.
    auto next = [&]() -> int { return pos < bytes.size() ? static_cast<uint8_t>(bytes[pos++]) : 255; };
    while (p.pixels.size() < 64000) {
        const int code = next();
        if (code < 192) {
            p.pixels.push_back(static_cast<uint8_t>(code));
        } else {
            const int value = next();
            for (int n = code - 192; n > 0 && p.pixels.size() < 64000; --n) p.pixels.push_back(static_cast<uint8_t>(value));
        }
    }
    // The palette is the file's last 768 bytes; the shift takes 8-bit levels to the DAC's 6 bits,
    // 255 to 63.
    for (size_t i = bytes.size() - 768; i < bytes.size(); ++i) p.dac.push_back(static_cast<uint8_t>(bytes[i]) >> 2);
    return p;
}

// What the tests know of the shipped material.
struct Material {
    std::vector<std::string> paragraphs;  // mindi.txt
    std::string shortText;                // mindish.txt
    // 75 x 100 pixels each, stored row by row, so pixel (x, y) is at y * 75 + x.
    std::array<std::vector<uint8_t>, 32> tiles;
    Picture background;
    Picture menu;  // theme 1
};

// Built at the first call and shared by the tests after it, since decoding six pictures for each
// test would be wasted work. It must stay unchanged, hence the const reference.
const Material& material() {
    static const Material m = [] {
        Material m;
        const std::string full = readFile(fs::path(GLANCE_DATA_DIR) / "mindi.txt");
        for (size_t start = 0, end; (end = full.find("\r\n", start)) != std::string::npos; start = end + 2)
            m.paragraphs.push_back(full.substr(start, end - start));
        m.shortText = readFile(fs::path(GLANCE_DATA_DIR) / "mindish.txt");
        for (int k = 0; k < 4; ++k) {
            const Picture p = decodePicture("m" + std::to_string(k + 1) + ".pcx");
            // Cells 0 to 3 are the upper row and 4 to 7 the lower. Tile 22 is picture 2, cell 6,
            // so x 150 and y 100. Columns 300 to 319 of a picture belong to no tile.
            for (int s = 0; s < 8; ++s) {
                const int x0 = 75 * (s % 4), y0 = s < 4 ? 0 : 100;
                auto& tile = m.tiles[8 * k + s];
                for (int y = 0; y < 100; ++y)
                    tile.insert(tile.end(), p.pixels.begin() + (y0 + y) * 320 + x0, p.pixels.begin() + (y0 + y) * 320 + x0 + 75);
            }
        }
        m.background = decodePicture("mibk.pcx");
        m.menu = decodePicture("menunat.pcx");
        return m;
    }();
    return m;
}

// The text a paragraph shows in a mode, all its display lines joined.
std::string shownText(int a, int mode) {
    const Material& m = material();
    // A record takes 79 bytes with its line end, and its first 74 characters fill two lines of 37.
    // Notes read the same in both modes and fall through to the full text.
    if (mode == 0 && a < firstNote) return m.shortText.substr(static_cast<size_t>(a) * 79, 74);
    return m.paragraphs[a];
}

// The paragraph on the screen, by its first display line; -1 for none.
int paragraphShown(const Dump& d, int mode) {
    // The first line alone identifies a paragraph, and the first match wins, so this relies on the
    // first lines being distinct. A choice screen or an empty box gives -1, which the callers must
    // rule out before they use the number as an index.
    const std::string first = scenario::readCells(d, 10, 10, 37, textColour);
    for (int a = 0; a < paragraphCount; ++a)
        if (shownText(a, mode).substr(0, 37) == first) return a;
    return -1;
}

// The light box's rows from y 9, at a column no glyph reaches.
int boxHeight(const Dump& d) {
    // The box has 10 rows to a text line, so a five-line paragraph gives 50. The text cells end at
    // x 305, left of the column probed.
    int h = 0;
    while (d.at(309, 9 + h) == lightBox) ++h;
    return h;
}

struct Place {
    int x, y;
};
// Entry 0 only fills the slot, so that an index equals the digit key that picks the position.
const Place picturePlaces[7] = {{0, 0}, {95, 0}, {170, 0}, {245, 0}, {95, 100}, {170, 100}, {245, 100}};
const Place candidatePlaces[3] = {{50, 100}, {125, 100}, {200, 100}};

// Column 0 is left out: a 12-letter word's box in the words column covers
// it at picture positions 1 and 4.
bool tileAt(const Dump& d, Place at, int tile, int rows = 100) {
    // The words start at x 0, so 12 cells of 8 pixels reach x 95, which is column 0 of the tiles
    // placed there. A smaller row count serves the final question, where the tiles are cut off at
    // the bottom.
    const auto& t = material().tiles[tile];
    for (int y = 0; y < rows; ++y)
        for (int x = 1; x < 75; ++x)
            if (d.at(at.x + x, at.y + y) != t[y * 75 + x]) return false;
    return true;
}

// A choice screen as the reader sees it: the tile at each picture position
// 1..6 and the word at each word position a..f, -1 where none is found.
struct Choices {
    // Slot 0 stays -1, so a search for a real tile ends at 1 to 6, or at 7 when it is absent.
    int tile[7] = {-1, -1, -1, -1, -1, -1, -1};
    int word[6] = {-1, -1, -1, -1, -1, -1};
};

// Tiles and key words share one numbering: tile k and word k answer the same paragraph. Read the
// choices from a fresh screen, because a frame alters its tile and a chosen word changes its ink,
// and neither would be recognised afterwards.
Choices readChoices(const Dump& d) {
    Choices c;
    for (int i = 1; i <= 6; ++i)
        for (int t = 0; t < 32 && c.tile[i] < 0; ++t)
            if (tileAt(d, picturePlaces[i], t)) c.tile[i] = t;
    for (int p = 0; p < 6; ++p) {
        // Thirteen cells, one more than the longest word the tests allow for, and a comparison of
        // the whole string keep a word from matching by its beginning alone.
        std::string w = scenario::readCells(d, 0, 40 + 20 * p, 13, textColour);
        // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the string
        // is emptied rather than erase throwing.
        w.erase(w.find_last_not_of(' ') + 1);
        for (int k = 0; k < 32; ++k)
            if (w == keyWords[k]) c.word[p] = k;
    }
    return c;
}

bool isChoiceScreen(const Dump& d) {
    const Choices c = readChoices(d);
    return std::none_of(c.tile + 1, c.tile + 7, [](int t) { return t < 0; });
}

bool verdictShows(const Dump& d, bool good) { return scenario::textAt(d, 6, 6, good ? "GOOD" : "MISS", 200); }

// Samples two opposite corners and the middle of each side. The side samples lie one pixel in, so
// a frame one pixel thick along the edge would fail.
bool framed(const Dump& d, Place at) {
    return d.at(at.x, at.y) == textColour && d.at(at.x + 74, at.y + 99) == textColour &&
           d.at(at.x + 1, at.y + 50) == textColour && d.at(at.x + 73, at.y + 50) == textColour &&
           d.at(at.x + 37, at.y + 1) == textColour && d.at(at.x + 37, at.y + 98) == textColour;
}

// The bar starts one row above the word's cells: for position 2 the pixel tested is in row 79 and
// the text starts at row 80.
bool highlighted(const Dump& d, int p, int word) {
    return d.at(0, 39 + 20 * p) == 40 && scenario::textAt(d, 0, 40 + 20 * p, keyWords[word], lightBox);
}

bool sameScreen(const Dump& a, const Dump& b) { return a.pixels == b.pixels; }

// The verdict that ends a choice screen or the final question stays in view
// until a second has passed or a key comes; the key does nothing else.
const std::string pastVerdict = "key space\n";

// The mode is tested first because equal walks the whole dump against the menu's 64,000 pixels,
// and a dump of another mode may be of another size.
bool showsMenu(const Dump& d) { return d.mode == 0x13 && std::equal(d.pixels.begin(), d.pixels.end(), material().menu.pixels.begin()); }

// Mouse units of a picture position's and a word position's middle.
std::string clickLines(int x, int y, bool hold) {
    // With hold the button stays down, so the screen can be looked at with the verdict still up;
    // the caller must then send the release itself.
    return "mouse " + std::to_string(x) + " " + std::to_string(y) + "\ndown left\n" + (hold ? "wait 1\n" : "up left\n");
}
// Mouse x counts two units to a pixel, y one. Position 1 has its middle at column 95 + 37 = 132,
// so mouse x 264.
int pictureMouseX(int i) { return 2 * (picturePlaces[i].x + 37); }
int pictureMouseY(int i) { return picturePlaces[i].y + 50; }

SetupFile imagingSetup(int mode, int rounds, int pace = 10) {
    SetupFile s;
    s.values[scenario::iImagingMode] = mode;
    s.values[scenario::iRounds] = rounds;
    s.values[scenario::iImagingPace] = pace;
    s.values[scenario::iTextColour] = textColour;
    return s;
}

// ----- A whole round ------------------------------------------------------------

enum class Pick { pictureRight, pictureWrong, wordRight, wordWrong, otherKey };
// One answer and the verdict it must bring. A part ends once it has had both a picture and a word,
// right or wrong: part 3 picks two words before its picture ends it. A key that names neither
// counts as a picture, so in part 4 the keys 7 and A are misses and the first word ends the part.
struct Act {
    Pick pick;
    bool byClick;
    const char* key;  // the key of otherKey
    bool good;
};

// The answers of the six parts; the last of each is a held click, so its
// verdict can be looked at before the next screen comes.
const std::vector<Act> parts[6] = {
    {{Pick::pictureRight, false, nullptr, true}, {Pick::wordRight, true, nullptr, true}},
    {{Pick::pictureWrong, true, nullptr, false}, {Pick::pictureRight, false, nullptr, true},
     {Pick::wordRight, true, nullptr, true}},
    {{Pick::otherKey, false, "space", false}, {Pick::pictureRight, false, nullptr, true},
     {Pick::wordWrong, true, nullptr, false}},
    {{Pick::wordWrong, false, nullptr, false}, {Pick::wordRight, false, nullptr, true},
     {Pick::pictureRight, true, nullptr, true}},
    {{Pick::otherKey, false, "7", false}, {Pick::otherKey, false, "A", false}, {Pick::wordRight, true, nullptr, true}},
    {{Pick::pictureRight, true, nullptr, true}, {Pick::wordRight, true, nullptr, true}},
};

TEST(MindImaging, ARoundAnsweredByKeysAndClicks) {
    const int mode = 1;
    Steps steps(imagingSetup(mode, 1));
    steps.then("key 4\n");
    int callers[3] = {}, clues[3] = {};
    int hits = 0, answers = 0;
    for (int part = 0; part < 6; ++part) {
        SCOPED_TRACE(testing::Message() << "part " << part);
        const int set = part % 2;
        const Dump reading = steps.look("key enter\n");
        const int a = paragraphShown(reading, mode);
        ASSERT_GE(a, 32 * set);
        ASSERT_LT(a, 32 * set + 32);
        const int v = (a - 32 * set) / 2;
        int* values = set ? clues : callers;
        values[part / 2] = v;
        const int right = 16 * set + v;

        steps.then("key enter\n");
        const Dump fresh = steps.look();
        const Choices c = readChoices(fresh);
        std::set<int> tiles(c.tile + 1, c.tile + 7), words(c.word, c.word + 6);
        EXPECT_EQ(tiles.size(), 6u);
        EXPECT_EQ(words.size(), 6u);
        for (int t : tiles) EXPECT_EQ(t / 16, set) << "tile " << t;
        const int rightPicture = static_cast<int>(std::find(c.tile, c.tile + 7, right) - c.tile);
        const int rightWord = static_cast<int>(std::find(c.word, c.word + 6, right) - c.word);
        ASSERT_LT(rightPicture, 7);
        ASSERT_LT(rightWord, 6);

        if (part == 1) {
            // Clicks just outside the regions change nothing.
            for (auto [x, y] : {std::pair{339, 50}, {340, 50}, {265, 99}, {265, 100}, {265, 101}, {40, 40}, {40, 50}, {185, 45}})
                steps.then(clickLines(x, y, false));
            EXPECT_TRUE(sameScreen(steps.look(), fresh));
        }

        std::vector<Place> frames;
        std::vector<std::pair<int, int>> highlights;
        for (size_t j = 0; j < parts[part].size(); ++j) {
            const Act& act = parts[part][j];
            SCOPED_TRACE(testing::Message() << "answer " << j);
            const int wrongPicture = rightPicture == 1 ? 2 : 1;
            const int wrongWord = rightWord == 0 ? 1 : 0;
            switch (act.pick) {
                case Pick::pictureRight:
                case Pick::pictureWrong: {
                    const int i = act.pick == Pick::pictureRight ? rightPicture : wrongPicture;
                    frames.push_back(picturePlaces[i]);
                    steps.then(act.byClick ? clickLines(pictureMouseX(i), pictureMouseY(i), true)
                                           : "key " + std::to_string(i) + "\nmouse 0 0\n");
                    break;
                }
                case Pick::wordRight:
                case Pick::wordWrong: {
                    const int p = act.pick == Pick::wordRight ? rightWord : wrongWord;
                    highlights.push_back({p, c.word[p]});
                    steps.then(act.byClick ? clickLines(40, 45 + 20 * p, true) : "key " + std::string(1, 'a' + p) + "\nmouse 0 0\n");
                    break;
                }
                case Pick::otherKey:
                    frames.push_back(picturePlaces[1]);
                    steps.then(std::string("key ") + act.key + "\nmouse 0 0\n");
                    break;
            }
            hits += act.good;
            ++answers;
            const bool last = j + 1 == parts[part].size();
            const Dump d = steps.look(act.byClick ? (last ? (part < 5 ? "up left\nkey enter\n" : "up left\nkey a\n") : "up left\n") : "");
            EXPECT_TRUE(verdictShows(d, act.good));
            // Earlier marks stay until the next screen.
            for (const Place& f : frames) EXPECT_TRUE(framed(d, f));
            for (auto [p, w] : highlights) EXPECT_TRUE(highlighted(d, p, w));
            if (act.byClick) steps.then("up left\n");
            if (last) steps.then(pastVerdict);
        }
    }

    // The final question: the three callers' tiles, 97 rows each, and a note.
    const Dump question = steps.look("key a\n");
    const Material& m = material();
    for (int s = 0; s < 3; ++s) {
        EXPECT_TRUE(tileAt(question, candidatePlaces[s], callers[s], 97)) << s;
        EXPECT_EQ(question.at(candidatePlaces[s].x + 10, 197), m.background.pixels[197 * 320 + candidatePlaces[s].x + 10]);
    }
    EXPECT_TRUE(scenario::textAt(question, 10, 1, "Here is the note:", 75));
    EXPECT_TRUE(scenario::textAt(question, 20, 80, "Who could the caller be ?", 75));
    EXPECT_TRUE(scenario::textAt(question, 25, 90, " A B or C", 75));
    // The question runs 10 pixels past its box; the background carries it on
    // light ground to its last cell.
    for (int y = 80; y < 90; ++y)
        for (int x = 20; x < 20 + 8 * 25; ++x)
            ASSERT_TRUE(question.at(x, y) == 75 || question.at(x, y) == lightBox) << x << ", " << y;
    const int note = paragraphShown(question, mode);
    ASSERT_GE(note, firstNote);
    const int place = (note - firstNote) % 3;
    EXPECT_EQ((note - firstNote) / 3, clues[place]);

    // Other keys, Esc included, and the right button pass over.
    steps.then("key x\nkey esc\nkey A\nkey 1\nkey enter\ndown right\nup right\n");
    EXPECT_TRUE(sameScreen(steps.look("key a\n"), question));

    steps.then(clickLines(2 * (candidatePlaces[place].x + 37), 150, true));
    ++hits, ++answers;
    const Dump answered = steps.look("up left\n");
    EXPECT_TRUE(verdictShows(answered, true));
    EXPECT_TRUE(framed(answered, candidatePlaces[place]));
    char score[32];
    std::snprintf(score, sizeof score, "score: %6.2f", 100.0 * hits / answers);
    EXPECT_TRUE(scenario::textAt(answered, 5, 183, score, textColour)) << score;
    EXPECT_TRUE(scenario::textAt(answered, 5, 173, "ave. time:  0.00 sec.", textColour));

    // Slot 13 on the Score summary.
    steps.finish("up left\n" + pastVerdict + "key pgdn\ndump summary.dump\nkey x\n");
    const Dump summary = steps.folder().dump("summary.dump");
    std::snprintf(score, sizeof score, "%6.2f", 100.0 * hits / answers);
    EXPECT_TRUE(scenario::planarTextAt(summary, 390, 412, score, 3)) << score;
}

TEST(MindImaging, AWrongCallerIsAMiss) {
    Steps steps(imagingSetup(1, 1));
    steps.then("key 4\n");
    for (int part = 0; part < 6; ++part) steps.then("key enter\nkey 1\nkey a\n" + pastVerdict);
    steps.then("mouse 0 0\n");
    const Dump question = steps.look("key a\n");
    const int place = (paragraphShown(question, 1) - firstNote) % 3;
    ASSERT_GE(place, 0);
    const int wrong = (place + 1) % 3;
    steps.then(clickLines(2 * (candidatePlaces[wrong].x + 37), 150, true));
    const Dump answered = steps.look("up left\n");
    EXPECT_TRUE(verdictShows(answered, false));
    EXPECT_TRUE(framed(answered, candidatePlaces[wrong]));
}

// ----- Reading screens ------------------------------------------------------------

TEST(MindImaging, BoxHeightsAndTextsInBothModes) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        Folder f;
        f.writeSetup(imagingSetup(mode, 1));
        std::string script = scenario::toMenu() + "key 4\n";
        for (int part = 0; part < 6; ++part)
            script += "mouse 0 0\ndump e" + std::to_string(part) + ".dump\nkey enter\nkey 1\nkey a\n" + pastVerdict;
        script += "mouse 0 0\ndump note.dump\nkey a\n" + pastVerdict + "key 7\n";
        ASSERT_EQ(f.run(script).status, 0);
        for (int part = 0; part <= 6; ++part) {
            const Dump d = f.dump(part < 6 ? "e" + std::to_string(part) + ".dump" : "note.dump");
            const int a = paragraphShown(d, mode);
            ASSERT_GE(a, part < 6 ? 32 * (part % 2) : firstNote) << part;
            const bool shortRecord = mode == 0 && a < firstNote;
            const int lines = shortRecord ? 2 : paragraphIndex[a].lines;
            EXPECT_EQ(boxHeight(d), 10 * lines) << "paragraph " << a;
            const std::string text = shownText(a, mode);
            for (int i = 0; i < lines; ++i) {
                std::string expected = text.substr(std::min(text.size(), static_cast<size_t>(37 * i)), 37);
                expected.resize(37, ' ');
                EXPECT_EQ(scenario::readCells(d, 10, 10 + 10 * i, 37, textColour), expected) << "paragraph " << a << " line " << i;
            }
        }
    }
}

TEST(MindImaging, ExposureEndsByTimeEnterOrTheRightButtonsRelease) {
    // Each case: script lines after the first look at a reading screen, and
    // whether the choice screen then shows. A wait of -n stands for the
    // paragraph's limit less n ticks.
    struct Step {
        std::string lines;
        int waitFromLimit;  // 0: no wait
        bool choices;
        const char* after = nullptr;  // what ends the run from there, when not the usual
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Three more waits of a tick make sure the program has read the clock since.
    const std::string settle = "wait 1\nwait 1\nwait 1\n";
    // The right button acts on its release, so pressing it alone must leave the reading screen as
    // it was. In the timed case the waits come to limit - 5 + 3 = limit - 2 ticks at the first
    // look, still reading, and with 3 + 3 more to limit + 4, past the end.
    const Case cases[] = {
        {"Enter", {{"key enter\n", 0, true}}},
        {"right button", {{"down right\n", 0, false, "up right\n"}, {"up right\n", 0, true}}},
        {"other keys", {{"key esc\nkey x\nkey space\nkey 1\nkey a\n", 0, false}, {"key enter\n", 0, true}}},
        // The mouse line is read after the exposure's start, so the waits count from it.
        {"time", {{"mouse 0 0\n", -5, false}, {"wait 3\n", 0, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Steps steps(imagingSetup(1, 1));
        steps.then("key 4\n");
        const Dump reading = steps.look("key enter\n");
        const int a = paragraphShown(reading, 1);
        ASSERT_GE(a, 0);
        // Weight times pace over 18.2, the PC timer's ticks a second, cut to whole ticks. The 10
        // is imagingSetup's default pace and must change with it. A weight of 153 gives 84.
        const int limit = static_cast<int>(paragraphIndex[a].weight * (10 / 18.2));
        for (const Step& s : c.steps) {
            steps.then(s.lines);
            if (s.waitFromLimit) steps.then("wait " + std::to_string(limit + s.waitFromLimit) + "\n");
            // The second timed step has no wait from the limit but needs settling too, hence the
            // test by name. It compares strings because name is a bare pointer.
            if (s.waitFromLimit || c.name == std::string("time")) steps.then(settle);
            // Once the choice screen shows, no extra line is given; a reading screen still up is
            // left by Enter, unless the step has its own ending, such as releasing the held
            // button.
            const Dump d = steps.look(s.after ? s.after : s.choices ? "" : "key enter\n");
            EXPECT_EQ(isChoiceScreen(d), s.choices);
            if (!s.choices) {
                EXPECT_TRUE(sameScreen(d, reading));
            }
        }
    }
}

// Two mouse lines: the second is done only at a mouse read after the clock
// was read since the line before, so the program has gone on by then.
const std::string settle = "mouse 1 1\nmouse 2 2\n";

bool anyVerdictShows(const Dump& d) { return verdictShows(d, true) || verdictShows(d, false); }

// The verdict that ends a choice screen, and the final question's, stay in
// view for 18 ticks, or until a key or a click, which does nothing else; then
// the next screen comes. The answers' times are judged as before.
TEST(MindImaging, AScreensLastVerdictStaysInViewForAMoment) {
    struct Case {
        const char* name;
        std::string end;  // what ends the moment; empty: its 18 ticks
        int rounds;
    };
    const Case cases[] = {
        {"a second, the last round", "", 1},
        {"a second", "", 2},
        {"Enter", "key enter\n", 2},
        {"a letter", "key x\n", 2},
        {"a click", "click 300 100\n", 2},
        {"the right button", "click 300 100 right\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Steps steps(imagingSetup(1, c.rounds));
        // The mouse line is done at the moment's first mouse read, after it
        // began, so the waits count from there.
        const std::string held = "mouse 0 0\n" + std::string(c.end.empty() ? "wait 17\n" : "");
        const std::string ended = (c.end.empty() ? "wait 1\n" : c.end) + settle;
        steps.then("key 4\nkey enter\nkey 1\nkey a\n" + held);
        const Dump choiceHeld = steps.look();
        EXPECT_TRUE(framed(choiceHeld, picturePlaces[1]));
        EXPECT_EQ(choiceHeld.at(0, 39), 40);  // word a highlighted
        EXPECT_TRUE(anyVerdictShows(choiceHeld));
        steps.then(ended);
        // The clue part's paragraph, still being read: the key was taken.
        const Dump clue = steps.look();
        EXPECT_GE(paragraphShown(clue, 1), 32);
        EXPECT_FALSE(isChoiceScreen(clue));

        for (int part = 1; part < 6; ++part) steps.then("key enter\nkey 1\nkey a\n" + pastVerdict);
        steps.then("mouse 0 0\nkey b\n" + held);
        const Dump questionHeld = steps.look();
        EXPECT_TRUE(scenario::textAt(questionHeld, 20, 80, "Who could the caller be ?", 75));
        EXPECT_TRUE(framed(questionHeld, candidatePlaces[1]));
        EXPECT_TRUE(anyVerdictShows(questionHeld));
        // Thirteen answers at once, each after a moment of a second or none.
        EXPECT_TRUE(scenario::textAt(questionHeld, 5, 173, "ave. time:  0.00 sec.", textColour));
        steps.then(ended);
        const Dump after = steps.look();
        if (c.rounds == 1) {
            EXPECT_TRUE(showsMenu(after));
        } else {
            const int a = paragraphShown(after, 1);
            EXPECT_GE(a, 0);
            EXPECT_LT(a, 32);
        }
    }
}

// An Enter held past its paragraph repeats onto the choice screen: the
// repeats, copies of the key the exposure took each within 20 ticks of the
// one before, are dropped there. A fresh press after that is an answer.
TEST(MindImaging, AnEnterHeldPastItsParagraphIsNoAnswer) {
    struct Case {
        const char* name;
        std::string lines;  // after the Enter that ended the paragraph
        bool answered;
    };
    const Case cases[] = {
        {"repeats", "key enter\nwait 10\nkey enter\nwait 2\nkey enter\nwait 19\nkey enter\n", false},
        {"a fresh press", "wait 22\nkey enter\n", true},
        {"repeats, then a fresh press", "key enter\nwait 2\nkey enter\nwait 22\nkey enter\n", true},
        {"another key at once", "key 3\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Steps steps(imagingSetup(1, 1));
        steps.then("key 4\nkey enter\n");
        const Dump fresh = steps.look();
        ASSERT_TRUE(isChoiceScreen(fresh));
        steps.then(c.lines + "mouse 0 0\n");
        const Dump d = steps.look();
        if (c.answered) {
            EXPECT_TRUE(anyVerdictShows(d));
            EXPECT_TRUE(framed(d, picturePlaces[c.lines == "key 3\n" ? 3 : 1]));
        } else {
            EXPECT_TRUE(sameScreen(d, fresh));
        }
    }
}

// ----- Ends of a run ------------------------------------------------------------------

TEST(MindImaging, QuittingFromTheFirstChoiceScreenEndsTheRun) {
    // Three rounds are set, so the menu can show this early only if quitting drops the remaining
    // rounds and not just the current one.
    for (const char* quit : {"key esc\n", "down right\nup right\n"}) {
        SCOPED_TRACE(quit);
        Steps steps(imagingSetup(1, 3));
        steps.then(std::string("key 4\nkey enter\n") + quit + "mouse 0 0\n");
        EXPECT_TRUE(showsMenu(steps.look()));
    }
}

TEST(MindImaging, NoRoundsLoadsAndReturnsWithTheStartBeep) {
    Folder f;
    f.writeSetup(imagingSetup(1, 0));
    ASSERT_EQ(f.run(scenario::toMenu() + "tones before\nkey 4\nmouse 0 0\ndump menu.dump\ntones after\nkey 7\n").status, 0);
    EXPECT_TRUE(showsMenu(f.dump("menu.dump")));
    const auto before = scenario::readTones(f.file("before"));
    const auto after = scenario::readTones(f.file("after"));
    // Asserted, not expected, because the two checks below index past the tones recorded before
    // the exercise.
    ASSERT_EQ(after.size(), before.size() + 2);
    EXPECT_EQ(after[before.size()].divisor, 198);
    EXPECT_EQ(after[before.size() + 1].divisor, 0);
}

TEST(MindImaging, AMissingFileIsNamedAndTheMenuComesBack) {
    struct Case {
        const char* file;
        int mode;
        int bannerColour;  // the banner's colour when the file was wanted
    };
    // The banner's colour tells how far loading had come: it rises from one tile picture to the
    // next and stays at 185 for the background and the text. The mode decides which text file is
    // wanted, so each text is removed in its own mode.
    for (const Case c : {Case{"m1.pcx", 1, 55}, {"m2.pcx", 1, 65}, {"m3.pcx", 1, 105}, {"m4.pcx", 0, 145},
                         {"mibk.pcx", 1, 185}, {"mindi.txt", 1, 185}, {"mindish.txt", 0, 185}}) {
        SCOPED_TRACE(c.file);
        Folder f;
        f.writeSetup(imagingSetup(c.mode, 1));
        f.remove(c.file);
        const auto r = f.run(scenario::toMenu() + "key 4\ndump missing.dump\nkey space\nmouse 0 0\ndump back.dump\nkey 7\n");
        ASSERT_EQ(r.status, 0);
        const Dump d = f.dump("missing.dump");
        const std::string message = std::string("unable to open file: ") + c.file;
        // The message is centred: with mindi.txt it has 30 characters, 240 pixels, and starts at
        // (320 - 240) / 2 = 40.
        EXPECT_TRUE(scenario::textAt(d, (320 - 8 * static_cast<int>(message.size())) / 2, 96, message, 15));
        EXPECT_TRUE(scenario::textAt(d, 225, 185, "LOADING !", static_cast<uint8_t>(c.bannerColour)));
        // This picks the two text files: they are opened after the background is decoded, so its
        // palette is already in place when they are missed.
        if (c.bannerColour == 185 && std::string(c.file) != "mibk.pcx") {
            // The background's palette is set while the menu still shows.
            EXPECT_TRUE(std::equal(d.dac.begin(), d.dac.end(), material().background.dac.begin()));
            EXPECT_EQ(d.at(100, 60), material().menu.pixels[60 * 320 + 100]);
        }
        EXPECT_TRUE(showsMenu(f.dump("back.dump")));
    }
}

TEST(MindImaging, AFailedAllocationEndsTheProgramWithItsMessage) {
    struct Case {
        int nth;           // the far allocation that fails: 1 the background, 2 + t tile t
        int bannerColour;
        int x, y;
        const char* message;
        uint8_t colour;
    };
    // The first allocation, the first tile and the last one, 2 + 31 = 33. The background has a
    // message of its own, while the tiles share one.
    for (const Case c : {Case{1, 55, 0, 0, "allocation by halloc failed: bkgrd", 15},
                         {2, 30, 10, 50, "allocation by halloc failed: buffi", 210},
                         {33, 185, 10, 50, "allocation by halloc failed: buffi", 210}}) {
        SCOPED_TRACE(c.nth);
        Folder f;
        f.writeSetup(imagingSetup(1, 1));
        // No quit line: the key after the message must end the program.
        const auto r = f.run(scenario::toMenu() + "fail-alloc " + std::to_string(c.nth) + "\nkey 4\ndump fail.dump\nkey space\n");
        EXPECT_EQ(r.status, 0) << r.err;
        const Dump d = f.dump("fail.dump");
        EXPECT_EQ(d.mode, 0x13);
        EXPECT_TRUE(scenario::textAt(d, c.x, c.y, c.message, c.colour));
        EXPECT_TRUE(scenario::textAt(d, 225, 185, "LOADING !", static_cast<uint8_t>(c.bannerColour)));
    }
}

} // namespace
