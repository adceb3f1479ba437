/*
 * Turns a run into one CSV line and back, and turns a history's raw bytes into the text those
 * lines are read from. Bytes go through HistoryDecoder in file order, and finish has to follow the
 * last piece; a held byte, half a surrogate pair and a CR carry over from piece to piece. A line
 * is split into fields, then padded to today's column count, and only then checked column by
 * column, so one set of indices serves the older layouts too. Writing and reading share
 * settingColumns, which keeps both in the same order.
 */
#include "progress/history.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <vector>

#include "progress/slot_names.h"

namespace progress {

namespace {

// The names stand in the order in which formatHistoryLine writes the fields and parseHistoryLine
// indexes them. The assertions below compare only the number of names, so two swapped names would
// still compile.
constexpr std::string_view header =
    "ended,reader,slot,label,answers,right,percent_score,average_time,mean_answer_ms,rounds,"
    "span_letters,span_width,char_kind,char_layout,word_mode,imaging_mode,imaging_pace,pupil";
// Has to stay letter for letter: isHistoryHeader compares the whole line, and a header it does not
// know is counted as a skipped line.
constexpr std::string_view headerWithoutPupil =
    "ended,reader,slot,label,answers,right,percent_score,average_time,mean_answer_ms,rounds,"
    "span_letters,span_width,char_kind,char_layout,word_mode,imaging_mode,imaging_pace";
constexpr std::string_view headerWithoutMeanTime =
    "ended,reader,slot,label,answers,right,percent_score,average_time,rounds,"
    "span_letters,span_width,char_kind,char_layout,word_mode,imaging_mode,imaging_pace";

// The columns after the run's own figures: a setting each, empty where it
// does not shape the variant, then the pupil. Lines are written and read
// from this table; a line of the oldest layout has no mean_answer_ms before
// the settings, one of the next none of the pupil after them.
constexpr size_t meanTimeColumn = 8;
constexpr size_t firstSettingColumn = 9;
// The order is the file's column order. The members share one type, so a swap here would compile
// and put values under the wrong names.
constexpr std::optional<int> RunRecord::*settingColumns[] = {
    &RunRecord::rounds,     &RunRecord::spanLetters, &RunRecord::spanWidth,   &RunRecord::charKind,
    &RunRecord::charLayout, &RunRecord::wordMode,    &RunRecord::imagingMode, &RunRecord::imagingPace,
};
// Nine columns before the settings and eight settings put the pupil at index 17, which makes 18
// columns.
constexpr size_t pupilColumn = firstSettingColumn + std::size(settingColumns);
constexpr size_t columnCount = pupilColumn + 1;
static_assert(std::count(header.begin(), header.end(), ',') + 1 == columnCount, "a name in the header for every column");
// Seventeen names have 16 commas, and 16 + 2 is 18; the next header is one name shorter and needs
// 3.
static_assert(std::count(headerWithoutPupil.begin(), headerWithoutPupil.end(), ',') + 2 == columnCount);
static_assert(std::count(headerWithoutMeanTime.begin(), headerWithoutMeanTime.end(), ',') + 3 == columnCount);

// A field as RFC 4180 has it: quoted when it holds a comma, a quote, a line
// end or blanks at either end that a spreadsheet might trim.
std::string csvField(std::string_view text) {
    const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        // A quote inside is doubled, so that splitFields does not take it for the closing one.
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::string optionalNumber(const std::optional<int>& value) { return value ? std::to_string(*value) : std::string(); }

// The fields of one line; false when a quoted field is not closed properly.
bool splitFields(std::string_view line, std::vector<std::string>& fields) {
    fields.clear();
    size_t i = 0;
    // One pass for each field. A comma at the very end leaves i at the line's size, and one more
    // pass adds the empty field after it. An empty line gives one empty field.
    for (;;) {
        std::string field;
        if (i < line.size() && line[i] == '"') {
            ++i;
            for (;;) {
                if (i >= line.size()) return false;
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            // After a closing quote only a comma or the line's end may follow.
            if (i < line.size() && line[i] != ',') return false;
        } else {
            const size_t end = std::min(line.find(',', i), line.size());
            field.assign(line.substr(i, end - i));
            if (field.find('"') != std::string::npos) return false;
            i = end;
        }
        fields.push_back(std::move(field));
        if (i >= line.size()) return true;
        ++i;  // the comma
    }
}

bool readInt(std::string_view text, int low, int high, int& out) {
    if (text.empty() || text.size() > 9 || text.front() == '+') return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text has to be used up, so 12x fails. A number out of range has already been
    // stored in out, so a caller must not use it after false.
    return error == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

// Empty, or a setting's 16-bit value.
bool readSetting(std::string_view text, std::optional<int>& out) {
    out.reset();
    if (text.empty()) return true;
    int value = 0;
    if (!readInt(text, -32768, 32767, value)) return false;
    out = value;
    return true;
}

// Digits, a point and exactly two decimals, as setup.dat writes them; a
// minus sign only where `negative` allows it.
bool readTwoDecimals(std::string_view text, bool negative, long highHundredths) {
    if (negative && !text.empty() && text.front() == '-') text.remove_prefix(1);
    const size_t point = text.find('.');
    // One to seven digits before the point and two after it: 12.50 has its point at 2 and a length
    // of 5. Nine digits at most also keep the sum below within a 32-bit long.
    if (point == std::string_view::npos || point == 0 || point > 7 || text.size() != point + 3) return false;
    long hundredths = 0;
    for (size_t k = 0; k < text.size(); ++k) {
        if (k == point) continue;
        if (text[k] < '0' || text[k] > '9') return false;
        hundredths = hundredths * 10 + (text[k] - '0');
    }
    // The sign was taken off above, so the limit holds for the size of a negative value too.
    return hundredths <= highHundredths;
}

int daysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month indexes the table and has to be 1 to 12; readDateTime checks it before calling.
    // The year 2000 gets a 29 February, 1900 does not.
    return month == 2 && leap ? 29 : days[month - 1];
}

bool readDateTime(std::string_view text, RunRecord& run) {
    // YYYY-MM-DD HH:MM:SS, or with a T between them as histories were first written
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || (text[10] != ' ' && text[10] != 'T') ||
        text[13] != ':' ||
        text[16] != ':')
        return false;
    if (!readInt(text.substr(0, 4), 1000, 9999, run.year) || !readInt(text.substr(5, 2), 1, 12, run.month) ||
        !readInt(text.substr(8, 2), 1, 31, run.day) || !readInt(text.substr(11, 2), 0, 23, run.hour) ||
        !readInt(text.substr(14, 2), 0, 59, run.minute) || !readInt(text.substr(17, 2), 0, 59, run.second))
        return false;
    // The day was only held to 31 so far; here 2023-02-29 is refused and 2024-02-29 passes.
    return run.day <= daysInMonth(run.year, run.month);
}

} // namespace

// data() can serve as a C string because each view covers a whole literal, with the terminating
// zero right after it.
const char* const historyHeader = header.data();
const char* const historyHeaderWithoutMeanTime = headerWithoutMeanTime.data();
const char* const historyHeaderWithoutPupil = headerWithoutPupil.data();

bool sameRun(const RunRecord& a, const RunRecord& b) {
    // Score and time are compared as text. The mean time takes no part: a line of the oldest
    // layout has none and could not match its newer copy.
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second && a.reader == b.reader && a.slot == b.slot && a.answers == b.answers &&
           a.right == b.right && a.percentScore == b.percentScore && a.averageTime == b.averageTime;
}

int meanAnswerMs(int64_t ticks, int answers) {
    // For example 182 ticks over 10 answers: 182000 / 18.2065 is about 9996.4, a tenth of that
    // 999.6, rounded to 1000.
    return static_cast<int>(std::lround(static_cast<double>(ticks) * 1000.0 / ticksPerSecond / answers));
}


std::string endedText(const RunRecord& run) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", run.year, run.month, run.day, run.hour,
                  run.minute, run.second);
    return text;
}

