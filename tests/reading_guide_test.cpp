// The Reading guide: its menu on "help.pcx" and the text pager, driven through
// the headless host with small topic files written into the play folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pc/dos_files.h"
#include "support/pictures.h"
#include "support/scenario.h"
#include "video/picture.h"

namespace {

using scenario::Dump;
using scenario::Folder;

constexpr int rowSlots = 25;
constexpr int rowWidth = 75;
const std::string prompt = "Press a key to continue";

// The lines as a DOS text file holds them, each ended by CR LF.
std::string dosLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\r\n";
    return out;
}

std::vector<std::string> numberedLines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i) + " of the text");
    return lines;
}

std::string rightTrimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The 25 text rows of a page (row slot + 2, column 4), blanks trimmed.
std::vector<std::string> pageRows(const Dump& d) {
    std::vector<std::string> rows;
    for (int slot = 0; slot < rowSlots; ++slot) rows.push_back(rightTrimmed(scenario::cellText(d, slot + 2, 4, rowWidth)));
    return rows;
}

// What a page must show: the rows given, blank rows below them, the prompt
// and the three-pixel frame in colour 5; nothing between text and prompt.
void expectPage(const Dump& d, std::vector<std::string> rows, const std::string& what) {
    ASSERT_EQ(d.mode, 0x12) << what;
    rows.resize(rowSlots);
    EXPECT_EQ(pageRows(d), rows) << what;
    EXPECT_EQ(rightTrimmed(scenario::cellText(d, 27, 2, 78)), "") << what;
    EXPECT_EQ(scenario::cellText(d, 28, 25, 23), prompt) << what;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d.at(320, i), 5) << what;
        EXPECT_EQ(d.at(i, 240), 5) << what;
        EXPECT_EQ(d.at(320, 479 - i), 5) << what;
        EXPECT_EQ(d.at(639 - i, 240), 5) << what;
    }
    EXPECT_EQ(d.at(320, 3), 0) << what;
    EXPECT_EQ(d.at(3, 240), 0) << what;
}

struct Picture {
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> dac;
};

// A picture file as the program's decoder reads it and its palette in 6 bits.
Picture decoded(const Folder& f, const std::string& name) {
    Picture p;
    p.pixels = support::decodedPicture(f.file(name));
    const std::string bytes = f.read(name);
    for (size_t i = bytes.size() - 768; i < bytes.size(); ++i) p.dac.push_back(static_cast<uint8_t>(bytes[i]) >> 2);
    return p;
}

// The guide menu in mode 13h, with the palette of "help.pcx".
void expectGuideMenu(const Folder& f, const Dump& d, const std::string& what) {
    ASSERT_EQ(d.mode, 0x13) << what;
    const Picture help = decoded(f, "help.pcx");
    EXPECT_TRUE(std::equal(help.pixels.begin(), help.pixels.end(), d.pixels.begin())) << what;
    EXPECT_TRUE(std::equal(help.dac.begin(), help.dac.end(), d.dac.begin())) << what;
}

std::string toGuide() { return scenario::toMenu() + "key 5\n"; }

// Leaves the guide and quits from the main menu, so a run that is still in
// the guide (where "7" opens a topic) does not end with status 0.
const std::string leaveAndQuit = "key 8\nkey 7\n";

TEST(ReadingGuidePager, ThirtyLinesGiveAPageOfTwentyFiveRowsThenOneOfFive) {
    Folder f;
    const auto lines = numberedLines(30);
    f.write("readint1.txt", dosLines(lines));
    const auto r = f.run(toGuide() + "key 1\ndump p1\nkey space\ndump p2\nkey space\ndump back\n" + leaveAndQuit);
    ASSERT_EQ(r.status, 0) << r.err;
    expectPage(f.dump("p1"), {lines.begin(), lines.begin() + 25}, "page 1");
    expectPage(f.dump("p2"), {lines.begin() + 25, lines.end()}, "page 2");
    expectGuideMenu(f, f.dump("back"), "after the text");
    EXPECT_FALSE(pc::isReadOnly(f.file("readint1.txt").c_str()));
}

