// glance-check-content DATA_DIR [TABLE]: checks the texts of DATA_DIR against
// the rules the program relies on, and, with TABLE (the Mind Imaging tile
// table, tools/content/mind_imaging_tiles.tsv), that every tile, its key word
// and its paragraphs still go together. Run it after editing any of them.
//
// Every problem is printed as "FILE WHERE: what is wrong"; the exit status is
// 0 when nothing is wrong, 1 when something is, 2 for a wrong command line.
// Meaning cannot be checked here: the table names the visible things (motifs)
// each text must mention, so a text and its picture are kept in step by hand.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/paragraph_entry.h"
#include "exercises/imaging_material.h"
#include "exercises/reading_guide.h"
#include "exercises/word_exercise.h"
#include "input/random.h"


namespace {

namespace fs = std::filesystem;

int problems = 0;

void problem(const std::string& where, const std::string& what) {
    std::printf("%s: %s\n", where.c_str(), what.c_str());
    ++problems;
}

void info(const std::string& text) { std::printf("%s\n", text.c_str()); }

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// The first character that is not plain printable ASCII, or npos.
size_t firstUnprintable(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) < 32 || static_cast<unsigned char>(s[i]) > 126) return i;
    return std::string::npos;
}

std::string describeUnprintable(const std::string& s, size_t at) {
    char text[80];
    std::snprintf(text, sizeof text, "character 0x%02X at column %zu is not plain printable ASCII",
                  static_cast<unsigned char>(s[at]), at + 1);
    return text;
}

// ---- One English -------------------------------------------------------------

// The texts are British English. The American forms a reader of them is
// likely to meet, with the British word to write instead; a plural -s or -es
// counts too.
struct AmericanForm {
    const char* american;
    const char* british;
};
constexpr AmericanForm americanForms[] = {
    {"sweater", "jumper"},        {"wrench", "spanner"},        {"candy", "sweets"},
    {"schoolyard", "playground"}, {"overalls", "dungarees"},    {"percent", "per cent"},
    {"hardworking", "hard-working"}, {"color", "colour"},      {"center", "centre"},
    {"favorite", "favourite"},    {"gray", "grey"},             {"mom", "mum"},
    {"cookie", "biscuit"},        {"sidewalk", "pavement"},     {"flashlight", "torch"},
    {"vacation", "holiday"},      {"apartment", "flat"},        {"truck", "lorry"},
    {"faucet", "tap"},            {"trash", "rubbish"},         {"garbage", "rubbish"},
    {"soccer", "football"},       {"math", "maths"},            {"neighbor", "neighbour"},
    {"theater", "theatre"},       {"traveled", "travelled"},    {"practicing", "practising"},
    {"gotten", "got"},
};
// Titles take no full stop in British English.
constexpr const char* titles[] = {"Mr", "Mrs", "Ms", "Dr"};

std::vector<std::string> wordsOf(const std::string& text);

// Reports each American form in `text` once.
void checkBritish(const std::string& where, const std::string& text) {
    const auto words = wordsOf(text);
    for (const AmericanForm& form : americanForms) {
        const std::string a = form.american;
        if (std::any_of(words.begin(), words.end(),
                        [&](const std::string& w) { return w == a || w == a + "s" || w == a + "es"; }))
            problem(where, inQuotes(a) + " is American English; the texts are British: write " + inQuotes(form.british));
    }
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    for (const char* title : titles) {
        const std::string dotted = std::string(title) + ".";
        for (size_t at = text.find(dotted); at != std::string::npos; at = text.find(dotted, at + 1))
            if (at == 0 || !letter(text[at - 1])) {
                problem(where, inQuotes(dotted) + " takes no full stop in British English: write " + inQuotes(title));
                break;
            }
    }
}

