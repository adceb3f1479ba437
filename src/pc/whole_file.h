#pragma once
#include <string_view>

// Writing a whole file at once, the way a careful DOS program replaces a
// file it keeps.
namespace pc {

// Replaces the content of the file `name` with `content`. The bytes go to a
// temporary file ("setup.new" for "setup.dat") beside the file itself (beside
// a symbolic link's target, so the link stays), made exclusively and never
// through a link (a stale one is removed first), flushed to the disk, given
// the file's mode (and, where the process may, its owner and group) and
// renamed over it. When no temporary file can be made there (a
// folder the process may not write in), or the rename is refused (a sticky
// folder, the file another user's), the file is written in place: the new
// bytes over the old, then cut to their length, and flushed, so the file is
// never empty. False only when neither way completed; the file then keeps
// its old content unless the in-place write got under way.
bool writeWholeFile(const char* name, std::string_view content);

// All of `content` written on the descriptor, a write that a signal or a
// full disk cut short carried on; false when the system takes no more.
bool writeAll(int fd, std::string_view content);

} // namespace pc