TEST(ReadingGuidePager, LineCutsAndTheEndOfTheFile) {
    const std::string eighty(80, 'x');
    const std::string seventyFive = std::string(74, 'y') + "z";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::vector<std::string>> pages;  // rows of each page
    };
    const auto twentyFive = numberedLines(25);
    const std::vector<Case> cases = {
        {"exactly 25 lines: a second page of frame and prompt", dosLines(twentyFive), {twentyFive, {}}},
        {"an 80-character line: 75 then 5", dosLines({"before", eighty, "after"}),
         {{"before", eighty.substr(0, 75), eighty.substr(75), "after"}}},
        {"a last line without a line end is not shown", dosLines({"one", "two"}) + "cut by the end", {{"one", "two"}}},
        {"an empty file: one page of frame and prompt", "", {{}}},
        {"an empty line is an empty row", dosLines({"one", "", "three"}), {{"one", "", "three"}}},
        // The read stops at 75 characters before it meets the end of the file.
        {"a last line of 75 characters without a line end is shown", dosLines({"one"}) + seventyFive,
         {{"one", seventyFive}}},
        {"a line of 75 characters leaves its line end to the next row", dosLines({seventyFive, "two"}),
         {{seventyFive, "", "two"}}},
    };
    for (const Case& c : cases) {
        Folder f;
        f.write("readint4.txt", c.text);
        std::string script = toGuide() + "key 4\n";
        for (size_t p = 0; p < c.pages.size(); ++p) script += "dump p" + std::to_string(p) + "\nkey space\n";
        script += "dump back\n" + leaveAndQuit;
        const auto r = f.run(script);
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.err;
        for (size_t p = 0; p < c.pages.size(); ++p)
            expectPage(f.dump("p" + std::to_string(p)), c.pages[p], std::string(c.what) + ", page " + std::to_string(p + 1));
        expectGuideMenu(f, f.dump("back"), c.what);
    }
}

TEST(ReadingGuidePager, ARightClickTurnsThePageALeftClickDoesNot) {
    Folder f;
    const auto lines = numberedLines(30);
    f.write("readint2.txt", dosLines(lines));
    const auto r = f.run(toGuide() +
                         "key 2\nclick 320 240 left\ndump left\n"
                         "mouse 100 100\ndown right\ndump held\nup right\ndump p2\n"
                         "click 320 240 right\ndump back\n" +
                         leaveAndQuit);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> first(lines.begin(), lines.begin() + 25);
    expectPage(f.dump("left"), first, "after a left click");
    expectPage(f.dump("held"), first, "while the right button is held");
    expectPage(f.dump("p2"), {lines.begin() + 25, lines.end()}, "after the right button's release");
    expectGuideMenu(f, f.dump("back"), "after a right click on the last page");
}

// "Press a key to continue" takes a key without a character whole: PgDn, an
// arrow or a function key turns one page, never two.
TEST(ReadingGuidePager, AnExtendedKeyTurnsOnePage) {
    const auto lines = numberedLines(60);
    for (const char* key : {"pgdn", "down", "f1"}) {
        SCOPED_TRACE(key);
        Folder f;
        f.write("readint3.txt", dosLines(lines));
        const std::string k = std::string("key ") + key + "\n";
        const auto r = f.run(toGuide() + "key 3\ndump p1\n" + k + "dump p2\n" + k + "dump p3\n" + k + "dump back\n" +
                             leaveAndQuit);
        ASSERT_EQ(r.status, 0) << r.err;
        expectPage(f.dump("p1"), {lines.begin(), lines.begin() + 25}, "page 1");
        expectPage(f.dump("p2"), {lines.begin() + 25, lines.begin() + 50}, "page 2");
        expectPage(f.dump("p3"), {lines.begin() + 50, lines.end()}, "page 3");
        expectGuideMenu(f, f.dump("back"), "after the last page");
    }
}