// Lines ended by CR LF; false (reported) where a line end is bare or missing.
bool splitDosLines(const std::string& file, const std::string& text, std::vector<std::string>& lines) {
    bool sound = true;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const std::string where = file + " line " + std::to_string(lines.size() + 1);
        if (end == std::string::npos) {
            problem(where, "the last line has no line end (CR LF); it would not be read whole");
            lines.push_back(text.substr(start));
            return false;
        }
        std::string line = text.substr(start, end - start);
        if (line.empty() || line.back() != '\r') {
            problem(where, "ends in a bare line feed: every line ends in CR LF");
            sound = false;
        } else {
            line.pop_back();
        }
        if (line.find('\r') != std::string::npos) {
            problem(where, "holds a carriage return inside the line");
            sound = false;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return sound;
}

// ---- Mind Imaging texts -----------------------------------------------------

using paragraphs::Entry;
using paragraphs::entryOf;

std::string entryText(const Entry& e) {
    return "(" + std::to_string(e.offset) + ", " + std::to_string(e.weight) + ", " + std::to_string(e.lines) + ")";
}

struct Telling {
    int a;
    Entry e;
};
// The entries the rest of the program (timing, layout, the short file's note
// offsets) was measured against: the rewritten texts keep them.
constexpr Telling tellingEntries[] = {
    {0, {0, 153, 5}},     {1, {150, 112, 3}},   {2, {261, 146, 4}},   {32, {4922, 82, 3}},
    {63, {8426, 169, 5}}, {64, {8592, 147, 4}}, {111, {14627, 121, 4}},
};
constexpr long weightLow = 77, weightHigh = 239, linesLow = 3, linesHigh = 7;

struct LongText {
    std::string bytes;
    std::vector<std::string> paragraphs;  // as many as were found, up to 112
    std::vector<Entry> entries;           // what the file gives, one per paragraph
    bool matchesIndex = false;            // the built-in index is exactly `entries`
};

// A limited line read of showParagraph: at most limit - 1 characters, stopping
// after a line end or at the end of the file.
std::string readDisplayLine(const std::string& bytes, size_t& at, int limit) {
    std::string out;
    while (static_cast<int>(out.size()) < limit - 1 && at < bytes.size()) {
        const char c = bytes[at++];
        out += c;
        if (c == '\n') break;
    }
    return out;
}

// What showParagraph draws of paragraph a from `bytes` with the built-in index:
// imagingMode 0 reads the short records of mindish.txt, any other mode mindi.txt.
std::vector<std::string> displayLines(const std::string& bytes, int a, bool shortText) {
    const ParagraphEntry& e = paragraphIndex[a];
    size_t at;
    int full, lastLimit;
    if (shortText && a < firstNote) {
        at = static_cast<size_t>(a) * shortRecordBytes;
        full = 1;
        lastLimit = displayLineWidth + 1;
    } else {
        at = static_cast<size_t>(e.offset - (shortText ? shortNoteShift : 0));
        full = e.lines - 1;
        lastLimit = e.weight % (displayLineWidth + 1);
    }
    std::vector<std::string> lines;
    for (int i = 0; i < full; ++i) lines.push_back(readDisplayLine(bytes, at, displayLineWidth + 1));
    lines.push_back(readDisplayLine(bytes, at, lastLimit));
    return lines;
}

void checkDisplay(const std::string& file, const std::string& bytes, int a, bool shortText, const std::string& text) {
    const auto lines = displayLines(bytes, a, shortText);
    const std::string where = file + (shortText && a < firstNote ? " record " : " paragraph ") + std::to_string(a);
    std::string shown;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find_first_of("\r\n") != std::string::npos) {
            problem(where,
                    "display line " + std::to_string(i + 1) + " reaches a line end, which would be drawn as a glyph");
            return;
        }
        shown += lines[i];
    }
    if (shown != text)
        problem(where,
                "shows " + inQuotes(shown) + " instead of its text: the built-in index does not fit the file");
}

// The display cuts a paragraph into pieces of 37 characters wherever they
// fall, so the text itself must be laid out for it: every piece but the last
// ends in a blank (blanks pad a line where the next word would straddle its
// end) or in the hyphen of a joined word ("eight-" | "sided"), and no piece
// begins with a blank. Blanks run on only to the end of a piece, where they
// pad; inside it they would show as a gap.
void checkLayout(const std::string& where, const std::string& text) {
    const size_t width = displayLineWidth;
    for (size_t at = 0, line = 1; at < text.size(); at += width, ++line) {
        const std::string piece = text.substr(at, width);
        const std::string name = "display line " + std::to_string(line);
        if (piece[0] == ' ') problem(where, name + " begins with a blank: " + inQuotes(piece));
        const size_t start = piece.find_first_not_of(' '), end = piece.find_last_not_of(' ');
        if (const size_t gap = piece.find("  ", start); start != std::string::npos && gap < end)
            problem(where, name + " has a gap of blanks inside it, at column " + std::to_string(gap + 1) + ": " +
                               inQuotes(piece));
        const size_t next = at + width;
        if (next < text.size() && piece.back() != ' ' && piece.back() != '-' && text[next] != ' ') {
            const size_t lastBlank = piece.find_last_of(' ');
            const size_t wordStart = lastBlank == std::string::npos ? 0 : lastBlank + 1;
            const size_t wordEnd = std::min(text.find(' ', next), text.size());
            problem(where, name + " ends inside a word: " + inQuotes(piece.substr(wordStart)) + " | " +
                               inQuotes(text.substr(next, wordEnd - next)) +
                               "; pad the line with blanks so the word starts the next one, or reword");
        }
    }
}

