// The Setup screen: option marks, three number fields and the colour strip
// over "setup3.pcx", worked with the mouse or with the keyboard. Every change
// takes effect in memory at once; saveAndQuit takes it to the disk.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "input/services.h"
#include "input/sound.h"
#include "pc/tap_targets.h"
#include "screens/caption.h"
#include "screens/screens.h"
#include "screens/setup_layout.h"
#include "store/settings.h"
#include "video/picture.h"
#include "video/screen.h"

namespace {

constexpr KeyCode keyEscape = pc::keyCodeForChar('\x1b');  // 011B

constexpr uint8_t colourMark = house::lightBox;       // chosen options, the number being edited
constexpr uint8_t colourGround = house::setupGround;  // erases marks and cursors
constexpr uint8_t colourCursor = house::setupCursor;

// ----- Option marks -------------------------------------------------------------

// A multiple-choice setting and where the mark of its value v lies:
// a 10x5 box at (markX, stepY * v + baseY).
struct OptionSetting {
    Option option;
    int16_t* value;
    int16_t markX, stepY, baseY;
};

// In the order the marks are drawn on entry, which is the order of Option:
// a choice field's option indexes this table.
constexpr OptionSetting optionSettings[] = {
    {optSpanLetters, &settings.spanLetters, 10, 13, 25}, {optCharKind, &settings.charKind, 85, 11, 25},
    {optCharLayout, &settings.charLayout, 85, 13, 46},   {optTheme, &settings.theme, 15, 13, 105},
    {optWordMode, &settings.wordMode, 185, 13, 28},      {optScoringOff, &settings.scoringOff, 219, 12, 118},
    {optReader, &settings.reader, 270, 12, 31},          {optSoundOff, &soundOff, 273, 13, 119},
    {optImagingMode, &settings.imagingMode, 85, 11, 148},
};

constexpr bool inOptionOrder() {
    for (size_t i = 0; i < std::size(optionSettings); ++i)
        if (optionSettings[i].option != static_cast<Option>(i)) return false;
    return std::size(optionSettings) == optImagingMode + 1;
}
static_assert(inOptionOrder(), "optionSettings[o] is the setting of Option o, one entry each");

void fillOptionMark(const OptionSetting& option, uint8_t colour) {
    fillRect(option.markX, static_cast<int16_t>(option.stepY * *option.value + option.baseY), 10, 5, colour);
}

// ----- Fields -------------------------------------------------------------------

// The number fields' settings and caps.
struct NumberSetting {
    int field;
    int16_t* value;
    int16_t cap;
};
const NumberSetting numberSettings[] = {
    {fieldSpanWidth, &settings.spanWidth, 12},
    {fieldImagingPace, &settings.imagingPace, 50},
    {fieldRounds, &settings.rounds, 50},
};

const NumberSetting* numberSettingOf(int field) {
    for (const auto& number : numberSettings)
        if (number.field == field) return &number;
    return nullptr;
}

// The two cyclic orders the cursor keys move along.
constexpr int downOrder[fieldCount] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 27,
                                       28, 18, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24, 25, 26, 29};
constexpr int rightOrder[fieldCount] = {0,  8,  14, 22, 1,  9,  15, 23, 2,  10, 16, 24, 3,  11, 17,
                                        12, 4,  19, 25, 5,  13, 18, 20, 26, 6,  27, 21, 28, 7,  29};

int neighbour(const int (&order)[fieldCount], int field, int step) {
    int at = 0;
    while (order[at] != field) ++at;
    return order[(at + step + fieldCount) % fieldCount];
}

// ----- Mouse zones --------------------------------------------------------------

// The zones as a finger's tap may reach them (see pc/tap_targets.h).
constexpr auto tapZones = [] {
    std::array<pc::TapZone, std::size(mouseZones)> zones{};
    for (size_t i = 0; i < zones.size(); ++i)
        zones[i] = {mouseZones[i].left, mouseZones[i].right, mouseZones[i].top, mouseZones[i].bottom};
    return zones;
}();

const MouseZone* zoneAt(int16_t x, int16_t y) {
    for (const auto& zone : mouseZones)
        if (zone.left <= x && x <= zone.right && zone.top <= y && y <= zone.bottom) return &zone;
    return nullptr;
}

// ----- The colour strip ---------------------------------------------------------

void drawStripColumn(int k) { fillRect(static_cast<int16_t>(20 + k), 185, 1, 5, static_cast<uint8_t>(k)); }

