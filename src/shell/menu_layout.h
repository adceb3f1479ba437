#pragma once
#include <cstdint>

// Where the main menu's seven entries lie, in mouse units (mode 13h: x two
// units a pixel column, y pixel rows). A release of the left button picks an
// entry when top < y < bottom and 0 < x < right, bounds strict. The menu
// pictures draw each entry's bar on exactly these rows and columns.
struct MenuBand {
    int16_t top, bottom;
    int16_t right;
};

// Entries 1 to 7, top to bottom: Recognition Span, Character Recognition,
// the word exercises, Mind Imaging, the Reading guide, Setup, Quit.
inline constexpr MenuBand menuBands[7] = {
    {5, 34, 638}, {35, 59, 638}, {60, 84, 638}, {85, 114, 638}, {115, 144, 638}, {145, 171, 638}, {172, 195, 206},
};

// The Score summary's tile, right of the quit bar, in the same units. PgDn
// runs the summary, and so does a release of the left button here, bounds
// strict as for the bands: left < x < right, top < y < bottom. It ends left
// of the corner where the "LOADING !" box is drawn (pixels 224..295).
struct MenuTile {
    int16_t left, right;
    int16_t top, bottom;
};
inline constexpr MenuTile scoreSummaryTile = {215, 440, 173, 194};