LongText checkLongText(const fs::path& dir) {
    LongText t;
    const std::string file = "mindi.txt";
    const auto bytes = readFile(dir / file);
    if (!bytes) {
        problem(file, "cannot be read");
        return t;
    }
    t.bytes = *bytes;
    size_t start = 0;
    while (start < t.bytes.size() && static_cast<int>(t.paragraphs.size()) < paragraphCount) {
        const int a = static_cast<int>(t.paragraphs.size());
        const std::string where = file + " paragraph " + std::to_string(a);
        size_t end = t.bytes.find("\r\n", start);
        if (end == std::string::npos) {
            problem(where, "does not end in CR LF: each paragraph is one line ended by CR LF");
            end = t.bytes.size();
        }
        const std::string text = t.bytes.substr(start, end - start);
        if (const size_t bad = text.find_first_of("\r\n"); bad != std::string::npos)
            problem(where, "has a line end at column " + std::to_string(bad + 1) +
                               ": each paragraph is one line, with no line break inside");
        else if (const size_t odd = firstUnprintable(text); odd != std::string::npos)
            problem(where, describeUnprintable(text, odd));
        else
            checkLayout(where, text);
        checkBritish(where, text);
        // A length that is a multiple of 37 leaves an empty last line in the
        // box; paragraph 0 keeps its one, which the timing was measured with.
        if (a != 0 && !text.empty() && text.size() % displayLineWidth == 0)
            problem(where, "is " + std::to_string(text.size()) + " characters, a multiple of " +
                               std::to_string(displayLineWidth) +
                               ", so its box ends with an empty line; only paragraph 0 keeps one: reword it");
        const Entry e = entryOf(static_cast<long>(start), static_cast<long>(text.size()));
        if (e.weight < weightLow || e.weight > weightHigh)
            problem(where, "weight " + std::to_string(e.weight) + " (length " + std::to_string(text.size()) +
                               " plus lines) is outside " + std::to_string(weightLow) + ".." + std::to_string(weightHigh));
        if (e.lines < linesLow || e.lines > linesHigh)
            problem(where, std::to_string(e.lines) + " display lines, outside " + std::to_string(linesLow) + ".." +
                               std::to_string(linesHigh));
        if (e.offset > INT16_MAX) problem(where, "starts past byte 32767, beyond a 16-bit offset");
        t.paragraphs.push_back(text);
        t.entries.push_back(e);
        start = end + 2;
    }
    if (static_cast<int>(t.paragraphs.size()) != paragraphCount)
        problem(file, "holds " + std::to_string(t.paragraphs.size()) + " paragraphs, not " + std::to_string(paragraphCount));
    else if (start < t.bytes.size())
        problem(file, "has " + std::to_string(t.bytes.size() - start) + " bytes after paragraph 111");
    if (static_cast<int>(t.entries.size()) < paragraphCount) return t;

    for (const Telling& want : tellingEntries) {
        const Entry& got = t.entries[want.a];
        if (got.offset != want.e.offset || got.weight != want.e.weight || got.lines != want.e.lines)
            problem(file + " paragraph " + std::to_string(want.a),
                    "gives (offset, weight, lines) " + entryText(got) + ", but this paragraph must keep " +
                        entryText(want.e));
    }
    int stale = 0;
    for (int a = 0; a < paragraphCount; ++a) {
        const ParagraphEntry& built = paragraphIndex[a];
        const Entry& e = t.entries[a];
        if (built.offset != e.offset || built.weight != e.weight || built.lines != e.lines) {
            if (++stale <= 3)
                problem(file + " paragraph " + std::to_string(a),
                        "the built-in index has " + entryText({built.offset, built.weight, built.lines}) +
                            ", the file gives " + entryText(e));
        }
    }
    if (stale) {
        problem(file, std::to_string(stale) +
                          " entries of the built-in index differ: run glance-paragraph-index data/mindi.txt "
                          "src/exercises/paragraph_index.cpp and rebuild");
        return t;
    }
    t.matchesIndex = true;
    for (int a = 0; a < paragraphCount; ++a) checkDisplay(file, t.bytes, a, false, t.paragraphs[a]);
    return t;
}

// Where a record of two display lines could break between words: its words,
// laid greedily on a first line of 37, leave a second line of at most 37.
bool fitsBetweenWords(const std::string& shown) {
    std::istringstream in(shown);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    size_t i = 0, first = 0;
    for (; i < words.size(); ++i) {
        const size_t next = first + (first ? 1 : 0) + words[i].size();
        if (next > static_cast<size_t>(displayLineWidth)) break;
        first = next;
    }
    size_t second = 0;
    for (size_t k = i; k < words.size(); ++k) second += (second ? 1 : 0) + words[k].size();
    return second <= static_cast<size_t>(displayLineWidth);
}

std::vector<std::string> wordsOf(const std::string& text);

// Letters on both sides of the break between a record's two lines: a word cut
// in two, unless both pieces are words the long texts use ("red" | "roofs").
bool cutsWord(const std::string& shown, const std::vector<std::string>& vocabulary) {
    const size_t cut = displayLineWidth;
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    if (!letter(shown[cut - 1]) || !letter(shown[cut])) return false;
    size_t from = cut, to = cut;
    while (from > 0 && letter(shown[from - 1])) --from;
    while (to < shown.size() && letter(shown[to])) ++to;
    auto known = [&](std::string w) {
        for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return std::binary_search(vocabulary.begin(), vocabulary.end(), w);
    };
    return !(known(shown.substr(from, cut - from)) && known(shown.substr(cut, to - cut)));
}