std::string formatHistoryLine(const RunRecord& run) {
    std::string line = endedText(run);
    // The two decimal texts go in unquoted, so they must not hold a comma. The label follows from
    // the slot number and is not read back.
    const std::string fields[] = {
        std::to_string(run.reader),  std::to_string(run.slot),  csvField(slotName(run.slot)),
        std::to_string(run.answers), std::to_string(run.right), run.percentScore,
        run.averageTime,             optionalNumber(run.meanAnswerMs),
    };
    for (const std::string& field : fields) line += ',' + field;
    for (const auto column : settingColumns) line += ',' + optionalNumber(run.*column);
    // The pupil's column is written even when empty, so a new line always has its 18 columns.
    return line + ',' + csvField(run.pupil);
}

bool isHistoryHeader(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > header.size() && line.substr(0, header.size()) == header && line[header.size()] == ',')
        return true;  // a newer build's, columns added at the end
    return line == header || line == headerWithoutPupil || line == headerWithoutMeanTime;
}

bool isOlderLayout(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line == headerWithoutMeanTime || line == headerWithoutPupil) return true;
    std::vector<std::string> f;
    // The line has to parse as well, so a damaged short line is not taken for an older layout.
    return splitFields(line, f) && f.size() < columnCount && parseHistoryLine(line);
}

