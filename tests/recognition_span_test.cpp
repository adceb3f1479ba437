// Recognition Span through the headless host: the letters are read off the
// screen, then answered by key or by a click on the choice line.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "support/exercise_steps.h"
#include "support/scenario.h"

namespace {

using scenario::Dump;
using scenario::SetupFile;
using scenario::Steps;

// Plays the exercise from outside, as a reader does: each test builds a setup, feeds script lines
// to the program, then checks dumps of its screen or the setup file left at the end. The letters
// are not known beforehand, so readRound must take them from a dump before answer can turn them
// into the next script lines. Its step argument has to match the width the program has reached,
// since the flanks are looked for at exact columns. The variants table holds the screen and mouse
// positions all this rests on.
constexpr uint8_t textColour = 35;
constexpr uint8_t lightBox = 230;

struct Variant {
    int letters;
    // The flanks move apart while the centre letter stays put. For two letters at step 3 they are
    // read at 131 - 30 = 101 and 175 + 30 = 205.
    int stripX, leftX, centreX, rightX;  // at step 0; flanks move 10 a step
    int choiceX;                          // the choice line's text
    // The pair brackets the first offered letter. With one target the third offered letter lies
    // between 263 + 64 = 327 and 287 + 64 = 351.
    int hitX0, hitX1;                     // mouse units, position i adds 32i
};
constexpr Variant variants[] = {
    {1, 131, 132, 152, 172, 134, 263, 287},
    {2, 131, 131, 156, 175, 140, 269, 294},
    {3, 121, 121, 150, 177, 134, 263, 287},
};

// What a reader sees of a round.
struct Round {
    // In the order in which the answers are asked: answer j is judged against targets[j].
    std::string targets;  // the flank group
    std::string line;     // the three letters of the choice line
};

// Reads both flanks, the centre and the choice line in the text colour and checks the rules that
// hold for every round. A wrong step reads the flanks in the wrong place and shows up as failed
// expectations here. The checks do not stop the test, so a Round comes back even after a failure.
Round readRound(const Dump& d, const Variant& v, int step) {
    const int k = v.letters;
    const std::string left = scenario::readCells(d, v.leftX - 10 * step, 80, k, textColour);
    const std::string right = scenario::readCells(d, v.rightX + 10 * step, 80, k, textColour);
    const std::string centre = scenario::readCells(d, v.centreX, 80, 1, textColour);
    const std::string line = scenario::readCells(d, v.choiceX, 95, 5, textColour);
    EXPECT_EQ(left, right);
    EXPECT_TRUE(std::islower(static_cast<unsigned char>(centre[0]))) << centre;
    EXPECT_EQ(line[1], ' ');
    EXPECT_EQ(line[3], ' ');
    // The line is five cells, letter, blank, letter, blank, letter, so the letters sit at 0, 2 and
    // 4.
    Round r{left, {line[0], line[2], line[4]}};
    for (char c : r.targets) EXPECT_NE(r.line.find(c), std::string::npos) << "target " << c << " not offered";
    // Distinct letters give a target just one place on the line, which the click positions in
    // answer depend on.
    EXPECT_TRUE(r.line[0] != r.line[1] && r.line[1] != r.line[2] && r.line[0] != r.line[2]) << r.line;
    return r;
}

enum class Act { keyRight, keyWrong, mouseRight, mouseWrong, mouseOnBound, mouseBlank };

// The script lines for answer j of the round.
std::string answer(Act act, const Round& r, const Variant& v, int j) {
    const char target = r.targets[j];
    auto click = [](int x) { return "click " + std::to_string(x) + " 97\n"; };
    const int centre = (v.hitX0 + v.hitX1) / 2;
    switch (act) {
        case Act::keyRight: return std::string("key ") + target + "\n";
        // The same letter in upper case must count as a miss: keys are compared with their case.
        case Act::keyWrong: return std::string("key ") + static_cast<char>(std::toupper(target)) + "\n";
        case Act::mouseRight: return click(centre + 32 * static_cast<int>(r.line.find(target)));
        // Takes the first place unless the target stands there, then the second, which must differ
        // because no letter is offered twice.
        case Act::mouseWrong: return click(centre + 32 * static_cast<int>(r.line[0] != target ? 0 : 1));
        // The left bound itself is outside the place, so this click on the right letter is still a
        // miss.
        case Act::mouseOnBound: return click(v.hitX0 + 32 * static_cast<int>(r.line.find(target)));
        // Falls in the gap between the first two places: with one target 287 + 3 = 290, and the
        // second starts at 263 + 32 = 295. Such a click is taken as a wrong answer, not ignored.
        case Act::mouseBlank: return click(v.hitX1 + 3);
    }
    return {};
}

// The text colour is fixed here because the screen is read back by matching that colour.
SetupFile spanSetup(int letters, int width, int rounds) {
    SetupFile s;
    s.values[scenario::iSpanLetters] = letters;
    s.values[scenario::iSpanWidth] = width;
    s.values[scenario::iRounds] = rounds;
    s.values[scenario::iTextColour] = textColour;
    return s;
}

// Answers count from 0 and each has its own row, 10 pixels apart: the third verdict of a round is
// at y = 150.
bool verdictShows(const Dump& d, int answer, bool good) {
    return scenario::textAt(d, 140, 130 + 10 * answer, good ? "GOOD" : "MISS", 200);
}

TEST(RecognitionSpan, KeyAndMouseAnswersInEachVariant) {
    // Six answers, in order, over 6 / k rounds.
    const Act acts[] = {Act::keyRight, Act::mouseWrong, Act::mouseRight, Act::keyWrong, Act::mouseOnBound, Act::mouseBlank};
    const bool good[] = {true, false, true, false, false, false};
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.letters);
        const int k = v.letters;
        // Six rounds of one answer, three of two or two of three, so each variant goes through the
        // whole list of acts.
        const int rounds = 6 / k;
        Steps steps(spanSetup(k, 3, rounds + 1));  // the extra round shows the last verdicts
        steps.then("key 1\n");
        int a = 0;
        for (int round = 0; round <= rounds; ++round) {
            const Dump d = steps.look();
            if (round == 0) {
                EXPECT_TRUE(scenario::textAt(d, 100, 20, "Recognition Span", 30));
            }
            // The counter already stands past the previous round, so its answers start at a - k.
            // With two letters in round 2, a is 4 and the verdicts checked are 2 and 3. Before the
            // first round there is nothing to check and the index would be negative.
            for (int j = 0; round > 0 && j < k; ++j) EXPECT_TRUE(verdictShows(d, j, good[a - k + j])) << "answer " << a - k + j;
            if (round == rounds) {
                EXPECT_TRUE(scenario::textAt(d, 5, 173, "ave. time:  0.00 sec.", textColour));
                EXPECT_TRUE(scenario::textAt(d, 5, 183, "score:  33.33", textColour));
                break;
            }
            const Round r = readRound(d, v, 3);
            // Three targets use up all three offered letters, so no other letter may appear on the
            // line.
            if (k == 3) {
                EXPECT_EQ(r.line.find_first_not_of(r.targets), std::string::npos);
            }
            for (int j = 0; j < k; ++j) steps.then(answer(acts[a++], r, v, j));
        }
        const SetupFile after = steps.finish("key esc\n");
        // Each variant has its own slot, k - 1, holding the percentage and then the average time.
        // Two of six right gives 33.33.
        EXPECT_FLOAT_EQ(after.score[0][k - 1][0], 33.33f);
        EXPECT_FLOAT_EQ(after.score[0][k - 1][1], 0.0f);
    }
}

