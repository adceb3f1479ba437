#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Where glance-progress finds a class's histories and what it calls them.
namespace progress::cli {

struct HistorySource {
    std::filesystem::path file;
    std::string name;          // given (--name), or "" to take it from the history or the file
    bool inPupilFolder = false;  // a folder's history.csv: none there is a pupil with no runs yet
};

// The histories of `folder`: a data folder's pupils (pupils/NAME/history.csv,
// in the order of their names), or the folder's own history.csv when it
// has no pupils/ (a pupil's folder). `problem` says why there are none.
std::vector<HistorySource> classFolderHistories(const std::filesystem::path& folder, std::string& problem);

// A pupil's name when the history's lines name none: the file's name
// without .csv, or for a history.csv its folder's name (pupils/anna/history.csv
// is anna's, and so is history.csv given in the folder anna).
std::string nameFromFile(const std::filesystem::path& file);

// A file name for a pupil's own report, unique by its number: "007-anna.html";
// what is not a letter, a digit, '-' or '.' becomes '_'.
std::string reportFileName(size_t number, const std::string& pupil);

// A relative link to the file, its bytes percent-encoded where a URL needs it.
std::string linkTo(const std::string& relativePath);

} // namespace progress::cli
