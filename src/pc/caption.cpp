/*
 * Holds one text and a count that rises only when a different text is set.
 */
#include "pc/caption.h"

namespace pc {

namespace {

std::string text = "Glance";
uint32_t changes = 0;

} // namespace

void setCaption(std::string_view newText) {
    if (newText == text) return;
    text = newText;
    ++changes;
}

const std::string& caption() { return text; }

uint32_t captionChanges() { return changes; }

} // namespace pc
