#include "pc/whole_file.h"

#include "files/replace_file.h"

namespace pc {

bool writeWholeFile(const char* name, std::string_view content, std::string* why) {
    return files::replaceFile(name, content, files::dosFile, why);
}

} // namespace pc
