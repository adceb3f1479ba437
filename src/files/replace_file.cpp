#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "files/plain_file.h"

namespace files {

namespace {

bool fail(std::string* why, const std::string& what) {
    if (why) *why = what;
    return false;
}

// The file a name stands for: a symbolic link is followed to its target, so
// the new content goes where the old one is.
std::string resolvedPath(const std::string& name) {
    char resolved[PATH_MAX];
    if (::realpath(name.c_str(), resolved)) return resolved;
    return name;  // no such file yet: it is made under its own name
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// "setup.dat" is written as "setup.new" beside it, as the program always did.
std::string dosNewName(const std::string& target) {
    const std::string folder = folderOf(target);
    std::string base = target.substr(folder.size());
    if (const auto dot = base.rfind('.'); dot != std::string::npos && dot > 0) base.erase(dot);
    return folder + base + ".new";
}

// A fixed temporary name: one left by a killed run (or planted there) is
// removed first, never followed: O_EXCL with O_NOFOLLOW fails on anything
// still in the way.
int makeFixedTemporary(const std::string& temporary, std::string* why) {
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) return fail(why, cause(errno)), -1;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) fail(why, cause(errno));
    return fd;
}

enum class Replaced { done, failed, refused };

// `refused`: the folder let the temporary file be made but not be renamed
// over the file (a sticky shared folder, the file another user's): the
// temporary file is gone and the file untouched.
Replaced replaceThroughTemporary(int fd, const std::string& temporary, const std::string& target,
                                 const struct stat* old, std::string_view content, std::string* why) {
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
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) == 0) return Replaced::done;
    if (ok) error = errno;
    ::unlink(temporary.c_str());
    fail(why, cause(error));
    const bool refused = ok && (error == EPERM || error == EACCES);
    return refused ? Replaced::refused : Replaced::failed;
}

// The new content over the old, then the file cut to its length: the file
// on the disk is never empty, and a write that fails leaves the old bytes
// it did not reach.
bool writeInPlace(const std::string& target, std::string_view content, std::string* why) {
    const PlainFile file = openPlain(target.c_str(), O_WRONLY | O_NOFOLLOW);
    if (file.fd < 0) return fail(why, file.error ? cause(file.error) : file.why);
    bool ok = writeAll(file.fd, content) && ::ftruncate(file.fd, static_cast<off_t>(content.size())) == 0 &&
              ::fsync(file.fd) == 0;
    int error = errno;
    if (::close(file.fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    return ok || fail(why, cause(error));
}

} // namespace

bool replaceFile(const std::string& path, std::string_view content, Replacing how, std::string* why) {
    struct stat old {};
    bool exists;
    std::string target = path;
    if (how.followLink) {
        target = resolvedPath(path);
        exists = ::stat(target.c_str(), &old) == 0;
    } else {
        exists = ::lstat(path.c_str(), &old) == 0;
    }
    if (exists && !S_ISREG(old.st_mode)) return fail(why, "it is not a regular file");
    int fd = -1;
    std::string temporary;
    switch (how.temporary) {
        case Replacing::Temporary::dosNew:
            temporary = dosNewName(target);
            fd = makeFixedTemporary(temporary, why);
            break;
        case Replacing::Temporary::part:
            temporary = target + ".part";
            fd = makeFixedTemporary(temporary, why);
            break;
        case Replacing::Temporary::ours: temporary = ownTemporary(target, fd, why); break;
    }
    if (fd >= 0) {
        const Replaced replaced = replaceThroughTemporary(fd, temporary, target, exists ? &old : nullptr, content, why);
        if (replaced != Replaced::refused) return replaced == Replaced::done;
    }
    // No temporary file beside it, or one that may not take the file's place:
    // the old way, in place, is still better than losing what is to be saved.
    return exists && writeInPlace(target, content, why);
}

} // namespace files
