#pragma once
#include <string>

// A pupil's own play folder: pupils/NAME/ in the data folder (the current
// folder when the program starts, where glance-launch seeds the pictures and
// texts), so that every pupil of a shared computer has a setup.dat and a
// history.csv of their own.
namespace common {

inline constexpr const char* pupilsFolderName = "pupils";

// The pupil a typed name means, in the data folder (the current folder):
// the name tidied (progress::tidyPupilName), or the folder in pupils/ whose
// name is the same ignoring case, so that "anna" plays in Anna's folder.
// Empty when `name` is set; otherwise why the name is none, for a person.
std::string choosePupil(const std::string& typed, std::string& name);

// Makes pupils/NAME (the name a choosePupil's) and makes it the current
// folder. Empty when done; otherwise what went wrong, for a person.
std::string enterPupilFolder(const std::string& name);

// Then, once the folder's lock is held (common::lockPlayFolder), seeds it as
// glance-launch seeds a play folder: each picture and text of the data
// folder brought up to date, and the data folder's setup.dat with its
// scores cleared, only when the pupil has none yet. Empty when done;
// otherwise what went wrong, with what was seeded so far left in place.
std::string seedPupilFolder();

// setup.dat's text for a new pupil: `setup` with every score and time 0.00
// (the settings kept), each in its field; as it is when it is not a
// setup.dat's one line of 91 numbers.
std::string withoutScores(const std::string& setup);

} // namespace common
