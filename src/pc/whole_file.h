#pragma once
#include <string>
#include <string_view>

// Writing a whole file at once, the way a careful DOS program replaces a
// file it keeps.
namespace pc {

// Replaces the content of the file `name` with `content`, through a
// temporary file ("setup.new" for "setup.dat") beside the file itself
// (beside a symbolic link's target, so the link stays), flushed and renamed
// over it, with the file's mode kept; written in place where the folder
// takes no new file (files/replace_file.h). False only when neither way
// completed; `why` then names the cause ("No space left on device").
bool writeWholeFile(const char* name, std::string_view content, std::string* why = nullptr);

// Makes the file `name` holding `content`, only when there is none by that
// name, whole or not at all. `exists` when there is one: it is left as it is.
enum class NewFile { made, exists, failed };
NewFile writeNewFile(const char* name, std::string_view content, std::string* why = nullptr);

// A copy of a file that cannot be read, kept beside it under a name of its
// own, never over another file: "setup-unreadable.dat" for "setup.dat", or
// with a number when that is taken ("setup-unreadable-2.dat"). The name it
// was given, or empty when no copy could be made (`why` says why).
std::string keepAside(const char* name, std::string_view content, std::string* why = nullptr);

// Words for the reader about a file, outside the screen (pc/host.h).
void tellReader(const std::string& message);

} // namespace pc
