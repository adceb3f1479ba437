/*
 * Gives a pupil a play folder of their own under pupils/ and fills it from the data folder. A
 * typed name is first matched to an existing folder, then that folder is made if need be and
 * becomes the current one, and after that it is seeded. Entering must come before seeding, as it
 * remembers the data folder in a variable that seeding reads. These steps report success as an
 * empty string and failure as a message.
 */
#include "host/common/pupil_folder.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "files/plain_file.h"
#include "files/replace_file.h"
#include "progress/pupil_name.h"

namespace fs = std::filesystem;

namespace common {

namespace {

constexpr const char* settingsName = "setup.dat";
constexpr size_t settingCount = 13;
// The count of numbers that marks a text as a setup.dat: 13 settings that are kept, then 78 scores
// and times that are cleared.
constexpr size_t settingsFileNumbers = 13 + 78;
// Far above any picture or text the trainer reads.
constexpr int64_t largestDataFile = 16 * 1024 * 1024;

// The data files a play folder is seeded with: the pictures and the texts.
bool isDataFile(const fs::path& name) {
    std::string extension = name.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".pcx" || extension == ".txt";
}

// A plain file's bytes, of at most largestDataFile.
bool readFile(const fs::path& path, std::string& content) {
    return files::readWholeFile(path.c_str(), largestDataFile, content);
}

std::string failed(const std::string& what, const std::error_code& error) {
    return what + ": " + error.message();
}

// Copies `from` to `to` when they differ; empty when done.
std::string seedFile(const fs::path& from, const fs::path& to, bool clearScores) {
    std::string content, present;
    if (!readFile(from, content)) return "cannot read " + from.string();
    // Cleared before the comparison below, so that a file already holding the cleared text is not
    // written again.
    if (clearScores) content = withoutScores(content);
    std::error_code error;
    if (fs::exists(fs::symlink_status(to, error)) && readFile(to, present) && present == content) return "";
    std::string why;
    if (!files::replaceFile(to.string(), content, files::recordFile, &why)) return "cannot write " + to.string() + ": " + why;
    return "";
}

fs::path dataFolder;  // enterPupilFolder's, for seedPupilFolder

} // namespace

// Copies whitespace as it stands and counts the words between. The first 13 go through unchanged;
// each later one becomes 0.00, with spaces before it to keep its width: "12.50" gives " 0.00". A
// word shorter than four characters grows to four. The count alone decides, at the end, whether
// the result or the untouched text is returned.
std::string withoutScores(const std::string& setup) {
    std::string out;
    size_t numbers = 0;
    for (size_t i = 0; i < setup.size();) {
        if (std::isspace(static_cast<unsigned char>(setup[i]))) {
            out += setup[i++];
            continue;
        }
        // find_first_of gives npos for a last number with no whitespace after it; the min turns
        // that into the end of the text.
        const size_t end = std::min(setup.find_first_of(" \t\r\n\f\v", i), setup.size());
        const std::string token = setup.substr(i, end - i);
        if (numbers++ < settingCount) {
            out += token;
        } else {
            // Right-aligned in the field the number had, as setup.dat pads it.
            const std::string zero = "0.00";
            if (token.size() > zero.size()) out.append(token.size() - zero.size(), ' ');
            out += zero;
        }
        i = end;
    }
    return numbers == settingsFileNumbers ? out : setup;
}

// A name that fails only the stricter check, the one made without true, still gets through when a
// folder already bears it; without such a folder its problem is returned.
std::string choosePupil(const std::string& typed, std::string& name) {
    const std::string tidy = progress::tidyPupilName(typed);
    const std::string problem = progress::pupilNameProblem(tidy);
    if (!progress::pupilNameProblem(tidy, true).empty()) return problem;
    // Exactly as typed first; otherwise the first in order, when folders
    // made before names were compared ignoring case differ only in it.
    std::error_code error;
    std::string found;
    // With no pupils/ folder yet, the iterator sets the error and the loop is skipped, which
    // leaves the tidied name for a new folder.
    for (fs::directory_iterator entry(pupilsFolderName, error), end; !error && entry != end; entry.increment(error)) {
        const std::string folder = entry->path().filename().string();
        if (!progress::samePupil(folder, tidy) || !progress::pupilNameProblem(folder, true).empty()) continue;
        if (!fs::is_directory(entry->symlink_status(error))) continue;
        // Directory order is unspecified, so the choice must not depend on it: an exact match
        // replaces any other and is not replaced, and failing one the lowest in byte order wins.
        // For "anna" with Anna and ANNA present, ANNA is chosen.
        if (folder == tidy || found.empty() || (found != tidy && folder < found)) found = folder;
    }
    if (found.empty() && !problem.empty()) return problem;
    name = found.empty() ? tidy : found;
    return "";
}

std::string enterPupilFolder(const std::string& typed) {
    std::string name;
    if (const std::string problem = choosePupil(typed, name); !problem.empty())
        return "\"" + typed + "\" is not a pupil's name: " + problem;
    std::error_code error;
    const fs::path data = fs::current_path(error);
    if (error) return failed("cannot find the data folder", error);
    const fs::path folder = data / pupilsFolderName / fs::path(name);
    // The parent goes first, since create_directory makes one level. It also gives false for a
    // folder that exists, so the second look accepts one made by another start in between.
    for (const fs::path& made : {data / pupilsFolderName, folder}) {
        if (fs::is_directory(fs::status(made, error))) continue;
        if (!fs::create_directory(made, error) && !fs::is_directory(fs::status(made, error)))
            return failed("cannot make the folder " + made.string(), error);
    }
    // The checks above follow links, so a link to a folder passes them and has to be caught here,
    // before the current folder changes.
    if (fs::is_symlink(fs::symlink_status(folder, error)))
        return folder.string() + " is a link, not a pupil's folder";
    fs::current_path(folder, error);
    if (error) return failed("cannot play in " + folder.string(), error);
    dataFolder = data;
    return "";
}

std::string seedPupilFolder() {
    std::error_code error;
    const fs::path& data = dataFolder;
    const fs::path folder = fs::current_path(error);
    if (error) return failed("cannot find the pupil's folder", error);
    for (fs::directory_iterator entry(data, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path file = entry->path();
        if (!isDataFile(file.filename()) || !fs::is_regular_file(fs::status(file, error))) continue;
        if (const std::string problem = seedFile(file, folder / file.filename(), false); !problem.empty())
            return problem;
    }
    // An iterator that fails ends the loop just as a finished listing does; the error tells the
    // two apart.
    if (error) return failed("cannot read the data folder " + data.string(), error);
    const fs::path setup = folder / settingsName;
    // symlink_status looks at the name itself, so even a dangling link counts as a setup.dat the
    // pupil has and is not replaced.
    if (!fs::exists(fs::symlink_status(setup, error)) && fs::is_regular_file(fs::status(data / settingsName, error)))
        if (const std::string problem = seedFile(data / settingsName, setup, true); !problem.empty()) return problem;
    return "";
}

} // namespace common