TEST(RecognitionSpan, SpaceBarWidensTheSpanAndAsksTheRoundAgain) {
    const Variant& v = variants[1];
    Steps steps(spanSetup(2, 3, 1));
    steps.then("key 1\n");
    Dump d = steps.look();
    // The left edge is 131 - 3 * 10 = 101, so column 100 must still be background.
    EXPECT_EQ(d.at(101, 79), lightBox);  // strip (101, 79, 120, 10)
    EXPECT_NE(d.at(100, 79), lightBox);
    const Round first = readRound(d, v, 3);
    // A wrong first answer is recorded; the space bar at the second breaks
    // the round off.
    steps.then(answer(Act::keyWrong, first, v, 0) + "key space\n");
    d = steps.look();
    EXPECT_TRUE(verdictShows(d, 0, false));
    EXPECT_TRUE(scenario::textAt(d, 5, 183, "score:   0.00", textColour));
    EXPECT_EQ(d.at(91, 79), lightBox);  // one step wider
    EXPECT_NE(d.at(90, 79), lightBox);
    const Round again = readRound(d, v, 4);
    // The setup asks for one round and the broken-off one did not use it up. These two answers
    // complete it, so the run ends without a further key.
    steps.then(answer(Act::keyRight, again, v, 0) + answer(Act::mouseRight, again, v, 1));
    // Only the completed round counts: two more answers, 2 of 3 right.
    const SetupFile after = steps.finish();
    EXPECT_FLOAT_EQ(after.score[0][1][0], 66.67f);
}