// The short records' shown text (74 characters each), empty where unreadable.
std::vector<std::string> checkShortText(const fs::path& dir, const LongText& full) {
    const std::string file = "mindish.txt";
    std::vector<std::string> records(firstNote);
    const auto bytes = readFile(dir / file);
    if (!bytes) {
        problem(file, "cannot be read");
        return records;
    }
    const size_t recordsEnd = static_cast<size_t>(firstNote) * shortRecordBytes;
    if (bytes->size() < recordsEnd) {
        problem(file, "is " + std::to_string(bytes->size()) + " bytes, shorter than its 64 records of 79 bytes");
        return records;
    }
    std::vector<std::string> vocabulary;
    for (const auto& p : full.paragraphs)
        for (auto& w : wordsOf(p)) vocabulary.push_back(std::move(w));
    std::sort(vocabulary.begin(), vocabulary.end());
    const size_t shown = 2 * displayLineWidth;
    for (int a = 0; a < firstNote; ++a) {
        const std::string where = file + " record " + std::to_string(a);
        const std::string record = bytes->substr(static_cast<size_t>(a) * shortRecordBytes, shortRecordBytes);
        if (record.substr(shortRecordBytes - 2) != "\r\n" || record.find_first_of("\r\n") != shortRecordBytes - 2u) {
            problem(where, "is not 77 characters and CR LF: each short record is one line of 79 bytes");
            continue;
        }
        const std::string body = record.substr(0, shortRecordBytes - 2);
        if (const size_t odd = firstUnprintable(body); odd != std::string::npos) {
            problem(where, describeUnprintable(body, odd));
            continue;
        }
        records[a] = record.substr(0, shown);
        const std::string& s = records[a];
        checkBritish(where, s);
        const size_t cut = displayLineWidth;
        for (size_t line = 0; line < 2; ++line)
            if (s[line * cut] == ' ')
                problem(where, "display line " + std::to_string(line + 1) + " begins with a blank: " +
                                   inQuotes(s.substr(line * cut, cut)));
        if (cutsWord(s, vocabulary) && fitsBetweenWords(s))
            problem(where, "the line break cuts " + inQuotes(s.substr(0, cut)) + " | " + inQuotes(s.substr(cut)) +
                               ": the text fits on two lines of 37 broken between words");
        if (full.matchesIndex) checkDisplay(file, *bytes, a, true, s);
    }
    if (static_cast<int>(full.paragraphs.size()) < paragraphCount) return records;
    // The notes follow, byte for byte as in mindi.txt.
    const std::string notes = bytes->substr(recordsEnd);
    const std::string fullNotes = full.bytes.substr(static_cast<size_t>(full.entries[firstNote].offset));
    if (notes != fullNotes) {
        size_t at = 0;
        int a = firstNote;
        for (; a < paragraphCount; ++a) {
            const std::string want = full.paragraphs[a] + "\r\n";
            if (notes.compare(at, want.size(), want) != 0) break;
            at += want.size();
        }
        problem(file + (a < paragraphCount ? " note " + std::to_string(a) : std::string(" after the notes")),
                "differs from mindi.txt: the notes follow the records byte for byte as in mindi.txt");
    } else if (full.matchesIndex) {
        for (int a = firstNote; a < paragraphCount; ++a) checkDisplay(file, *bytes, a, true, full.paragraphs[a]);
    }
    return records;
}

// ---- Word files ---------------------------------------------------------------

// The rounds a sweep of the generator draws: each 16-bit seed (the exercise
// seeds it from the clock), then up to 50 rounds, the most a run asks for.
constexpr int mostRounds = 50;

// A word of small letters a-z; a hyphen may join two ("hard-working").
bool isPlainWord(const std::string& t) {
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        const bool joins = c == '-' && i > 0 && i + 1 < t.size() && t[i + 1] != '-';
        if (!(c >= 'a' && c <= 'z') && !joins) return false;
    }
    return !t.empty();
}

// Words near enough in meaning that a pupil could defend one for another.
// In Synonym Recognition the target is the partner of one of the five words;
// when another word of the row is near it as well, two answers are right.
// The words of a group are near one another; a word may stand in several.
constexpr const char* nearSynonymGroups[] = {
    "close shut",
    "close end finish",
    "close near",
    "cry weep sob",
    "cry shout yell scream",
    "rock stone",
    "rock shake sway",
    "shake tremble shiver quiver",
    "bright clever smart",
    "bright vivid shiny",
    "hungry starving famished voracious",
    "lazy idle indolent sluggish",
    "generous copious plentiful ample",
    "kind friendly affable",
    "dishonest deceitful untruthful sneaky",
    "silly foolish ridiculous ludicrous absurd",
    "angry cross mad",
    "fear dread fright trepidation",
    "calm quiet still",
    "job task chore",
};