void drawStripMarker(int16_t k) {
    fillRect(static_cast<int16_t>(k + 19), 184, 3, 7, colourMark);
    fillRect(static_cast<int16_t>(k + 20), 185, 1, 5, static_cast<uint8_t>(k));
}

void removeStripMarker(int16_t k) {
    fillRect(static_cast<int16_t>(k + 19), 184, 3, 7, colourGround);
    for (int column = k - 1; column <= k + 1; ++column)
        if (column >= 0 && column <= 255) drawStripColumn(column);
}

// ----- Screen state -------------------------------------------------------------

// Four characters are typed; the rest is room for the decimal text of any
// 16-bit value a hand-edited setup.dat may hold.
constexpr int entryDigits = 4;

struct SetupState {
    int field = 0;
    int16_t cursorX = 11, cursorY = 38;
    char entryText[8] = {};
    int entryPosition = -1;
    bool leave = false;
    bool exitRequest = false;
};

bool isNumberField(int field) { return setupFields[field].kind == numberField; }


void moveTo(SetupState& s, int field) {
    s.field = field;
    s.cursorX = setupFields[field].x;
    s.cursorY = setupFields[field].y;
}

void setEntryToStored(SetupState& s) {
    std::snprintf(s.entryText, sizeof s.entryText, "%d", *numberSettingOf(s.field)->value);
}

void clearEntry(SetupState& s) {
    std::memset(s.entryText, 0, sizeof s.entryText);
    s.entryPosition = -1;
}

void drawNumberBox(const SetupState& s, uint8_t colour) {
    fillRect(static_cast<int16_t>(s.cursorX + 3), static_cast<int16_t>(s.cursorY - 1), 20, 10, colour);
    drawText(static_cast<int16_t>(s.cursorX + 4), s.cursorY, static_cast<uint8_t>(settings.textColour), s.entryText,
             1);
}

void fillCursorMark(const SetupState& s, uint8_t colour) {
    fillRect(static_cast<int16_t>(s.cursorX - 6), s.cursorY, 4, 5, colour);
}

// Before every click and key the current field loses its cursor mark; a
// number field shows its stored value on the plain ground instead.
void removeIndication(SetupState& s) {
    if (isNumberField(s.field)) {
        setEntryToStored(s);
        drawNumberBox(s, colourGround);
    } else {
        fillCursorMark(s, colourGround);
    }
}

// ----- Actions ------------------------------------------------------------------

void setOption(Option which, int16_t value) {
    const OptionSetting& option = optionSettings[which];
    hideMouseCursor();
    fillOptionMark(option, colourGround);
    *option.value = value;
    showCaption();  // the reader may have changed
    fillOptionMark(option, colourMark);
    showMouseCursor();
}

// The entry text as a decimal number; 0 and below leave the setting alone.
void applyNumber(const SetupState& s) {
    const NumberSetting* number = numberSettingOf(s.field);
    const long n = std::strtol(s.entryText, nullptr, 10);
    if (n > 0) *number->value = static_cast<int16_t>(n > number->cap ? number->cap : n);
}

void clearReaderScores() {
    for (auto& cell : scoreTable[settings.reader]) cell = {0.0f, 0.0f};
    hideMouseCursor();
    fillRect(219, 144, 10, 5, colourMark);  // stays until the screen is left
    showMouseCursor();
}

// Left and Right move the marker, wrapping at the strip's ends; any other key
// ends the adjustment and does nothing else. The mouse is not read meanwhile.
void adjustColour() {
    KeyCode key = keyLeft;
    for (;;) {
        drawStripMarker(settings.textColour);
        if (key != keyLeft && key != keyRight) return;
        while (peekKeyCode() == 0) {}
        key = readKeyCode();
        removeStripMarker(settings.textColour);
        int16_t& colour = settings.textColour;
        if (key == keyLeft) colour = static_cast<int16_t>(colour == 0 ? 255 : colour - 1);
        if (key == keyRight) colour = static_cast<int16_t>(colour == 255 ? 0 : colour + 1);
    }
}

void applyField(SetupState& s) {
    const SetupField& field = setupFields[s.field];
    switch (field.kind) {
        case choiceField: setOption(field.option, field.value); break;
        case numberField: applyNumber(s); break;
        case colourField: adjustColour(); break;
        case clearField: clearReaderScores(); break;
        case exitField: s.exitRequest = true; break;
    }
}

