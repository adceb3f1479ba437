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

// A file a spreadsheet saved as UTF-16 (its byte order mark first) gets its
// lines in UTF-16 too, so that they read as the rest of it does; the lines
// appended are ASCII.
enum class Width { bytes, utf16le, utf16be };

Width widthOf(int fd, off_t size) {
    char mark[2];
    if (size < 2 || ::pread(fd, mark, 2, 0) != 2) return Width::bytes;
    if (mark[0] == '\xFF' && mark[1] == '\xFE') return Width::utf16le;
    if (mark[0] == '\xFE' && mark[1] == '\xFF') return Width::utf16be;
    return Width::bytes;
}

std::string widened(std::string_view text, Width width) {
    if (width == Width::bytes) return std::string(text);
    std::string out;
    for (const char c : text) {
        out += width == Width::utf16le ? c : '\0';
        out += width == Width::utf16le ? '\0' : c;
    }
    return out;
}

// The file's last line, with its line end, from at most its last 4 KiB; of
// a UTF-16 file, each character that is ASCII as itself, any other as '?'.
std::string lastLineOf(int fd, off_t size, Width width) {
    size_t length = static_cast<size_t>(std::min<off_t>(size, 4096));
    if (width != Width::bytes) length -= static_cast<size_t>((size - static_cast<off_t>(length)) % 2);
    std::string tail(length, '\0');
    if (tail.empty() || ::pread(fd, tail.data(), tail.size(), size - static_cast<off_t>(tail.size())) !=
                            static_cast<ssize_t>(tail.size()))
        return "";
    if (width != Width::bytes) {
        std::string narrow;
        for (size_t k = 0; k + 1 < tail.size(); k += 2) {
            const unsigned low = static_cast<unsigned char>(tail[width == Width::utf16le ? k : k + 1]);
            const unsigned high = static_cast<unsigned char>(tail[width == Width::utf16le ? k + 1 : k]);
            narrow += high == 0 && low < 0x80 ? static_cast<char>(low) : '?';
        }
        tail = narrow;
        if (tail.empty()) return "?";
    }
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
    std::string text;
    bool whole = true;
    const Width width = widthOf(file.fd, static_cast<off_t>(file.size));
    if (file.size > 0) {
        const std::string last = lastLineOf(file.fd, static_cast<off_t>(file.size), width);
        whole = !last.empty();
        if (!whole) failed(why, cause(errno ? errno : EIO));
        if (whole && last.back() != '\n') text = "\r\n";
        else if (whole && headerAgain && headerAgain(last)) text = header;
    }
    text += line;
    // A UTF-16 file cut inside a character gets that character's other byte first.
    std::string bytes = width != Width::bytes && file.size % 2 != 0 ? std::string(1, '\0') : std::string();
    bytes += widened(text, width);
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
