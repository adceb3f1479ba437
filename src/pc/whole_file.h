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

} // namespace pc