TEST(ReadingGuidePager, TheKeyThatTurnsTheLastPageOpensNoTopic) {
    Folder f;
    f.write("readint1.txt", dosLines({"topic 1"}));
    f.write("readint2.txt", dosLines({"topic 2"}));
    f.write("readint5.txt", dosLines({"topic 5"}));
    const auto r = f.run(toGuide() + "key 1\nkey 5\ndump back\nkey 2\ndump two\nkey 8\ndump back2\n" + leaveAndQuit);
    ASSERT_EQ(r.status, 0) << r.err;
    expectGuideMenu(f, f.dump("back"), "after \"5\" on the last page");
    expectPage(f.dump("two"), {"topic 2"}, "the next choice");
    expectGuideMenu(f, f.dump("back2"), "after \"8\" on the last page");
}

TEST(ReadingGuidePager, AMissingTopicFileIsReportedAndNothingIsCreated) {
    Folder f;
    f.remove("readint3.txt");
    const auto r = f.run(toGuide() + "key 3\ndump missing\nkey space\ndump back\n" + leaveAndQuit);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto d = f.dump("missing");
    ASSERT_EQ(d.mode, 0x12);
    EXPECT_EQ(scenario::cellText(d, 2, 2, 25), "unable to open file: tran");
    EXPECT_EQ(scenario::cellText(d, 28, 25, 23), prompt);
    EXPECT_EQ(d.at(320, 0), 0);  // no page frame: nothing was read
    expectGuideMenu(f, f.dump("back"), "after the message");
    EXPECT_FALSE(f.exists("readint3.txt"));
}

TEST(ReadingGuideMenu, BandsHaveStrictEdgesAndActOnTheRelease) {
    Folder f;
    for (int n = 1; n <= 7; ++n) f.write("readint" + std::to_string(n) + ".txt", dosLines({"topic " + std::to_string(n)}));
    struct Case {
        std::string mouse;  // script lines of one click
        int topic;          // 0: nothing opens
    };
    auto click = [](int x, int y, const char* button = "left") {
        return "click " + std::to_string(x) + " " + std::to_string(y) + " " + button + "\n";
    };
    const std::vector<Case> cases = {
        {click(13, 1), 1},    {click(637, 23), 1},  {click(12, 12), 0},   {click(638, 12), 0},
        {click(300, 0), 0},   {click(300, 24), 0},  {click(300, 25), 0},  {click(300, 26), 2},
        {click(300, 48), 2},  {click(300, 49), 0},  {click(300, 50), 0},  {click(300, 51), 3},
        {click(300, 73), 3},  {click(300, 74), 0},  {click(300, 76), 4},  {click(300, 98), 4},
        {click(300, 101), 5}, {click(300, 123), 5}, {click(300, 126), 6}, {click(300, 148), 6},
        {click(300, 151), 7}, {click(300, 173), 7}, {click(300, 174), 0}, {click(300, 175), 0},
        {click(300, 195), 0}, {click(300, 12, "right"), 0},
        {"mouse 300 12\ndown left\nmouse 300 30\nup left\n", 2},  // the release position counts
        {"mouse 300 30\ndown left\nmouse 300 24\nup left\n", 0},
    };
    std::string script = toGuide();
    for (size_t i = 0; i < cases.size(); ++i) {
        script += cases[i].mouse + "dump c" + std::to_string(i) + "\n";
        if (cases[i].topic) script += "key space\n";
    }
    // A key after a click outside every band is still taken by the next wait.
    script += click(300, 24) + "key 6\ndump key\nkey space\n";
    // The way back; "7" then quits from the main menu.
    script += click(13, 176) + "key 7\n";
    const auto r = f.run(script);
    ASSERT_EQ(r.status, 0) << r.err;
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto d = f.dump("c" + std::to_string(i));
        if (cases[i].topic == 0) {
            EXPECT_EQ(d.mode, 0x13) << cases[i].mouse;
        } else {
            ASSERT_EQ(d.mode, 0x12) << cases[i].mouse;
            EXPECT_EQ(scenario::cellText(d, 2, 4, 7), "topic " + std::to_string(cases[i].topic)) << cases[i].mouse;
        }
    }
    EXPECT_EQ(scenario::cellText(f.dump("key"), 2, 4, 7), "topic 6");
}

