// The pictures and the program read one layout (shell/menu_layout.h,
// exercises/guide_layout.h, screens/setup_layout.h): these tests hold the
// committed pictures to it, so a band or zone moved in the program and not
// in the picture generator fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "exercises/guide_layout.h"
#include "screens/setup_layout.h"
#include "shell/menu_layout.h"
#include "support/pictures.h"
#include "video/colours.h"

namespace {

std::vector<uint8_t> decoded(const std::string& name) {
    return support::decodedPicture(std::filesystem::path(GLANCE_DATA_DIR) / name);
}

// Each bar lies on its band: the band's own bound rows (outside the strict
// bounds) are the groove between bars, its first and last rows inside are
// the bar's.
TEST(PictureLayout, MenuBarsLieOnTheMenuBands) {
    for (const char* name : {"menunat.pcx", "menutec.pcx", "menuart.pcx"}) {
        SCOPED_TRACE(name);
        const auto p = decoded(name);
        const uint8_t groove = p[menuBands[0].top * 320 + 160];
        for (const MenuBand& band : menuBands) {
            const int x = band.right / 4;  // a column halfway along the bar
            EXPECT_EQ(p[band.top * 320 + x], groove) << band.top;
            EXPECT_EQ(p[band.bottom * 320 + x], groove) << band.bottom;
            EXPECT_NE(p[(band.top + 1) * 320 + x], groove) << band.top;
            EXPECT_NE(p[(band.bottom - 1) * 320 + x], groove) << band.bottom;
        }
    }
}

// Between two books lies their gap, on the bound rows of the bands; the
// rows just inside are the books'.
TEST(PictureLayout, GuideBooksLieOnTheGuideBands) {
    const auto p = decoded("help.pcx");
    std::set<uint8_t> gaps;
    for (int i = 0; i + 1 < 8; ++i) {
        gaps.insert(p[guideBands[i].bottom * 320 + 160]);
        gaps.insert(p[guideBands[i + 1].top * 320 + 160]);
    }
    EXPECT_LE(gaps.size(), 2u);
    for (const GuideBand& band : guideBands) {
        EXPECT_FALSE(gaps.count(p[(band.top + 1) * 320 + 160])) << band.top;
        EXPECT_FALSE(gaps.count(p[(band.bottom - 1) * 320 + 160])) << band.bottom;
    }
}

// Every option's label is lettered inside the zone that chooses it.
TEST(PictureLayout, SetupLabelsLieInTheirZones) {
    const auto p = decoded("setup3.pcx");
    const uint8_t labelInk = house::textColour(0);
    for (const MouseZone& zone : mouseZones) {
        if (zone.work != chooseField) continue;
        int ink = 0;
        for (int y = zone.top; y <= zone.bottom; ++y)
            for (int x = (zone.left + 1) / 2; x <= zone.right / 2; ++x) ink += p[y * 320 + x] == labelInk;
        EXPECT_GT(ink, 0) << "the zone of field " << int(zone.field);
    }
}

} // namespace