TEST(RecognitionSpan, SpaceBarAtTheLimitKeepsTheWidthAndWrapsTheRow) {
    struct Case {
        int letters, width, spaces, step;
        bool fullWidth;  // the strip's last column lands at x = 0 of the next row
    };
    // The limit depends on the variant: step 13 for one or two letters, 12 for three. The last
    // case therefore starts at its limit and the space bar only brings new letters.
    for (const Case c : {Case{1, 12, 1, 13, false}, Case{2, 12, 1, 13, true}, Case{3, 12, 1, 12, true}}) {
        SCOPED_TRACE(c.letters);
        const Variant& v = variants[c.letters - 1];
        Steps steps(spanSetup(c.letters, c.width, 1));
        steps.then("key 1\n");
        const Round before = readRound(steps.look(), v, c.width);
        for (int i = 0; i < c.spaces; ++i) steps.then("key space\n");
        const Dump d = steps.look();
        EXPECT_EQ(d.at(1, 79), lightBox);
        EXPECT_NE(d.at(0, 79), lightBox);
        // A full strip covers columns 1 to 320 of rows 79 to 88. Column 320 is x = 0 one row down,
        // so the last row's spill lands at (0, 89), while (0, 79) stays clear because row 78 has
        // no strip.
        EXPECT_EQ(d.at(0, 89) == lightBox, c.fullWidth);
        // Read at the limit: the right flank's last glyph column wraps too.
        const Round now = readRound(d, v, c.step);
        EXPECT_NE(now.targets + now.line, before.targets + before.line);  // new letters
        // One more press at the limit changes nothing about the width.
        steps.then("key space\n");
        const Dump d2 = steps.look();
        EXPECT_EQ(d2.at(1, 79), lightBox);
        EXPECT_NE(d2.at(0, 79), lightBox);
        readRound(d2, v, c.step);
    }
}

TEST(RecognitionSpan, EscAndTheRightButtonEndTheRun) {
    SetupFile setup = spanSetup(1, 3, 5);
    // Marker values that no result here can equal, so an overwritten slot is noticed.
    setup.score[0][0][0] = 12.5f;
    setup.score[0][0][1] = 3.25f;
    {
        Steps steps(setup);  // Esc first: the slot keeps the last run's values
        steps.then("key 1\n");
        const SetupFile after = steps.finish("key esc\n");
        EXPECT_FLOAT_EQ(after.score[0][0][0], 12.5f);
        EXPECT_FLOAT_EQ(after.score[0][0][1], 3.25f);
    }
    {
        Steps steps(setup);  // the right button after one recorded answer
        steps.then("key 1\n");
        const Round r = readRound(steps.look(), variants[0], 3);
        steps.then(answer(Act::keyRight, r, variants[0], 0));
        const SetupFile after = steps.finish("down right\nup right\n");
        EXPECT_FLOAT_EQ(after.score[0][0][0], 100.0f);
        EXPECT_FLOAT_EQ(after.score[0][0][1], 0.0f);
    }
}