bool areNear(const std::string& a, const std::string& b) {
    for (const char* group : nearSynonymGroups) {
        std::istringstream in(group);
        bool hasA = false, hasB = false;
        for (std::string w; in >> w;) {
            hasA = hasA || w == a;
            hasB = hasB || w == b;
        }
        if (hasA && hasB) return true;
    }
    return false;
}

// Entries a < b (counted from 1) can share a round's row: a at place j and b
// at place k > j, when every step of the draw moves 1 to 21 entries on.
bool canMeet(int a, int b) {
    constexpr int longestStep = 21;
    for (int j = 1; j <= 4; ++j)
        for (int k = j + 1; k <= 5; ++k)
            if (a >= j && a <= longestStep * j && b - a >= k - j && b - a <= longestStep * (k - j)) return true;
    return false;
}

// A synonym round with two right answers: the target (the partner of entry
// t) is near the shown word of entry e, and a draw can put both in one row.
void checkSynonymClashes(const std::string& file, const std::vector<std::string>& first,
                         const std::vector<std::string>& second, const std::vector<int>& pairLine) {
    struct Clash {
        int t, e;
    };
    std::vector<Clash> clashes;
    for (int t = 1; t <= wordPairs; ++t)
        for (int e = 1; e <= wordPairs; ++e)
            if (e != t && canMeet(std::min(t, e), std::max(t, e)) && areNear(second[t - 1], first[e - 1]))
                clashes.push_back({t, e});
    if (clashes.empty()) return;
    // How often the program's generator draws each one.
    std::vector<long> drawnWith(clashes.size());
    long rounds = 0;
    for (int seed = 0; seed <= 0xFFFF; ++seed) {
        seedRandom(static_cast<uint16_t>(seed));
        for (int round = 0; round < mostRounds; ++round, ++rounds) {
            const WordRound drawn = drawWordRound();
            for (size_t i = 0; i < clashes.size(); ++i)
                if (drawn.entries[drawn.right - 1] == clashes[i].t &&
                    std::find(std::begin(drawn.entries), std::end(drawn.entries), clashes[i].e) != std::end(drawn.entries))
                    ++drawnWith[i];
        }
    }
    for (size_t i = 0; i < clashes.size(); ++i) {
        const int t = clashes[i].t, e = clashes[i].e;
        char share[40];
        std::snprintf(share, sizeof share, "%.2g%%", 100.0 * drawnWith[i] / rounds);
        problem(file + " line " + std::to_string(pairLine[t - 1]),
                "a synonym round can show the target " + inQuotes(second[t - 1]) + " (partner of " +
                    inQuotes(first[t - 1]) + ") with " + inQuotes(first[e - 1]) + " of line " +
                    std::to_string(pairLine[e - 1]) + ", which is near it too (in " + share +
                    " of the rounds the program draws): two right answers; change one of the pairs");
    }
}

// The widest line of five words a round can show (the shown characters, without
// the blank after the fifth word): over every run the program's generator can
// draw (each 16-bit seed, up to 50 rounds), and over every choice of steps a
// round's draws can make at all.
struct Widths {
    int generator = 0, anyDraw = 0;
    int widest[5] = {};  // entries of the generator's widest line
};

Widths widestLines(const std::vector<std::string>& first) {
    Widths w;
    for (int k = 0; k < wordPairs; ++k) std::snprintf(lineWords[k], wordSlotSize, "%s", first[k].c_str());
    int longest = 0;  // the uncut line, each word with its blank
    for (int seed = 0; seed <= 0xFFFF; ++seed) {
        seedRandom(static_cast<uint16_t>(seed));
        for (int round = 0; round < mostRounds; ++round) {
            const WordRound drawn = drawWordRound();
            int length = 0;
            for (int e : drawn.entries) length += static_cast<int>(first[e - 1].size()) + 1;
            if (length <= longest) continue;
            // A new widest line: measured as the round composes it.
            const char* words[5];
            for (int j = 0; j < 5; ++j) words[j] = lineWords[drawn.entries[j] - 1];
            WordLine line{};
            composeWordLine(words, line);
            longest = (line.bounds[4] - 150) / 8;
            std::copy(std::begin(drawn.entries), std::end(drawn.entries), w.widest);
        }
    }
    w.generator = longest - 1;
    // best[j][n]: the widest j words (each with its blank) ending at entry n.
    std::vector<std::vector<int>> best(6, std::vector<int>(wordPairs + 1, -1));
    best[0][0] = 0;
    for (int j = 1; j <= 5; ++j)
        for (int n = 1; n <= wordPairs; ++n)
            for (int step = 1; step <= 21 && step <= n; ++step)
                if (best[j - 1][n - step] >= 0)
                    best[j][n] = std::max(best[j][n], best[j - 1][n - step] + static_cast<int>(first[n - 1].size()) + 1);
    w.anyDraw = *std::max_element(best[5].begin(), best[5].end()) - 1;
    return w;
}

