#include "progress/history_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "files/plain_file.h"
#include "files/replace_file.h"

namespace progress {

HistoryRead readHistoryFile(const std::string& path, HistoryData& data, int64_t limit) {
    const files::PlainFile file = files::openPlain(path.c_str(), O_RDONLY, limit);
    if (file.fd < 0) {
        if (file.error == ENOENT) return {HistoryRead::missing, "cannot read " + path + ": " + files::cause(ENOENT)};
        if (file.error) return {HistoryRead::refused, "cannot read " + path + ": " + files::cause(file.error)};
        const bool large = file.why.rfind("is larger", 0) == 0;
        return {HistoryRead::refused, path + " " + file.why + (large ? ", more than a history holds" : "")};
    }
    HistoryRead result{HistoryRead::read, ""};
    // A line being appended meanwhile may be met half written: only what
    // the file held when it was opened is read.
    std::vector<char> buffer(1024 * 1024);
    int64_t left = file.size;
    while (left > 0) {
        const ssize_t n = ::read(file.fd, buffer.data(), static_cast<size_t>(std::min<int64_t>(left, buffer.size())));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result = {HistoryRead::refused, "cannot read " + path + ": " + files::cause(errno)};
            break;
        }
        if (n == 0) break;
        addHistoryText(data, std::string_view(buffer.data(), static_cast<size_t>(n)));
        left -= n;
    }
    ::close(file.fd);
    endHistoryText(data);
    return result;
}

std::string writePageFile(const std::string& path, std::string_view page) {
    // A temporary of its own, renamed over the page: a reader, or a full
    // disk, finds the old page or the whole new one.
    std::string why;
    if (files::replaceFile(path, page, files::pageFile, &why)) return {};
    return "cannot write " + path + ": " + why;
}

} // namespace progress
