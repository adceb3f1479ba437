/*
 * Runs a matching exercise: each round draws five random three-character groups and a sample
 * copied from one of them, and the reader picks the group standing where the sample came from. The
 * settings select one entry of a table holding the pixel places to draw at and the click boxes to
 * test against, so drawing and hit-testing share one description. The entry point validates the
 * settings, resets the run and repeats rounds until the count is reached or a round reports that
 * the run ends.
 */
#include <cstdio>

#include "exercises/exercises.h"
#include "exercises/rounds.h"
#include "input/random.h"
#include "input/services.h"
#include "pc/tap_targets.h"
#include "store/settings.h"
#include "video/screen.h"

namespace {

constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz";
constexpr char digits[] = "0123456789";

struct Rect {
    int16_t x, y, width, height;
};

// A group box in mouse units; a click must lie strictly inside.
struct HitBox {
    int16_t x0, x1, y0, y1;
};
using GroupBoxes = HitBox[5];

constexpr GroupBoxes leftSet = {
    {140, 186, 88, 96}, {222, 268, 88, 96}, {302, 348, 88, 96}, {386, 428, 88, 96}, {462, 508, 88, 96}};
constexpr GroupBoxes rightSet = {
    {74, 124, 88, 96}, {160, 208, 88, 96}, {242, 286, 88, 96}, {314, 366, 88, 96}, {394, 444, 88, 96}};
// The rows are 14 apart, the step runRound uses to draw the column, so the two must change
// together. In all three sets x counts two units a pixel column: 288 here is column 144, the left
// edge of the column box.
constexpr GroupBoxes verticalSet = {
    {288, 332, 56, 63}, {288, 332, 70, 77}, {288, 332, 84, 90}, {288, 332, 98, 104}, {288, 332, 112, 118}};

enum class Layout { sampleLeft, sampleRight, vertical };

// Everything here is in screen pixels except boxes, which points to mouse units; moving a row
// therefore means moving its group boxes by twice as much in x.
struct Variant {
    Layout layout;
    Rect rowBox;               // the row strip, or the column box
    int16_t rowX, rowY;        // the row text, or the first group of the column
    Rect sampleBox;
    int16_t sampleX, sampleY;
    const GroupBoxes* boxes;
    int16_t verdictX;          // the verdict box is (verdictX, 129, 34, 10)
};

// Indexed [charLayout - 1][charKind - 1].
constexpr Variant variants[3][2] = {
    {{Layout::sampleLeft, {74, 86, 185, 9}, 75, 87, {38, 86, 25, 9}, 39, 87, &leftSet, 139},
     {Layout::sampleLeft, {74, 86, 185, 10}, 75, 87, {38, 86, 26, 10}, 39, 87, &leftSet, 139}},
    {{Layout::sampleRight, {38, 86, 185, 9}, 39, 87, {252, 86, 25, 9}, 253, 87, &rightSet, 139},
     {Layout::sampleRight, {38, 86, 185, 10}, 39, 87, {253, 86, 24, 10}, 253, 87, &rightSet, 139}},
    {{Layout::vertical, {144, 55, 26, 65}, 145, 56, {144, 32, 26, 9}, 145, 33, &verticalSet, 140},
     {Layout::vertical, {144, 55, 26, 65}, 145, 56, {144, 32, 26, 9}, 145, 33, &verticalSet, 140}},
};

// Only a click inside a group box answers; the wait goes on for any other.
int hitGroupBox(const GroupBoxes& boxes, int16_t x, int16_t y) {
    for (int i = 0; i < 5; ++i) {
        const HitBox& b = boxes[i];
        if (b.x0 < x && x < b.x1 && b.y0 < y && y < b.y1) return i + 1;
    }
    return -1;
}

void fillBox(const Rect& r) { fillRect(r.x, r.y, r.width, r.height, colourLightBox); }

// False when the run ends.
bool runRound(const Variant& v, const char* glyphs, int glyphCount, int16_t slot) {
    // Zeroing leaves the fourth character of each group as its NUL, which the %s formatting of the
    // row relies on. The groups are drawn independently, so two may be equal.
    char groups[5][4] = {};
    for (auto& group : groups)
        for (int c = 0; c < 3; ++c) group[c] = glyphs[drawRandom() % glyphCount];
    const int sample = drawRandom() % 5;

    const auto colour = static_cast<uint8_t>(settings.textColour);
    char row[32];
    // Five groups with two spaces after each make 25 characters, 26 with the NUL, within the 32 of
    // the buffer.
    std::snprintf(row, sizeof row, "%s  %s  %s  %s  %s  ", groups[0], groups[1], groups[2], groups[3], groups[4]);
    char sampleText[4];
    std::snprintf(sampleText, sizeof sampleText, "%c%c%c", groups[sample][0], groups[sample][1], groups[sample][2]);
    switch (v.layout) {
        case Layout::sampleRight:
            fillBox(v.rowBox);
            drawText(v.rowX, v.rowY, colour, row, 1);
            fillBox(v.sampleBox);
            break;
        case Layout::sampleLeft:
            fillBox(v.sampleBox);
            fillBox(v.rowBox);
            drawText(v.rowX, v.rowY, colour, row, 1);
            break;
        case Layout::vertical:
            fillBox(v.sampleBox);
            fillBox(v.rowBox);
            for (int i = 0; i < 5; ++i) {
                char line[4];
                std::snprintf(line, sizeof line, "%c%c%c", groups[i][0], groups[i][1], groups[i][2]);
                drawText(v.rowX, static_cast<int16_t>(v.rowY + 14 * i), colour, line, 1);
            }
            break;
    }
    drawText(v.sampleX, v.sampleY, colour, sampleText, 1);

    // The boxes' insides, as a finger's tap may reach them.
    pc::TapZone tapZones[5];
    // The hit test excludes the edges, so each zone is drawn in by one unit: a box of 140 to 186
    // gives 141 to 185, the outermost positions that still count as hits.
    for (int i = 0; i < 5; ++i) {
        const HitBox& b = (*v.boxes)[i];
        tapZones[i] = {static_cast<int16_t>(b.x0 + 1), static_cast<int16_t>(b.x1 - 1), static_cast<int16_t>(b.y0 + 1),
                       static_cast<int16_t>(b.y1 - 1)};
    }
    // The lambda limits the life of the offered zones to the wait itself; they are gone before the
    // verdict is drawn.
    const Answer answer = [&] {
        const pc::OfferedTapZones offered(tapZones);
        return awaitAnswer([&](int16_t x, int16_t y) { return hitGroupBox(*v.boxes, x, y); });
    }();
    // This test comes before the value is used, so a run that ends here shows no verdict and
    // records nothing for the unfinished round.
    if (answer.end == Answer::End::runEnds) return false;
    // A click gives the group it hit; a key, its digit.
    const int group =
        answer.end == Answer::End::byMouse ? answer.value : oneCharacterNumber(static_cast<char>(answer.value));

    // Only the position counts, not an equal group elsewhere.
    showVerdict(v.verdictX, 129, 10, group == sample + 1);
    // Recorded once the button is let go.
    waitLeftButtonUp();
    if (settings.scoringOff == 0) recordResult(slot);
    return true;
}

} // namespace

void runCharacterRecognition() {
    hideMouseCursor();
    showExerciseBackground(false);
    const int kind = settings.charKind;
    const int layout = settings.charLayout;
    // Both settings index the variants table less one, so values outside it leave before the
    // lookup, with the background already drawn. Layout 2 with kind 1, for example, takes
    // variants[1][0]: digits, with the sample on the right.
    if (kind < 1 || kind > 2 || layout < 1 || layout > 3) return;

    const Variant& v = variants[layout - 1][kind - 1];
    const char* glyphs = kind == 1 ? digits : letters;
    // The count leaves out the string's NUL, so a draw modulo it can't put a terminator inside a
    // group.
    const int glyphCount = kind == 1 ? 10 : 26;
    const auto slot = static_cast<int16_t>(slotCharacter(kind, layout));
    resetExerciseRun();
    for (int16_t round = 0; round < settings.rounds; ++round)
        if (!runRound(v, glyphs, glyphCount, slot)) return;
    // Earlier rounds pass straight to the next one; only the last verdict is held, and with no
    // rounds there is none to hold.
    if (settings.rounds > 0) holdVerdict(AfterVerdict::runIsOver);
}
