// The Setup screen, driven through the headless host: what setup.dat holds
// after quitting and what the marks, cursor, number boxes and colour strip
// show on the dumps in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/pictures.h"
#include "support/scenario.h"
#include "video/picture.h"

namespace {

using namespace scenario;

constexpr uint8_t mark = 230, ground = 235, cursor = 60;

// ----- What the screen is made of (pixels unless said otherwise) --------------

struct OptionPlace {
    int setting;  // index in SetupFile::values
    int x, step, base;
    std::vector<int> legal;  // as stored in setup.dat
};
const OptionPlace optionPlaces[] = {
    {iSpanLetters, 10, 13, 25, {1, 2, 3}}, {iCharKind, 85, 11, 25, {1, 2}},
    {iCharLayout, 85, 13, 46, {1, 2, 3}},  {iTheme, 15, 13, 105, {1, 2, 3}},
    {iWordMode, 185, 13, 28, {1, 2, 3, 4}}, {iScoringOff, 219, 12, 118, {0, 1}},
    {iReader, 270, 12, 31, {4, 5, 6}},     {iSoundOff, 273, 13, 119, {0, 1}},
    {iImagingMode, 85, 11, 148, {0, 1}},
};
// The mark's value: the reader is stored as reader + 4.
int markValue(int setting, int stored) { return setting == iReader ? stored - 4 : stored; }

enum Kind { choice, number, colourStrip, clearScores, leave };
struct Field {
    int x, y;
    Kind kind;
    int setting;  // choice: the setting it sets; number: the setting it edits
    int value;    // choice: the stored value it sets
    int left, right, top, bottom;  // mouse zone, mouse units; left < 0 for none
};
const Field fields[30] = {
    {11, 38, choice, iSpanLetters, 1, 11, 129, 37, 44},     {11, 51, choice, iSpanLetters, 2, 11, 129, 50, 57},
    {11, 64, choice, iSpanLetters, 3, 11, 129, 63, 70},     {42, 80, number, iSpanWidth, 0, 73, 129, 81, 89},
    {12, 118, choice, iTheme, 1, 11, 149, 117, 125},        {12, 131, choice, iTheme, 2, 11, 149, 129, 137},
    {12, 144, choice, iTheme, 3, 11, 149, 142, 150},        {65, 171, colourStrip, -1, 0, -1, 0, 0, 0},
    {82, 36, choice, iCharKind, 1, 193, 273, 35, 40},       {82, 47, choice, iCharKind, 2, 193, 255, 48, 52},
    {82, 59, choice, iCharLayout, 1, 193, 323, 58, 63},     {82, 72, choice, iCharLayout, 2, 193, 337, 71, 76},
    {82, 85, choice, iCharLayout, 3, 193, 265, 84, 89},     {95, 135, number, iImagingPace, 0, 171, 291, 126, 144},
    {185, 41, choice, iWordMode, 1, 399, 441, 40, 46},      {185, 54, choice, iWordMode, 2, 399, 489, 53, 58},
    {185, 67, choice, iWordMode, 3, 399, 493, 66, 71},      {185, 80, choice, iWordMode, 4, 399, 495, 79, 83},
    {175, 135, number, iRounds, 0, 315, 407, 126, 152},     {218, 118, choice, iScoringOff, 0, 437, 513, 117, 125},
    {218, 130, choice, iScoringOff, 1, 437, 513, 129, 137}, {218, 144, clearScores, -1, 0, 437, 513, 142, 150},
    {269, 31, choice, iReader, 4, 539, 603, 32, 37},        {269, 43, choice, iReader, 5, 539, 603, 44, 50},
    {269, 55, choice, iReader, 6, 539, 603, 57, 63},        {272, 119, choice, iSoundOff, 0, 545, 621, 117, 125},
    {272, 132, choice, iSoundOff, 1, 545, 621, 130, 138},   {86, 148, choice, iImagingMode, 0, 167, 297, 149, 157},
    {86, 159, choice, iImagingMode, 1, 167, 297, 160, 165}, {288, 184, leave, -1, 0, 579, 615, 184, 189},
};
struct Zone {
    int left, right, top, bottom;
};
constexpr Zone stripZone{41, 551, 184, 187};

std::vector<Zone> allZones() {
    std::vector<Zone> zones{stripZone};
    for (const Field& f : fields)
        if (f.left >= 0) zones.push_back({f.left, f.right, f.top, f.bottom});
    return zones;
}

// ----- Reading the dumps --------------------------------------------------------

bool boxIs(const Dump& d, int x, int y, int w, int h, uint8_t colour) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (d.at(i, j) != colour) return false;
    return true;
}

