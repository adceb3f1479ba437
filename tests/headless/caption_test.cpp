// The machine's caption, which a window shows as its title, names the reader
// (changed on the Setup screen at once) and the exercise while one runs.
#include <gtest/gtest.h>

#include <filesystem>

#include "headless/in_process.h"
#include "pc/caption.h"
#include "support/scenario.h"

namespace {


TEST(Caption, NamesTheReaderAndTheExercise) {
    struct Case {
        int reader, wordMode;  // as setup.dat stores them
        std::string script;    // then the script runs out, where the caption is read
        const char* caption;
    };
    const Case cases[] = {
        {4, 1, "", "Glance - reader 1"},
        {4, 1, "key 6\nclick 570 47\n", "Glance - reader 2"},
        {5, 1, "key 6\nclick 570 59\n", "Glance - reader 3"},
        {6, 1, "key 4\n", "Glance - reader 3 - Mind Imaging"},
        {5, 1, "key 1\n", "Glance - reader 2 - Recognition Span"},
        {4, 3, "key 3\n", "Glance - reader 1 - Synonym Recognition"},
        {4, 2, "key 3\n", "Glance - reader 1 - Word Recognition"},
        {4, 1, "key 2\nkey esc\nwait 40\n", "Glance - reader 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        scenario::Folder f;
        scenario::SetupFile setup;
        setup.values[scenario::iReader] = c.reader;
        setup.values[scenario::iWordMode] = c.wordMode;
        f.writeSetup(setup);
        {
            const support::CurrentFolder here(f.path());
            runInProcess(scenario::toMenu() + c.script);
        }
        EXPECT_EQ(pc::caption(), c.caption);
    }
}

// Played for a pupil (--pupil), the caption names the pupil after "Glance";
// the next run, for no one, does not.
TEST(Caption, NamesThePupil) {
    scenario::Folder f;
    f.writeSetup(scenario::SetupFile{});
    const support::CurrentFolder here(f.path());
    runInProcess(scenario::toMenu() + "key 1\n", "Zoë Ó-Brien");
    EXPECT_EQ(pc::caption(), "Glance - Zoë Ó-Brien - reader 1 - Recognition Span");
    runInProcess(scenario::toMenu());
    EXPECT_EQ(pc::caption(), "Glance - reader 1");
}

} // namespace
