#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// history.csv: one line for every finished run that recorded an answer,
// beside setup.dat in the play folder. Comma-separated with a header line,
// CR LF line ends, so that a spreadsheet opens it as it is. Lines are only
// ever appended; a reader skips any line it cannot take whole.
namespace progress {

constexpr const char* historyFileName = "history.csv";

// The header line, without its line end.
extern const char* const historyHeader;
// The header of histories begun before mean_answer_ms: lines of 16 columns.
extern const char* const historyHeaderWithoutMeanTime;
// The header of histories begun before the pupil column: lines of 17.
extern const char* const historyHeaderWithoutPupil;

// The BIOS clock's true rate, for the history's milliseconds.
constexpr double ticksPerSecond = 18.2065;
// A run's mean answer time: `ticks` over `answers` answers, in milliseconds,
// rounded (answers at least 1).
int meanAnswerMs(int64_t ticks, int answers);

// Settings that do not shape a run's variant are left empty.
struct RunRecord {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;  // local end of the run
    int reader = 0;   // 1..3
    int slot = 0;     // ExerciseSlot 0..13
    int answers = 0;  // judged answers, at least 1
    int right = 0;    // 0..answers
    // As setup.dat keeps them: two decimals (storedValue, store/settings.h).
    std::string percentScore;
    std::string averageTime;
    // Every answer's ticks over the answers, in milliseconds: one tick
    // (about 55 ms) is its resolution. None in lines older than the column.
    std::optional<int> meanAnswerMs;
    std::optional<int> rounds;
    std::optional<int> spanLetters, spanWidth;
    std::optional<int> charKind, charLayout;
    std::optional<int> wordMode;
    std::optional<int> imagingMode, imagingPace;
    // Who played: the name the trainer was started for (glance --pupil, the
    // page's chooser); empty when none was named, and in older lines.
    std::string pupil;
};

// The line of a run, without its line end.
std::string formatHistoryLine(const RunRecord& run);

// Far longer than any run's line: a longer one is damaged.
constexpr size_t longestHistoryLine = 64 * 1024;

// A line read back (a CR before its end is taken off). Nothing for the
// header, a damaged line, a line longer than longestHistoryLine, or a line
// of some other file.
std::optional<RunRecord> parseHistoryLine(std::string_view line);
// Today's header, the older one, or a newer build's: today's columns with
// more after them, which a reader passes over.
bool isHistoryHeader(std::string_view line);
// The header or a run of a history in a layout before today's (before
// mean_answer_ms or before pupil; a CR or CR LF at its end is taken off).
bool isOlderLayout(std::string_view line);

// Whether two lines are one run: the same end to the second, reader,
// variant, answers and results, whatever their layout or pupil column.
// A history merged from another never holds a run twice.
bool sameRun(const RunRecord& a, const RunRecord& b);

// The ended column: "2027-01-02 14:05:09", the local date and time, which
// spreadsheets read as a date and time (histories first wrote a T between
// them, which still reads).
std::string endedText(const RunRecord& run);

// The history's bytes turned into the text its lines are read from: UTF-8
// with LF line ends. A byte order mark is taken off; after a UTF-16 one
// (a spreadsheet's "save as"), either byte order, the text is UTF-16 and
// comes out as UTF-8; CR LF, LF and a lone CR (an old Mac's line end) each
// end a line. Fed in pieces, split anywhere.
class HistoryDecoder {
public:
    // The text of `piece`, added to `out`.
    void decode(std::string_view piece, std::string& out);
    // The end of the bytes: what the last piece left undecided goes to `out`.
    void finish(std::string& out);

private:
    enum class Encoding { unknown, utf8, utf16le, utf16be };
    void addUnit(unsigned unit, std::string& out);
    void addChar(char32_t c, std::string& out);
    Encoding encoding = Encoding::unknown;
    std::string start;       // the first bytes, until they show the encoding
    int heldByte = -1;       // a UTF-16 unit's first byte, its second still to come
    unsigned highHalf = 0;   // a surrogate pair's first unit
    bool afterCr = false;    // an LF next is the CR's own
};

// Calls `take` with each line of a history's whole bytes, as decoded above
// (any encoding and line end the readers take).
template <typename Take>
void eachHistoryLine(std::string_view bytes, Take take) {
    HistoryDecoder decoder;
    std::string decoded;
    decoder.decode(bytes, decoded);
    decoder.finish(decoded);
    std::string_view text = decoded;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        take(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

} // namespace progress
