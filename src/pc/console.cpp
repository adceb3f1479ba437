/*
 * Puts characters on the emulated screen at the cursor kept in `video`. consoleWrite feeds its
 * bytes to teletype, which in planar mode handles CR, backspace and BEL itself and leaves the rest
 * to gfxPutChar; in other modes teletypeCell does all the work, scrolling when the cursor passes
 * the last row.
 */
#include "pc/console.h"

#include <cstdio>

#include "pc/font.h"
#include "pc/gfxlib.h"
#include "pc/video.h"

namespace pc {

namespace {

void scrollLinearUp() {
    constexpr uint8_t black[] = {0};
    scrollUp(video.linear.data(), linearWidth * linearHeight, linearWidth * 8, black);
}

void scrollTextUp() {
    constexpr uint8_t blankCell[] = {' ', 0x07};
    scrollUp(video.text.data(), video.text.size(), textColumns * 2, blankCell);
}

// The BIOS teletype of the 256-colour and text modes: 40 or 80 columns.
void teletypeCell(uint8_t code) {
    const bool text = video.mode == modeText;
    const int columns = text ? textColumns : linearWidth / 8;
    const int rows = text ? textRows : linearHeight / 8;
    auto nextRow = [&] {
        if (++video.cursorRow >= rows) {
            text ? scrollTextUp() : scrollLinearUp();
            video.cursorRow = rows - 1;
        }
    };
    switch (code) {
        case '\r': video.cursorColumn = 0; return;
        case '\n': nextRow(); return;
        case '\b':
            if (video.cursorColumn > 0) --video.cursorColumn;
            return;
        case '\a': return;
        default: break;
    }
    if (text) {
        // A cell is two bytes, character then attribute; only the character is written, so the
        // cell keeps its attribute.
        video.text[(video.cursorRow * textColumns + video.cursorColumn) * 2] = code;
    } else {
        // The cell's top left pixel: row 2, column 3 starts at pixel row 16, pixel column 24.
        uint8_t* cell = &video.linear[video.cursorRow * 8 * linearWidth + video.cursorColumn * 8];
        for (int r = 0; r < 8; ++r, cell += linearWidth) {
            // The font table ends at code 127; higher codes paint a black cell.
            const uint8_t bits = code < 128 ? romFontTable[code * 8 + r] : 0;
            for (int k = 0; k < 8; ++k) cell[k] = (bits & (0x80 >> k)) ? 15 : 0;
        }
    }
    // The wrap comes right after the last column, so a line end following a full row leaves an
    // empty row.
    if (++video.cursorColumn >= columns) {
        video.cursorColumn = 0;
        nextRow();
    }
}

} // namespace

void teletype(uint8_t code) {
    if (video.mode == modePlanar) {
        if (code == '\r') {
            video.cursorColumn = 0;
        } else if (code == '\b') {
            if (video.cursorColumn > 0) --video.cursorColumn;
        } else if (code != '\a') {
            gfxPutChar(code);
        }
        return;
    }
    teletypeCell(code);
}

void consoleWrite(const char* text) {
    for (const char* c = text; *c; ++c) {
        // The C library's text mode sends a line end as CR LF.
        if (*c == '\n') teletype('\r');
        teletype(static_cast<uint8_t>(*c));
    }
    std::fputs(text, stderr);
    std::fflush(stderr);
}

} // namespace pc
