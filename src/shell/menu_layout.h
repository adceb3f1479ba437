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
