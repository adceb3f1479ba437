// Character Recognition through the headless host: the groups and the sample
// are read off the screen, then answered by digit or by a click on a group.
// One case runs in process, where the generator's seed can be set.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "exercises/exercises.h"
#include "exercises/rounds.h"
#include "input/random.h"
#include "input/services.h"
#include "input/sound.h"
#include "pc/far_memory.h"
#include "pc/host_input.h"
#include "pc/keyboard.h"
#include "shell/program.h"
#include "store/settings.h"
#include "support/exercise_steps.h"
#include "support/glyphs.h"
#include "support/play_folder.h"
#include "support/scenario.h"
#include "video/screen.h"

namespace {

using scenario::Dump;
using scenario::SetupFile;
using scenario::Steps;

// crSetup stores this as the exercise's text colour, so the glyph readers can tell the characters
// from the picture behind them.
constexpr uint8_t textColour = 35;
constexpr uint8_t lightBox = 230;

struct Rect {
    int x, y, w, h;
};
// Horizontal mouse units are half pixels, vertical ones whole pixels: a group drawn at pixel 75
// begins at 150, inside 140 to 186. Strict means that a click on an edge value is a miss.
struct Box {
    int x0, x1, y0, y1;  // mouse units, strict
};
struct Point {
    int x, y;
};

// One layout with one kind of character: where its parts are drawn in pixels, where its groups are
// clicked in mouse units, and the score slot it records in.
struct Variant {
    const char* name;
    int kind, layout, slot;
    bool vertical;
    Point firstGroup;  // groups 40 pixels apart in a row, 14 apart in the column
    Point sample;
    Rect rowBox, sampleBox;
    Box boxes[5];
    int verdictX;
    std::vector<Point> outside;  // clicks that hit no group: sample, gap, bounds
};

const Box leftSet[5] = {{140, 186, 88, 96}, {222, 268, 88, 96}, {302, 348, 88, 96}, {386, 428, 88, 96}, {462, 508, 88, 96}};
const Box rightSet[5] = {{74, 124, 88, 96}, {160, 208, 88, 96}, {242, 286, 88, 96}, {314, 366, 88, 96}, {394, 444, 88, 96}};
const Box verticalSet[5] = {{288, 332, 56, 63}, {288, 332, 70, 77}, {288, 332, 84, 90}, {288, 332, 98, 104}, {288, 332, 112, 118}};

std::vector<Variant> variants() {
    auto make = [](const char* name, int kind, int layout, int slot, bool vertical, Point first, Point sample, Rect row,
                   Rect sampleBox, const Box (&boxes)[5], int verdictX, std::vector<Point> outside) {
        // An array member cannot be initialised from an array parameter, so the boxes start empty
        // here and are copied one by one below.
        Variant v{name, kind, layout, slot, vertical, first, sample, row, sampleBox, {}, verdictX, std::move(outside)};
        for (int i = 0; i < 5; ++i) v.boxes[i] = boxes[i];
        return v;
    };
    // Each list holds a click on the sample, one in the gap between the first two groups, and two
    // exactly on an edge of the first box. Here 204 lies between 186 and 222, while x 140 and y 88
    // are edges of the first box.
    const std::vector<Point> leftOutside{{100, 92}, {204, 92}, {140, 92}, {163, 88}};
    const std::vector<Point> rightOutside{{530, 92}, {142, 92}, {124, 92}, {100, 96}};
    const std::vector<Point> verticalOutside{{310, 36}, {310, 66}, {288, 60}, {310, 63}};
    return {
        make("digits left", 1, 1, 3, false, {75, 87}, {39, 87}, {74, 86, 185, 9}, {38, 86, 25, 9}, leftSet, 139, leftOutside),
        make("letters left", 2, 1, 4, false, {75, 87}, {39, 87}, {74, 86, 185, 10}, {38, 86, 26, 10}, leftSet, 139, leftOutside),
        make("digits right", 1, 2, 5, false, {39, 87}, {253, 87}, {38, 86, 185, 9}, {252, 86, 25, 9}, rightSet, 139, rightOutside),
        make("letters right", 2, 2, 6, false, {39, 87}, {253, 87}, {38, 86, 185, 10}, {253, 86, 24, 10}, rightSet, 139, rightOutside),
        make("digits vertical", 1, 3, 7, true, {145, 56}, {145, 33}, {144, 55, 26, 65}, {144, 32, 26, 9}, verticalSet, 140,
             verticalOutside),
        make("letters vertical", 2, 3, 8, true, {145, 56}, {145, 33}, {144, 55, 26, 65}, {144, 32, 26, 9}, verticalSet, 140,
             verticalOutside),
    };
}

struct Round {
    std::vector<std::string> groups;
    int sample;  // 0..4: the one group equal to the sample
};

// Reads the five groups and the sample by their text colour and finds the right answer by
// comparing them, so the tests need no knowledge of what was drawn at random.
Round readRound(const Dump& d, const Variant& v) {
    Round r;
    const char* glyphs = v.kind == 1 ? "0123456789" : "abcdefghijklmnopqrstuvwxyz";
    for (int i = 0; i < 5; ++i) {
        const int x = v.vertical ? v.firstGroup.x : v.firstGroup.x + 40 * i;
        const int y = v.vertical ? v.firstGroup.y + 14 * i : v.firstGroup.y;
        r.groups.push_back(scenario::readCells(d, x, y, 3, textColour));
        EXPECT_EQ(r.groups.back().find_first_not_of(glyphs), std::string::npos) << r.groups.back();
    }
    const std::string sample = scenario::readCells(d, v.sample.x, v.sample.y, 3, textColour);
    r.sample = -1;
    // The loop runs on after a match so that a second equal group is reported; with two, the
    // answer could not be told from the screen.
    for (int i = 0; i < 5; ++i)
        if (r.groups[i] == sample) {
            EXPECT_EQ(r.sample, -1) << "two groups equal the sample; a reader could not tell";
            r.sample = i;
        }
    EXPECT_NE(r.sample, -1) << "no group equals the sample " << sample;
    return r;
}

// Checks two opposite corners and the pixels just outside the left, right and bottom edges. For
// {74, 86, 185, 9}, (74, 86) and (258, 94) must be lit, and (73, 86), (259, 94) and (74, 95) must
// not.
bool boxDrawn(const Dump& d, const Rect& r) {
    return d.at(r.x, r.y) == lightBox && d.at(r.x + r.w - 1, r.y + r.h - 1) == lightBox && d.at(r.x - 1, r.y) != lightBox &&
           d.at(r.x + r.w, r.y + r.h - 1) != lightBox && d.at(r.x, r.y + r.h) != lightBox;
}

// Clicks the middle of a box, which the strict edges accept even when the halving rounds down: 56
// to 63 gives 59.
std::string clickGroup(const Variant& v, int group) {
    const Box& b = v.boxes[group];
    return "click " + std::to_string((b.x0 + b.x1) / 2) + " " + std::to_string((b.y0 + b.y1) / 2) + "\n";
}

// The verdict's box is 34 by 10 pixels, with the word one pixel in from its top left corner; both
// the word and two opposite corners of the box must be there.
bool verdictShows(const Dump& d, const Variant& v, bool good) {
    return scenario::textAt(d, v.verdictX + 1, 130, good ? "GOOD" : "MISS", 200) && d.at(v.verdictX, 129) == 225 &&
           d.at(v.verdictX + 33, 138) == 225;
}

SetupFile crSetup(int kind, int layout, int rounds) {
    SetupFile s;
    s.values[scenario::iCharKind] = kind;
    s.values[scenario::iCharLayout] = layout;
    s.values[scenario::iRounds] = rounds;
    s.values[scenario::iTextColour] = textColour;
    return s;
}

// Three rounds for each variant: a wrong click, a right key, then a right click. The ignored
// clicks come in the second round, whose groups and old verdict must still be on the screen
// afterwards.
TEST(CharacterRecognition, EachLayoutByClickAndKeyIgnoringClicksOutside) {
    for (const Variant& v : variants()) {
        SCOPED_TRACE(v.name);
        Steps steps(crSetup(v.kind, v.layout, 3));
        steps.then("key 2\n");
        Dump d = steps.look();
        EXPECT_TRUE(boxDrawn(d, v.rowBox));
        EXPECT_TRUE(boxDrawn(d, v.sampleBox));
        const Round first = readRound(d, v);
        // The remainder wraps the last group round to the first: sample 4 clicks group 0.
        steps.then(clickGroup(v, (first.sample + 1) % 5));  // a group that is not the sample

        d = steps.look();
        EXPECT_TRUE(verdictShows(d, v, false));
        const Round second = readRound(d, v);
        // Clicks on no group, and both buttons held over the right group, are
        // ignored: the wait goes on.
        for (const Point& p : v.outside) steps.then("click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n");
        const Box& right = v.boxes[second.sample];
        // The left button goes down away from the groups and the pointer moves over the right one
        // only when both are held; otherwise the left button alone would answer.
        steps.then("mouse 2 2\ndown left\ndown right\nmouse " + std::to_string((right.x0 + right.x1) / 2) + " " +
                   std::to_string((right.y0 + right.y1) / 2) + "\n");
        d = steps.look("mouse 2 2\nup right\nup left\n");
        EXPECT_EQ(readRound(d, v).groups, second.groups);
        EXPECT_TRUE(verdictShows(d, v, false));
        // The pointer leaves the group before the right button goes up, since the left one, still
        // down, would then count as a click there. The key then answers the round.
        steps.then("mouse 2 2\nup right\nup left\nkey " + std::to_string(second.sample + 1) + "\n");

        d = steps.look();
        EXPECT_TRUE(verdictShows(d, v, true));
        // One right answer out of two so far.
        EXPECT_TRUE(scenario::textAt(d, 5, 183, "score:  50.00", textColour));
        const Round third = readRound(d, v);
        steps.then(clickGroup(v, third.sample));

        const SetupFile after = steps.finish();
        // Two right out of three, compared with 66.67 because setup.dat keeps two decimals.
        EXPECT_FLOAT_EQ(after.score[0][v.slot][0], 66.67f);
        EXPECT_FLOAT_EQ(after.score[0][v.slot][1], 0.0f);
    }
}

TEST(CharacterRecognition, KeysThatAreNoGroupNumberAreWrong) {
    // '0', '6', a letter, the space bar: each a MISS, whatever the sample.
    Steps steps(crSetup(2, 1, 4));
    steps.then("key 2\nkey 0\nkey 6\nkey a\nkey space\n");
    const SetupFile after = steps.finish();
    EXPECT_FLOAT_EQ(after.score[0][4][0], 0.0f);
}

TEST(CharacterRecognition, ExtendedKeyIsZeroAndItsScanCodeAnswersTheNextWait) {
    const Variant v = variants()[0];
    // A first run with a wrong first answer, made just to see the second round; the real run below
    // must draw the same groups for its answer to fit.
    Steps peek(crSetup(1, 1, 2));  // the second round's sample, whatever the first answer
    peek.then("key 2\nkey 9\n");
    const Round second = readRound(peek.look(), v);

    // An Alt key whose scan code is the digit of that group: 0 for the first
    // round, the digit for the second.
    char key[16];
    // If the sample equals the third group, second.sample is 2 and the key is 0x3300: the first
    // wait gets 0, a MISS, and the second gets 0x33, the digit '3'. One right out of two gives the
    // 50 below.
    std::snprintf(key, sizeof key, "key 0x%02X00\n", 0x31 + second.sample);
    Steps steps(crSetup(1, 1, 2));
    steps.then(std::string("key 2\n") + key);
    const SetupFile after = steps.finish();
    EXPECT_FLOAT_EQ(after.score[0][3][0], 50.0f);
}

TEST(CharacterRecognition, RecordsOnceTheButtonIsLetGo) {
    const Variant v = variants()[4];
    Steps steps(crSetup(v.kind, v.layout, 2));
    steps.then("key 2\n");
    const Round r = readRound(steps.look(), v);
    const Box& b = v.boxes[r.sample];
    // The button is pressed over the right group and stays down, so the dump catches the moment
    // between the verdict and the result.
    steps.then("mouse " + std::to_string((b.x0 + b.x1) / 2) + " " + std::to_string((b.y0 + b.y1) / 2) +
               "\ndown left\nwait 1\n");
    const Dump held = steps.look("up left\n");
    EXPECT_TRUE(verdictShows(held, v, true));
    // The result's box is not drawn yet while the button is held; the score appears after the
    // release below.
    EXPECT_NE(held.at(4, 172), lightBox);
    steps.then("up left\n");
    EXPECT_TRUE(scenario::textAt(steps.look(), 5, 183, "score: 100.00", textColour));
}

// Only the place counts, not the content: when two groups are equal, the one
// that is not at the sample's place is a MISS. Seed 732 draws the digit
// groups 939 639 702 285 702 with the sample at the third place.
TEST(CharacterRecognition, OfTwoEqualGroupsOnlyTheSamplesPlaceIsRight) {
    struct Case {
        char key;
        bool right;
    };
    for (const Case c : {Case{'5', false}, Case{'3', true}}) {
        SCOPED_TRACE(c.key);
        resetProgram();
        const support::CurrentPlayFolder folder(true);
        // Pictures are decoded into this buffer, so it must exist before the exercise runs. It
        // comes from farAlloc because resetPictures gives it back with farFree.
        imageBuffer = static_cast<uint8_t*>(pc::farAlloc(imageBufferBytes));
        settings.theme = 1;
        settings.charKind = 1;
        settings.charLayout = 1;
        settings.rounds = 1;
        settings.textColour = textColour;
        soundOff = 1;
        // The answer is queued beforehand because the exercise runs in this same thread and would
        // find no key to read. The seed is set last, directly before the run, so that its draws
        // start from 732.
        pc::pushKey(pc::keyCodeForChar(c.key));
        seedRandom(732);
        runCharacterRecognition();

        const auto screen = support::framebufferPixels();
        auto cells = [&](int x) {
            return support::readGlyphs(screen, x, 87, 3, 8, [](uint8_t v) { return v == textColour; });
        };
        // These stop the test if the seed no longer draws the two equal groups, without which the
        // verdict would prove nothing. The groups at index 2 and 4 stand at x 155 and 235 and are
        // answered by '3' and '5'.
        ASSERT_EQ(cells(39), "702");  // the sample
        ASSERT_EQ(cells(75 + 40 * 2), "702");
        ASSERT_EQ(cells(75 + 40 * 4), "702");
        EXPECT_TRUE(support::inkAt(screen, 140, 130, c.right ? "GOOD" : "MISS", 200));
        EXPECT_FLOAT_EQ(exerciseRun.hitCount, c.right ? 1.0f : 0.0f);
        EXPECT_EQ(exerciseRun.missCount, c.right ? 0 : 1);
        EXPECT_FLOAT_EQ(scoreTable[0][slotCharacter(1, 1)].percentScore, c.right ? 100.0f : 0.0f);
    }
}

// Kinds 0 and 3, layouts 0 and 4 and a count of 0 rounds lie just outside what the exercise takes.
// The 12.5 planted in slot 3 must come back unchanged, where a recorded run would have replaced
// it.
TEST(CharacterRecognition, ReturnsAtOnceOutsideItsSettings) {
    struct Case {
        int kind, layout, rounds;
    };
    for (const Case c : {Case{0, 1, 5}, Case{3, 1, 5}, Case{1, 0, 5}, Case{2, 4, 5}, Case{1, 1, 0}}) {
        SetupFile setup = crSetup(c.kind, c.layout, c.rounds);
        setup.score[0][3][0] = 12.5f;
        Steps steps(setup);
        const SetupFile after = steps.finish("key 2\n");
        EXPECT_FLOAT_EQ(after.score[0][3][0], 12.5f) << c.kind << " " << c.layout << " " << c.rounds;
    }
}

} // namespace
