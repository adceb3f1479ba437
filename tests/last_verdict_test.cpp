// The last verdict of a run stays in view a moment before the main menu
// replaces it, in every exercise that judges by rounds: 18 ticks, or until a
// key (left for the menu) or a click (which picks nothing). Mind Imaging's
// moments, within its rounds too, are in mind_imaging_test.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario.h"

namespace {

using scenario::Dump;
using scenario::Folder;
using scenario::SetupFile;

struct Family {
    const char* name;
    const char* entry;  // the menu key
    int setting, value;
    // Whether the dump still shows the last verdict, a MISS: the key "9"
    // answers none of them rightly.
    bool (*missShows)(const Dump&);
};

const Family families[] = {
    {"Recognition Span", "1", scenario::iSpanLetters, 1,
     [](const Dump& d) { return d.mode == 0x13 && scenario::textAt(d, 140, 130, "MISS", 200); }},
    {"Character Recognition", "2", scenario::iCharLayout, 1,
     [](const Dump& d) { return d.mode == 0x13 && scenario::textAt(d, 140, 130, "MISS", 200); }},
    {"Word Recognition", "3", scenario::iWordMode, 1,
     [](const Dump& d) { return d.mode == 0x12 && scenario::cellText(d, 12, 40, 4) == "MISS"; }},
};

SetupFile oneRound(const Family& f) {
    SetupFile s;
    s.values[scenario::iRounds] = 1;
    s.values[f.setting] = f.value;
    return s;
}

// The mouse line is done at the moment's first mouse read, so the waits
// count from its start; two more mouse lines let the program go on after
// the clock has moved.
const std::string intoTheMoment = "key 9\nmouse 0 0\n";
const std::string settle = "mouse 1 1\nmouse 2 2\n";

TEST(LastVerdict, StaysInViewASecondThenTheMenuComes) {
    for (const Family& f : families) {
        SCOPED_TRACE(f.name);
        Folder folder;
        folder.writeSetup(oneRound(f));
        const std::string script = scenario::toMenu() + "key " + f.entry + "\n" + intoTheMoment +
                                   "wait 17\ndump held\nwait 1\n" + settle + "dump after\nkey 7\n";
        ASSERT_EQ(folder.run(script).status, 0);
        EXPECT_TRUE(f.missShows(folder.dump("held")));
        const Dump after = folder.dump("after");
        EXPECT_EQ(after.mode, 0x13);
        EXPECT_FALSE(f.missShows(after));
    }
}

TEST(LastVerdict, AKeyEndsTheMomentAndChoosesInTheMenu) {
    for (const Family& f : families) {
        SCOPED_TRACE(f.name);
        Folder folder;
        folder.writeSetup(oneRound(f));
        // "7" quits from the menu: the moment left it there.
        const auto r = folder.run(scenario::toMenu() + "key " + f.entry + "\n" + intoTheMoment + "key 7\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(folder.exists("history.csv"));  // the round was answered
    }
}

TEST(LastVerdict, AClickEndsTheMomentAndPicksNothing) {
    for (const Family& f : families) {
        SCOPED_TRACE(f.name);
        Folder folder;
        folder.writeSetup(oneRound(f));
        // The click lies on the quit band; only a later one quits.
        const std::string script = scenario::toMenu() + "key " + f.entry + "\n" + intoTheMoment + "click 100 180\n" +
                                   settle + "dump after\nclick 100 180\n";
        ASSERT_EQ(folder.run(script).status, 0);
        EXPECT_EQ(folder.dump("after").mode, 0x13);
        EXPECT_FALSE(f.missShows(folder.dump("after")));
    }
}

} // namespace