TEST(RecognitionSpan, ExtendedKeyIsZeroAndItsScanCodeAnswersTheNextWait) {
    // One key press answers both rounds: 0, then 'K' (0x4B); both wrong.
    Steps steps(spanSetup(1, 3, 2));
    steps.then("key 1\n");
    // There is no Esc in the script: the run ends only because the scan code is taken as the
    // second round's answer.
    const SetupFile after = steps.finish("key left\n");
    EXPECT_FLOAT_EQ(after.score[0][0][0], 0.0f);
}

TEST(RecognitionSpan, ScoringOffAndSoundOff) {
    struct Case {
        int scoringOff, soundOff;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}}) {
        SCOPED_TRACE(testing::Message() << "scoringOff " << c.scoringOff << " soundOff " << c.soundOff);
        SetupFile setup = spanSetup(1, 3, 3);
        setup.values[scenario::iScoringOff] = c.scoringOff;
        setup.values[scenario::iSoundOff] = c.soundOff;
        setup.score[0][0][0] = 12.5f;
        setup.score[0][0][1] = 3.25f;
        Steps steps(setup);
        // The tones so far are listed before the answer, so that they can be cut from the later
        // list.
        steps.then("key 1\ntones before.txt\n");
        const Round r = readRound(steps.look(), variants[0], 3);
        steps.then(answer(Act::keyRight, r, variants[0], 0) + "wait 1\ntones after.txt\n");
        const Dump d = steps.look();
        EXPECT_TRUE(verdictShows(d, 0, true));
        // Two opposite corners stand for the result box. With scoring off the box and its score
        // line are missing, though the verdict above still shows.
        EXPECT_EQ(d.at(4, 172) == lightBox && d.at(173, 191) == lightBox, c.scoringOff == 0);
        EXPECT_EQ(scenario::textAt(d, 5, 183, "score: 100.00", textColour), c.scoringOff == 0);

        const auto before = scenario::readTones(steps.folder().file("before.txt"));
        const auto all = scenario::readTones(steps.folder().file("after.txt"));
        // The second list holds the first as its beginning, so skipping that many entries leaves
        // the tones of this answer.
        const std::vector<scenario::Tone> during(all.begin() + static_cast<long>(before.size()), all.end());
        std::vector<int> divisors;
        for (const auto& t : during) divisors.push_back(t.divisor);
        // The verdict's tone, then the next answer wait silences it.
        const std::vector<int> expected = c.soundOff ? std::vector<int>{} : std::vector<int>{396, 0};
        EXPECT_EQ(divisors, expected);

        const SetupFile after = steps.finish("key esc\n");
        EXPECT_FLOAT_EQ(after.score[0][0][0], c.scoringOff ? 12.5f : 100.0f);
        EXPECT_FLOAT_EQ(after.score[0][0][1], c.scoringOff ? 3.25f : 0.0f);
    }
}

TEST(RecognitionSpan, RecordsBeforeTheButtonIsLetGo) {
    Steps steps(spanSetup(1, 3, 2));
    steps.then("key 1\n");
    const Round r = readRound(steps.look(), variants[0], 3);
    // Press and release are kept apart, unlike in a click, so the result can be seen while the
    // button is down. 275 is the middle of the first place, (263 + 287) / 2.
    steps.then("mouse " + std::to_string(275 + 32 * static_cast<int>(r.line.find(r.targets[0]))) + " 97\ndown left\nwait 1\n");
    const Dump held = steps.look("up left\n");
    EXPECT_TRUE(verdictShows(held, 0, true));
    EXPECT_TRUE(scenario::textAt(held, 5, 183, "score: 100.00", textColour));
}

TEST(RecognitionSpan, ReturnsAtOnceWithoutRoundsOrVariant) {
    // No letters, more letters than there are variants, and no rounds. The script holds nothing
    // that would answer or end a run, so the exercise must return by itself and leave the score
    // alone.
    for (const auto& [letters, rounds] : {std::pair{0, 5}, {4, 5}, {2, 0}}) {
        SetupFile setup = spanSetup(letters, 3, rounds);
        setup.score[0][1][0] = 12.5f;
        Steps steps(setup);
        const SetupFile after = steps.finish("key 1\n");
        EXPECT_FLOAT_EQ(after.score[0][1][0], 12.5f) << letters << " " << rounds;
    }
}

} // namespace