// The strip columns all in their colours, the marker at k, ground elsewhere.
bool stripShows(const Dump& d, int k) {
    for (int x = 19; x <= 276; ++x)
        for (int y = 184; y <= 190; ++y) {
            const bool inMarker = x >= k + 19 && x <= k + 21;
            const bool column = x >= 20 && x <= 275 && y >= 185 && y <= 189;
            uint8_t want = inMarker ? mark : ground;
            if (column && (!inMarker || x == k + 20)) want = static_cast<uint8_t>(x - 20);
            if (d.at(x, y) != want) return false;
        }
    return true;
}

bool onSetupScreen(const Dump& d) {
    int columns = 0;
    for (int k = 0; k < 256; ++k) columns += d.at(20 + k, 186) == k;
    return d.mode == 0x13 && columns >= 250;
}

// Everything the screen shows about the settings in `model`, with the cursor
// on `current` (-1: no cursor mark anywhere, as after a click in no zone).
// The numbers are drawn in `digitColour` (-1: the model's text colour).
void expectScreen(const Dump& d, const SetupFile& model, int current, const std::string& context,
                  int digitColour = -1) {
    SCOPED_TRACE(context);
    for (const OptionPlace& o : optionPlaces)
        for (int v : o.legal) {
            const int y = o.step * markValue(o.setting, v) + o.base;
            const bool chosen = model.values[o.setting] == v;
            EXPECT_TRUE(boxIs(d, o.x, y, 10, 5, chosen ? mark : ground)) << "setting " << o.setting << " value " << v;
        }
    const auto textColour = static_cast<uint8_t>(digitColour < 0 ? model.values[iTextColour] : digitColour);
    for (int i = 0; i < 30; ++i) {
        const Field& f = fields[i];
        if (f.kind == number) {
            const uint8_t box = i == current ? mark : ground;
            EXPECT_TRUE(boxIs(d, f.x + 3, f.y - 1, 1, 10, box) && boxIs(d, f.x + 3, f.y - 1, 20, 1, box))
                << "box " << i;
            EXPECT_TRUE(textAt(d, f.x + 4, f.y, std::to_string(model.values[f.setting]), textColour)) << "number " << i;
        } else {
            EXPECT_TRUE(boxIs(d, f.x - 6, f.y, 4, 5, i == current ? cursor : ground)) << "cursor " << i;
        }
    }
    EXPECT_TRUE(stripShows(d, model.values[iTextColour]));
}

// ----- The picture --------------------------------------------------------------

// Erasing paints 235, so the picture must be exactly 235 wherever the program
// draws a mark, a cursor mark, a number box or the strip and its marker.
TEST(SetupPicture, GroundUnderEveryMarkCursorBoxAndTheStrip) {
    const std::vector<uint8_t> picture = support::decodedPicture(GLANCE_DATA_DIR "/setup3.pcx");
    auto groundAt = [&](int x, int y, int w, int h) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (picture[j * 320 + i] != ground) return false;
        return true;
    };
    for (const OptionPlace& o : optionPlaces)
        for (int v : o.legal)
            EXPECT_TRUE(groundAt(o.x, o.step * markValue(o.setting, v) + o.base, 10, 5)) << o.setting << " " << v;
    for (const Field& f : fields) {
        if (f.kind == number)
            EXPECT_TRUE(groundAt(f.x + 3, f.y - 1, 20, 10)) << f.x << "," << f.y;
        else
            EXPECT_TRUE(groundAt(f.x - 6, f.y, 4, 5)) << f.x << "," << f.y;
    }
    EXPECT_TRUE(groundAt(219, 144, 10, 5));  // the scores-cleared mark
    EXPECT_TRUE(groundAt(19, 184, 258, 7));  // the strip with its marker at either end
}

// ----- Scripts ------------------------------------------------------------------

