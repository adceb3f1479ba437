#pragma once

// The machine's caption (pc/caption.h, the window's title) as the program
// names itself: the reader and, while one runs, the exercise, "Glance -
// reader 2 - Mind Imaging". Made again whenever either changes: the settings
// read at start-up, an exercise run by the menu or given back, the reader
// changed on the Setup screen (where no exercise runs).
void showCaption(const char* exercise = nullptr);
