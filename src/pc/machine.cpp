/*
 * Gives a DOS program its far memory, files, console, clock reading and exit on a POSIX system.
 * Files enter through dosOpen, which admits plain files and records them in openFiles; dosClose
 * takes them out again, and releaseFiles closes what is left and then undoes read-only marks.
 * Console text passes from consoleWrite through teletype to gfxPutChar in planar mode or to
 * teletypeCell otherwise, with the cursor kept in video. endProgram just throws and does not call
 * releaseFiles.
 */
#include "pc/machine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "pc/font.h"
#include "pc/gfxlib.h"
#include "pc/host.h"
#include "pc/quit.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/speaker.h"
#include "pc/video.h"

namespace pc {

struct DosFile {
    std::FILE* stream;
    bool text;
};

namespace {

int allocationsBeforeFailure = 0;  // 0: no failure planned
size_t blocksInUse = 0;

bool writeAccess(const char* mode) {
    return std::strchr(mode, 'w') || std::strchr(mode, 'a') || std::strchr(mode, '+');
}

// What DOS closes and puts back when a program ends, however it ends.
std::set<DosFile*> openFiles;
std::map<std::string, mode_t> modesBeforeReadOnly;

int openFlags(const char* mode) {
    const bool update = std::strchr(mode, '+') != nullptr;
    switch (mode[0]) {
        // No O_TRUNC here: dosOpen empties the file itself, after it has made sure that the
        // descriptor is a plain file.
        case 'w': return (update ? O_RDWR : O_WRONLY) | O_CREAT;
        case 'a': return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
        default: return update ? O_RDWR : O_RDONLY;
    }
}

void scrollLinearUp() {
    auto& mem = video.linear;
    constexpr size_t rowBytes = linearWidth * 8;
    constexpr size_t screenBytes = linearWidth * linearHeight;
    // The copy runs forward onto lower addresses, which is what lets std::copy work on overlapping
    // ranges. Both steps stop at screenBytes, so memory past the visible screen keeps its content.
    std::copy(mem.begin() + rowBytes, mem.begin() + screenBytes, mem.begin());
    std::fill(mem.begin() + (screenBytes - rowBytes), mem.begin() + screenBytes, 0);
}

void scrollTextUp() {
    auto& mem = video.text;
    constexpr size_t rowBytes = textColumns * 2;
    std::copy(mem.begin() + rowBytes, mem.end(), mem.begin());
    for (size_t i = mem.size() - rowBytes; i < mem.size(); i += 2) {
        mem[i] = ' ';
        mem[i + 1] = 0x07;
    }
}

// The BIOS teletype of the 256-colour and text modes: 40 or 80 columns.
void teletypeCell(uint8_t code) {
    const bool text = video.mode == modeText;
    const int columns = text ? textColumns : linearWidth / 8;
    const int rows = text ? textRows : linearHeight / 8;
    auto nextRow = [&] {
        if (++video.cursorRow >= rows) {
            text ? scrollTextUp() : scrollLinearUp();
            video.cursorRow = rows - 1;
        }
    };
    switch (code) {
        case '\r': video.cursorColumn = 0; return;
        case '\n': nextRow(); return;
        case '\b':
            if (video.cursorColumn > 0) --video.cursorColumn;
            return;
        case '\a': return;
        default: break;
    }
    if (text) {
        video.text[(video.cursorRow * textColumns + video.cursorColumn) * 2] = code;
    } else {
        uint8_t* cell = &video.linear[video.cursorRow * 8 * linearWidth + video.cursorColumn * 8];
        for (int r = 0; r < 8; ++r, cell += linearWidth) {
            // The table is read for codes below 128; higher codes draw an empty cell. Bit 7 is the
            // leftmost pixel, so 0xC0 lights the first two pixels in colour 15 and clears the
            // other six to 0.
            const uint8_t bits = code < 128 ? romFontTable[code * 8 + r] : 0;
            for (int k = 0; k < 8; ++k) cell[k] = (bits & (0x80 >> k)) ? 15 : 0;
        }
    }
    // The wrap happens as soon as the last column is filled, so a character in the bottom right
    // corner scrolls at once.
    if (++video.cursorColumn >= columns) {
        video.cursorColumn = 0;
        nextRow();
    }
}

} // namespace

uint16_t readTickWord() {
    // Polling first lets a program that loops on the tick be stopped: pollHost throws when a quit
    // is requested.
    pollHost(host::Poll::tickRead);
    return static_cast<uint16_t>(host::ticks() & 0xFFFF);
}

void* farAlloc(size_t bytes) {
    // The plan counts calls and is spent once it fires: after failAllocation(3) two calls go
    // through to malloc, the third returns null and later ones are normal again.
    if (allocationsBeforeFailure > 0 && --allocationsBeforeFailure == 0) return nullptr;
    void* block = std::malloc(bytes);
    if (block) ++blocksInUse;
    return block;
}

void farFree(void* block) {
    if (!block) return;
    std::free(block);
    --blocksInUse;
}

void failAllocation(int nth) { allocationsBeforeFailure = std::max(nth, 0); }

size_t farBlocksInUse() { return blocksInUse; }

DosFile* dosOpen(const char* name, const char* mode) {
    // Checked by mode bits before opening, because a superuser's open would succeed on a read-only
    // file.
    if (writeAccess(mode) && isReadOnly(name)) return nullptr;
    // Opened without blocking, so a FIFO or a device cannot hold the process
    // where no poll runs; anything but a plain file is refused as missing.
    const int fd = ::open(name, openFlags(mode) | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat st {};
    // O_NONBLOCK is taken off again for the reads to come, and mode w empties the file last, so a
    // refused device or FIFO is not truncated.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
        (mode[0] == 'w' && ftruncate(fd, 0) != 0)) {
        ::close(fd);
        return nullptr;
    }
    // The C library is always asked for binary; text translation is ours.
    char hostMode[8] = {};
    size_t n = 0;
    // Leaves room for the b and the terminating zero that the initialiser supplies: "r+t" becomes
    // "r+b".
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
    // Without a b in the mode the file counts as text, and dosGetc folds CR LF.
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
        // A CR followed by LF comes out as one line feed. Otherwise the byte looked at goes back
        // and the CR is returned by itself.
        const int next = std::getc(file->stream);
        if (next == '\n') return '\n';
        if (next != EOF) std::ungetc(next, file->stream);
    }
    return c;
}

