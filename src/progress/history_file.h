#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "progress/report.h"

// The history's file and the report's page on disk, opened the way the
// trainer opens its files: only a plain file is taken, and it is opened
// without waiting, so a FIFO, a folder or a device named history.csv cannot
// hold or end the program that reads it.
namespace progress {

// Far above any real history (a million runs are about 100 MB), and enough
// to keep a reader's memory in bounds.
constexpr int64_t largestHistoryBytes = 256LL * 1024 * 1024;

struct HistoryRead {
    enum Outcome { read, missing, refused } outcome;
    std::string message;  // for a person, when not read: "history.csv is a folder, not a history"
};

// Streams the file into `data`, a piece at a time; nothing is added unless
// the file is a plain file of at most `limit` bytes.
HistoryRead readHistoryFile(const std::string& path, HistoryData& data, int64_t limit = largestHistoryBytes);

// Replaces the page `path` (a plain file, or a new one) whole: written to
// a temporary of its own beside it, then renamed over it. Empty when
// written; otherwise what went wrong, for a person.
std::string writePageFile(const std::string& path, std::string_view page);

} // namespace progress
