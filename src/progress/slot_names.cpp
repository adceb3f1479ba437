/*
 * Both lookups index one constant table by slot number, so a slot's short label and full name sit
 * in one row and change together.
 */
#include "progress/slot_names.h"

namespace progress {

namespace {

struct SlotText {
    const char* summaryLabel;
    const char* name;
};

// A row's position is its slot number: the fourth row is slot 3, so reordering rows would put
// wrong labels beside the scores.
constexpr SlotText slotTexts[14] = {
    {"SPAN: 1 letter", "Recognition Span, 1 letter"},
    {"2 letters", "Recognition Span, 2 letters"},
    {"3 letters", "Recognition Span, 3 letters"},
    {"Character: hor. left number", "Character Recognition, digits, horizontal left"},
    {"hor. left letter", "Character Recognition, letters, horizontal left"},
    {"hor. right number", "Character Recognition, digits, horizontal right"},
    {"hor. right letter", "Character Recognition, letters, horizontal right"},
    {"vertical number", "Character Recognition, digits, vertical"},
    {"vertical letter", "Character Recognition, letters, vertical"},
    {"Word:      easy", "Word Recognition, easy words"},
    {"hard", "Word Recognition, hard words"},
    {"synonym1", "Synonym Recognition, easy words"},
    {"synonym2", "Synonym Recognition, hard words"},
    {"MIND IMAGING", "Mind Imaging"},
};

} // namespace

// The range is tested before the table is read, so -1 or 14 never indexes outside the rows.
const char* slotName(int slot) { return slot >= 0 && slot < 14 ? slotTexts[slot].name : ""; }
const char* summaryLabel(int slot) { return slot >= 0 && slot < 14 ? slotTexts[slot].summaryLabel : ""; }

} // namespace progress
