#pragma once
#include <string>
#include <string_view>

// Adding a line to a file that several programs may append to at once.
namespace files {

// Appends `line` (its line end included) to the file `path` in one write on
// a descriptor opened for appending: the system puts a write of a few
// hundred bytes at the end whole, so lines of two programs never mix and a
// kill leaves whole lines. A write that fails part way (a full disk) is cut
// back to the file's old length. A new file is made with `header` before
// its line, whole or not at all; a last line a crash left without its line
// end gets one first. When `headerAgain` says so of the file's last line (a
// file begun in an older layout), the header goes before the line too. Only
// a plain file is appended to, without waiting. False when the line did not
// go whole; `why` then says what went wrong ("No space left on device").
bool appendLine(const std::string& path, std::string_view header, std::string_view line,
                bool (*headerAgain)(std::string_view lastLine) = nullptr, std::string* why = nullptr);

} // namespace files
