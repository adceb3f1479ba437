/*
 * Opens, reads, writes and creates files for the rest of the program, reporting failures through
 * return values and a `why` text. Reading goes through openPlain, which hands out a descriptor
 * only once fstat has shown a regular file within the limit. Creation first tries a nameless file
 * that is linked into place when complete, and falls back to a locked temporary beside the target.
 * Both ways end in a link, which refuses an existing name, so an existing file is never
 * overwritten here. Leftover temporaries are recognised by their name and by a lock that nobody
 * holds any more.
 */
#include "files/plain_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace files {

namespace {

std::string plainRefusal(const struct stat& st) {
    return S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a plain file";
}

// Whole units of 1,048,576 bytes, rounded down: a limit of 1,572,864 reads "1 MB", and anything
// under one unit "0 MB".
std::string megabytes(int64_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MB"; }

// The slash stays on, so folder + name gives the path back: "a/b.txt" yields "a/". A bare "b.txt"
// yields an empty string, which callers must turn into "." before opening it as a folder.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Temporaries of ours are named "NAME.glance-" and eight hex digits; the one
// being written is held under an flock, so one that can be locked was left
// by a process that died.
constexpr std::string_view ourMark = ".glance-";
// Must agree with the "%08x" in ourTemporaryName, since clearStaleTemporaries compares exact name
// lengths. For "x.csv" that is 5 + 8 + 8 = 21 characters.
constexpr size_t randomDigits = 8;

std::string ourTemporaryName(const std::string& path) {
    static std::random_device device;
    char digits[randomDigits + 1];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(device()));
    return path + std::string(ourMark) + digits;
}

void clearStaleTemporaries(const std::string& path) {
    const std::string folder = folderOf(path);
    const std::string prefix = path.substr(folder.size()) + std::string(ourMark);
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + randomDigits || name.substr(0, prefix.size()) != prefix) continue;
        const std::string stale = folder + std::string(name);
        // O_NOFOLLOW refuses a symbolic link under such a name, and O_NONBLOCK keeps a FIFO there
        // from holding up the open.
        const int fd = ::open(stale.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // LOCK_NB makes flock fail at once while a live writer holds its lock, so that file is
        // left alone. Closing the descriptor gives up the lock taken here.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(stale.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

bool fail(std::string* why, int error) {
    if (why) *why = cause(error);
    return false;
}

// The nameless way: a file with no name until it is whole. `unavailable`
// where the system has no nameless files, or cannot give one a name.
enum class Unnamed { made, exists, failed, unavailable };
Unnamed createUnnamed(const std::string& path, std::string_view content, std::string* why) {
#if defined(O_TMPFILE) && !defined(__EMSCRIPTEN__)
    const std::string folder = folderOf(path);
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) return Unnamed::unavailable;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 0) {  // a system that took it otherwise
        ::close(fd);
        return Unnamed::unavailable;
    }
    // Flushed before it gets a name, so that a name is never given to content the system failed to
    // store.
    if (!writeAll(fd, content) || ::fsync(fd) != 0) {
        fail(why, errno);
        ::close(fd);
        return Unnamed::failed;
    }
    // The /proc entry is a symbolic link to the open file; AT_SYMLINK_FOLLOW makes linkat name the
    // file itself instead of that entry.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    int linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
    if (linked != 0 && errno == ENOENT && ::access("/proc/self/fd", F_OK) != 0)
        linked = ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH);  // no /proc
    // Kept before close, which may change errno.
    const int error = errno;
    ::close(fd);
    if (linked == 0) return Unnamed::made;
    if (error == EEXIST) return Unnamed::exists;
    if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EXDEV || error == EMLINK || error == ENOENT)
        return Unnamed::unavailable;  // a nameless file that cannot be given a name here
    fail(why, error);
    return Unnamed::failed;
#else
    (void)path, (void)content, (void)why;
    return Unnamed::unavailable;
#endif
}

} // namespace

std::string cause(int error) { return std::strerror(error); }

