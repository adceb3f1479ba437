// The headless runner run in process, for what a separate process cannot
// show: what it keeps in memory.
#include <gtest/gtest.h>

#include <filesystem>

#include "headless/in_process.h"
#include "host/headless/runner.h"
#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;
using scenario::Folder;

// The speaker's changes are kept for a script that has a `tones` line (all
// of them, from the start) and not at all for one that has none.
TEST(HeadlessRunner, TonesAreKeptOnlyForAScriptThatAsks) {
    Folder f;
    const support::CurrentFolder here(f.path());
    std::string soak = scenario::toMenu();
    for (int i = 0; i < 50; ++i) soak += "key pgdn\nkey x\n";
    EXPECT_EQ(runInProcess(soak + "key 7\n"), 0);
    EXPECT_EQ(headless::toneChangesKept(), 0u);
    EXPECT_EQ(runInProcess(soak + "tones t\nkey 7\n"), 0);
    const auto tones = scenario::readTones(f.file("t"));
    ASSERT_FALSE(tones.empty());
    EXPECT_EQ(headless::toneChangesKept(), tones.size());
    EXPECT_EQ(tones[0].tick, 0);  // every change from the very start
    EXPECT_EQ(tones[0].divisor, 198);
}

} // namespace