void checkWordFile(const fs::path& dir, const std::string& file) {
    const auto text = readFile(dir / file);
    if (!text) {
        problem(file, "cannot be read");
        return;
    }
    std::vector<std::string> lines;
    splitDosLines(file, *text, lines);
    for (size_t n = 0; n < lines.size(); ++n) checkBritish(file + " line " + std::to_string(n + 1), lines[n]);
    std::vector<std::string> tokens, first, second;
    std::vector<int> lineOf;
    for (size_t n = 0; n < lines.size(); ++n) {
        std::istringstream in(lines[n]);
        std::vector<std::string> pair;
        for (std::string t; in >> t;) pair.push_back(t);
        if (pair.size() != 2)
            problem(file + " line " + std::to_string(n + 1),
                    "holds " + std::to_string(pair.size()) + " words: one pair, a word and its partner, a line");
        if (pair.size() == 2 && pair[0] == pair[1])
            problem(file + " line " + std::to_string(n + 1), "pairs " + inQuotes(pair[0]) + " with itself");
        for (const auto& t : pair) {
            tokens.push_back(t);
            lineOf.push_back(static_cast<int>(n + 1));
        }
    }
    if (tokens.size() != 2u * wordPairs) {
        problem(file, "holds " + std::to_string(tokens.size()) + " words, not " + std::to_string(2 * wordPairs) +
                          " (105 pairs); the program reads exactly 210");
        return;
    }
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        const std::string where = file + " line " + std::to_string(lineOf[i]);
        if (t.size() >= static_cast<size_t>(wordSlotSize))
            problem(where, inQuotes(t) + " has " + std::to_string(t.size()) + " characters; a word holds at most 19");
        if (!isPlainWord(t))
            problem(where, inQuotes(t) + " is not all small letters a-z (a hyphen may join two words)");
        for (size_t k = 0; k < i; ++k)
            if (tokens[k] == t) {
                problem(where, inQuotes(t) + " is also on line " + std::to_string(lineOf[k]) + ": every word once");
                break;
            }
        (i % 2 == 0 ? first : second).push_back(t);
    }
    std::vector<int> pairLine;
    for (size_t i = 0; i < tokens.size(); i += 2) pairLine.push_back(lineOf[i]);
    checkSynonymClashes(file, first, second, pairLine);
    const Widths w = widestLines(first);
    std::string widest;
    for (int e : w.widest) widest += (widest.empty() ? "" : " ") + first[e - 1];
    info(file + ": widest line of five " + std::to_string(w.anyDraw) + " characters of " +
         std::to_string(lineTextLimit) + " over every draw; " + std::to_string(w.generator) +
         " in every run the program can draw (\"" + widest + "\")");
    if (w.anyDraw > lineTextLimit)
        problem(file, "a line of five words can be " + std::to_string(w.anyDraw) + " characters wide; row 10 holds " +
                          std::to_string(lineTextLimit) + " (the widest the program drew: \"" + widest + "\")");
}

// How often the rounds show each pair, over every run the generator can draw
// (each 16-bit seed, 50 rounds). The five entries climb by 1 to 21, so the
// lines crowd the first 60 pairs and seldom reach the last 25; pair n can
// share a line with pair m > n only when m - n <= 21 x (5 - ceil(n / 21)),
// so pairs 85 to 105, always fifth, never meet one another.
void reportRoundReach() {
    std::vector<long> shown(wordPairs + 1);
    long rounds = 0, rightPastEighty = 0;
    for (int seed = 0; seed <= 0xFFFF; ++seed) {
        seedRandom(static_cast<uint16_t>(seed));
        for (int round = 0; round < mostRounds; ++round, ++rounds) {
            const WordRound drawn = drawWordRound();
            for (int e : drawn.entries) ++shown[e];
            if (drawn.entries[drawn.right - 1] > 80) ++rightPastEighty;
        }
    }
    std::string figures;
    for (int n : {1, 21, 40, 60, 80, 90, 100}) {
        char f[40];
        std::snprintf(f, sizeof f, "%s%d in %.3g%%", figures.empty() ? "" : ", ", n, 100.0 * shown[n] / rounds);
        figures += f;
    }
    char tail[120];
    std::snprintf(tail, sizeof tail, "; the right word is past pair 80 in %.2g%% of rounds", 100.0 * rightPastEighty / rounds);
    info("word rounds show pair " + figures + tail + ": the plainest pairs go in the first 80 lines");
}

// ---- Reading guide ------------------------------------------------------------

constexpr size_t guideRowWidth = guideRowChars;
constexpr size_t pageRows = guidePageRows;

