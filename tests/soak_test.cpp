// The soak: a long seeded random run across every screen. It must end by
// the program's own quit, within the time limit, leaving a setup.dat that
// reads back with every setting where the Setup screen can put it. The seed
// and the number of events are in the test's name; a failing run keeps its
// script beside the test binary to be replayed with glance-headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/scenario.h"
#include "support/soak_script.h"

namespace {

using scenario::Folder;
using scenario::SetupFile;

void runSoak(uint64_t seed, int events) {
    const std::string script = scenario::soakScript(seed, events);
    Folder f;
    SetupFile setup;
    // Long runs, so the events land in the exercises rather than in the menu.
    setup.values[scenario::iRounds] = 50;
    f.writeSetup(setup);
    const auto r = f.run(script, 300);
    const std::string name = "soak_seed_" + std::to_string(seed) + "_events_" + std::to_string(events) + ".script";
    if (r.status != 0) {
        std::filesystem::copy_file(f.file(".script"), name, std::filesystem::copy_options::overwrite_existing);
        ADD_FAILURE() << "status " << r.status << "; the script is kept as " << name << "\n"
                      << r.err.substr(r.err.size() > 2000 ? r.err.size() - 2000 : 0);
        return;
    }
    const SetupFile back = f.readSetup();
    const auto& v = back.values;
    using namespace scenario;
    struct Range {
        SettingIndex setting;
        int low, high;
    };
    for (const Range& range : {Range{iSpanLetters, 1, 3}, {iCharKind, 1, 2}, {iCharLayout, 1, 3}, {iImagingMode, 0, 1},
                               {iTheme, 1, 3}, {iWordMode, 1, 4}, {iTextColour, 0, 255}, {iScoringOff, 0, 1},
                               {iSpanWidth, 1, 12}, {iRounds, 1, 50}, {iImagingPace, 1, 50}, {iReader, 4, 6},
                               {iSoundOff, 0, 1}}) {
        EXPECT_GE(v[range.setting], range.low) << "setting " << range.setting;
        EXPECT_LE(v[range.setting], range.high) << "setting " << range.setting;
    }
    for (const auto& row : back.score)
        for (const auto& cell : row) {
            EXPECT_GE(cell[0], 0.0f);
            EXPECT_LE(cell[0], 100.0f);
            EXPECT_GE(cell[1], 0.0f);
        }
}

TEST(soak, seed_12345_events_200000) { runSoak(12345, 200000); }

} // namespace
