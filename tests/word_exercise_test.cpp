// Word and Synonym Recognition: the line's click bounds and hit test, the word
// files, and whole runs through the headless host read off the 640x480 screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "exercises/word_exercise.h"
#include "support/exercise_steps.h"
#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;
using scenario::Dump;
using scenario::Folder;
using scenario::SetupFile;
using scenario::slurp;

// ---- The line of five words -------------------------------------------------

WordLine compose(const char* a, const char* b, const char* c, const char* d, const char* e) {
    const char* const words[5] = {a, b, c, d, e};
    WordLine line{};
    composeWordLine(words, line);
    return line;
}

TEST(WordLine, TextAndBoundsCountEveryWordAndItsBlank) {
    const WordLine line = compose("cat", "horse", "a", "elephant", "ox");
    EXPECT_STREQ(line.text, "cat horse a elephant ox ");
    // 150 + 8 x (length so far, the blank included): 4, 10, 12, 21, 24.
    const int16_t expected[5] = {182, 230, 246, 318, 342};
    for (int j = 0; j < 5; ++j) EXPECT_EQ(line.bounds[j], expected[j]) << j;
}

TEST(WordLine, HitTestIsStrictAndIgnoresTheBlanks) {
    const WordLine line = compose("cat", "horse", "a", "elephant", "ox");
    struct Case {
        int x, y, hit;
    };
    const Case cases[] = {
        {148, 150, -1}, {149, 150, 1}, {176, 150, 1},            // word 1: 148 < x < 177
        {177, 150, -1}, {182, 150, -1},                            // the blank after it
        {183, 150, 2},  {224, 150, 2}, {225, 150, -1},           // word 2: 182 < x < 225
        {240, 150, 3},  {241, 150, -1}, {247, 150, 4}, {312, 150, 4},
        {319, 150, 5},  {336, 150, 5}, {337, 150, -1}, {600, 150, -1},
        {160, 140, -1}, {160, 141, 1}, {160, 169, 1}, {160, 170, -1},  // 140 < y < 170
        {160, 0, -1},   {160, 479, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hitWordLine(line, static_cast<int16_t>(c.x), static_cast<int16_t>(c.y)), c.hit)
            << c.x << "," << c.y;
}

TEST(WordLine, LongWordsAreCutWhereRowTenEnds) {
    const char* w = "abcdefghijklmnopqrs";  // 19 characters, the longest a slot holds
    const WordLine line = compose(w, w, w, w, w);
    const std::string text = line.text;
    ASSERT_EQ(text.size(), 61u);  // columns 20 to 80
    EXPECT_EQ(text, std::string(w) + " " + w + " " + w + " a");
    // The bounds keep counting the whole words; the fourth word stays clickable.
    EXPECT_EQ(line.bounds[2], 150 + 8 * 60);
    EXPECT_EQ(line.bounds[4], 150 + 8 * 100);
    EXPECT_EQ(hitWordLine(line, 635, 150), 4);
}

TEST(WordLine, EmptyWordsGiveFiveBlanks) {
    const WordLine line = compose("", "", "", "", "");
    EXPECT_STREQ(line.text, "     ");
    EXPECT_EQ(line.bounds[0], 158);
    EXPECT_EQ(line.bounds[4], 190);
    // Each empty word keeps the strip left of its bound: 148 < x < 153 for the first.
    EXPECT_EQ(hitWordLine(line, 152, 150), 1);
    EXPECT_EQ(hitWordLine(line, 153, 150), -1);
    EXPECT_EQ(hitWordLine(line, 159, 150), 2);
}

// ---- The word files ---------------------------------------------------------

std::vector<std::string> tokensOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

TEST(WordFiles, RealPairsThatFitRowTen) {
    struct Case {
        const char* name;
        size_t longest;
    };
    for (const Case c : {Case{"easy.txt", 10}, Case{"hard.txt", 12}}) {
        SCOPED_TRACE(c.name);
        const std::string text = slurp(fs::path(GLANCE_DATA_DIR) / c.name);
        const auto tokens = tokensOf(text);
        ASSERT_EQ(tokens.size(), 210u);
        std::istringstream lines(text);
        int lineCount = 0;
        for (std::string l; std::getline(lines, l);) {
            EXPECT_EQ(tokensOf(l).size(), 2u) << l;  // one pair a line
            ++lineCount;
        }
        EXPECT_EQ(lineCount, 105);

        std::set<std::string> seen;
        std::vector<size_t> lineWordLengths;
        for (size_t k = 0; k < tokens.size(); k += 2) {
            EXPECT_NE(tokens[k], tokens[k + 1]);
            lineWordLengths.push_back(tokens[k].size());
        }
        for (const auto& t : tokens) {
            EXPECT_TRUE(seen.insert(t).second) << "twice: " << t;
            EXPECT_LE(t.size(), c.longest) << t;
            // Small letters, a hyphen joining two words ("hard-working").
            EXPECT_TRUE(std::all_of(t.begin(), t.end(), [](char ch) { return (ch >= 'a' && ch <= 'z') || ch == '-'; }))
                << t;
            EXPECT_TRUE(t.front() != '-' && t.back() != '-') << t;
        }
        // The widest line of five: the five longest first words, each with its blank.
        std::sort(lineWordLengths.rbegin(), lineWordLengths.rend());
        size_t widest = 0;
        for (int j = 0; j < 5; ++j) widest += lineWordLengths[j] + 1;
        EXPECT_LE(widest, static_cast<size_t>(lineTextLimit));
    }
}

// ---- Whole runs -------------------------------------------------------------

std::string trimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// True when nothing was written over the cells: text output paints every
// cell with some background 0, the blocks below row 10 have none.
bool untouched(const Dump& d, int row, int column, int length) {
    for (int y = (row - 1) * 16; y < row * 16; ++y)
        for (int x = (column - 1) * 8; x < (column - 1 + length) * 8; ++x)
            if (d.at(x, y) == 0) return false;
    return true;
}

// One round as a reader sees it on the word screen; the verdict and result
// lines read "" where nothing has been written yet.
struct Round {
    uint8_t mode = 0;
    std::string title, target, line, verdict, timeLine, scoreLine;
    std::vector<std::string> words;  // the line's words in order
    std::vector<int> starts;         // the column of each, from 0 at column 20
};

Round readRound(const Dump& d) {
    Round r;
    r.mode = d.mode;
    if (d.mode != 0x12) return r;
    r.title = trimRight(scenario::cellText(d, 3, 1, 80));
    r.target = trimRight(scenario::cellText(d, 10, 1, 19));
    r.line = scenario::cellText(d, 10, 20, 61);
    if (!untouched(d, 12, 40, 4)) r.verdict = scenario::cellText(d, 12, 40, 4);
    if (!untouched(d, 20, 10, 21)) r.timeLine = scenario::cellText(d, 20, 10, 21);
    if (!untouched(d, 21, 10, 21)) r.scoreLine = scenario::cellText(d, 21, 10, 21);
    for (size_t i = 0; i < r.line.size();) {
        if (r.line[i] == ' ') {
            ++i;
            continue;
        }
        const size_t end = std::min(r.line.find(' ', i), r.line.size());
        r.words.push_back(r.line.substr(i, end - i));
        r.starts.push_back(static_cast<int>(i));
        i = end;
    }
    return r;
}

struct Pair {
    std::string first, second;
};

std::vector<Pair> pairsOf(const std::string& text) {
    const auto t = tokensOf(text);
    std::vector<Pair> out;
    for (size_t k = 0; k + 1 < t.size(); k += 2) out.push_back({t[k], t[k + 1]});
    return out;
}

// The place (1..5) of the right word: the target itself, or the word whose
// partner the target is.
int rightPlace(const Round& r, bool synonyms, const std::vector<Pair>& pairs) {
    for (size_t j = 0; j < r.words.size(); ++j) {
        if (!synonyms && r.words[j] == r.target) return static_cast<int>(j) + 1;
        if (synonyms)
            for (const Pair& p : pairs)
                if (p.first == r.words[j] && p.second == r.target) return static_cast<int>(j) + 1;
    }
    ADD_FAILURE() << "no right place for " << r.target << " in " << r.line;
    return 1;
}

// A pixel inside the first character of word j (1..5) on row 10.
std::string clickOn(const Round& r, int j, int y = 150) {
    return "click " + std::to_string(152 + 8 * r.starts[j - 1] + 3) + " " + std::to_string(y) + "\n";
}

// b_j as the line on the screen gives it.
int boundOf(const Round& r, int j) {
    return 150 + 8 * (r.starts[j - 1] + static_cast<int>(r.words[j - 1].size()) + 1);
}

// A run driven step by step through one runner, as a reader plays it: each
// look dumps the answer wait the lines so far have reached.
class WordRun {
public:
    explicit WordRun(const SetupFile& setup) : steps_(setup) { steps_.then("key 3\n"); }

    // The play folder: its files can still be changed before the first look.
    const Folder& folder() const { return steps_.folder(); }
    void add(const std::string& lines) { steps_.then(lines); }

    // The mouse line is done once the answer wait has read the mouse.
    Round look() {
        steps_.then("mouse 0 0\n");
        return readRound(lastLook_ = steps_.look());
    }
    const Dump& lastLook() const { return lastLook_; }

    // Ends the run, quits, and gives the saved settings.
    SetupFile finish(const std::string& lines = "") { return steps_.finish(lines + "key esc\n"); }

private:
    scenario::Steps steps_;
    Dump lastLook_;
};

SetupFile setupWith(int wordMode, int rounds) {
    SetupFile s;
    s.values[scenario::iWordMode] = wordMode;
    s.values[scenario::iRounds] = rounds;
    // Something in every word slot, to see which one a run overwrites.
    for (int slot = 9; slot <= 12; ++slot) {
        s.score[0][slot][0] = 42.5f;
        s.score[0][slot][1] = 3.25f;
    }
    return s;
}

const char* fileOf(int wordMode) { return wordMode % 2 == 1 ? "easy.txt" : "hard.txt"; }

// What every round of a mode must show: the title, five words of the file in
// file order, and a target that belongs to one of them.
void expectRoundOfFile(const Round& r, int wordMode, const std::vector<Pair>& pairs) {
    ASSERT_EQ(r.mode, 0x12);
    const bool synonyms = wordMode >= 3;
    EXPECT_EQ(r.title, synonyms ? std::string(29, ' ') + "SYNONYM RECOGNITION" : std::string(31, ' ') + "WORD RECOGNITION");
    ASSERT_EQ(r.words.size(), 5u) << r.line;
    int last = 0;
    for (const auto& w : r.words) {
        const auto at = std::find_if(pairs.begin(), pairs.end(), [&](const Pair& p) { return p.first == w; });
        ASSERT_NE(at, pairs.end()) << w;
        const int entry = static_cast<int>(at - pairs.begin()) + 1;
        EXPECT_GE(entry - last, 1) << r.line;
        EXPECT_LE(entry - last, 21) << r.line;
        last = entry;
    }
    rightPlace(r, synonyms, pairs);
}

TEST(WordScenario, ScreenLayout) {
    for (int wordMode : {1, 4}) {
        SCOPED_TRACE(wordMode);
        Folder f;
        f.writeSetup(setupWith(wordMode, 1));
        const auto r = f.run(scenario::toMenu() + "key 3\nmouse 0 0\ndump a.dump\nkey esc\nkey 7\n");
        ASSERT_EQ(r.status, 0);
        const Dump d = f.dump("a.dump");
        ASSERT_EQ(d.mode, 0x12);
        struct Pixel {
            int x, y, colour;
        };
        const Pixel pixels[] = {
            {0, 59, 0},    {0, 60, 15},   {130, 140, 15}, {131, 60, 12},  {639, 140, 12}, {0, 141, 0},
            {24, 142, 0},  {25, 142, 8},  {26, 142, 0},   {315, 141, 8},  {315, 169, 8},  {316, 165, 0},
            {639, 169, 0}, {130, 170, 5}, {0, 479, 5},    {131, 170, 13}, {639, 479, 13}, {320, 100, 12},
        };
        for (const Pixel& p : pixels) EXPECT_EQ(d.at(p.x, p.y), p.colour) << p.x << "," << p.y;
        const Round round = readRound(d);
        expectRoundOfFile(round, wordMode, pairsOf(f.read(fileOf(wordMode))));
        EXPECT_EQ(round.verdict, "");
        EXPECT_EQ(round.timeLine, "");
        EXPECT_EQ(round.scoreLine, "");
    }
}

TEST(WordScenario, RightByKeyRightByClickWrongByClickInEveryMode) {
    for (int wordMode = 1; wordMode <= 4; ++wordMode) {
        SCOPED_TRACE(wordMode);
        const bool synonyms = wordMode >= 3;
        WordRun run(setupWith(wordMode, 4));
        const Folder& f = run.folder();
        const auto pairs = pairsOf(f.read(fileOf(wordMode)));

        const Round r1 = run.look();
        expectRoundOfFile(r1, wordMode, pairs);
        // 40 ticks are 2.2 seconds: 2 whole seconds for the run.
        run.add("wait 40\nkey " + std::to_string(rightPlace(r1, synonyms, pairs)) + "\n");

        const Round r2 = run.look();
        expectRoundOfFile(r2, wordMode, pairs);
        EXPECT_EQ(r2.verdict, "GOOD");
        EXPECT_EQ(r2.timeLine, "ave. time:  2.00 sec.");
        EXPECT_EQ(r2.scoreLine, "score:  100 %        ");
        run.add(clickOn(r2, rightPlace(r2, synonyms, pairs)));

        const Round r3 = run.look();
        expectRoundOfFile(r3, wordMode, pairs);
        EXPECT_EQ(r3.verdict, "GOOD");
        EXPECT_EQ(r3.timeLine, "ave. time:  1.00 sec.");
        run.add(clickOn(r3, rightPlace(r3, synonyms, pairs) % 5 + 1));

        const Round r4 = run.look();
        EXPECT_EQ(r4.verdict, "MISS");
        EXPECT_EQ(r4.timeLine, "ave. time:  0.67 sec.");
        EXPECT_EQ(r4.scoreLine, "score:   67 %        ");

        const SetupFile saved = run.finish("tones t.txt\n");
        for (int slot = 9; slot <= 12; ++slot) {
            const bool ours = slot == 8 + wordMode;
            EXPECT_FLOAT_EQ(saved.score[0][slot][0], ours ? 66.67f : 42.5f) << slot;
            EXPECT_FLOAT_EQ(saved.score[0][slot][1], ours ? 0.67f : 3.25f) << slot;
        }
        std::vector<int> sounding;
        for (const auto& t : scenario::readTones(f.file("t.txt")))
            if (t.divisor != 0) sounding.push_back(t.divisor);
        ASSERT_GE(sounding.size(), 3u);
        EXPECT_EQ(std::vector<int>(sounding.end() - 3, sounding.end()), (std::vector<int>{396, 396, 198}));
    }
}

TEST(WordScenario, ClicksOffTheWordsAreIgnored) {
    WordRun run(setupWith(1, 2));
    const Folder& f = run.folder();
    const auto pairs = pairsOf(f.read("easy.txt"));
    const Round r1 = run.look();
    ASSERT_EQ(r1.words.size(), 5u);
    const int t = rightPlace(r1, false, pairs);
    const int wordX = 152 + 8 * r1.starts[t - 1] + 3;
    for (int j = 1; j <= 5; ++j) {
        const int b = boundOf(r1, j);
        for (int x : {b - 5, b - 2, b}) run.add("click " + std::to_string(x) + " 150\n");  // the blank after word j
    }
    for (const auto& at : {std::pair{148, 150}, {wordX, 140}, {wordX, 170}, {wordX, 100}, {wordX, 300}})
        run.add("click " + std::to_string(at.first) + " " + std::to_string(at.second) + "\n");

    const Round still = run.look();
    EXPECT_EQ(still.target, r1.target);
    EXPECT_EQ(still.line, r1.line);
    EXPECT_EQ(still.verdict, "");

    // The edges of the word itself do answer: x = b(t-1) + 1 (149 for word 1), y = 169.
    const int leftEdge = t == 1 ? 149 : boundOf(r1, t - 1) + 1;
    run.add("click " + std::to_string(leftEdge) + " 169\n");
    const Round r2 = run.look();
    EXPECT_EQ(r2.verdict, "GOOD");
    run.add("click " + std::to_string(boundOf(r2, rightPlace(r2, false, pairs)) - 6) + " 141\n");
    const SetupFile saved = run.finish();
    EXPECT_FLOAT_EQ(saved.score[0][9][0], 100.0f);
}

TEST(WordScenario, EscAndRightButtonEndTheRunUnjudged) {
    for (const char* ending : {"key esc\n", "down right\nup right\n"}) {
        SCOPED_TRACE(ending);
        WordRun run(setupWith(3, 5));
        const Folder& f = run.folder();
        const Round r1 = run.look();
        run.add("key " + std::to_string(rightPlace(r1, true, pairsOf(f.read("easy.txt")))) + "\n");
        run.look();
        run.add(ending);
        EXPECT_EQ(run.look().mode, 0x13);  // back at the menu
        const SetupFile saved = run.finish();
        EXPECT_FLOAT_EQ(saved.score[0][11][0], 100.0f);  // one GOOD, the ended round not counted
        EXPECT_FLOAT_EQ(saved.score[0][11][1], 0.0f);
    }
}

TEST(WordScenario, OnlyOneToFiveCanBeRight) {
    // Seven rounds, seven keys that name no place: every one is judged MISS.
    WordRun run(setupWith(2, 7));
    run.add("key 6\nkey 7\nkey 8\nkey 9\nkey 0\nkey a\nkey space\n");
    // The last verdict stays in view a moment, then the menu comes.
    EXPECT_EQ(run.look().verdict, "MISS");
    EXPECT_EQ(run.lastLook().mode, 0x12);
    run.add("wait 18\nmouse 1 1\n");
    EXPECT_EQ(run.look().mode, 0x13);
    const SetupFile saved = run.finish();
    EXPECT_FLOAT_EQ(saved.score[0][10][0], 0.0f);
}

TEST(WordScenario, ExtendedKeyAnswersTwoRounds) {
    WordRun run(setupWith(1, 3));
    const Folder& f = run.folder();
    const Round r1 = run.look();
    run.add("key " + std::to_string(rightPlace(r1, false, pairsOf(f.read("easy.txt")))) + "\n");
    run.look();
    // 0 answers round 2, the scan code 'K' round 3 at once: the run is over,
    // and its last verdict's moment in view (first mouse read) passes.
    run.add("key left\nmouse 5 5\nwait 18\nmouse 1 1\n");
    EXPECT_EQ(run.look().mode, 0x13);
    const SetupFile saved = run.finish();
    EXPECT_NEAR(saved.score[0][9][0], 33.33f, 0.001f);
}

TEST(WordScenario, ShortFileRepeatsItsLastToken) {
    // Word Recognition drops every second token, but the last one read still
    // fills the remaining entries: 1 alpha, 2 gamma, 3..105 delta.
    WordRun run(setupWith(1, 1));
    const Folder& f = run.folder();
    f.write("easy.txt", "alpha beta\r\ngamma delta\r\n");
    const Round r = run.look();
    ASSERT_EQ(r.words.size(), 5u) << r.line;
    EXPECT_TRUE(r.words[0] == "alpha" || r.words[0] == "gamma" || r.words[0] == "delta") << r.line;
    EXPECT_TRUE(r.words[1] == "gamma" || r.words[1] == "delta") << r.line;
    for (int j = 2; j < 5; ++j) EXPECT_EQ(r.words[j], "delta") << r.line;
    EXPECT_NE(std::find(r.words.begin(), r.words.end(), r.target), r.words.end());
}

TEST(WordScenario, LongTokensAreCutAndStayPaired) {
    // 25 and 21 characters: each is kept to 19 and the pair stays a pair.
    WordRun run(setupWith(3, 1));
    const Folder& f = run.folder();
    f.write("easy.txt", "abcdefghijklmnopqrstuvwxy ZYXWVUTSRQPONMLKJIHGF\n");
    const Round r = run.look();
    const std::string first = "abcdefghijklmnopqrs", second = "ZYXWVUTSRQPONMLKJIH";
    EXPECT_EQ(r.target, second);
    ASSERT_EQ(r.words.size(), 4u) << r.line;  // the fifth word shows one letter
    EXPECT_TRUE(r.words[0] == first || r.words[0] == second) << r.line;
    EXPECT_EQ(r.line.substr(20), second + " " + second + " Z");
    // Row 11 stays black above the lower blocks: nothing wrapped.
    const Dump d = run.lastLook();
    for (int y = 160; y < 170; ++y)
        for (int x = 0; x < 640; ++x)
            if (x != 25 && x != 315) {
                ASSERT_EQ(d.at(x, y), 0) << x << "," << y;
            }
}

TEST(WordScenario, EmptyFileGivesEmptyEntries) {
    WordRun run(setupWith(4, 1));
    const Folder& f = run.folder();
    f.write("hard.txt", " \r\n");
    const Round r = run.look();
    ASSERT_EQ(r.mode, 0x12);
    EXPECT_EQ(scenario::cellText(run.lastLook(), 10, 2, 79), std::string(79, ' '));
    EXPECT_TRUE(r.words.empty());
}

TEST(WordScenario, ReadOnlyFileIsReadAndLeftWritable) {
    for (int rounds : {1, 0}) {
        SCOPED_TRACE(rounds);
        WordRun run(setupWith(1, rounds));
        const Folder& f = run.folder();
        fs::permissions(f.file("easy.txt"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        const Round r = run.look();
        if (rounds == 1)
            expectRoundOfFile(r, 1, pairsOf(f.read("easy.txt")));
        else
            EXPECT_EQ(r.mode, 0x13);  // drawn, read, and back at the menu at once
        run.finish();
        EXPECT_NE(fs::status(f.file("easy.txt")).permissions() & fs::perms::owner_write, fs::perms::none);
    }
}

// The read-only attribute the exercise sets while it reads is cleared to the
// file's own mode, whatever the umask would give.
TEST(WordScenario, TheFileKeepsItsOwnMode) {
    for (const fs::perms mode : {fs::perms(0664), fs::perms(0600), fs::perms(0444), fs::perms(0666)}) {
        SCOPED_TRACE(static_cast<int>(mode));
        WordRun run(setupWith(1, 1));
        const Folder& f = run.folder();
        fs::permissions(f.file("easy.txt"), mode);
        run.look();
        run.finish();
        const fs::perms expected = mode == fs::perms(0444) ? fs::perms(0644) : mode;
        EXPECT_EQ(fs::status(f.file("easy.txt")).permissions(), expected);
    }
}

TEST(WordScenario, WordModeOutsideOneToFourReadsNothing) {
    for (int wordMode : {0, 5}) {
        SCOPED_TRACE(wordMode);
        WordRun run(setupWith(wordMode, 3));
        const Folder& f = run.folder();
        fs::permissions(f.file("easy.txt"), fs::perms::owner_write, fs::perm_options::remove);
        fs::permissions(f.file("hard.txt"), fs::perms::owner_write, fs::perm_options::remove);
        EXPECT_EQ(run.look().mode, 0x13);
        run.finish();
        // Untouched: still without write permission.
        EXPECT_EQ(fs::status(f.file("easy.txt")).permissions() & fs::perms::owner_write, fs::perms::none);
        EXPECT_EQ(fs::status(f.file("hard.txt")).permissions() & fs::perms::owner_write, fs::perms::none);
    }
}

TEST(WordScenario, MissingFileSaysSoWaitsForOneKeyAndReturns) {
    for (int wordMode : {1, 3}) {
        SCOPED_TRACE(wordMode);
        Folder f;
        f.writeSetup(setupWith(wordMode, 3));
        f.remove("easy.txt");
        // The second "3" is the key the message waits for; were it left to
        // the menu, the exercise would start again and "7" would not quit.
        const auto r = f.run(scenario::toMenu() + "key 3\nkey 3\nmouse 0 0\ndump m.dump\nkey 7\n");
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(f.dump("m.dump").mode, 0x13);
        const std::string message = "unable to open file: tran";
        const size_t at = r.err.find(message);
        ASSERT_NE(at, std::string::npos) << r.err;
        EXPECT_EQ(r.err.find(message, at + 1), std::string::npos);
        EXPECT_FALSE(f.exists("easy.txt"));
        EXPECT_FLOAT_EQ(f.readSetup().score[0][8 + wordMode][0], 42.5f);
    }
}

} // namespace
