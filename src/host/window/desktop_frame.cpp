/*
 * Turns the video state in pc::video into a 0xAARRGGBB picture and tells whether that state has
 * changed since a picture was last made. composeFrame sizes the frame, runs the renderer for the
 * mode and lays the pointer on top; a mode that is neither linear nor planar is treated as text.
 * ShownScreen compares the state behind a picture, not its pixels, so a caller can ask differs
 * before composing and call capture afterwards with the same pointer.
 */
#include "host/window/desktop_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "pc/video.h"

namespace window {

namespace {

// Our arrow: X the black outline, o the white body.
constexpr std::string_view arrow[] = {
    "X..........", "XX.........", "XoX........", "XooX.......", "XoooX......", "XooooX.....",
    "XoooooX....", "XooooooX...", "XoooooooX..", "XooooooooX.", "XooooXXXXX.", "XooXooX....",
    "XoX.XooX...", "XX..XooX...", "X....XooX..", ".....XXXX..",
};

constexpr uint32_t black = 0xFF000000, white = 0xFFFFFFFF;

// Pixels outside the frame are dropped, so an arrow at the right edge is cut off there instead of
// running on into the next row.
void setPixel(Frame& frame, int x, int y, uint32_t colour) {
    if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) return;
    frame.pixels[static_cast<size_t>(y) * frame.width + x] = colour;
}

uint32_t shown(uint8_t dacIndex) {
    const auto c = pc::dacColour(dacIndex);
    const uint32_t r = pc::expandDac(c.r), g = pc::expandDac(c.g), b = pc::expandDac(c.b);
    return 0xFF000000u | r << 16 | g << 8 | b;
}

// Old pixels are not cleared: each renderer overwrites the whole picture.
void resize(Frame& frame, Size size) {
    frame.width = size.w;
    frame.height = size.h;
    frame.pixels.resize(static_cast<size_t>(size.w) * size.h);
}

void renderLinear(Frame& frame) {
    uint32_t lookup[256];
    // A byte of linear memory is a DAC index itself, without the attribute registers the other
    // modes go through. Working out the 256 colours once a frame saves doing it for each pixel.
    for (int i = 0; i < 256; ++i) lookup[i] = shown(static_cast<uint8_t>(i));
    const uint8_t* from = pc::video.linear.data();
    for (uint32_t& pixel : frame.pixels) pixel = lookup[*from++];
}

// Each bit of a byte as a byte of its own, leftmost pixel (bit 7) first in
// memory: one plane's part of eight pixels' colour numbers.
struct SpreadBits {
    uint64_t of[256];
    constexpr SpreadBits() : of() {
        // Bit 7 goes to the lowest byte and bit 0 to the highest: 0x81 becomes 0x0100000000000001.
        for (int value = 0; value < 256; ++value)
            for (int bit = 7; bit >= 0; --bit)
                if (value & (1 << bit)) of[value] |= uint64_t{1} << (8 * (7 - bit));
    }
};
constexpr SpreadBits spreadBits;

// Eight pixels a byte offset, a bit of each from the four planes.
void renderPlanar(Frame& frame, const uint32_t (&lookup)[16]) {
    const auto& planes = pc::video.planes;
    uint32_t* out = frame.pixels.data();
    for (int offset = 0; offset < pc::planarBytesPerRow * pc::planarHeight; ++offset) {
        // Each spread byte is 0 or 1, so a shift by the plane's number stays inside that pixel's
        // byte. A pixel set in planes 0 and 2 gets colour number 1 + 4 = 5.
        const uint64_t colours = spreadBits.of[planes[0][offset]] | spreadBits.of[planes[1][offset]] << 1 |
                                 spreadBits.of[planes[2][offset]] << 2 | spreadBits.of[planes[3][offset]] << 3;
        for (int pixel = 0; pixel < 8; ++pixel) *out++ = lookup[(colours >> (8 * pixel)) & 0x0F];
    }
}

void renderText(Frame& frame, const uint32_t (&lookup)[16]) {
    const auto& text = pc::video.text;
    for (int row = 0; row < pc::textRows; ++row)
        for (int column = 0; column < pc::textColumns; ++column) {
            const size_t cell = (static_cast<size_t>(row) * pc::textColumns + column) * 2;
            // The character byte comes first, its attribute second: 0x1F gives ink 15 on paper 1.
            // Bit 7 of the attribute is masked off and has no effect on the picture.
            const uint32_t ink = lookup[text[cell + 1] & 0x0F], paper = lookup[(text[cell + 1] >> 4) & 0x07];
            for (int r = 0; r < 16; ++r) {
                const uint8_t bits = pc::glyph8x16Row(text[cell], r);
                uint32_t* out = &frame.pixels[static_cast<size_t>(row * 16 + r) * frame.width + column * 8];
                for (int k = 0; k < 8; ++k) out[k] = (bits & (0x80 >> k)) ? ink : paper;
            }
        }
}

// The spans of video memory a mode shows, as the bytes a frame depends on.
template <class Visit>
void forShownMemory(uint8_t mode, Visit visit) {
    // capture joins these spans into one buffer and differs walks it by offset, so the order and
    // sizes must depend on the mode alone.
    const auto& video = pc::video;
    if (mode == pc::modeLinear) {
        visit(video.linear.data(), static_cast<size_t>(pc::linearWidth) * pc::linearHeight);
    } else if (mode == pc::modePlanar) {
        for (const auto& plane : video.planes)
            visit(plane.data(), static_cast<size_t>(pc::planarBytesPerRow) * pc::planarHeight);
    } else {
        visit(video.text.data(), video.text.size());
    }
}

} // namespace

