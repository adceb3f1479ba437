#include "screens/entries.h"

// Not built yet: returns to the menu at once.
void runScoreSummary() {}
