#pragma once

// The machine's caption (pc/caption.h, the window's title) as the program
// names itself: the pupil, the reader and, while one runs, the exercise,
// "Glance - reader 2 - Mind Imaging", "Glance - Anna - reader 2".

// Until setup.dat names the reader: the pupil alone, "Glance - Anna", or
// "Glance" for a folder that is nobody's in particular.
void showStartCaption();
// Made again whenever the reader or the exercise changes: the settings read
// at start-up, an exercise run by the menu or given back, the reader changed
// on the Setup screen (where no exercise runs).
void showCaption(const char* exercise = nullptr);
