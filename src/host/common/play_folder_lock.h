#pragma once
#include <string>

// One program a play folder: two trainers on one setup.dat would each save
// their own session over the other's. Every host that runs the program in a
// play folder holds an advisory lock (flock) on the folder's glance.lock for
// its whole run; the file stays, empty, and is never written.
namespace common {

inline constexpr const char* playFolderLockName = "glance.lock";

enum class FolderLock {
    taken,    // this process holds it until it ends
    held,     // another program holds it: this one must not start
    refused,  // glance.lock is there but this user can open it neither way: must not start
    none,     // no lock to be had here (a file system without locks): run without
};

// Locks the current folder: glance.lock (made 0666 whatever the umask, so
// that every user opens the same file; opened read-only by a user who may
// not write it) and the folder itself, the one object every start shares
// where glance.lock cannot be made (a folder the process may not write in).
// Touches no file but glance.lock, which it makes when there is none.
FolderLock lockPlayFolder();

// "Glance is already running with the play folder FOLDER": the line a second
// start says, the folder being the current one.
std::string alreadyRunningMessage();
// "Glance cannot use the play folder FOLDER: glance.lock cannot be opened
// (Permission denied), ...": the line a refused start says.
std::string lockRefusedMessage();

} // namespace common
