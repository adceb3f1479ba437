#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

// The ground floor of every file Glance reads or writes: the program's
// through the emulated DOS, the report's, the hosts' records. Only a plain
// file is taken, opened without waiting, so a FIFO, a folder or a device in
// a file's place can neither hold nor end the process.
namespace files {

constexpr int64_t noLimit = INT64_MAX;

struct PlainFile {
    int fd = -1;       // -1 when not opened
    int error = 0;     // errno of the failure; 0 when refused for what it is
    int64_t size = 0;  // when opened
    // Why not, for a person, after the file's name: "is a folder, not a
    // file", "cannot be read: Permission denied".
    std::string why;
};

// Opens `path` with `flags` (O_RDONLY, O_WRONLY | O_CREAT...; O_NONBLOCK and
// O_CLOEXEC are added, and O_NONBLOCK taken off again once the file is known
// to be plain). Refused, and closed again, when the file is anything but a
// plain file or holds more than `limit` bytes.
PlainFile openPlain(const char* path, int flags, int64_t limit = noLimit, mode_t mode = 0666);

// The whole of a plain file of at most `limit` bytes, into `out`; false
// (and `out` empty) when it cannot be had, `why` then saying why.
bool readWholeFile(const char* path, int64_t limit, std::string& out, std::string* why = nullptr);

// All of `content` written on the descriptor, a write that a signal or a
// full disk cut short carried on. False when the system takes no more; errno
// says why (a write of nothing, which would never end, as a full disk).
bool writeAll(int fd, std::string_view content);
// The same, saying how many bytes went.
bool writeAll(int fd, std::string_view content, size_t& written);

// The system's words for an errno ("No space left on device").
std::string cause(int error);

// A file made whole or not at all: `content` written under no name (or a
// name of this process's own, with a random part), flushed, then linked as
// `path`, which fails when `path` exists already. A temporary of ours a
// killed process left beside it is cleared on the way.
// `noLinks` where the file system has no hard links: nothing was made.
enum class Created { made, exists, failed, noLinks };
Created createWhole(const std::string& path, std::string_view content, mode_t mode, std::string* why = nullptr);

// A temporary of this process's own beside `path` ("NAME.glance-" and a
// random part), made exclusively, never through a link, and open for
// writing in `fd`; stale ones of ours are cleared first. Empty (and fd -1)
// when none can be made.
std::string ownTemporary(const std::string& path, int& fd, std::string* why = nullptr);

} // namespace files
