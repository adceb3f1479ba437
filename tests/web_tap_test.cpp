// A finger's tap on the page: it counts for the one zone near it, at that
// zone's nearest point, and stays where it is inside a zone, near none, or
// between two.
#include <gtest/gtest.h>

#include <vector>

#include "host/web/tap_snap.h"

namespace {

using window::MousePosition;

// A screen pixel a unit across and two a unit down (a mode 13h screen has
// more units across than down), 12 pixels' reach.
constexpr web::TapScale scale{1, 2, 12};
constexpr pc::TapZone upper{10, 20, 10, 12}, lower{10, 20, 30, 32}, close{10, 20, 20, 22};

struct TapCase {
    const char* what;
    std::vector<pc::TapZone> zones;
    MousePosition tap, counted;
};

TEST(WebTap, CountsForTheOneZoneNearIt) {
    const TapCase cases[] = {
        {"inside a zone", {upper, lower}, {15, 11}, {15, 11}},
        {"below the upper zone, far from the lower", {upper, lower}, {15, 15}, {15, 12}},
        {"beside a zone, to its right", {upper, lower}, {25, 11}, {20, 11}},
        {"a corner's way off", {upper}, {24, 15}, {20, 12}},
        {"halfway between two far zones: near none", {upper, lower}, {15, 21}, {15, 21}},
        {"between two near zones: not guessed at", {upper, close}, {15, 16}, {15, 16}},
        {"just out of reach (7 units down = 14 pixels)", {upper}, {15, 19}, {15, 19}},
        {"no zone offered", {}, {15, 15}, {15, 15}},
    };
    for (const TapCase& c : cases) EXPECT_EQ(web::snapTap(c.tap, c.zones, scale), c.counted) << c.what;
}

} // namespace
