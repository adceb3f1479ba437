#pragma once
#include <string>
#include <string_view>

// Adding a line to a file that several programs may append to at once, the
// way DOS's share mode lets a program append to a shared log.
namespace pc {

// Appends `line` (its line end included) to the file `name` whole, or not
// at all (files/append_line.h): a new file gets `header` first, and so does
// one whose last line `headerAgain` says is of an older layout. Refused as
// dosOpen refuses (a read-only file, anything but a plain file, without
// waiting). False when the line did not go whole; `why` then names the
// cause ("No space left on device").
bool appendLine(const char* name, std::string_view header, std::string_view line,
                bool (*headerAgain)(std::string_view lastLine) = nullptr, std::string* why = nullptr);

} // namespace pc
