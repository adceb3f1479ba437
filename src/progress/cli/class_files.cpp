/*
 * Finds the history files of a class folder and derives pupil names, report file names and links
 * from paths and text. Looking up a folder reports trouble through a message instead of throwing
 * on file system errors. The functions share no state; a name from reportFileName can go through
 * linkTo to become a link.
 */
#include "progress/cli/class_files.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "progress/history.h"

namespace fs = std::filesystem;

namespace progress::cli {

std::vector<HistorySource> classFolderHistories(const fs::path& folder, std::string& problem) {
    std::error_code error;
    std::vector<HistorySource> found;
    if (!fs::is_directory(fs::status(folder, error))) {
        problem = fs::exists(fs::status(folder, error)) ? folder.string() + " is not a folder"
                                                        : "there is no folder " + folder.string();
        return found;
    }
    const fs::path pupils = folder / "pupils";
    if (!fs::is_directory(fs::status(pupils, error))) {
        // The file itself is not looked for here; inPupilFolder tells the caller that a missing
        // one means no runs yet.
        found.push_back({folder / historyFileName, "", true});
        return found;
    }
    std::vector<fs::path> folders;
    // increment sets the error anew at each step, so the loop stops at a failed step as well as at
    // the end, and the check below tells the two apart.
    for (fs::directory_iterator entry(pupils, error), end; !error && entry != end; entry.increment(error))
        if (fs::is_directory(entry->status(error))) folders.push_back(entry->path());
    if (error) {
        problem = "cannot read the folder " + pupils.string() + ": " + error.message();
        return found;
    }
    // A directory is listed in no set order. Paths compare by character code, so "Zoe" comes
    // before "anna".
    std::sort(folders.begin(), folders.end());
    for (const fs::path& p : folders) found.push_back({p / historyFileName, "", true});
    if (found.empty()) problem = "no pupil has a folder in " + pupils.string() + " yet";
    return found;
}

std::string nameFromFile(const fs::path& file) {
    if (file.filename() == historyFileName) {
        std::error_code error;
        // A bare "history.csv" has no parent until it is made absolute, and normalising turns
        // "anna/../ben/history.csv" into ben's. At the root there is no folder name, and the
        // file's own name is used below.
        const fs::path whole = fs::absolute(file, error).lexically_normal();
        const fs::path folder = (error ? file : whole).parent_path().filename();
        if (!folder.empty() && folder != "." && folder != "..") return folder.string();
    }
    std::string name = file.filename().string();
    // A file called just ".csv" keeps its name, which would otherwise become empty.
    if (name.size() > 4 && name.ends_with(".csv")) name.resize(name.size() - 4);
    return name;
}

// "anna b" and "anna_b" both turn into "anna_b", so only the number keeps them apart. It is padded
// to three digits, not cut: 1000 gives "1000-".
std::string reportFileName(size_t number, const std::string& pupil) {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "%03zu-", number);
    std::string name = prefix;
    for (const char c : pupil) {
        const auto byte = static_cast<unsigned char>(c);
        // Well inside a file system's 255 bytes, cut where a character begins.
        if (name.size() >= 120 && (byte & 0xC0) != 0x80) break;
        // Bytes from 0x80 up belong to UTF-8 characters and stay as they are. A slash becomes '_',
        // so a name cannot lead into another folder.
        const bool kept = byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.';
        name += kept ? c : '_';
    }
    return name + ".html";
}

// Encodes byte by byte, so a two-byte UTF-8 letter such as C3 AB becomes "%C3%AB". A '%' turns
// into "%25" and '/' stays, as it separates folders.
std::string linkTo(const std::string& relativePath) {
    std::string out;
    for (const char c : relativePath) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '/';
        if (plain) {
            out += c;
        } else {
            // Three characters and the closing null. The unsigned byte matters: a negative char
            // would print as more than two hex digits.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            out += escaped;
        }
    }
    return out;
}

} // namespace progress::cli
