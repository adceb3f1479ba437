#pragma once
#include <string>
#include <string_view>

// Replacing a file whole: the new bytes go to a temporary file beside it,
// are flushed to the disk and renamed over it, so a reader (or a power cut)
// finds the old file or the whole new one. Where no temporary can be made
// (a folder the process may not write in) or it may not take the file's
// place (a sticky folder, the file another user's), the file is written in
// place: the new bytes over the old, then cut to their length, and flushed,
// so it is never empty.
namespace files {

struct Replacing {
    enum class Temporary {
        dosNew,  // "setup.new" for "setup.dat", made afresh: the DOS program's own name
        part,    // "PATH.part", made afresh: a host's record
        ours,    // a name of this process's own, with a random part: touches no other file
    } temporary = Temporary::ours;
    // A symbolic link is followed to its target, so the link stays; or the
    // name is refused unless it is a plain file itself.
    bool followLink = true;
};

// The ways Glance replaces its files.
// setup.dat and history.run: "setup.new" beside the file a link leads to.
inline constexpr Replacing dosFile{Replacing::Temporary::dosNew, true};
// A page of the report: a temporary of its own, beside the file a link leads to.
inline constexpr Replacing pageFile{Replacing::Temporary::ours, true};
// A host's record (a screen picture, a dump, a tones log): PATH.part, and a
// PATH that is anything but a plain file (a link too) left alone.
inline constexpr Replacing recordFile{Replacing::Temporary::part, false};

// False when neither way completed; the file then keeps its old content
// unless the in-place write got under way. `why` (when given) says what
// went wrong, for a person: "is not a regular file", "No space left on device".
bool replaceFile(const std::string& path, std::string_view content, Replacing how = {}, std::string* why = nullptr);

} // namespace files
