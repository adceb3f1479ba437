#pragma once
#include <cstddef>
#include <cstdio>

// The DOS file services the program relies on, and what DOS does with the
// files at a program's end.
namespace pc {

// A file opened the way DOS opens it, reached only through the services
// below. In text mode, CR LF reads as one LF. Positions are byte offsets in
// the file, as DOS seeks them.
struct DosFile;
// Modes as fopen takes them ("r", "r+", "w+", "rb"...). A mode that writes
// is refused for a file whose read-only attribute is set, as DOS refuses it;
// anything but a plain file (a folder, a FIFO, a device) is refused as a
// missing file is, without waiting.
DosFile* dosOpen(const char* name, const char* mode);
void dosClose(DosFile* file);
int dosGetc(DosFile* file);      // EOF at the end
int dosReadByte(DosFile* file);  // the next byte as it lies, never translated; EOF at the end
// Reads at most limit - 1 characters, stopping after a line end, which is
// kept; NUL-terminated. Returns null when nothing could be read.
char* dosGets(char* buffer, int limit, DosFile* file);
// Formatted reading as the C library's fscanf does it, on the bytes as they
// lie (a CR is white space to it): the number of fields read, or EOF.
int dosScan(DosFile* file, const char* format, ...) __attribute__((format(scanf, 2, 3)));
bool dosSeek(DosFile* file, long offset);
bool dosSeekFromEnd(DosFile* file, long offset);  // offset < 0: before the end
// True once a read has met the end of the file (and no seek has come since).
bool dosAtEnd(DosFile* file);
// Lines appended to a shared file: pc/append_file.h.
// Deletes the file (INT 21h function 41h); false when there was none or it
// could not be removed.
bool dosDelete(const char* name);

// The DOS read-only attribute (on POSIX: the write bits). Clearing it gives
// the file back the mode it had before it was set (the owner's write bit at
// least).
bool setReadOnly(const char* name, bool readOnly);
bool isReadOnly(const char* name);

// What DOS does when a program ends: every file it left open is closed and
// every read-only attribute it set is cleared again. The entry calls it
// whatever ended the program.
void releaseFiles();
size_t dosFilesOpen();

} // namespace pc
