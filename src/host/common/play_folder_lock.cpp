#include "host/common/play_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace common {

namespace {

constexpr int openFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

struct LockFile {
    int fd = -1;
    int error = 0;         // why it could not be opened
    bool missing = false;  // there is none, and none can be made here
};

// glance.lock as it is, or made. Made 0666 whatever the umask, so that every
// user of the folder opens the same file; opened for writing where the user
// may, read-only where not: flock takes either.
LockFile openLockFile() {
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::open(playFolderLockName, O_RDWR | openFlags);
        if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
            fd = ::open(playFolderLockName, O_RDONLY | openFlags);
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(playFolderLockName, O_RDWR | O_CREAT | O_EXCL | openFlags, 0666);
            if (fd < 0 && errno == EEXIST) continue;  // made by the other start just now
            if (fd < 0) return {-1, errno, true};
            (void)::fchmod(fd, 0666);
        }
        if (fd < 0) return {-1, errno, false};
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return {fd, 0, false};
        ::close(fd);
        return {-1, EISDIR, false};
    }
    return {-1, EAGAIN, false};
}

enum class Flock { taken, held, none };

Flock lockExclusively(int fd) {
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) return Flock::taken;  // held until the process ends
    return errno == EWOULDBLOCK ? Flock::held : Flock::none;
}

int lockError = 0;

} // namespace

FolderLock lockPlayFolder() {
    const LockFile file = openLockFile();
    if (file.fd < 0 && !file.missing) {
        // A glance.lock this user cannot open: the others lock it, so going
        // on without it would let two programs in.
        lockError = file.error;
        return FolderLock::refused;
    }
    Flock onFile = Flock::none;
    if (file.fd >= 0) {
        onFile = lockExclusively(file.fd);
        if (onFile == Flock::held) return FolderLock::held;
        if (onFile == Flock::none) ::close(file.fd);
    }
    // The folder is locked too: where glance.lock cannot be made (a folder
    // this user may not write in) it is the one object every start shares.
    const int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const Flock onFolder = folder >= 0 ? lockExclusively(folder) : Flock::none;
    if (onFolder == Flock::held) return FolderLock::held;
    if (onFolder == Flock::none && folder >= 0) ::close(folder);
    return onFile == Flock::taken || onFolder == Flock::taken ? FolderLock::taken : FolderLock::none;
}

std::string alreadyRunningMessage() {
    char folder[PATH_MAX];
    const char* name = ::getcwd(folder, sizeof folder) ? folder : ".";
    return std::string("Glance is already running with the play folder ") + name;
}

std::string lockRefusedMessage() {
    char folder[PATH_MAX];
    const char* name = ::getcwd(folder, sizeof folder) ? folder : ".";
    return std::string("Glance cannot use the play folder ") + name + ": " + playFolderLockName +
           " cannot be opened (" + std::strerror(lockError) + "), so another Glance there could not be kept out";
}

} // namespace common
