#pragma once
#include <cstdint>

// Where the Reading guide's choices lie on "help.pcx", in mouse units (mode
// 13h: x two units a pixel column). A release of the left button picks
// choice i + 1 when guideBands[i].top < y < guideBands[i].bottom and
// guideBandLeft < x < guideBandRight, bounds strict: topics 1 to 7, then the
// way back. The picture draws each book and the shelf on exactly these.
struct GuideBand {
    int16_t top, bottom;
};

inline constexpr GuideBand guideBands[8] = {
    {0, 24}, {25, 49}, {50, 74}, {75, 99}, {100, 124}, {125, 149}, {150, 174}, {175, 195},
};
inline constexpr int16_t guideBandLeft = 12, guideBandRight = 638;
