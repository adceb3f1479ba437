// The quit request a host raises when its window is closed: the next poll
// throws it, once.
#include <gtest/gtest.h>

#include "input/clock.h"
#include "input/services.h"
#include "pc/dos_files.h"
#include "pc/host_input.h"
#include "pc/keyboard.h"
#include "pc/quit.h"
#include "shell/program.h"
#include "video/screen.h"

namespace {

TEST(QuitRequest, NothingHappensWithoutARequest) {
    EXPECT_FALSE(pc::quitRequested());
    EXPECT_NO_THROW(pc::dosKeyWaiting());
}

TEST(QuitRequest, TheNextPollThrowsItOnce) {
    pc::requestQuit();
    pc::requestQuit();  // twice is one request
    EXPECT_TRUE(pc::quitRequested());
    EXPECT_THROW(readTicks(), pc::QuitRequest);
    EXPECT_FALSE(pc::quitRequested());
    EXPECT_NO_THROW(readTicks());
}

TEST(QuitRequest, EveryKindOfPollThrowsIt) {
    resetProgram();
    const auto polls = {+[] { pc::dosKeyWaiting(); }, +[] { pc::biosPeekKey(); }, +[] { readMouseState(); },
                        +[] { readTicks(); }, +[] { pc::biosReadKey(); }};
    for (auto poll : polls) {
        pc::requestQuit();
        EXPECT_THROW(poll(), pc::QuitRequest);
    }
}

// Before start-up has read setup.dat there is nothing to save: the request
// ends the run at once with status 0, and nothing is written.
TEST(QuitRequest, BeforeTheSettingsAreReadTheRunEndsWithNothingSaved) {
    resetProgram();
    pc::requestQuit();
    EXPECT_EQ(runProgram(), 0);
    EXPECT_FALSE(pc::quitRequested());
    EXPECT_EQ(pc::dosFilesOpen(), 0u);
}

} // namespace
