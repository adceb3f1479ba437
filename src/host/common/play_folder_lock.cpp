#include "host/common/play_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace common {

namespace {

constexpr int openFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// glance.lock as it is, or made; -1 when it cannot be had as a plain file.
int openLockFile() {
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::open(playFolderLockName, openFlags);
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(playFolderLockName, openFlags | O_CREAT | O_EXCL, 0644);
            if (fd < 0 && errno == EEXIST) continue;  // made by the other start just now
        }
        if (fd < 0) return -1;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
        ::close(fd);
        return -1;
    }
    return -1;
}

} // namespace

FolderLock lockPlayFolder() {
    int fd = openLockFile();
    if (fd < 0) fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return FolderLock::none;
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) return FolderLock::taken;  // held until the process ends
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return held ? FolderLock::held : FolderLock::none;
}

std::string alreadyRunningMessage() {
    char folder[PATH_MAX];
    const char* name = ::getcwd(folder, sizeof folder) ? folder : ".";
    return std::string("Glance is already running with the play folder ") + name;
}

} // namespace common