// ----- Mouse and keys -----------------------------------------------------------

// The work of the zone under a left button; false when the position is in none.
// `colourChosen` tells a strip click, which applies no field action.
bool chooseByMouse(SetupState& s, bool& colourChosen) {
    const MouseZone* zone = zoneAt(mouseState.x, mouseState.y);
    if (!zone) return false;
    switch (zone->work) {
        case chooseField: moveTo(s, zone->field); break;
        case chooseNumber:
            moveTo(s, zone->field);
            setEntryToStored(s);
            hideMouseCursor();
            drawNumberBox(s, colourMark);
            showMouseCursor();
            s.entryPosition = -1;
            break;
        case chooseColour:
            hideMouseCursor();
            removeStripMarker(settings.textColour);
            settings.textColour = static_cast<int16_t>(mouseState.x / 2 - 20);
            drawStripMarker(settings.textColour);
            showMouseCursor();
            colourChosen = true;
            break;
        case leaveScreen: s.leave = true; break;
    }
    return true;
}

int digitOf(KeyCode key) {
    for (int d = 0; d < 10; ++d)
        if (key == keyDigits[d] || key == keyPads[d]) return d;
    return -1;
}

void handleKey(SetupState& s, KeyCode key) {
    int next = -1;
    if (key == keyDown) next = neighbour(downOrder, s.field, 1);
    if (key == keyUp) next = neighbour(downOrder, s.field, -1);
    if (key == keyRight) next = neighbour(rightOrder, s.field, 1);
    if (key == keyLeft) next = neighbour(rightOrder, s.field, -1);
    if (next >= 0) {
        moveTo(s, next);
        if (isNumberField(s.field)) {
            setEntryToStored(s);
            drawNumberBox(s, colourGround);
            s.entryPosition = -1;
        } else {
            fillCursorMark(s, colourCursor);
        }
    }
    if (!isNumberField(s.field)) return;
    if (const int digit = digitOf(key); digit >= 0) {
        if (s.entryPosition == -1) clearEntry(s);
        // A digit past the fourth is not stored: it could not change a capped value.
        if (s.entryPosition < entryDigits - 1) s.entryText[++s.entryPosition] = static_cast<char>('0' + digit);
    } else if (key == keyBackspace && s.entryPosition > -1) {
        --s.entryPosition;
    }
    drawNumberBox(s, colourMark);
}

void drawSetupScreen() {
    hideMouseCursor();
    drawLoadingBanner();
    setFileName(pictureName, "setup3.pcx");
    loadPicture();
    showImage(imageBuffer);
    for (int k = 0; k <= 255; ++k) drawStripColumn(k);
    drawStripMarker(settings.textColour);
    char number[8];
    const struct {
        int16_t x, y, value;
    } numbers[] = {{46, 80, settings.spanWidth}, {99, 135, settings.imagingPace}, {179, 135, settings.rounds}};
    for (const auto& n : numbers) {
        std::snprintf(number, sizeof number, "%d", n.value);
        drawText(n.x, n.y, static_cast<uint8_t>(settings.textColour), number, 1);
    }
    fillRect(5, 38, 4, 5, colourCursor);
    for (const auto& option : optionSettings) fillOptionMark(option, colourMark);
}

} // namespace

void runSetupScreen() {
    drawSetupScreen();
    const pc::OfferedTapZones offered(tapZones);
    SetupState s;
    for (;;) {
        bool mouseChoice = false, colourChosen = false;
        KeyCode key = 0;
        showMouseCursor();
        while (!keyWaiting()) {
            readMouseState();
            if (mouseState.buttons == 2) {
                s.leave = true;
                break;
            }
            if (mouseState.buttons != 1) continue;
            removeIndication(s);
            if (chooseByMouse(s, colourChosen)) {
                mouseChoice = true;
                break;
            }
        }
        waitLeftButtonUp();
        if (s.leave) return;

        if (mouseChoice) {
            clearEntry(s);
        } else {
            hideMouseCursor();
            removeIndication(s);
            while (peekKeyCode() == 0) {}
            key = readKeyCode();
            // Esc leaves as the exit field does: every change is already made.
            if (key == keyEscape) return;
            handleKey(s, key);
        }

        if (mouseChoice || key == keyEnter || isNumberField(s.field)) {
            if (!colourChosen) applyField(s);
            if (!isNumberField(s.field)) fillCursorMark(s, colourCursor);
        }
        if (s.exitRequest) return;
    }
}