std::string clickAt(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
std::string keys(const std::string& name, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += "key " + name + "\n";
    return out;
}
// Into the Setup screen from a fresh start; out through its exit zone and quit.
std::string intoSetup() { return toMenu() + "key 6\n"; }
const std::string outAndQuit = "click 590 186\nkey 7\n";

SetupFile startingSetup() {
    SetupFile s;
    s.values = {1, 1, 1, 0, 1, 1, 35, 0, 3, 10, 10, 4, 0};
    return s;
}

TEST(SetupScreen, DrawsTheSettingsOnEntry) {
    Folder f;
    SetupFile s = startingSetup();
    s.values = {2, 2, 3, 1, 3, 4, 77, 1, 12, 50, 7, 6, 1};
    f.writeSetup(s);
    ASSERT_EQ(f.run(intoSetup() + "dump a\n" + outAndQuit).status, 0);
    expectScreen(f.dump("a"), s, 0, "entry");
}

TEST(SetupScreen, MouseSetsEveryChoiceAtTheEdgesOfItsZone) {
    Folder f;
    SetupFile model = startingSetup();
    f.writeSetup(model);
    std::string script = intoSetup();
    std::vector<int> clicked;
    for (int i = 0; i < 30; ++i) {
        if (fields[i].kind != choice) continue;
        const Field& z = fields[i];
        // Inclusive bounds: alternately the top-left and the bottom-right corner.
        script += clicked.size() % 2 ? clickAt(z.right, z.bottom) : clickAt(z.left, z.top);
        script += "dump d" + std::to_string(i) + "\n";
        clicked.push_back(i);
    }
    ASSERT_EQ(f.run(script + outAndQuit).status, 0);
    for (int i : clicked) {
        model.values[fields[i].setting] = fields[i].value;
        expectScreen(f.dump("d" + std::to_string(i)), model, i, "field " + std::to_string(i));
    }
    EXPECT_EQ(f.readSetup().values, model.values);
}

TEST(SetupScreen, KeysSetEveryChoiceAndBothDigitRows) {
    Folder f;
    SetupFile model = startingSetup();
    f.writeSetup(model);
    const int downOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 27, 28, 18, 14, 15, 16, 17, 19, 20, 21,
                             22, 23, 24, 25, 26};
    std::string script = intoSetup();
    for (int i : downOrder) {
        if (fields[i].kind == choice) script += "key enter\ndump d" + std::to_string(i) + "\n";
        if (i == 3) script += "key 7\n";
        if (i == 13) script += "key pad4\n";
        if (i == 18) script += "key pad2\nkey 5\n";
        script += "key down\n";
    }
    ASSERT_EQ(f.run(script + "key enter\nkey 7\n").status, 0);  // Enter on field 29 leaves
    for (int i : downOrder) {
        if (i == 3) model.values[iSpanWidth] = 7;
        if (i == 13) model.values[iImagingPace] = 4;
        if (i == 18) model.values[iRounds] = 25;
        if (fields[i].kind != choice) continue;
        model.values[fields[i].setting] = fields[i].value;
        expectScreen(f.dump("d" + std::to_string(i)), model, i, "field " + std::to_string(i));
    }
    EXPECT_EQ(f.readSetup().values, model.values);
}

TEST(SetupScreen, CursorKeysFollowTheTwoCyclicOrders) {
    const std::vector<int> down = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 27,
                                   28, 18, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24, 25, 26, 29};
    const std::vector<int> right = {0, 8, 14, 22, 1, 9, 15, 23, 2, 10, 16, 24, 3, 11, 17,
                                    12, 4, 19, 25, 5, 13, 18, 20, 26, 6, 27, 21, 28, 7, 29};
    struct Case {
        const char* key;
        std::vector<int> order;
        int step;
    };
    for (const Case& c :
         {Case{"down", down, 1}, Case{"up", down, -1}, Case{"right", right, 1}, Case{"left", right, -1}}) {
        Folder f;
        const SetupFile model = startingSetup();
        f.writeSetup(model);
        std::string script = intoSetup();
        for (int n = 1; n <= 31; ++n) script += "key " + std::string(c.key) + "\ndump d" + std::to_string(n) + "\n";
        // Once round to field 0 and one step on.
        ASSERT_EQ(f.run(script + outAndQuit).status, 0) << c.key;
        for (int n = 1; n <= 31; ++n) {
            const int field = c.order[((n * c.step) % 30 + 30) % 30];
            expectScreen(f.dump("d" + std::to_string(n)), model, field, std::string(c.key) + " " + std::to_string(n));
        }
        EXPECT_EQ(f.readSetup().values, model.values) << c.key;
    }
}

