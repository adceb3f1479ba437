/*
 * Both functions build the caption afresh from the current state and pass it to pc::setCaption.
 */
#include "screens/caption.h"

#include <string>

#include "pc/caption.h"
#include "store/settings.h"

void showStartCaption() { pc::setCaption(pupilName().empty() ? "Glance" : "Glance - " + pupilName()); }

void showCaption(const char* exercise) {
    const std::string& pupil = pupilName();
    // The stored reader counts from 0, so 1 shows as "reader 2".
    std::string text = "Glance - " + (pupil.empty() ? "" : pupil + " - ") + "reader " + std::to_string(settings.reader + 1);
    if (exercise) text = text + " - " + exercise;
    pc::setCaption(text);
}
