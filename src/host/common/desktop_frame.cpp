/*
 * Composes a frame from the emulated screen with the mouse pointer on top, and tells whether a new
 * frame would look different. Pointer positions come in mouse units, 640 across in each mode, and
 * drawing turns them into pixels by mode. ShownScreen keeps copies of what a frame depends on, not
 * its pixels: capture records them and differs compares them with the present state.
 */
#include "host/common/desktop_frame.h"

#include <cstring>
#include <string_view>

#include "pc/video.h"

namespace host {

namespace {

// Our arrow: X the black outline, o the white body.
constexpr std::string_view arrow[] = {
    "X..........", "XX.........", "XoX........", "XooX.......", "XoooX......", "XooooX.....",
    "XoooooX....", "XooooooX...", "XoooooooX..", "XooooooooX.", "XooooXXXXX.", "XooXooX....",
    "XoX.XooX...", "XX..XooX...", "X....XooX..", ".....XXXX..",
};

// Clips pixel by pixel, so an arrow whose tip is near the right or bottom edge is cut off there.
void setPixel(RgbImage& image, int x, int y, uint8_t level) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
    p[0] = p[1] = p[2] = level;
}

// The spans of video memory a mode shows, as the bytes a frame depends on.
template <class Visit>
void forShownMemory(uint8_t mode, Visit visit) {
    const auto& video = pc::video;
    if (mode == pc::modeLinear) {
        visit(video.linear.data(), static_cast<size_t>(pc::linearWidth) * pc::linearHeight);
    } else if (mode == pc::modePlanar) {
        // The planes are visited one after another, each only as far as the visible rows reach.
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

void drawPointer(RgbImage& image, uint8_t mode, const Pointer& pointer) {
    if (!pointer.visible) return;
    if (mode != pc::modeLinear && mode != pc::modePlanar) {
        // Text mode: 8 units a character cell across and down.
        const int left = pointer.x / 8 * 8, top = pointer.y / 8 * 16;
        // Snapped to a cell: a pointer at (100, 50) gives left 96 and top 96, which is column 12
        // of row 6. The loops stop at the image's edge.
        for (int y = top; y < top + 16 && y < image.height; ++y)
            for (int x = left; x < left + 8 && x < image.width; ++x) {
                uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
                // Inverting twice gives the old colour back, so the cell must be drawn once on a
                // freshly rendered image.
                for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(255 - p[c]);
            }
        return;
    }
    // 640 units span 320 pixels in the linear mode, so x 639 lands on pixel 319; y is in pixels
    // already.
    const int hotX = mode == pc::modeLinear ? pointer.x / 2 : pointer.x;
    const int hotY = pointer.y;
    for (int row = 0; row < static_cast<int>(std::size(arrow)); ++row)
        for (int column = 0; column < static_cast<int>(arrow[row].size()); ++column) {
            const char c = arrow[row][column];
            if (c != '.') setPixel(image, hotX + column, hotY + row, c == 'o' ? 255 : 0);
        }
}

void composeFrame(RgbImage& image, const Pointer& pointer) {
    // Rendering must come first: it sets the image's size and overwrites the pointer of the frame
    // before.
    renderScreen(image);
    drawPointer(image, pc::video.mode, pointer);
}

bool ShownScreen::differs(const Pointer& pointer) const {
    const auto& video = pc::video;
    // Equal modes are settled before the memory is compared, so the spans visited below match the
    // ones capture stored in memory_. Before the first capture the answer is true.
    if (!captured_ || video.mode != mode_ || video.dac.pixelMask != pixelMask_ || !(pointer == pointer_)) return true;
    if (std::memcmp(video.dac.rgb.data(), dac_.data(), dac_.size()) != 0) return true;
    if (std::memcmp(video.attribute.data(), attribute_.data(), attribute_.size()) != 0) return true;
    bool same = true;
    size_t at = 0;
    forShownMemory(mode_, [&](const uint8_t* bytes, size_t n) {
        if (same && std::memcmp(bytes, memory_.data() + at, n) != 0) same = false;
        // Advances past each span, since memory_ holds them end to end.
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
    memory_.clear();
    // Appends the spans in the order in which differs walks them; both go through forShownMemory
    // to stay in step.
    forShownMemory(mode_, [&](const uint8_t* bytes, size_t n) { memory_.insert(memory_.end(), bytes, bytes + n); });
}

} // namespace host
