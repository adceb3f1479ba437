/*
 * Creates and replaces files through the helpers in files/ and turns their results into this
 * namespace's own. writeNewFile first tries files::createWhole and opens the file itself where
 * hard links are missing; keepAside calls it with one name after another until one is free. The
 * cause of a failure goes to `why` where the caller gave one.
 */
#include "pc/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "files/plain_file.h"
#include "files/replace_file.h"
#include "pc/host.h"

namespace pc {

bool writeWholeFile(const char* name, std::string_view content, std::string* why) {
    return files::replaceFile(name, content, files::dosFile, why);
}

NewFile writeNewFile(const char* name, std::string_view content, std::string* why) {
    switch (files::createWhole(name, content, 0666, why)) {
        case files::Created::made: return NewFile::made;
        case files::Created::exists: return NewFile::exists;
        case files::Created::failed: return NewFile::failed;
        case files::Created::noLinks: break;
    }
    // No hard links here (the browser's files): made exclusively in place,
    // and removed again unless it is whole.
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST) return NewFile::exists;
        if (why) *why = files::cause(errno);
        return NewFile::failed;
    }
    // fsync runs only after a complete write, and errno is saved at once because close and unlink
    // may change it.
    bool whole = files::writeAll(fd, content) && ::fsync(fd) == 0;
    const int error = errno;
    // close stands first so that it runs after a failed write too.
    whole = ::close(fd) == 0 && whole;
    if (whole) return NewFile::made;
    ::unlink(name);
    if (why) *why = files::cause(error);
    return NewFile::failed;
}

std::string keepAside(const char* name, std::string_view content, std::string* why) {
    const std::string whole = name;
    const size_t dot = whole.rfind('.');
    // A leading dot belongs to the stem, so ".profile" has no extension here.
    const std::string stem = dot == std::string::npos || dot == 0 ? whole : whole.substr(0, dot);
    const std::string extension = whole.substr(stem.size());
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = stem + "-unreadable" + (n == 1 ? "" : "-" + std::to_string(n)) + extension;
        switch (writeNewFile(aside.c_str(), content, why)) {
            case NewFile::made: return aside;
            case NewFile::exists: continue;
            case NewFile::failed: return {};
        }
    }
    if (why) *why = "every name for a copy is taken";
    return {};
}

void tellReader(const std::string& message) { host::tellReader(message.c_str()); }

} // namespace pc