MouseUnits mouseUnitsOf(uint8_t mode) { return mode == pc::modePlanar ? MouseUnits{640, 480} : MouseUnits{640, 200}; }

Size screenSizeOf(uint8_t mode) {
    if (mode == pc::modeLinear) return {pc::linearWidth, pc::linearHeight};
    if (mode == pc::modePlanar) return {pc::planarWidth, pc::planarHeight};
    return {pc::textColumns * 8, pc::textRows * 16};
}

void drawPointer(Frame& frame, uint8_t mode, const Pointer& pointer) {
    if (!pointer.visible) return;
    // Units become pixels by whole cells, 8 wide and 16 high: a pointer at (100, 50) is in column
    // 12, row 6 and inverts the cell from pixel (96, 96).
    if (mode != pc::modeLinear && mode != pc::modePlanar) {
        // Text mode: 8 units a character cell across and down.
        const int left = pointer.x / 8 * 8, top = pointer.y / 8 * 16;
        for (int y = top; y < top + 16 && y < frame.height; ++y)
            for (int x = left; x < left + 8 && x < frame.width; ++x) {
                uint32_t& p = frame.pixels[static_cast<size_t>(y) * frame.width + x];
                // Flips the three colours and leaves alpha opaque.
                p ^= 0x00FFFFFF;
            }
        return;
    }
    // The linear mode has 640 units across 320 pixels, so unit 639 falls on pixel 319; downwards a
    // unit is a pixel in both graphics modes.
    const int hotX = mode == pc::modeLinear ? pointer.x / 2 : pointer.x;
    const int hotY = pointer.y;
    for (int row = 0; row < static_cast<int>(std::size(arrow)); ++row)
        for (int column = 0; column < static_cast<int>(arrow[row].size()); ++column) {
            const char c = arrow[row][column];
            if (c != '.') setPixel(frame, hotX + column, hotY + row, c == 'o' ? white : black);
        }
}

Frame pointerArrow(double scaleX, double scaleY) {
    constexpr int arrowWidth = static_cast<int>(arrow[0].size()), arrowHeight = static_cast<int>(std::size(arrow));
    Frame image;
    // Rounded up so that a fractional scale does not cut off the last column or row, and never
    // below one pixel: 11 columns at 1.5 make 17 pixels.
    image.width = std::max(1, static_cast<int>(std::ceil(arrowWidth * scaleX)));
    image.height = std::max(1, static_cast<int>(std::ceil(arrowHeight * scaleY)));
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Maps back to the arrow's column: at scale 1.5, pixel 16 gives 10, the last one. The
            // limit keeps a rounding error in the division from reading past the row.
            const int column = std::min(static_cast<int>(x / scaleX), arrowWidth - 1);
            const int row = std::min(static_cast<int>(y / scaleY), arrowHeight - 1);
            const char c = arrow[row][column];
            if (c != '.') image.pixels[static_cast<size_t>(y) * image.width + x] = c == 'o' ? white : black;
        }
    return image;
}

void composeFrame(Frame& frame, const Pointer& pointer) {
    const uint8_t mode = pc::video.mode;
    // Must come before rendering, since the renderers write by the mode's dimensions without
    // checking the buffer's size.
    resize(frame, screenSizeOf(mode));
    if (mode == pc::modeLinear) {
        renderLinear(frame);
    } else {
        uint32_t lookup[16];
        // Planar and text colour numbers pass through two tables, attribute register and then DAC;
        // both are resolved here, once a frame.
        for (int i = 0; i < 16; ++i) lookup[i] = shown(pc::video.attribute[i]);
        if (mode == pc::modePlanar)
            renderPlanar(frame, lookup);
        else
            renderText(frame, lookup);
    }
    drawPointer(frame, mode, pointer);
}

bool ShownScreen::differs(const Pointer& pointer) const {
    const auto& video = pc::video;
    // These cheap checks also guard the comparisons below: with no capture the copies may be
    // empty, and with another mode memory_ would hold spans of a different size.
    if (!captured_ || video.mode != mode_ || video.dac.pixelMask != pixelMask_ || !(pointer == pointer_)) return true;
    if (std::memcmp(video.dac.rgb.data(), dac_.data(), dac_.size()) != 0) return true;
    if (std::memcmp(video.attribute.data(), attribute_.data(), attribute_.size()) != 0) return true;
    bool same = true;
    size_t at = 0;
    // The visitor cannot stop the walk, so after the first difference it only skips the comparing.
    forShownMemory(mode_, [&](const uint8_t* bytes, size_t n) {
        if (same && std::memcmp(bytes, memory_.data() + at, n) != 0) same = false;
        at += n;
    });
    return !same;
}

void ShownScreen::capture(const Pointer& pointer) {
    const auto& video = pc::video;
    captured_ = true;
    mode_ = video.mode;
    pixelMask_ = video.dac.pixelMask;
    pointer_ = pointer;
    dac_.assign(video.dac.rgb.begin(), video.dac.rgb.end());
    attribute_.assign(video.attribute.begin(), video.attribute.end());
    // Emptied first because the spans are appended; the planar mode adds four, one after another.
    memory_.clear();
    forShownMemory(mode_, [&](const uint8_t* bytes, size_t n) { memory_.insert(memory_.end(), bytes, bytes + n); });
}

} // namespace window