TEST(ReadingGuideMenu, KeysOutsideOneToEightAreIgnored) {
    Folder f;
    f.write("readint3.txt", dosLines({"topic 3"}));
    std::string script = toGuide();
    const std::vector<std::string> keys = {"9", "0", "a", "esc", "enter", "space", "pgdn", "f1", "left"};
    for (const auto& k : keys) script += "key " + k + "\ndump " + k + "\n";
    // The keypad's digits count like the main row's.
    script += "key pad3\ndump three\nkey space\n" + leaveAndQuit;
    const auto r = f.run(script);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const auto& k : keys) expectGuideMenu(f, f.dump(k), "after " + k);
    expectPage(f.dump("three"), {"topic 3"}, "keypad 3");
}

// Each shipped topic pages in full: its lines in order, 25 rows a page, and a
// last page where the end of the file is met.
TEST(ReadingGuideTopics, EveryShippedTopicPagesInFull) {
    Folder f;
    std::string script = toGuide();
    std::vector<std::vector<std::string>> topics;
    for (int n = 1; n <= 7; ++n) {
        std::istringstream in(f.read("readint" + std::to_string(n) + ".txt"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(rightTrimmed(line.substr(0, line.find('\r'))));
        topics.push_back(lines);
        script += "key " + std::to_string(n) + "\n";
        for (size_t p = 0; p <= lines.size() / rowSlots; ++p)
            script += "dump t" + std::to_string(n) + "p" + std::to_string(p) + "\nkey space\n";
        script += "dump back" + std::to_string(n) + "\n";
    }
    const auto r = f.run(script + leaveAndQuit);
    ASSERT_EQ(r.status, 0) << r.err;
    for (int n = 1; n <= 7; ++n) {
        const auto& lines = topics[n - 1];
        for (size_t p = 0; p <= lines.size() / rowSlots; ++p) {
            const auto first = lines.begin() + static_cast<long>(p * rowSlots);
            const auto last = lines.begin() + static_cast<long>(std::min(lines.size(), (p + 1) * rowSlots));
            expectPage(f.dump("t" + std::to_string(n) + "p" + std::to_string(p)), {first, last},
                       "topic " + std::to_string(n) + " page " + std::to_string(p + 1));
        }
        expectGuideMenu(f, f.dump("back" + std::to_string(n)), "after topic " + std::to_string(n));
        EXPECT_FALSE(pc::isReadOnly(f.file("readint" + std::to_string(n) + ".txt").c_str()));
    }
}

// Every shipped line is shown whole on its row: plain printable ASCII, at
// most 75 characters, ended by CR LF (a last line without one is never shown).
TEST(ReadingGuideTopics, ShippedLinesFitTheRows) {
    for (int n = 1; n <= 7; ++n) {
        const std::string name = "readint" + std::to_string(n) + ".txt";
        std::ifstream in(std::string(GLANCE_DATA_DIR) + "/" + name, std::ios::binary);
        ASSERT_TRUE(in) << name;
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << name << ": the last line needs its line end";
        size_t start = 0;
        for (int number = 1; start < text.size(); ++number) {
            const size_t end = text.find("\r\n", start);
            ASSERT_NE(end, std::string::npos) << name << " line " << number;
            const std::string line = text.substr(start, end - start);
            EXPECT_LE(line.size(), 75u) << name << " line " << number;
            EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= 32 && c < 127; }))
                << name << " line " << number;
            start = end + 2;
        }
    }
}

} // namespace
