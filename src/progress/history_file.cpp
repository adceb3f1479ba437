/*
 * Reads a history file block by block into a HistoryData, and writes a finished page over a file.
 * Both functions open the path first and then examine the open descriptor, so the file that was
 * checked is the one used. Failures come back as a readable message: beside an outcome when
 * reading, alone when writing, where an empty string means success.
 */
#include "progress/history_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace progress {

namespace {

// For files already found not to be regular; it only picks the wording.
std::string notPlain(const std::string& path, const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return path + " is a folder, not a file";
    return path + " is not a plain file";
}

// Whole megabytes, rounded down.
std::string megabytes(int64_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MB"; }

} // namespace

HistoryRead readHistoryFile(const std::string& path, HistoryData& data, int64_t limit) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer before its type could be
    // checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, since building the message may change errno.
        const int error = errno;
        return {error == ENOENT ? HistoryRead::missing : HistoryRead::refused,
                "cannot read " + path + ": " + std::strerror(error)};
    }
    struct stat st {};
    HistoryRead result{HistoryRead::read, ""};
    if (fstat(fd, &st) != 0)
        result = {HistoryRead::refused, "cannot read " + path + ": " + std::strerror(errno)};
    else if (!S_ISREG(st.st_mode))
        result = {HistoryRead::refused, notPlain(path, st)};
    else if (st.st_size > limit)
        result = {HistoryRead::refused, path + " is larger than " + megabytes(limit) + ", more than a history holds"};
    // A refusal here leaves `data` untouched.
    if (result.outcome != HistoryRead::read) {
        ::close(fd);
        return result;
    }
    // A line being appended meanwhile may be met half written: only what
    // the file held when it was opened is read.
    std::vector<char> buffer(1024 * 1024);
    int64_t left = st.st_size;
    while (left > 0) {
        // Never asks beyond the size taken at opening, even if the file has grown.
        const ssize_t n = ::read(fd, buffer.data(), static_cast<size_t>(std::min<int64_t>(left, buffer.size())));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Blocks added before the error stay in `data`, and endHistoryText still runs.
            result = {HistoryRead::refused, "cannot read " + path + ": " + std::strerror(errno)};
            break;
        }
        // The file has become shorter meanwhile; what was read counts as the whole.
        if (n == 0) break;
        // A block can end in the middle of a line, so these are pieces of text, not whole lines.
        addHistoryText(data, std::string_view(buffer.data(), static_cast<size_t>(n)));
        left -= n;
    }
    ::close(fd);
    endHistoryText(data);
    return result;
}

std::string writePageFile(const std::string& path, std::string_view page) {
    // There is no O_TRUNC: the old content is cut only after the file proves to be a regular one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);
    struct stat st {};
    std::string error;
    if (fstat(fd, &st) != 0)
        error = "cannot write " + path + ": " + std::strerror(errno);
    else if (!S_ISREG(st.st_mode))
        error = notPlain(path, st);
    else if (ftruncate(fd, 0) != 0)
        error = "cannot write " + path + ": " + std::strerror(errno);
    while (error.empty() && !page.empty()) {
        const ssize_t n = ::write(fd, page.data(), page.size());
        if (n > 0)
            page.remove_prefix(static_cast<size_t>(n));
        else if (n < 0 && errno != EINTR)
            error = "cannot write " + path + ": " + std::strerror(errno);
    }
    // Closing can report a late write error; an earlier error keeps its message.
    if (::close(fd) != 0 && error.empty()) error = "cannot write " + path + ": " + std::strerror(errno);
    return error;
}

} // namespace progress