// On success the caller owns the descriptor and must close it. A refusal by kind or size leaves
// `error` at 0 with only `why` set, which is how callers tell it from a system failure.
PlainFile openPlain(const char* path, int flags, int64_t limit, mode_t mode) {
    PlainFile file;
    const int fd = ::open(path, flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        file.error = errno;
        file.why = std::string((flags & O_ACCMODE) == O_RDONLY ? "cannot be read: " : "cannot be written: ") +
                   cause(file.error);
        return file;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        file.error = errno;
        file.why = "cannot be read: " + cause(file.error);
    } else if (!S_ISREG(st.st_mode)) {
        file.why = plainRefusal(st);
    } else if (st.st_size > limit) {
        file.why = "is larger than " + megabytes(limit) + ", more than it should hold";
    } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        file.error = errno;
        file.why = "cannot be opened: " + cause(file.error);
    } else {
        file.fd = fd;
        file.size = st.st_size;
        return file;
    }
    ::close(fd);
    return file;
}

bool readWholeFile(const char* path, int64_t limit, std::string& out, std::string* why) {
    out.clear();
    const PlainFile file = openPlain(path, O_RDONLY, limit);
    if (file.fd < 0) {
        if (why) *why = file.why;
        return false;
    }
    // The size at opening fixes how much is read: bytes appended to the file meanwhile are not
    // picked up.
    out.resize(static_cast<size_t>(file.size));
    size_t got = 0;
    int error = 0;
    while (got < out.size()) {
        const ssize_t n = ::read(file.fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(file.fd);
    out.resize(got);
    if (error == 0) return true;  // a file that shrank meanwhile gives what it held
    out.clear();
    if (why) *why = "cannot be read: " + cause(error);
    return false;
}

bool writeAll(int fd, std::string_view content) {
    size_t written = 0;
    return writeAll(fd, content, written);
}

// `written` is right on failure too; appendBytes in append_line.cpp relies on it to cut off a
// partial line.
bool writeAll(int fd, std::string_view content, size_t& written) {
    written = 0;
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;  // nothing taken: asking again would take nothing again
        if (n <= 0) return false;
        // Of 100 bytes with 60 taken, the next round offers the remaining 40 and `written` stands
        // at 60.
        content.remove_prefix(static_cast<size_t>(n));
        written += static_cast<size_t>(n);
    }
    return true;
}

Created createWhole(const std::string& path, std::string_view content, mode_t mode, std::string* why) {
    switch (createUnnamed(path, content, why)) {
        case Unnamed::made: return Created::made;
        case Unnamed::exists: return Created::exists;
        case Unnamed::failed: return Created::failed;
        case Unnamed::unavailable: break;
    }
    // A name of our own beside it, held under a lock while it is written.
    clearStaleTemporaries(path);
    const std::string own = ourTemporaryName(path);
    const int fd = ::open(own.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) return fail(why, errno), Created::failed;
    (void)::flock(fd, LOCK_EX | LOCK_NB);
    const bool whole = writeAll(fd, content) && ::fsync(fd) == 0;
    int error = errno;
    const int linked = whole ? ::link(own.c_str(), path.c_str()) : -1;
    // From here `error` is link's errno; if the write or flush failed, it keeps that failure
    // instead, and unlink and close cannot disturb either.
    if (whole) error = errno;
    ::unlink(own.c_str());
    ::close(fd);
    if (linked == 0) return Created::made;
    if (whole && error == EEXIST) return Created::exists;
    // No hard links to be had here (the browser's file system says EMLINK):
    // nothing was made, and the file is the caller's to make another way.
    if (whole) return Created::noLinks;
    fail(why, error);
    return Created::failed;
}

// The caller takes over both the descriptor and the name, and must rename or unlink the file. Mode
// 0600 keeps other users out until replaceThroughTemporary sets the final mode.
std::string ownTemporary(const std::string& path, int& fd, std::string* why) {
    clearStaleTemporaries(path);
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string name = ourTemporaryName(path);
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd >= 0) {
            (void)::flock(fd, LOCK_EX | LOCK_NB);
            return name;
        }
        // Only a name already taken is worth another random name, up to eight in all; any other
        // error would come back the same.
        if (errno != EEXIST) break;
    }
    fail(why, errno);
    return {};
}

} // namespace files
