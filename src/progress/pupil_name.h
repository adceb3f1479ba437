#pragma once
#include <string>
#include <string_view>

// A pupil's name, as glance --pupil takes it and a play folder under
// pupils/ is named: letters of any script (with the marks their writing
// joins to them), digits, spaces, '-' and '.', at most 40 characters, in
// UTF-8. Never a path: no '/', no '\', nothing but dots, no leading dot;
// and no '.' at the end, which the FAT and SMB shares of schools drop from a
// folder's name. Spaces at the ends are dropped and runs of them are one, as
// the page does, so that a name has one spelling.
namespace progress {

constexpr size_t longestPupilName = 40;  // characters, not bytes

// Empty when `name` is a pupil's name; otherwise why not, for a person:
// "a pupil's name holds letters, digits, spaces, '-' and '.' only, not '/'".
// `madeBefore` for a folder made before a trailing '.' was refused: still
// played in, never made anew.
std::string pupilNameProblem(std::string_view name, bool madeBefore = false);

// The name as typed, in its one spelling: no space at either end, one
// between words. (Characters are kept as typed: composing them as the page
// does would need Unicode's tables.)
std::string tidyPupilName(std::string_view typed);

// Whether two names are one pupil's, letters compared ignoring case ("anna"
// is "Anna", "zoë" is "ZOË").
bool samePupil(std::string_view a, std::string_view b);

} // namespace progress