// ----- Number fields ------------------------------------------------------------

// No ink of the colour from x to the box's right edge: the text ends before it.
// (A third or fourth digit runs past the 20-pixel box, and what it leaves
// there is never erased; only the box is looked at.)
bool restOfBoxFree(const Dump& d, int x, const Field& z, uint8_t colour) {
    for (int j = z.y; j < z.y + 8; ++j)
        for (int i = x; i <= z.x + 22; ++i)
            if (d.at(i, j) == colour) return false;
    return true;
}

struct TypedStep {
    const char* key;
    const char* shown;  // the text on the colour-230 box afterwards
};
struct NumberCase {
    const char* name;
    int field;
    int start;
    bool byMouse;  // arrive by a click on the zone, else by keys
    std::vector<TypedStep> steps;
    int saved;  // the setting when the screen is left
};

TEST(SetupScreen, NumberFieldsFollowTheDigitsAsTyped) {
    const NumberCase cases[] = {
        {"9 then 9", 18, 10, true, {{"9", "9"}, {"9", "99"}, {"enter", "50"}}, 50},
        {"9 then 9, left at once", 18, 10, false, {{"9", "9"}, {"9", "99"}}, 50},
        {"0 refused", 18, 10, false, {{"0", "0"}, {"5", "15"}}, 15},
        {"backspace", 13, 10, true, {{"1", "1"}, {"pad2", "12"}, {"backspace", "12"}, {"7", "17"}}, 17},
        {"no digit", 3, 5, false,
         {{"enter", "5"}, {"backspace", "5"}, {"pgup", "5"}, {"pgdn", "5"}, {"minus", "5"}},
         5},
        {"capped at 12", 3, 5, true, {{"1", "1"}, {"3", "13"}, {"enter", "12"}}, 12},
        {"fifth digit", 3, 5, false,
         {{"1", "1"}, {"2", "12"}, {"3", "123"}, {"4", "12"}, {"5", "12"}, {"6", "12"}, {"backspace", "12"},
          {"9", "12"}},
         12},
        {"backspaces after a fifth digit", 3, 5, false,
         {{"1", "1"}, {"2", "12"}, {"3", "123"}, {"4", "12"}, {"5", "12"}, {"backspace", "12"}, {"backspace", "12"},
          {"backspace", "12"}, {"backspace", "12"}, {"7", "7"}},
         7},
        {"a hand-edited value", 18, -32768, true, {{"enter", "-32768"}, {"backspace", "-32768"}}, -32768},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        SetupFile model = startingSetup();
        const int setting = fields[c.field].setting;
        model.values[setting] = c.start;
        f.writeSetup(model);
        const Field& z = fields[c.field];
        std::string script = intoSetup();
        if (c.byMouse)
            script += clickAt(z.left, z.bottom);
        else
            script += c.field == 3 ? keys("down", 3) : keys("left", 9);  // 0, 29, 7, 28, 21, 27, 6, 26, 20, 18
        script += "dump arrived\n";
        for (size_t i = 0; i < c.steps.size(); ++i)
            script += "key " + std::string(c.steps[i].key) + "\ndump d" + std::to_string(i) + "\n";
        ASSERT_EQ(f.run(script + outAndQuit).status, 0);

        const auto colour = static_cast<uint8_t>(model.values[iTextColour]);
        auto expectBox = [&](const Dump& d, const std::string& shown) {
            EXPECT_TRUE(boxIs(d, z.x + 3, z.y - 1, 20, 1, mark) && boxIs(d, z.x + 3, z.y - 1, 1, 10, mark));
            EXPECT_TRUE(textAt(d, z.x + 4, z.y, shown, colour));
            EXPECT_TRUE(restOfBoxFree(d, z.x + 4 + 8 * static_cast<int>(shown.size()), z, colour)) << shown;
        };
        expectBox(f.dump("arrived"), std::to_string(c.start));
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(c.steps[i].key);
            expectBox(f.dump("d" + std::to_string(i)), c.steps[i].shown);
        }
        model.values[setting] = c.saved;
        EXPECT_EQ(f.readSetup().values, model.values);
    }
}

