/*
 * Constant tables that drive the Setup screen, one of fields and one of mouse rectangles. A left
 * click is matched to a zone, whose field number picks a row of setupFields; the cursor keys reach
 * the same rows through two orders in setup_screen.cpp. The row's kind then decides the action.
 * Rows are known by index, so moving one means changing the zones, key orders and field constants
 * too.
 */
#pragma once
#include <cstdint>

// Where the Setup screen's fields and mouse zones lie over "setup3.pcx". The
// picture letters each option's label inside the zone that chooses it.

enum Option : int8_t {
    // Values from 0 up index optionSettings in setup_screen.cpp, so both must keep the same order.
    optSpanLetters, optCharKind, optCharLayout, optTheme, optWordMode,
    optScoringOff, optReader, optSoundOff, optImagingMode, optNone = -1,
};

// Only choiceField rows reach setOption, which indexes by the option; the other kinds can
// therefore hold optNone.
enum FieldKind : uint8_t { choiceField, numberField, colourField, clearField, exitField };

struct SetupField {
    // The cursor mark is drawn from 6 pixels left of x, a number box from 3 right of it.
    int16_t x, y;  // cursor position
    FieldKind kind;
    Option option;  // choice fields: the setting and the value they choose
    // The value also places the mark: spanLetters at 2 gives y = 13 * 2 + 25 = 51, level with row
    // 1.
    int16_t value;
};

// Both key orders must hold every index below this, since neighbour searches until it finds the
// field.
inline constexpr int fieldCount = 30;
// These must match the numberField rows, because numberSettingOf finds a setting by them and gives
// null for other fields.
inline constexpr int fieldSpanWidth = 3, fieldImagingPace = 13, fieldRounds = 18;

inline constexpr SetupField setupFields[fieldCount] = {
    {11, 38, choiceField, optSpanLetters, 1},   // 0
    {11, 51, choiceField, optSpanLetters, 2},   // 1
    {11, 64, choiceField, optSpanLetters, 3},   // 2
    {42, 80, numberField, optNone, 0},          // 3 spanWidth
    {12, 118, choiceField, optTheme, 1},        // 4
    {12, 131, choiceField, optTheme, 2},        // 5
    {12, 144, choiceField, optTheme, 3},        // 6
    {65, 171, colourField, optNone, 0},         // 7
    {82, 36, choiceField, optCharKind, 1},      // 8
    {82, 47, choiceField, optCharKind, 2},      // 9
    {82, 59, choiceField, optCharLayout, 1},    // 10
    {82, 72, choiceField, optCharLayout, 2},    // 11
    {82, 85, choiceField, optCharLayout, 3},    // 12
    {95, 135, numberField, optNone, 0},         // 13 imagingPace
    {185, 41, choiceField, optWordMode, 1},     // 14
    {185, 54, choiceField, optWordMode, 2},     // 15
    {185, 67, choiceField, optWordMode, 3},     // 16
    {185, 80, choiceField, optWordMode, 4},     // 17
    {175, 135, numberField, optNone, 0},        // 18 rounds
    {218, 118, choiceField, optScoringOff, 0},  // 19
    {218, 130, choiceField, optScoringOff, 1},  // 20
    {218, 144, clearField, optNone, 0},         // 21
    {269, 31, choiceField, optReader, 0},       // 22
    {269, 43, choiceField, optReader, 1},       // 23
    {269, 55, choiceField, optReader, 2},       // 24
    {272, 119, choiceField, optSoundOff, 0},    // 25
    {272, 132, choiceField, optSoundOff, 1},    // 26
    {86, 148, choiceField, optImagingMode, 0},  // 27
    {86, 159, choiceField, optImagingMode, 1},  // 28
    {288, 184, exitField, optNone, 0},          // 29
};

// ----- Mouse zones --------------------------------------------------------------

enum ZoneWork : uint8_t { chooseField, chooseNumber, chooseColour, leaveScreen };

struct MouseZone {
    // Mouse x counts two units to a picture pixel: the strip's 41..551 becomes colour 0..255 by x
    // / 2 - 20.
    int16_t left, right, top, bottom;  // inclusive, mouse units
    ZoneWork work;
    // Row of setupFields, or -1 where the work moves to no field.
    int8_t field;
};

// In test order; no two overlap.
inline constexpr MouseZone mouseZones[] = {
    {11, 129, 37, 44, chooseField, 0},     {11, 129, 50, 57, chooseField, 1},
    {11, 129, 63, 70, chooseField, 2},     {73, 129, 81, 89, chooseNumber, 3},
    {193, 273, 35, 40, chooseField, 8},    {193, 255, 48, 52, chooseField, 9},
    {193, 323, 58, 63, chooseField, 10},   {193, 337, 71, 76, chooseField, 11},
    {193, 265, 84, 89, chooseField, 12},   {11, 149, 117, 125, chooseField, 4},
    {11, 149, 129, 137, chooseField, 5},   {11, 149, 142, 150, chooseField, 6},
    {399, 441, 40, 46, chooseField, 14},   {399, 489, 53, 58, chooseField, 15},
    {399, 493, 66, 71, chooseField, 16},   {399, 495, 79, 83, chooseField, 17},
    {41, 551, 184, 187, chooseColour, -1}, {437, 513, 117, 125, chooseField, 19},
    {437, 513, 129, 137, chooseField, 20}, {437, 513, 142, 150, chooseField, 21},
    {539, 603, 32, 37, chooseField, 22},   {539, 603, 44, 50, chooseField, 23},
    {539, 603, 57, 63, chooseField, 24},   {545, 621, 117, 125, chooseField, 25},
    {545, 621, 130, 138, chooseField, 26}, {171, 291, 126, 144, chooseNumber, 13},
    {167, 297, 149, 157, chooseField, 27}, {167, 297, 160, 165, chooseField, 28},
    {315, 407, 126, 152, chooseNumber, 18}, {579, 615, 184, 189, leaveScreen, -1},
};

