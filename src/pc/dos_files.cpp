#include "pc/dos_files.h"

#include "files/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdarg>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace pc {

struct DosFile {
    std::FILE* stream;
    bool text;
};

namespace {

bool writeAccess(const char* mode) {
    return std::strchr(mode, 'w') || std::strchr(mode, 'a') || std::strchr(mode, '+');
}

// What DOS closes and puts back when a program ends, however it ends.
std::set<DosFile*> openFiles;
std::map<std::string, mode_t> modesBeforeReadOnly;

int openFlags(const char* mode) {
    const bool update = std::strchr(mode, '+') != nullptr;
    switch (mode[0]) {
        case 'w': return (update ? O_RDWR : O_WRONLY) | O_CREAT;
        case 'a': return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
        default: return update ? O_RDWR : O_RDONLY;
    }
}

} // namespace

DosFile* dosOpen(const char* name, const char* mode) {
    if (writeAccess(mode) && isReadOnly(name)) return nullptr;
    // Opened without blocking, so a FIFO or a device cannot hold the process
    // where no poll runs; anything but a plain file is refused as missing.
    const int fd = files::openPlain(name, openFlags(mode)).fd;
    if (fd < 0) return nullptr;
    if (mode[0] == 'w' && ftruncate(fd, 0) != 0) {
        ::close(fd);
        return nullptr;
    }
    // The C library is always asked for binary; text translation is ours.
    char hostMode[8] = {};
    size_t n = 0;
    for (const char* m = mode; *m && n + 2 < sizeof hostMode; ++m)
        if (*m != 'b' && *m != 't') hostMode[n++] = *m;
    hostMode[n] = 'b';
    std::FILE* stream = fdopen(fd, hostMode);
    if (!stream) {
        ::close(fd);
        return nullptr;
    }
    // Pictures are read byte by byte; a buffer the size of a picture file
    // keeps that to a few system calls.
    std::setvbuf(stream, nullptr, _IOFBF, 64 * 1024);
    DosFile* file = new DosFile{stream, std::strchr(mode, 'b') == nullptr};
    openFiles.insert(file);
    return file;
}

void dosClose(DosFile* file) {
    // One the program's end has closed already is not closed again.
    if (!file || openFiles.erase(file) == 0) return;
    std::fclose(file->stream);
    delete file;
}

// One thread reads each file, so the stream needs no lock per byte.
int dosReadByte(DosFile* file) { return getc_unlocked(file->stream); }

int dosScan(DosFile* file, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int fields = std::vfscanf(file->stream, format, arguments);
    va_end(arguments);
    return fields;
}

bool dosSeekFromEnd(DosFile* file, long offset) { return std::fseek(file->stream, offset, SEEK_END) == 0; }

bool dosAtEnd(DosFile* file) { return std::feof(file->stream) != 0; }

int dosGetc(DosFile* file) {
    const int c = std::getc(file->stream);
    if (c == '\r' && file->text) {
        const int next = std::getc(file->stream);
        if (next == '\n') return '\n';
        if (next != EOF) std::ungetc(next, file->stream);
    }
    return c;
}

char* dosGets(char* buffer, int limit, DosFile* file) {
    if (limit <= 0) return nullptr;
    int n = 0;
    while (n < limit - 1) {
        const int c = dosGetc(file);
        if (c == EOF) break;
        buffer[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    buffer[n] = '\0';
    return n == 0 ? nullptr : buffer;
}

bool dosSeek(DosFile* file, long offset) { return std::fseek(file->stream, offset, SEEK_SET) == 0; }

bool dosDelete(const char* name) { return std::remove(name) == 0; }

bool setReadOnly(const char* name, bool readOnly) {
    struct stat st {};
    if (stat(name, &st) != 0) return false;
    mode_t mode = st.st_mode & 07777;
    if (readOnly) {
        // The mode it had comes back when the attribute is cleared.
        modesBeforeReadOnly.try_emplace(name, mode);
        mode &= static_cast<mode_t>(~0222);
    } else {
        if (const auto earlier = modesBeforeReadOnly.find(name); earlier != modesBeforeReadOnly.end()) {
            mode = earlier->second;
            modesBeforeReadOnly.erase(earlier);
        }
        if ((mode & 0222) == 0) mode |= S_IWUSR;
    }
    return chmod(name, mode) == 0;
}

bool isReadOnly(const char* name) {
    struct stat st {};
    if (stat(name, &st) != 0) return false;
    return (st.st_mode & 0222) == 0;
}

size_t dosFilesOpen() { return openFiles.size(); }

void releaseFiles() {
    while (!openFiles.empty()) dosClose(*openFiles.begin());
    // Cleared as the program clears it; a file that has gone since is passed over.
    while (!modesBeforeReadOnly.empty()) {
        const std::string name = modesBeforeReadOnly.begin()->first;
        setReadOnly(name.c_str(), false);
        modesBeforeReadOnly.erase(name);
    }
}

} // namespace pc
