#pragma once

// The fourteen score slots (0..13, store/settings.h) by their names, as
// readers meet them. One table, below the program and the report alike:
// the Score summary draws its labels from it, and the report, which links
// nothing of the program (glance-progress stands alone), quotes them.
namespace progress {

// A name that stands alone ("Recognition Span, 2 letters"): the history's
// label column and the report's headings.
const char* slotName(int slot);
// The label the Score summary draws beside a slot's values ("SPAN: 1
// letter", "hard"...), which only reads whole beside the others.
const char* summaryLabel(int slot);

} // namespace progress
