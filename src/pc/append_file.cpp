/*
 * Applies the read-only rule before the shared append; isReadOnly is false for a name it cannot
 * stat, so a new file passes on to files::appendLine.
 */
#include "pc/append_file.h"

#include "files/append_line.h"
#include "pc/dos_files.h"

namespace pc {

bool appendLine(const char* name, std::string_view header, std::string_view line,
                bool (*headerAgain)(std::string_view lastLine), std::string* why) {
    if (isReadOnly(name)) {
        if (why) *why = "it is read-only";
        return false;
    }
    return files::appendLine(name, header, line, headerAgain, why);
}

} // namespace pc
