#include "exercises/entries.h"

// Not built yet: returns to the menu at once.
void runRecognitionSpan() {}
