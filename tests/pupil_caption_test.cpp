// The caption (the window's and the page's title) names the pupil.
#include <gtest/gtest.h>

#include "pc/caption.h"
#include "screens/caption.h"
#include "shell/program.h"
#include "store/settings.h"

namespace {

TEST(PupilCaption, NamesThePupilBeforeTheReaderAndGoesWithTheReset) {
    resetProgram();
    setPupilName("Zoë K.");
    showStartCaption();
    EXPECT_EQ(pc::caption(), "Glance - Zoë K.");  // the title screen, before setup.dat names the reader
    settings.reader = 1;
    showCaption();
    EXPECT_EQ(pc::caption(), "Glance - Zoë K. - reader 2");
    showCaption("Mind Imaging");
    EXPECT_EQ(pc::caption(), "Glance - Zoë K. - reader 2 - Mind Imaging");

    resetProgram();
    EXPECT_EQ(pupilName(), "");
    settings.reader = 1;
    showCaption();
    EXPECT_EQ(pc::caption(), "Glance - reader 2");
}

} // namespace