// The guide speaks of the screens in the names they draw. Names it once used
// for what the Setup screen, the main menu and the exercise screens call
// otherwise (or draw nothing for), with what the screens show instead.
struct OldName {
    const char* old;
    const char* shown;
};
constexpr OldName oldNames[] = {
    {"sample left", "they say Horizontal left"},
    {"sample right", "they say Horizontal right"},
    {"word mode", "they say WORDS"},
    {"span width", "they say Width, under SPAN"},
    {"span letters", "they say SPAN"},
    {"save and quit", "they say Quit"},
    {"clear scores", "they say Clear"},
    {"numbered 1 to", "they draw no numbers, so tell how to count"},
    {"lettered a to", "they draw no letters, so tell how to count"},
    {"no line in the menu", "the menu draws a Score Summary tile"},
};

void checkGuideNames(const std::string& where, const std::string& line) {
    std::string lower = line;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const OldName& name : oldNames)
        if (lower.find(name.old) != std::string::npos)
            problem(where, inQuotes(name.old) + " is not what the screens show: " + name.shown);
}

// A heading: flush left, its words before any "(" in capitals.
bool isHeading(const std::string& line) {
    if (line.empty() || line[0] == ' ') return false;
    const std::string head = line.substr(0, line.find('('));
    return std::any_of(head.begin(), head.end(), [](unsigned char c) { return std::isupper(c); }) &&
           std::none_of(head.begin(), head.end(), [](unsigned char c) { return std::islower(c); });
}

void checkGuideFile(const fs::path& dir, const std::string& file) {
    const auto text = readFile(dir / file);
    if (!text) {
        problem(file, "cannot be read");
        return;
    }
    if (text->empty()) {
        problem(file, "is empty: the topic would show a page with nothing but the prompt");
        return;
    }
    std::vector<std::string> lines;
    splitDosLines(file, *text, lines);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string where = file + " line " + std::to_string(n + 1);
        const std::string& line = lines[n];
        if (line.size() > guideRowWidth)
            problem(where, std::to_string(line.size()) + " characters; a row shows 75, the rest would run onto the next row");
        if (const size_t odd = firstUnprintable(line); odd != std::string::npos) problem(where, describeUnprintable(line, odd));
        checkBritish(where, line);
        checkGuideNames(where, line);
        const size_t row = n % pageRows;
        if (row == 0 && !isHeading(line))
            problem(where, "page " + std::to_string(n / pageRows + 1) + " starts with " + inQuotes(line) +
                               ": each page of 25 lines starts with a heading, so no paragraph runs over a page break");
        if (row >= pageRows - 2 && isHeading(line))
            problem(where, "the heading " + inQuotes(line) + " stands at the foot of page " +
                               std::to_string(n / pageRows + 1) + ", apart from its text");
    }
    if (lines.size() % pageRows == 0)
        problem(file, std::to_string(lines.size()) +
                          " lines fill whole pages: the pager would add a last page with nothing but the prompt");
}

// ---- The tile table -------------------------------------------------------------

struct Tile {
    int line = 0;
    std::vector<std::vector<std::string>> motifs;  // each motif as its words
    std::string motifText;
};

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string w;
    for (char c : text + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            w += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!w.empty()) {
            words.push_back(w);
            w.clear();
        }
    }
    return words;
}

// Whole words, any case; the last word of the motif may take a plural -s or -es.
bool names(const std::vector<std::string>& words, const std::vector<std::string>& motif) {
    for (size_t i = 0; i + motif.size() <= words.size(); ++i) {
        bool match = true;
        for (size_t k = 0; k < motif.size() && match; ++k) {
            const std::string& w = words[i + k];
            const std::string& m = motif[k];
            match = w == m || (k + 1 == motif.size() && (w == m + "s" || w == m + "es"));
        }
        if (match) return true;
    }
    return false;
}

bool namesAny(const std::vector<std::string>& words, const Tile& tile, std::string* which = nullptr) {
    for (const auto& m : tile.motifs)
        if (names(words, m)) {
            if (which) {
                which->clear();
                for (const auto& w : m) *which += (which->empty() ? "" : " ") + w;
            }
            return true;
        }
    return false;
}