std::optional<RunRecord> parseHistoryLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > longestHistoryLine) return std::nullopt;
    std::vector<std::string> f;
    // Columns a later version adds at the end are passed over; a line of
    // an older layout gains the columns it lacks, empty.
    if (!splitFields(line, f) || f.size() < columnCount - 2) return std::nullopt;
    // In a line of 16 fields, index 8 holds the rounds. An empty field put there moves them to 9,
    // where the settings start, and makes 17 fields, so the next step adds the pupil too. In the
    // other order such a line would stay at 17 and f[pupilColumn] would lie past the end.
    if (f.size() == columnCount - 2) f.insert(f.begin() + meanTimeColumn, std::string());
    if (f.size() == columnCount - 1) f.emplace_back();
    RunRecord run;
    // The checks run left to right and stop at the first failure, so answers is known before it
    // limits right. The last two limits are in hundredths: 100.00 and 1000000.00.
    if (!readDateTime(f[0], run) || !readInt(f[1], 1, 3, run.reader) || !readInt(f[2], 0, 13, run.slot) ||
        !readInt(f[4], 1, 1'000'000, run.answers) || !readInt(f[5], 0, run.answers, run.right) ||
        !readTwoDecimals(f[6], false, 100'00) || !readTwoDecimals(f[7], true, 1'000'000'00))
        return std::nullopt;
    // An empty column leaves meanAnswerMs without a value, not at 0; addRun then falls back on
    // averageTime.
    if (!f[meanTimeColumn].empty()) {
        int ms = 0;
        if (!readInt(f[meanTimeColumn], 0, 100'000'000, ms)) return std::nullopt;
        run.meanAnswerMs = ms;
    }
    for (size_t k = 0; k < std::size(settingColumns); ++k)
        if (!readSetting(f[firstSettingColumn + k], run.*settingColumns[k])) return std::nullopt;
    run.percentScore = f[6];
    run.averageTime = f[7];
    run.pupil = std::move(f[pupilColumn]);
    return run;
}

namespace {

constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view utf16leMark = "\xFF\xFE";
constexpr std::string_view utf16beMark = "\xFE\xFF";

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

} // namespace

