#pragma once
#include <string>
#include <string_view>

// A pupil's name, as glance --pupil takes it and a play folder under
// pupils/ is named: letters of any script (with the marks their writing
// joins to them), digits, spaces, '-' and '.', at most 40 characters, in
// UTF-8. Never a path: no '/', no '\', nothing but dots, no leading dot.
namespace progress {

constexpr size_t longestPupilName = 40;  // characters, not bytes

// Empty when `name` is a pupil's name; otherwise why not, for a person:
// "a pupil's name holds letters, digits, spaces, '-' and '.' only, not '/'".
std::string pupilNameProblem(std::string_view name);

} // namespace progress