// ----- The colour ---------------------------------------------------------------

TEST(SetupScreen, StripClicksAtBothEndsAndNumbersKeepTheirColour) {
    Folder f;
    SetupFile model = startingSetup();
    f.writeSetup(model);
    const std::string script = intoSetup() + clickAt(41, 185) + "dump low\n" + clickAt(551, 187) + "dump high\n" +
                               clickAt(40, 185) + clickAt(552, 185) + clickAt(300, 188) + "dump outside\n" +
                               keys("down", 3) + "dump redrawn\n";
    ASSERT_EQ(f.run(script + outAndQuit).status, 0);
    const Dump low = f.dump("low"), high = f.dump("high"), outside = f.dump("outside"), redrawn = f.dump("redrawn");
    EXPECT_TRUE(stripShows(low, 0));
    EXPECT_TRUE(stripShows(high, 255));
    EXPECT_TRUE(stripShows(outside, 255));
    // The current field keeps its cursor; the digits keep the old colour...
    EXPECT_TRUE(boxIs(high, 5, 38, 4, 5, cursor));
    EXPECT_TRUE(textAt(high, 46, 80, "3", 35));
    // ...until their field is shown again.
    EXPECT_TRUE(textAt(redrawn, 46, 80, "3", 255));
    EXPECT_TRUE(textAt(redrawn, 99, 135, "10", 35));
    EXPECT_EQ(f.readSetup().values[iTextColour], 255);
}

// A hand-edited number of six characters shows whole when its field is
// chosen: all of it in the new colour, none left of the old.
TEST(SetupScreen, AHandEditedNumberIsShownWholeAgain) {
    Folder f;
    SetupFile model = startingSetup();
    model.values[iRounds] = -32768;
    f.writeSetup(model);
    ASSERT_EQ(f.run(intoSetup() + clickAt(551, 187) + clickAt(360, 140) + "dump chosen\n" + outAndQuit).status, 0);
    EXPECT_TRUE(textAt(f.dump("chosen"), 179, 135, "-32768", 255));
    EXPECT_EQ(f.readSetup().values[iRounds], -32768);
}

TEST(SetupScreen, ColourAdjustmentWrapsAtBothEnds) {
    Folder f;
    SetupFile model = startingSetup();
    model.values[iTextColour] = 0;
    f.writeSetup(model);
    struct Step {
        const char* key;
        int colour;
    };
    const Step steps[] = {{"enter", 0}, {"left", 255}, {"right", 0}, {"right", 1}, {"right", 2}, {"left", 1}};
    std::string script = intoSetup() + keys("down", 7);
    for (size_t i = 0; i < std::size(steps); ++i)
        script += "key " + std::string(steps[i].key) + "\ndump d" + std::to_string(i) + "\n";
    // A key that is neither Left nor Right ends the adjustment and does nothing else.
    script += "key down\ndump ended\nkey left\ndump moved\n";
    ASSERT_EQ(f.run(script + outAndQuit).status, 0);
    for (size_t i = 0; i < std::size(steps); ++i)
        EXPECT_TRUE(stripShows(f.dump("d" + std::to_string(i)), steps[i].colour)) << i;
    model.values[iTextColour] = 1;
    // The numbers keep the colour they were drawn in.
    expectScreen(f.dump("ended"), model, 7, "ended", 0);
    expectScreen(f.dump("moved"), model, 28, "moved", 0);  // Left of field 7 is field 28
    EXPECT_EQ(f.readSetup().values[iTextColour], 1);
}

// ----- Scores -------------------------------------------------------------------

TEST(SetupScreen, ClearingEmptiesTheCurrentReadersRowOnly) {
    for (int stored : {4, 5, 6}) {
        SCOPED_TRACE(stored);
        Folder f;
        SetupFile model = startingSetup();
        model.values[iReader] = stored;
        for (int r = 0; r < 3; ++r)
            for (int s = 0; s < 13; ++s)
                model.score[r][s][0] = 10 * r + s + 0.25f, model.score[r][s][1] = r + s * 0.5f + 1;
        f.writeSetup(model);
        // Mouse for readers 0 and 1, Enter on the field for reader 2.
        const std::string clear = stored < 6 ? clickAt(450, 142) : keys("down", 23) + "key enter\n";
        ASSERT_EQ(
            f.run(intoSetup() + clear + "dump cleared\n" + clickAt(450, 120) + "dump after\n" + outAndQuit).status, 0);
        EXPECT_TRUE(boxIs(f.dump("cleared"), 219, 144, 10, 5, mark));
        EXPECT_TRUE(boxIs(f.dump("after"), 219, 144, 10, 5, mark));  // stays until the screen is left
        const SetupFile saved = f.readSetup();
        for (int r = 0; r < 3; ++r)
            for (int s = 0; s < 13; ++s)
                for (int v = 0; v < 2; ++v)
                    EXPECT_EQ(saved.score[r][s][v], r == stored - 4 ? 0.0f : model.score[r][s][v]) << r << " " << s;
    }
}

