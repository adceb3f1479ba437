#include "files/append_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/plain_file.h"

namespace files {

namespace {

enum class Outcome { written, failed, missing };

Outcome failed(std::string* why, const std::string& what) {
    if (why) *why = what;
    return Outcome::failed;
}

// The file's last line, with its line end, from at most its last 4 KiB.
std::string lastLineOf(int fd, off_t size) {
    std::string tail(static_cast<size_t>(std::min<off_t>(size, 4096)), '\0');
    if (tail.empty() || ::pread(fd, tail.data(), tail.size(), size - static_cast<off_t>(tail.size())) !=
                            static_cast<ssize_t>(tail.size()))
        return "";
    const size_t before = tail.size() >= 2 ? tail.rfind('\n', tail.size() - 2) : std::string::npos;
    return before == std::string::npos ? tail : tail.substr(before + 1);
}

// Appended in one write. One cut short (a full disk) leaves no part of a
// line: the file goes back to the length it had before it, unless another
// program has appended since.
bool appendBytes(int fd, std::string_view bytes, std::string* why) {
    size_t written = 0;
    if (writeAll(fd, bytes, written)) return true;
    const int error = errno;
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    struct stat st {};
    if (written > 0 && end >= static_cast<off_t>(written) && ::fstat(fd, &st) == 0 && st.st_size == end)
        (void)::ftruncate(fd, end - static_cast<off_t>(written));
    failed(why, cause(error));
    return false;
}

Outcome appendToExisting(const std::string& path, std::string_view header, std::string_view line,
                         bool (*headerAgain)(std::string_view), std::string* why) {
    const PlainFile file = openPlain(path.c_str(), O_RDWR | O_APPEND);
    if (file.fd < 0 && file.error == ENOENT) return Outcome::missing;
    if (file.fd < 0) return failed(why, file.error ? cause(file.error) : "it " + file.why);
    std::string bytes;
    bool whole = true;
    if (file.size > 0) {
        const std::string last = lastLineOf(file.fd, static_cast<off_t>(file.size));
        whole = !last.empty();
        if (!whole) failed(why, cause(errno ? errno : EIO));
        if (whole && last.back() != '\n') bytes = "\r\n";
        else if (whole && headerAgain && headerAgain(last)) bytes = header;
    }
    bytes += line;
    whole = whole && appendBytes(file.fd, bytes, why);
    if (::close(file.fd) != 0 && whole) return failed(why, cause(errno));
    return whole ? Outcome::written : Outcome::failed;
}

// Where links cannot be had: made exclusively in place, so that of two
// programs only one writes the header; a line of another program may then
// come before it, which readers pass over.
Outcome createInPlace(const std::string& path, std::string_view bytes, std::string* why) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return errno == EEXIST ? Outcome::missing : failed(why, cause(errno));
    const bool whole = appendBytes(fd, bytes, why);
    if (::close(fd) != 0 && whole) return failed(why, cause(errno));
    return whole ? Outcome::written : Outcome::failed;
}

// A new file comes into being with its header and first line already in it.
Outcome createWithHeader(const std::string& path, std::string_view header, std::string_view line, std::string* why) {
    const std::string bytes = std::string(header) + std::string(line);
    switch (createWhole(path, bytes, 0666, why)) {
        case Created::made: return Outcome::written;
        case Created::exists: return Outcome::missing;  // another program's, just now: appended to
        case Created::noLinks: return createInPlace(path, bytes, why);
        case Created::failed: break;
    }
    return Outcome::failed;
}

} // namespace

bool appendLine(const std::string& path, std::string_view header, std::string_view line,
                bool (*headerAgain)(std::string_view lastLine), std::string* why) {
    // A file removed or made between the two steps is met by the other one.
    for (int attempt = 0; attempt < 4; ++attempt) {
        Outcome outcome = appendToExisting(path, header, line, headerAgain, why);
        if (outcome == Outcome::missing) outcome = createWithHeader(path, header, line, why);
        if (outcome != Outcome::missing) return outcome == Outcome::written;
    }
    if (why) *why = "it was made and removed again meanwhile";
    return false;
}

} // namespace files
