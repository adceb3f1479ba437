#pragma once
#include <string_view>

// Adding a line to a file that several programs may append to at once, the
// way DOS's share mode lets a program append to a shared log.
namespace pc {

// Appends `line` (its line end included) to the file `name` in one write on
// a descriptor opened for appending: the system puts a write of a few
// hundred bytes at the end whole, so lines of two programs never mix and a
// kill leaves whole lines. The program that creates the file (exclusively)
// writes `header` before its line; a last line a crash left without its
// line end gets one first. When `headerAgain` says so of the file's last
// line (a file begun in an older layout), the header goes before the line
// too. Refused as dosOpen refuses (a read-only file, anything but a plain
// file, without waiting). False when the line did not go whole.
bool appendLine(const char* name, std::string_view header, std::string_view line,
                bool (*headerAgain)(std::string_view lastLine) = nullptr);

} // namespace pc