// The rows of the table; a tile without sound motifs has none.
std::vector<Tile> readTileTable(const fs::path& path) {
    const std::string file = path.filename().string();
    std::vector<Tile> tiles(tileCount);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem(file, "cannot be read");
        return tiles;
    }
    bool header = false;
    int row = 0, number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string where = file + " line " + std::to_string(number);
        if (!header) {
            if (line != "tile\tkeyword\tshows\tmotifs") {
                problem(where, "the header must be: tile<TAB>keyword<TAB>shows<TAB>motifs");
                return tiles;
            }
            header = true;
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string f; std::getline(cells, f, '\t');) fields.push_back(f);
        if (fields.size() != 4) {
            problem(where, "has " + std::to_string(fields.size()) + " fields; a row is tile, keyword, shows, motifs");
            ++row;
            continue;
        }
        if (fields[0] != std::to_string(row)) {
            problem(where, "names tile " + inQuotes(fields[0]) + " where tile " + std::to_string(row) +
                               " comes: the rows run 0 to 31 in order");
            ++row;
            continue;
        }
        if (row >= tileCount) {
            problem(where, "is a row past tile 31");
            continue;
        }
        const std::string tileWhere = where + " (tile " + std::to_string(row) + ")";
        if (fields[1] != keyWords[row])
            problem(tileWhere, "key word " + inQuotes(fields[1]) + ", but the program's key word " + std::to_string(row) +
                                   " is " + inQuotes(keyWords[row]));
        if (fields[2].empty() || fields[2].find("TODO") != std::string::npos)
            problem(tileWhere, "says nothing of what the tile shows (the shows field is empty or TODO)");
        Tile& tile = tiles[row];
        tile.line = number;
        tile.motifText = fields[3];
        bool motifsSound = !fields[3].empty() && fields[3].find("TODO") == std::string::npos;
        if (!motifsSound) problem(tileWhere, "names no motifs (the motifs field is empty or TODO)");
        std::istringstream list(fields[3]);
        for (std::string m; motifsSound && std::getline(list, m, ',');) {
            const size_t b = m.find_first_not_of(' '), e = m.find_last_not_of(' ');
            m = b == std::string::npos ? "" : m.substr(b, e - b + 1);
            const bool lower = !m.empty() && std::all_of(m.begin(), m.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || c == ' ' || c == '-';
            });
            if (!lower) {
                problem(tileWhere, "motif " + inQuotes(m) + " is not a lowercase word (motifs are comma-separated)");
                motifsSound = false;
                break;
            }
            tile.motifs.push_back(wordsOf(m));
        }
        if (!motifsSound) tile.motifs.clear();
        ++row;
    }
    if (!header)
        problem(file, "has no header line tile<TAB>keyword<TAB>shows<TAB>motifs");
    else if (row != tileCount)
        problem(file, "has " + std::to_string(row) + " tile rows, not " + std::to_string(tileCount));
    return tiles;
}

// Paragraph a of the first set's tile v is 2v or 2v + 1; of the second set's
// tile 16 + v, 32 + 2v or 33 + 2v: paragraph a belongs to tile a / 2 either way.
void checkTileTexts(const std::vector<Tile>& tiles, const LongText& full, const std::vector<std::string>& records) {
    for (int a = 0; a < firstNote; ++a) {
        const Tile& tile = tiles[a / 2];
        if (tile.motifs.empty()) continue;
        const std::string tileName = "tile " + std::to_string(a / 2) + " (" + tile.motifText + ")";
        if (a < static_cast<int>(full.paragraphs.size()) && !namesAny(wordsOf(full.paragraphs[a]), tile))
            problem("mindi.txt paragraph " + std::to_string(a), "names no motif of " + tileName);
        if (!records[a].empty() && !namesAny(wordsOf(records[a]), tile))
            problem("mindish.txt record " + std::to_string(a), "names no motif of " + tileName);
    }
    for (int a = firstNote; a < static_cast<int>(full.paragraphs.size()); ++a) {
        const int clue = 16 + (a - firstNote) / 3;
        const auto words = wordsOf(full.paragraphs[a]);
        const std::string where = "mindi.txt note " + std::to_string(a);
        if (!tiles[clue].motifs.empty() && !namesAny(words, tiles[clue]))
            problem(where, "names no motif of its clue, tile " + std::to_string(clue) + " (" + tiles[clue].motifText + ")");
        for (int caller = 0; caller < 16; ++caller) {
            std::string which;
            if (namesAny(words, tiles[caller], &which))
                problem(where, "names " + inQuotes(which) + ", a motif of caller tile " + std::to_string(caller) +
                                   ": a note points to its clue alone");
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: glance-check-content DATA_DIR [TABLE]\n");
        return 2;
    }
    const fs::path dir = argv[1];
    if (!fs::is_directory(dir)) {
        std::fprintf(stderr, "glance-check-content: %s is not a folder\n", argv[1]);
        return 2;
    }
    const LongText full = checkLongText(dir);
    const auto records = checkShortText(dir, full);
    for (const char* file : {"easy.txt", "hard.txt"}) checkWordFile(dir, file);
    reportRoundReach();
    for (int n = 1; n <= 7; ++n) checkGuideFile(dir, "readint" + std::to_string(n) + ".txt");
    if (argc == 3) {
        const auto tiles = readTileTable(argv[2]);
        checkTileTexts(tiles, full, records);
    } else {
        info("tile table not checked (name it as the second argument)");
    }
    if (problems) {
        std::printf("%d problem%s found\n", problems, problems == 1 ? "" : "s");
        return 1;
    }
    info("content is sound");
    return 0;
}
