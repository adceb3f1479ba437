#include "pc/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace pc {

bool writeAll(int fd, std::string_view content) {
    const char* at = content.data();
    size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

namespace {

// The file a name stands for: a symbolic link is followed to its target, so
// the new content goes where the old one is.
std::string resolvedPath(const char* name) {
    char resolved[PATH_MAX];
    if (realpath(name, resolved)) return resolved;
    return name;  // no such file yet: it is made under its own name
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return path.substr(0, slash + 1);
}

// "setup.dat" is written as "setup.new" beside it, as the program always did.
std::string temporaryName(const std::string& target) {
    const std::string folder = folderOf(target);
    std::string base = target.substr(folder.size());
    if (const auto dot = base.rfind('.'); dot != std::string::npos && dot > 0) base.erase(dot);
    return folder + base + ".new";
}

// The fixed temporary name beside the target. One left by a killed run (or
// planted there) is removed first, never followed: O_EXCL with O_NOFOLLOW
// fails on anything still in the way.
int makeTemporary(const std::string& temporary) {
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) return -1;
    return ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

enum class Replaced { done, failed, refused };

// `refused`: the folder let the temporary file be made but not be renamed
// over the file (a sticky shared folder, the file another user's): the
// temporary file is gone and the file untouched.
Replaced replaceThroughTemporary(int fd, const std::string& temporary, const std::string& target,
                                 const struct stat* old, std::string_view content) {
    bool ok = writeAll(fd, content);
    if (old) {
        // The owner first: a change of owner may clear the set-id bits.
        (void)::fchown(fd, old->st_uid, old->st_gid);
        ok = ok && ::fchmod(fd, old->st_mode & 07777) == 0;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        // The program reads back what it writes, whatever the mask says (the
        // browser's C library reports a mask of 0777).
        ok = ok && ::fchmod(fd, (0666 & ~mask) | S_IRUSR | S_IWUSR) == 0;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temporary.c_str(), target.c_str()) == 0) return Replaced::done;
    const bool refused = ok && (errno == EPERM || errno == EACCES);
    ::unlink(temporary.c_str());
    return refused ? Replaced::refused : Replaced::failed;
}

// The new content over the old, then the file cut to its length: the file
// on the disk is never empty, and a write that fails leaves the old bytes
// it did not reach.
bool writeInPlace(const std::string& target, std::string_view content) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ok = ok && writeAll(fd, content) && ::ftruncate(fd, static_cast<off_t>(content.size())) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

} // namespace

bool writeWholeFile(const char* name, std::string_view content) {
    const std::string target = resolvedPath(name);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return false;
    const std::string temporary = temporaryName(target);
    const int fd = makeTemporary(temporary);
    if (fd >= 0) {
        const Replaced replaced = replaceThroughTemporary(fd, temporary, target, exists ? &old : nullptr, content);
        if (replaced != Replaced::refused) return replaced == Replaced::done;
    }
    // No temporary file beside it, or one that may not take the file's place:
    // the old way, in place, is still better than losing what is to be saved.
    return exists && writeInPlace(target, content);
}

} // namespace pc
