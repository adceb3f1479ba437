#pragma once
#include <string>
#include <string_view>

// How every host writes a record (a screen picture, a dump, a tones log): to
// PATH.part first, then renamed over PATH, so a reader of PATH finds the old
// file or the whole new one, never a part.
namespace common {

// False when it could not be written whole; no PATH.part is left then.
bool replaceFile(const std::string& path, std::string_view content);

} // namespace common
