#pragma once
#include <cstdint>

// The house colours: the palette indices the program draws with whatever
// picture is loaded, so every picture's palette gives them their look. The
// picture generator (tools/common/palette.h) builds the palette from these.
namespace house {

constexpr uint8_t exerciseTitle = 30;      // titles; also the first text colour
constexpr uint8_t darkBox = 40;            // a dark box behind light-box-coloured text
constexpr uint8_t failureText = 55;        // start-up failures; the first LOADING colour of Mind Imaging
constexpr uint8_t setupCursor = 60;        // the Setup screen's cursor mark
constexpr uint8_t loadingText = 70;        // "LOADING !"
constexpr uint8_t questionText = 75;       // Mind Imaging's questions
constexpr uint8_t verdictText = 200;       // "GOOD", "MISS"
constexpr uint8_t allocationFailure = 210; // a far allocation that failed, over a picture
constexpr uint8_t verdictBox = 225;        // the box behind the verdict
constexpr uint8_t lightBox = 230;          // the box behind new text; the Setup screen's marks
constexpr uint8_t setupGround = 235;       // the ground under the Setup screen's marks, which erases them

// The text colours the Setup screen offers in steps of 5: 30, 35, ... 185.
constexpr int textColourCount = 32;
constexpr uint8_t textColour(int n) { return static_cast<uint8_t>(30 + 5 * n); }

} // namespace house
