#include "screens/caption.h"

#include <string>

#include "pc/caption.h"
#include "store/settings.h"

void showCaption(const char* exercise) {
    std::string text = "Glance - reader " + std::to_string(settings.reader + 1);
    if (exercise) text = text + " - " + exercise;
    pc::setCaption(text);
}