// ----- Clicks outside, held buttons, leaving ------------------------------------

TEST(SetupScreen, ClicksJustOutsideEveryZoneChangeNothing) {
    Folder f;
    const SetupFile model = startingSetup();
    f.writeSetup(model);
    const auto zones = allZones();
    auto inAnyZone = [&](int x, int y) {
        return std::any_of(zones.begin(), zones.end(),
                           [&](const Zone& z) { return z.left <= x && x <= z.right && z.top <= y && y <= z.bottom; });
    };
    std::string script = intoSetup();
    for (const Zone& z : zones) {
        const int points[][2] = {
            {z.left - 1, z.top}, {z.right + 1, z.bottom}, {z.left, z.top - 1}, {z.right, z.bottom + 1}};
        for (const auto& p : points)
            if (p[0] >= 0 && p[0] < 640 && p[1] >= 0 && p[1] < 200 && !inAnyZone(p[0], p[1]))
                script += clickAt(p[0], p[1]);
    }
    script += "dump outside\n" + keys("down", 3) + clickAt(10, 10) + "dump number\n";
    ASSERT_EQ(f.run(script + outAndQuit).status, 0);
    expectScreen(f.dump("outside"), model, -1, "outside");
    expectScreen(f.dump("number"), model, -1, "number field");  // its box back on the ground
    EXPECT_EQ(f.readSetup().values, model.values);
}

TEST(SetupScreen, HeldButtonChoosesTheFirstZoneItEnters) {
    Folder f;
    SetupFile model = startingSetup();
    f.writeSetup(model);
    // Pressed in no zone, moved into field 2, then on into field 0 before the release.
    const std::string script =
        intoSetup() + "mouse 2 2\ndown left\nmouse 20 190\ndump held\nmouse 60 66\nmouse 60 40\nup left\ndump d\n";
    ASSERT_EQ(f.run(script + outAndQuit).status, 0);
    expectScreen(f.dump("held"), model, -1, "held outside");
    model.values[iSpanLetters] = 3;
    expectScreen(f.dump("d"), model, 2, "entered");
    EXPECT_EQ(f.readSetup().values, model.values);
}

TEST(SetupScreen, LeavesByRightButtonExitZoneExitFieldOrEsc) {
    struct Case {
        const char* name;
        std::string lines;  // after entry; "dump during" while still on the screen, "dump after" in the menu
        int spanWidth = 3, spanLetters = 1;  // what setup.dat holds after
    };
    const Case cases[] = {
        {"right button held", "dump during\ndown right\ndump after\nup right\n"},
        {"exit zone", "mouse 600 189\ndown left\ndump during\nup left\ndump after\n"},
        {"exit field", "key up\ndump during\nkey enter\ndump after\n"},
        {"Esc", "dump during\nkey esc\ndump after\n"},
        // Digits are stored as they are typed; Esc keeps them.
        {"Esc on a number field", "key down\nkey down\nkey down\nkey 9\ndump during\nkey esc\ndump after\n", 9},
        {"Esc after a choice", "key down\nkey enter\ndump during\nkey esc\ndump after\n", 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        SetupFile model = startingSetup();
        f.writeSetup(model);
        ASSERT_EQ(f.run(intoSetup() + c.lines + "key 7\n").status, 0);
        EXPECT_TRUE(onSetupScreen(f.dump("during")));
        EXPECT_FALSE(onSetupScreen(f.dump("after")));
        model.values[iSpanWidth] = c.spanWidth;
        model.values[iSpanLetters] = c.spanLetters;
        EXPECT_EQ(f.readSetup().values, model.values);
    }
}

} // namespace