// limit includes the terminator: with limit 4, "abcdef" yields "abc" and the rest stays for the
// next call. A line feed is kept, and null means that no character was stored.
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
    // try_emplace keeps the first mode, so marking a file twice does not record the already
    // stripped one: 0644 becomes 0444, and clearing gives 0644 back.
    if (readOnly) {
        // The mode it had comes back when the attribute is cleared.
        modesBeforeReadOnly.try_emplace(name, mode);
        mode &= static_cast<mode_t>(~0222);
    } else {
        if (const auto earlier = modesBeforeReadOnly.find(name); earlier != modesBeforeReadOnly.end()) {
            mode = earlier->second;
            modesBeforeReadOnly.erase(earlier);
        }
        // A file with no recorded mode, or one that was unwritable from the start, gets owner
        // write.
        if ((mode & 0222) == 0) mode |= S_IWUSR;
    }
    return chmod(name, mode) == 0;
}

bool isReadOnly(const char* name) {
    struct stat st {};
    if (stat(name, &st) != 0) return false;
    return (st.st_mode & 0222) == 0;
}

void teletype(uint8_t code) {
    if (video.mode == modePlanar) {
        if (code == '\r') {
            video.cursorColumn = 0;
        } else if (code == '\b') {
            if (video.cursorColumn > 0) --video.cursorColumn;
        } else if (code != '\a') {
            gfxPutChar(code);
        }
        return;
    }
    teletypeCell(code);
}

DosDateTime dosGetDateTime() {
    const host::LocalDateTime t = host::localDateTime();
    return {static_cast<uint16_t>(t.year), static_cast<uint8_t>(t.month), static_cast<uint8_t>(t.day),
            static_cast<uint8_t>(t.hour), static_cast<uint8_t>(t.minute), static_cast<uint8_t>(t.second)};
}

void consoleWrite(const char* text) {
    for (const char* c = text; *c; ++c) {
        // The C library's text mode sends a line end as CR LF.
        if (*c == '\n') teletype('\r');
        teletype(static_cast<uint8_t>(*c));
    }
    std::fputs(text, stderr);
    std::fflush(stderr);
}

void endProgram(int status) { throw ProgramEnd{status}; }

size_t dosFilesOpen() { return openFiles.size(); }

void releaseFiles() {
    while (!openFiles.empty()) dosClose(*openFiles.begin());
    // Cleared as the program clears it; a file that has gone since is passed over.
    while (!modesBeforeReadOnly.empty()) {
        // A copy, since setReadOnly erases the map entry that holds the key. It leaves the entry
        // when the file is gone, so the erase below is what ends the loop.
        const std::string name = modesBeforeReadOnly.begin()->first;
        setReadOnly(name.c_str(), false);
        modesBeforeReadOnly.erase(name);
    }
}

void resetMachine() {
    video = Video{};
    setVideoMode(modeText);
    keyboard = Keyboard{};
    mouse = Mouse{};
    speaker = Speaker{};
    allocationsBeforeFailure = 0;
}

} // namespace pc