void HistoryDecoder::decode(std::string_view piece, std::string& out) {
    if (encoding == Encoding::unknown) {
        // The longest mark has three bytes. At most two can be waiting in start, since a third
        // settles the encoding, so the subtraction cannot wrap.
        const size_t taken = std::min(piece.size(), 3 - start.size());
        start.append(piece.substr(0, taken));
        piece.remove_prefix(taken);
        const std::string_view marks[] = {utf8Mark, utf16leMark, utf16beMark};
        // True while start is only the beginning of a mark, as EF BB is, or still empty.
        const bool mayBeMark = std::any_of(std::begin(marks), std::end(marks), [&](std::string_view m) {
            return startsWith(m, start.substr(0, m.size())) && start.size() < m.size();
        });
        if (mayBeMark && piece.empty()) return;  // too few bytes yet to tell
        // The swap empties start before the bytes are decoded. Up to three were gathered, so after
        // a two-byte mark the third is still text and stays in first.
        std::string first;
        first.swap(start);
        if (startsWith(first, utf16leMark)) {
            encoding = Encoding::utf16le;
            first.erase(0, 2);
        } else if (startsWith(first, utf16beMark)) {
            encoding = Encoding::utf16be;
            first.erase(0, 2);
        } else {
            encoding = Encoding::utf8;
            if (startsWith(first, utf8Mark)) first.erase(0, 3);
        }
        // The encoding is known now, so this call goes straight to the conversion. It has to come
        // before the rest of piece to keep the bytes in order.
        decode(first, out);
    }
    if (encoding == Encoding::utf8) {
        for (const char c : piece) addChar(static_cast<unsigned char>(c), out);
        return;
    }
    for (const char c : piece) {
        const unsigned byte = static_cast<unsigned char>(c);
        // A unit's two bytes may come in different pieces, so the first waits in the object, not
        // in a local.
        if (heldByte < 0) {
            heldByte = static_cast<int>(byte);
            continue;
        }
        const unsigned first = static_cast<unsigned>(heldByte);
        heldByte = -1;
        // The bytes 41 00 in little endian and 00 41 in big endian both give the unit 0x0041.
        addUnit(encoding == Encoding::utf16le ? first | byte << 8 : first << 8 | byte, out);
    }
}

void HistoryDecoder::finish(std::string& out) {
    if (encoding == Encoding::unknown) {
        encoding = Encoding::utf8;  // a file of a byte or two: no mark
        std::string first;
        first.swap(start);
        decode(first, out);
    }
    // Bytes that stop inside a unit or a pair leave one replacement character, even when both are
    // open. In UTF-8 neither is ever set.
    if (heldByte >= 0 || highHalf != 0) addChar(0xFFFD, out);
    heldByte = -1;
    highHalf = 0;
}

void HistoryDecoder::addUnit(unsigned unit, std::string& out) {
    if (highHalf != 0) {
        const unsigned high = highHalf;
        highHalf = 0;
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            addChar(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00), out);
            return;
        }
        // The unit that broke the pair is not lost: it goes on to the tests below and may itself
        // open a new pair.
        addChar(0xFFFD, out);  // a first half with no second
    }
    if (unit >= 0xD800 && unit <= 0xDBFF)
        highHalf = unit;
    else if (unit >= 0xDC00 && unit <= 0xDFFF)
        addChar(0xFFFD, out);
    else
        addChar(unit, out);
}

// A UTF-8 text's bytes come one at a time as they are; a UTF-16 text's
// characters are encoded. Line ends are made one LF either way.
void HistoryDecoder::addChar(char32_t c, std::string& out) {
    // A CR has already put out its LF, so an LF right after it is dropped, even when it starts the
    // next piece. This is worked out before afterCr is overwritten. CR CR LF gives two line ends.
    const bool lineFeedOfCr = c == '\n' && afterCr;
    afterCr = c == '\r';
    if (lineFeedOfCr) return;
    if (c == '\r') c = '\n';
    if (encoding == Encoding::utf8 || c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Six bits go into each following byte, the rest into the first: 0xE9 becomes C3 A9.
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // 0x20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Reached only through a joined pair: 0x1F600 becomes F0 9F 98 80.
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace progress
