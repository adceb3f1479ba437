// The window hosts' pacing: a quick click reaches a program that reads the
// mouse, one change a read; a program that does not read it sees the latest
// state; polls wait only once nothing is new.
#include <gtest/gtest.h>

#include "host/window/poll_pacing.h"
#include "pc/mouse.h"
#include "shell/menu_layout.h"
#include "shell/program.h"

namespace {

using pc::host::Poll;

constexpr int64_t ms = 1'000'000;

class PollPacingTest : public ::testing::Test {
protected:
    // The program reads the mouse (function 3) and the host's next poll delivers.
    uint16_t readThenDeliver(int64_t now) {
        int16_t x = 0, y = 0, buttons = 0;
        pc::mouseRead(&x, &y, &buttons);
        pacing.deliverButtonChanges(now);
        return static_cast<uint16_t>(buttons);
    }

    window::PollPacing pacing;
};

TEST_F(PollPacingTest, AQuickClickIsSeenOneChangeAMouseRead) {
    readThenDeliver(0);
    pacing.changeButtons(1, 1 * ms);  // the program has read since: at once
    EXPECT_EQ(pc::mouse.buttons, 1);
    pacing.changeButtons(0, 2 * ms);  // held back until the press is read
    pacing.movePointer({100, 50});    // belongs after the release
    EXPECT_EQ(pacing.latestButtons(), 0);
    pacing.deliverButtonChanges(3 * ms);
    EXPECT_EQ(pc::mouse.buttons, 1) << "delivered before the program read the press";
    EXPECT_EQ(readThenDeliver(4 * ms), 1);
    EXPECT_EQ(pc::mouse.buttons, 0);
    EXPECT_EQ(pc::mouse.x, 100);
    EXPECT_EQ(pc::mouse.y, 50);
}

TEST_F(PollPacingTest, AProgramThatDoesNotReadTheMouseSeesTheLatestStateAfterAQuarterSecond) {
    pacing.changeButtons(1, 0);
    pacing.changeButtons(0, 1 * ms);
    pacing.changeButtons(2, 2 * ms);
    pacing.deliverButtonChanges(250 * ms);
    EXPECT_EQ(pc::mouse.buttons, 0);
    pacing.deliverButtonChanges(251 * ms);
    EXPECT_EQ(pc::mouse.buttons, 2);
    EXPECT_EQ(pacing.latestButtons(), 2);
}

TEST_F(PollPacingTest, LosingTheFocusLetsGoOfEveryButton) {
    readThenDeliver(0);
    pacing.changeButtons(1, 0);
    pacing.changeButtons(3, 1 * ms);
    pacing.releaseButtons();
    EXPECT_EQ(pc::mouse.buttons, 0);
    EXPECT_EQ(pacing.latestButtons(), 0);
}

// The focus goes while the left button is held on a menu band: the menu,
// which picks the band under the release, sees the release on no band.
TEST_F(PollPacingTest, LosingTheFocusOnABandPicksNothing) {
    for (const MenuBand& band : menuBands) {
        resetProgram();
        pacing = {};
        readThenDeliver(0);
        const int16_t y = static_cast<int16_t>((band.top + band.bottom) / 2);
        pacing.movePointer({100, y});
        pacing.changeButtons(1, 1 * ms);
        ASSERT_EQ(readThenDeliver(2 * ms), 1);
        pacing.releaseButtons();
        int16_t x = 0, at = 0, buttons = 0;
        pc::mouseRead(&x, &at, &buttons);
        EXPECT_EQ(buttons, 0);
        for (const MenuBand& under : menuBands)
            EXPECT_FALSE(under.top < at && at < under.bottom && 0 < x && x < under.right)
                << "released on a band at " << x << "," << at;
    }
    // A click the reader made whole before the focus went still counts.
    resetProgram();
    pacing = {};
    readThenDeliver(0);
    pacing.movePointer({100, 20});
    pacing.changeButtons(1, 1 * ms);
    pacing.changeButtons(0, 2 * ms);
    pacing.releaseButtons();
    EXPECT_EQ(readThenDeliver(3 * ms), 1);
    EXPECT_EQ(readThenDeliver(4 * ms), 0);
    EXPECT_EQ(pc::mouse.x, 100);
    EXPECT_EQ(pc::mouse.y, 20);
}

TEST_F(PollPacingTest, PollsWaitOnlyAfterEightFindNothingNew) {
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(pacing.idle(Poll::keyStatus, 5)) << i;
    EXPECT_TRUE(pacing.idle(Poll::keyStatus, 5));
    EXPECT_FALSE(pacing.watchesClock());
    // A new tick, then a key: each gives the program its free polls again.
    EXPECT_FALSE(pacing.idle(Poll::tickRead, 6));
    EXPECT_TRUE(pacing.watchesClock());
    pacing.inputArrived();
    EXPECT_FALSE(pacing.idle(Poll::keyStatus, 6));
    EXPECT_FALSE(pacing.watchesClock());
    // A button change waiting for a mouse read never lets the polls wait.
    pacing.changeButtons(1, 0);
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(pacing.idle(Poll::keyStatus, 6)) << i;
}

} // namespace
