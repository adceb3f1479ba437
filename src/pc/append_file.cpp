#include "pc/append_file.h"
#include "pc/dos_files.h"
#include "pc/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>


namespace pc {

namespace {

constexpr int openFlags = O_NONBLOCK | O_CLOEXEC;

enum class Outcome { written, failed, missing };

// The file's last line, with its line end, from at most its last 4 KiB.
std::string lastLineOf(int fd, off_t size) {
    std::string tail(static_cast<size_t>(std::min<off_t>(size, 4096)), '\0');
    if (tail.empty() || pread(fd, tail.data(), tail.size(), size - static_cast<off_t>(tail.size())) !=
                            static_cast<ssize_t>(tail.size()))
        return "";
    const size_t before = tail.size() >= 2 ? tail.rfind('\n', tail.size() - 2) : std::string::npos;
    return before == std::string::npos ? tail : tail.substr(before + 1);
}

Outcome appendToExisting(const char* name, std::string_view header, std::string_view line,
                         bool (*headerAgain)(std::string_view)) {
    const int fd = ::open(name, O_RDWR | O_APPEND | openFlags);
    if (fd < 0) return errno == ENOENT ? Outcome::missing : Outcome::failed;
    struct stat st {};
    bool whole = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    std::string bytes;
    if (whole && st.st_size > 0) {
        const std::string last = lastLineOf(fd, st.st_size);
        whole = !last.empty();
        if (whole && last.back() != '\n') bytes = "\r\n";
        else if (whole && headerAgain && headerAgain(last)) bytes = header;
    }
    bytes += line;
    whole = whole && writeAll(fd, bytes);
    return ::close(fd) == 0 && whole ? Outcome::written : Outcome::failed;
}

// Made exclusively, so that of two programs only one writes the header.
Outcome createInPlace(const char* name, std::string_view bytes) {
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_APPEND | openFlags, 0666);
    if (fd < 0) return errno == EEXIST ? Outcome::missing : Outcome::failed;
    const bool whole = writeAll(fd, bytes);
    return ::close(fd) == 0 && whole ? Outcome::written : Outcome::failed;
}

// A new file comes into being with its header and first line already in
// it: written under a name of this process's own and linked to its name,
// which fails when another program made the file first. Where that cannot
// be (no hard links), it is made in place: a line of another program may
// then come before the header, which readers pass over.
Outcome createWithHeader(const char* name, std::string_view header, std::string_view line) {
    const std::string bytes = std::string(header) + std::string(line);
    const std::string own = std::string(name) + "." + std::to_string(getpid());
    ::unlink(own.c_str());  // one a killed process of this number left
    const int fd = ::open(own.c_str(), O_WRONLY | O_CREAT | O_EXCL | openFlags, 0666);
    if (fd < 0) return createInPlace(name, bytes);
    bool whole = writeAll(fd, bytes);
    whole = ::close(fd) == 0 && whole;
    const int linked = whole ? ::link(own.c_str(), name) : -1;
    const int error = errno;
    ::unlink(own.c_str());
    if (!whole) return Outcome::failed;
    if (linked == 0) return Outcome::written;
    return error == EEXIST ? Outcome::missing : createInPlace(name, bytes);
}

} // namespace

bool appendLine(const char* name, std::string_view header, std::string_view line,
                bool (*headerAgain)(std::string_view lastLine)) {
    if (isReadOnly(name)) return false;
    // A file removed or made between the two steps is met by the other one.
    for (int attempt = 0; attempt < 4; ++attempt) {
        Outcome outcome = appendToExisting(name, header, line, headerAgain);
        if (outcome == Outcome::missing) outcome = createWithHeader(name, header, line);
        if (outcome != Outcome::missing) return outcome == Outcome::written;
    }
    return false;
}

} // namespace pc
