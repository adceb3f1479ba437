#pragma once
#include <string>
#include <string_view>

// How every host writes a record (a screen picture, a dump, a tones log): to
// PATH.part first, then renamed over PATH, so a reader of PATH finds the old
// file or the whole new one, never a part. PATH.part is made afresh, never
// through a link (a stale one is removed first), and a PATH that is anything
// but a plain file (a device, a folder, a link) is left alone.
namespace common {

// False when it could not be written whole; no PATH.part is left then, and
// `why` (when given) says what went wrong.
bool replaceFile(const std::string& path, std::string_view content, std::string* why = nullptr);

} // namespace common
