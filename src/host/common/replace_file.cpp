/*
 * Writes the content to a new file beside the target, closes it and then renames it into place. A
 * failure after that file was made removes it again and reports the error of the step that failed
 * first.
 */
#include "host/common/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace common {

namespace {

bool fail(std::string* why, const char* what) {
    if (why) *why = what;
    return false;
}

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // A write may take only part of the content; the loop goes on with the rest.
        content.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

} // namespace

bool replaceFile(const std::string& path, std::string_view content, std::string* why) {
    struct stat old {};
    // lstat looks at a link itself, not at what it points to. A path that does not exist passes.
    if (::lstat(path.c_str(), &old) == 0 && !S_ISREG(old.st_mode)) return fail(why, "it is not a regular file");
    const std::string partial = path + ".part";
    if (::unlink(partial.c_str()) != 0 && errno != ENOENT) return fail(why, std::strerror(errno));
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return fail(why, std::strerror(errno));
    bool ok = writeAll(fd, content);
    // Kept now, because close and unlink may change errno.
    int error = errno;
    // close can report a write error that write did not; an earlier error takes precedence.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(partial.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (ok) return true;
    ::unlink(partial.c_str());
    return fail(why, std::strerror(error));
}

} // namespace common
