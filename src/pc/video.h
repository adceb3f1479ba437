#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <cstddef>
#include <cstdint>

// The VGA as the program sees it: BIOS mode sets, video memory, the DAC, the
// graphics controller and the sequencer's map mask. State in, state out; no I/O.
namespace pc {

enum VideoMode : uint8_t {
    modeText = 0x03,      // 80x25 colour text at B800:0000
    modePlanar = 0x12,    // 640x480, 16 colours, four bit planes of 80 bytes a row
    modeLinear = 0x13,    // 320x200, 256 colours, one byte a pixel at A000:0000
};

constexpr int linearWidth = 320;
constexpr int linearHeight = 200;
constexpr int planarWidth = 640;
constexpr int planarHeight = 480;
constexpr int planarBytesPerRow = planarWidth / 8;
constexpr int textColumns = 80;
constexpr int textRows = 25;
constexpr size_t segmentBytes = 65536;

struct Dac {
    std::array<uint8_t, 768> rgb{};  // 6-bit components, red, green, blue per entry
    uint8_t pixelMask = 0xFF;
    uint8_t writeIndex = 0;
    uint8_t readIndex = 0;
    uint8_t writeComponent = 0;  // 0 red, 1 green, 2 blue of the entry being written
    uint8_t readComponent = 0;
};

struct GraphicsController {
    std::array<uint8_t, 9> reg{};  // 0 set/reset .. 8 bit mask
    uint8_t index = 0;
    std::array<uint8_t, 4> latch{};
};

enum GcRegister : uint8_t {
    gcSetReset = 0,
    gcEnableSetReset = 1,
    gcColourCompare = 2,
    gcDataRotate = 3,
    gcReadMapSelect = 4,
    gcMode = 5,
    gcMisc = 6,
    gcColourDontCare = 7,
    gcBitMask = 8,
};

struct Video {
    uint8_t mode = modeText;
    // Mode 13h: the 64 KB segment at A000; the first 64,000 bytes are shown.
    std::array<uint8_t, segmentBytes> linear{};
    // Mode 12h: four planes sharing the A000 segment; 38,400 bytes of each are shown.
    std::array<std::array<uint8_t, segmentBytes>, 4> planes{};
    // Mode 03h: character and attribute pairs at B800.
    std::array<uint8_t, textColumns * textRows * 2> text{};
    Dac dac;
    GraphicsController gc;
    uint8_t sequencerIndex = 0;
    uint8_t mapMask = 0x0F;
    // Attribute controller palette: 16-colour number to DAC index.
    std::array<uint8_t, 16> attribute{};
    // BIOS cursor, shared by teletype output and the graphics library's text position.
    int cursorRow = 0;
    int cursorColumn = 0;
    // Bumped on every change a host cannot see by comparing memory (mode, DAC).
    uint32_t generation = 0;
};

extern Video video;

// INT 10h, AH = 0: clears the screen, loads the mode's default palette and
// resets the graphics controller, the map mask and the cursor.
void setVideoMode(uint8_t mode);

// Mode 12h memory through the graphics controller: a read loads the latches
// and answers by the read mode; a write goes through the write mode, set/reset,
// the bit mask and the map mask. Offsets are within the A000 segment.
uint8_t readPlanar(uint16_t offset);
void writePlanar(uint16_t offset, uint8_t value);

// Port handlers of the VGA (0x3C4/5, 0x3C6..0x3C9, 0x3CE/F); other ports are ignored.
void videoOut(uint16_t port, uint8_t value);
uint8_t videoIn(uint16_t port);

// The colour a pixel of the current mode shows, as 6-bit DAC components.
// In mode 12h the 16 colours pass through the attribute registers first.
struct Rgb6 {
    uint8_t r, g, b;
};
Rgb6 dacColour(uint8_t index);
uint8_t planarPixel(int x, int y);  // colour 0..15 of a mode-12h pixel
void setPlanarPixel(int x, int y, uint8_t colour);  // straight into the planes

// Moves the first screenBytes of a screen's memory up by one row of cells
// (rowBytes) and blanks the last row with `blank`, repeated: one byte, or a
// text mode's character and attribute.
void scrollUp(uint8_t* memory, size_t screenBytes, size_t rowBytes, std::span<const uint8_t> blank);

// The VGA's power-on palettes, as 6-bit components.
const std::array<uint8_t, 768>& defaultLinearPalette();
const std::array<uint8_t, 192>& egaPalette();  // the 64 EGA colours in DAC 0..63

// The character generator's 8x16 cell of a character, as text mode shows it
// and the 640x480 library draws it: the ROM's 8x8 glyph with every row
// doubled; codes 128..255 are blank.
uint8_t glyph8x16Row(uint8_t code, int row);

// DAC value (0..63) as an 8-bit screen level: round(v * 255 / 63).
constexpr uint8_t expandDac(uint8_t v) { return static_cast<uint8_t>((v * 255 + 31) / 63); }

} // namespace pc
