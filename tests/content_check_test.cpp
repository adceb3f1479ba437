// The content checker on a small sound set of texts and tile table, and on one
// copy of it for each rule it must catch; its message names file, place and rule.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "exercises/imaging_material.h"
#include "support/scenario.h"

namespace {

#ifdef GLANCE_CHECK_CONTENT

using Files = std::map<std::string, std::string>;

// The texts and word files end each line in CR LF, and splitLines cuts only there, so a lone '\n'
// put into a paragraph stays part of that paragraph.
const std::string crlf = "\r\n";

// Counts in base 26, so 0 gives "aa", 18 gives "as" and 104 gives "ea". Two letters stay within
// a-z, and differ for each k, only from 0 to 675.
std::string letters(int k) { return {static_cast<char>('a' + k / 26), static_cast<char>('a' + k % 26)}; }
std::string motifOf(int tile) { return "mot" + letters(tile); }

// `s` must not be longer than `width`: the subtraction is unsigned and would wrap round to a huge
// count of blanks.
std::string padded(const std::string& s, size_t width) { return s + std::string(width - s.size(), ' '); }

// Text that starts with `start`, filled with words to exactly `length`
// characters and laid out for the display: each full line of 37 ends in a
// blank, padded where the next word would not fit, and the last word is
// stretched to end the text exactly.
std::string laidOut(const std::string& start, size_t length) {
    // The start is cut into words so that it wraps by the same rule as the filler that follows it.
    std::vector<std::string> words;
    std::istringstream in(start);
    for (std::string w; in >> w;) words.push_back(w);
    const char* filler[] = {"and", "so", "on"};
    std::string text, line;
    for (size_t k = 0;; ++k) {
        const std::string word = k < words.size() ? words[k] : filler[k % 3];
        // A line is the last once 37 more characters reach the length. For 109 characters, lines
        // start at 0, 37 and 74, and 74 + 37 = 111 makes the third the last, with room for 35.
        // Other lines take at most 36, which keeps column 37 blank; the last may fill all 37, as
        // with a length of 148.
        const bool lastLine = text.size() + 37 >= length;
        const size_t room = lastLine ? length - text.size() : 36;
        // Counts the blank before the word, except at the start of a line. "The motam here and so
        // on and so on" has 34 characters, and another "and" would need 38, more than 36, so the
        // line is padded with three blanks and "and" opens the next one.
        const size_t wanted = line.size() + (line.empty() ? 0 : 1) + word.size();
        if (wanted <= room) {
            line += (line.empty() ? "" : " ") + word;
            continue;
        }
        if (!lastLine) {
            text += padded(line, 37);
            // The word that did not fit is carried over without being measured against the new
            // line. The length must therefore leave a last line with room for it, or the
            // subtraction that stretches the last word would wrap round.
            line = word;
            continue;
        }
        // The o's follow the last word directly, with no blank between, so the text gets its exact
        // length without ending in a blank or gaining a one-letter word.
        line += std::string(room - line.size(), 'o');  // the last word stretched
        return text + line;
    }
}

// The index entry's weight counts the lines on top of the characters: paragraph 1 has weight 112
// and 3 lines, so its text has 109 characters. One character more gives 113, the figure that the
// case of the moved entry expects.
int lengthOf(int a) { return paragraphIndex[a].weight - paragraphIndex[a].lines; }

// The text must end in CR LF, as joinLines leaves it. Without a closing one, `end` would be npos,
// `end + 2` would wrap round to 1 and the loop would not finish.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find(crlf, start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Each line gets its CR LF, the last one too, so splitLines gives back the same lines and an empty
// string becomes an empty line.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + crlf;
    return out;
}

// Paragraphs of the built-in index's lengths, each naming its tile's motif
// (plural in every second paragraph); short records with the motif in
// capitals; notes naming their clue; word files; one short page per topic.
Files soundFiles() {
    Files f;
    std::vector<std::string> paragraphs;
    for (int a = 0; a < paragraphCount; ++a) {
        // Paragraphs before firstNote go two to a tile, notes three to a tile from tile 16 on.
        // With firstNote at 64, paragraph 12 belongs to tile 6 and note 70 to 16 + 6 / 3 = 18.
        const int tile = a < firstNote ? a / 2 : 16 + (a - firstNote) / 3;
        const std::string motif = motifOf(tile) + (a % 2 ? "s" : "");
        paragraphs.push_back(laidOut((a < firstNote ? "The " : "A note on the ") + motif + " here",
                                     static_cast<size_t>(lengthOf(a))));
    }
    f["mindi.txt"] = joinLines(paragraphs);
    std::string records;
    for (int a = 0; a < firstNote; ++a) {
        std::string capital = motifOf(a / 2);
        capital[0] = 'M';
        // 37 + 37 + 3 characters make the 77 of a record, and CR LF brings it to 79 bytes.
        // setRecord finds a record by multiplying, so every record must have this same size.
        records += padded("The " + capital + " stands here.", 37) + padded("Seen at a glance.", 37) + "   " + crlf;
    }
    // The notes are taken from the very paragraphs written to mindi.txt, since the checker
    // compares them between the two files.
    f["mindish.txt"] = records + joinLines({paragraphs.begin() + firstNote, paragraphs.end()});
    std::string easy, hard;
    // 105 lines of two words make the 210 words that a word file must hold. The first letter parts
    // the two words of a line and `letters` parts the lines, so no word comes twice.
    for (int k = 0; k < 105; ++k) {
        easy += "e" + letters(k) + " p" + letters(k) + crlf;
        hard += "h" + letters(k) + " q" + letters(k) + crlf;
    }
    f["easy.txt"] = easy;
    f["hard.txt"] = hard;
    for (int n = 1; n <= 7; ++n) f["readint" + std::to_string(n) + ".txt"] = joinLines({"TOPIC", "", "Some words."});
    std::string table = "# a test table\ntile\tkeyword\tshows\tmotifs\n";
    for (int t = 0; t < tileCount; ++t)
        table += std::to_string(t) + "\t" + keyWords[t] + "\ta test scene\tthing, " + motifOf(t) + "\n";
    // Every row also lists "thing", which no sound text contains, so a text passes only through
    // its own tile's motif.
    f["tiles.tsv"] = table;
    return f;
}

// Paragraph a replaced in mindi.txt (and a note in mindish.txt too, so the
// two files stay alike).
void setParagraph(Files& f, int a, const std::string& text) {
    auto lines = splitLines(f["mindi.txt"]);
    // The old text is kept before it is overwritten, because it is what finds the note in
    // mindish.txt.
    const std::string old = lines[a] + crlf;
    lines[a] = text;
    f["mindi.txt"] = joinLines(lines);
    if (a >= firstNote) {
        std::string& s = f["mindish.txt"];
        // The search starts behind the short records and takes the first match. Notes 64 and 66
        // share tile and word ending and would be alike if equally long, so a note to be changed
        // must have no earlier twin.
        s.replace(s.find(old, firstNote * shortRecordBytes), old.size(), text + crlf);
    }
}
// Gives a copy: a case edits it and must hand it back through setParagraph for the change to
// count.
std::string paragraph(Files& f, int a) { return splitLines(f["mindi.txt"])[a]; }

// `shown77` must have exactly 77 characters, as 37 + 40 in the cases. The record's CR LF is left
// alone, and any other length would shift all that follows.
void setRecord(Files& f, int a, const std::string& shown77) {
    f["mindish.txt"].replace(static_cast<size_t>(a) * shortRecordBytes, 77, shown77);
}

// `n` counts from 1, as the checker's messages do, and the line must already exist.
void setLine(Files& f, const std::string& file, size_t n, const std::string& text) {
    auto lines = splitLines(f[file]);
    lines[n - 1] = text;
    f[file] = joinLines(lines);
}

void setTableRow(Files& f, int tile, const std::string& row) {
    std::string& t = f["tiles.tsv"];
    const std::string head = std::to_string(tile) + "\t";
    // The line end in the search keeps tile 3 from matching the row of tile 13. Tile 0 is found
    // too, since the header's line end stands before it.
    const size_t at = t.find("\n" + head) + 1;
    t.replace(at, t.find('\n', at) - at, row);
}

struct Result {
    int status;
    std::string out;
};

// Runs the checker program on a folder holding the files. The table is written there in either
// case, but it is checked only when its path is passed as the second argument.
Result check(const Files& files, bool withTable) {
    scenario::Folder folder(false);
    for (const auto& [name, text] : files) folder.write(name, text);
    std::string command = std::string(GLANCE_CHECK_CONTENT) + " " + folder.path().string();
    if (withTable) command += " " + folder.file("tiles.tsv").string();
    // Standard error is joined to standard output, so a message is found whichever of the two it
    // was written to.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    Result r{-1, ""};
    if (!pipe) return r;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) r.out += buffer;
    const int status = pclose(pipe);
    // Only a normal exit gives a status of its own. Any other end gives -1, as a failed popen
    // does, and no case expects that, so neither can pass for a report.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// `spoil` is a plain function pointer, so its lambdas cannot capture anything. `message` is looked
// for as a part of the output and may stop before details that do not matter. The defaults suit a
// broken rule: table passed, exit status 1.
struct Case {
    const char* name;
    void (*spoil)(Files&);
    const char* message;  // what the report must say
    bool withTable = true;
    int status = 1;
};

// Most edits of a paragraph keep its length, because another length would also break its index
// entry. The cases with status 0 hold the checker to what it must let pass.
const Case cases[] = {
    {"nothing wrong", [](Files&) {}, "content is sound", true, 0},
    {"the table left out", [](Files&) {}, "tile table not checked", false, 0},
    // mindi.txt
    {"a line end inside a paragraph",
     [](Files& f) {
         std::string p = paragraph(f, 5);
         p[10] = '\n';
         setParagraph(f, 5, p);
     },
     "mindi.txt paragraph 5: has a line end at column 11"},
    {"a paragraph that no longer fits the built-in index",
     [](Files& f) { setParagraph(f, 3, paragraph(f, 3) + "x"); },
     "mindi.txt paragraph 3: the built-in index has (405, "},
    {"a telling entry moved",
     [](Files& f) { setParagraph(f, 1, paragraph(f, 1) + "x"); },
     "mindi.txt paragraph 1: gives (offset, weight, lines) (150, 113, 3), but this paragraph must keep (150, 112, 3)"},
    {"a word cut at the end of a display line",
     [](Files& f) {
         std::string p = paragraph(f, 24);
         p[36] = 'x';  // the padding blank ending line 1 joins its word to line 2's first
         setParagraph(f, 24, p);
     },
     "mindi.txt paragraph 24: display line 1 ends inside a word: \"x\" | \"and\""},
    {"a word cut where two display lines meet in a note",
     [](Files& f) {
         std::string p = paragraph(f, 80);
         p[73] = 'x';
         setParagraph(f, 80, p);
     },
     "mindi.txt paragraph 80: display line 2 ends inside a word"},
    {"a display line that begins with a blank",
     [](Files& f) {
         std::string p = paragraph(f, 9);
         p[37] = ' ';
         setParagraph(f, 9, p);
     },
     "mindi.txt paragraph 9: display line 2 begins with a blank"},
    {"a gap of blanks inside a display line",
     [](Files& f) {
         std::string p = paragraph(f, 40);
         // Four characters for four: "and so on" becomes "and  soon", with two blanks in the gap
         // and nothing after it moved.
         p.replace(p.find(" so "), 4, "  so");
         setParagraph(f, 40, p);
     },
     "mindi.txt paragraph 40: display line 1 has a gap of blanks inside it, at column"},
    {"a word broken at the hyphen of a joined word",
     [](Files& f) {
         std::string p = paragraph(f, 31);  // line 1 ends "and so on  ", line 2 starts "and"
         p.replace(33, 4, "two-");           // "...so two-" | "way so on..."
         p.replace(37, 3, "way");
         setParagraph(f, 31, p);
     },
     "content is sound", true, 0},
    {"a character that is not ASCII",
     [](Files& f) {
         std::string p = paragraph(f, 7);
         p[20] = '\xe9';
         setParagraph(f, 7, p);
     },
     "mindi.txt paragraph 7: character 0xE9 at column 21"},
    {"an empty last line in a box beyond paragraph 0's",
     [](Files& f) { setParagraph(f, 3, laidOut("The motab here", 148)); },
     "mindi.txt paragraph 3: is 148 characters, a multiple of 37, so its box ends with an empty line"},
    {"an American word in a paragraph",
     [](Files& f) {
         std::string p = paragraph(f, 6);
         // Both strings have nine characters, so the length and the line breaks stay as they were.
         p.replace(p.find("and so on"), 9, "the candy");
         setParagraph(f, 6, p);
     },
     "mindi.txt paragraph 6: \"candy\" is American English; the texts are British: write \"sweets\""},
    {"too few paragraphs",
     [](Files& f) {
         auto lines = splitLines(f["mindi.txt"]);
         lines.pop_back();
         f["mindi.txt"] = joinLines(lines);
     },
     "mindi.txt: holds 111 paragraphs, not 112"},
    // mindish.txt
    {"a line end inside a short record",
     [](Files& f) { f["mindish.txt"][5 * shortRecordBytes + 40] = '\n'; },
     "mindish.txt record 5: is not 77 characters and CR LF"},
    {"a short record cut inside a word where it need not be",
     [](Files& f) { setRecord(f, 9, padded("The motae waits by the old stone bridge at the edge of town.", 77)); },
     "mindish.txt record 9: the line break cuts \"The motae waits by the old stone brid\" | \"ge at the edge"},
    {"a short record whose second line begins with a blank",
     [](Files& f) { setRecord(f, 3, padded("The Motab stands here.", 37) + padded(" Seen at a glance.", 40)); },
     "mindish.txt record 3: display line 2 begins with a blank"},
    {"a short record broken between words with no blank at the break",
     [](Files& f) { setRecord(f, 2, "The motab is seen here and so on here" + padded("and so on.", 40)); },
     "content is sound", true, 0},
    {"a title with a full stop in a short record",
     [](Files& f) { setRecord(f, 7, padded("The Motad met Mr. Finch here.", 37) + padded("Seen at a glance.", 40)); },
     "mindish.txt record 7: \"Mr.\" takes no full stop in British English: write \"Mr\""},
    {"a note of the short file unlike its long one",
     [](Files& f) { f["mindish.txt"][firstNote * shortRecordBytes + 3] = 'X'; },
     "mindish.txt note 64: differs from mindi.txt"},
    // word files
    {"a word file one word short",
     [](Files& f) { setLine(f, "easy.txt", 105, "eea"); },
     "easy.txt: holds 209 words, not 210"},
    {"a word longer than its slot",
     [](Files& f) { setLine(f, "hard.txt", 1, "habcdefghijklmnopqrs qaa"); },
     "hard.txt line 1: \"habcdefghijklmnopqrs\" has 20 characters; a word holds at most 19"},
    {"a capital letter in a word", [](Files& f) { setLine(f, "hard.txt", 2, "Hab qab"); },
     "hard.txt line 2: \"Hab\" is not all small letters a-z"},
    {"an American spelling in a word file", [](Files& f) { setLine(f, "hard.txt", 3, "hac hardworking"); },
     "hard.txt line 3: \"hardworking\" is American English; the texts are British: write \"hard-working\""},
    {"a hyphen that joins two words", [](Files& f) { setLine(f, "hard.txt", 4, "had hard-working"); },
     "content is sound", true, 0},
    {"a hyphen that joins nothing", [](Files& f) { setLine(f, "hard.txt", 4, "had- qad"); },
     "hard.txt line 4: \"had-\" is not all small letters a-z"},
    {"two right answers in one synonym row",
     [](Files& f) {
         setLine(f, "easy.txt", 3, "end finish");
         // These are the same pairs as in the next case, where only the distance between their
         // lines differs.
         setLine(f, "easy.txt", 5, "shut close");
     },
     "easy.txt line 5: a synonym round can show the target \"close\" (partner of \"shut\") with \"end\" of line 3"},
    {"near words too far apart to share a row",
     [](Files& f) {
         setLine(f, "easy.txt", 1, "end finish");  // the first pair reaches pair 85 at most
         setLine(f, "easy.txt", 100, "shut close");
     },
     "content is sound", true, 0},
    {"a word twice", [](Files& f) { setLine(f, "easy.txt", 2, "eab eaa"); }, "easy.txt line 2: \"eaa\" is also on line 1"},
    {"a line of five too wide for row 10",
     [](Files& f) {
         // Each first word has 3 + 12 = 15 characters, below the limit of 19 for one word, but
         // five of them with four blanks between make 5 * 15 + 4 = 79.
         for (int k = 0; k < 105; ++k) setLine(f, "easy.txt", k + 1, "e" + letters(k) + "xxxxxxxxxxxx p" + letters(k));
     },
     "easy.txt: a line of five words can be 79 characters wide; row 10 holds 61"},
    // guide
    {"a guide line wider than a row", [](Files& f) { setLine(f, "readint2.txt", 3, std::string(76, 'w')); },
     "readint2.txt line 3: 76 characters; a row shows 75"},
    {"an American word in a guide text", [](Files& f) { setLine(f, "readint2.txt", 3, "The percent of GOOD answers."); },
     "readint2.txt line 3: \"percent\" is American English; the texts are British: write \"per cent\""},
    {"a guide text that names a setting as the Setup screen does not",
     [](Files& f) { setLine(f, "readint6.txt", 3, "Word mode chooses the list."); },
     "readint6.txt line 3: \"word mode\" is not what the screens show: they say WORDS"},
    {"a guide text whose last line has no line end",
     [](Files& f) { f["readint3.txt"].resize(f["readint3.txt"].size() - 2); },
     "readint3.txt line 3: the last line has no line end"},
    {"a page break inside a paragraph",
     [](Files& f) {
         std::vector<std::string> lines{"TOPIC", ""};
         while (lines.size() < 27) lines.push_back("A line of text.");
         f["readint4.txt"] = joinLines(lines);
     },
     "readint4.txt line 26: page 2 starts with \"A line of text.\""},
    {"a heading at the foot of a page",
     [](Files& f) {
         std::vector<std::string> lines{"TOPIC", ""};
         while (lines.size() < 23) lines.push_back("A line of text.");
         lines.push_back("NEXT (more)");
         f["readint5.txt"] = joinLines(lines);
     },
     "readint5.txt line 24: the heading \"NEXT (more)\" stands at the foot of page 1"},
    {"a guide text that fills whole pages",
     [](Files& f) {
         std::vector<std::string> lines{"TOPIC", ""};
         while (lines.size() < 25) lines.push_back("");
         f["readint6.txt"] = joinLines(lines);
     },
     "readint6.txt: 25 lines fill whole pages"},
    {"a missing guide topic", [](Files& f) { f.erase("readint7.txt"); }, "readint7.txt: cannot be read"},
    // the tile table
    {"a table without its header",
     [](Files& f) {
         std::string& t = f["tiles.tsv"];
         // Only the first letter changes, which shows that the header is compared with regard to
         // capitals.
         t.replace(t.find("tile\tkeyword"), 5, "Tile\t");
     },
     "tiles.tsv line 2: the header must be: tile<TAB>keyword<TAB>shows<TAB>motifs"},
    {"a table one tile short",
     [](Files& f) {
         std::string& t = f["tiles.tsv"];
         // Tile 31 is the last row, so erasing from its start to the end of the table removes that
         // row alone. The + 1 keeps the line end of tile 30.
         t.erase(t.find("\n31\t") + 1);
     },
     "tiles.tsv: has 31 tile rows, not 32"},
    {"a key word that is not the program's", [](Files& f) { setTableRow(f, 3, "3\tstronger\ta scene\tmotad"); },
     "tiles.tsv line 6 (tile 3): key word \"stronger\", but the program's key word 3 is \"weaker\""},
    {"a tile still to be described", [](Files& f) { setTableRow(f, 4, "4\tsagacious\tTODO\tmotae"); },
     "tiles.tsv line 7 (tile 4): says nothing of what the tile shows"},
    {"motifs still to be named", [](Files& f) { setTableRow(f, 4, "4\tsagacious\ta scene\tTODO"); },
     "tiles.tsv line 7 (tile 4): names no motifs"},
    {"a motif in capitals", [](Files& f) { setTableRow(f, 5, "5\trelate\ta scene\tthing, Motaf"); },
     "tiles.tsv line 8 (tile 5): motif \"Motaf\" is not a lowercase word"},
    {"a paragraph that names its motif only inside a longer word",
     [](Files& f) {
         std::string p = paragraph(f, 12);
         // The z takes the place of the blank, giving "motagzhere". The length stays the same and
         // the motif is left only as part of a longer word.
         p.replace(p.find("motag "), 6, "motagz");
         setParagraph(f, 12, p);
     },
     "mindi.txt paragraph 12: names no motif of tile 6 (thing, motag)"},
    {"a short record that names nothing of its tile",
     [](Files& f) { setRecord(f, 40, padded("The cat stands here.", 37) + padded("Seen at a glance.", 40)); },
     "mindish.txt record 40: names no motif of tile 20"},
    {"a note that does not name its clue",
     [](Files& f) {
         std::string p = paragraph(f, 70);
         // "motas" is no plural here but the motif of tile 18, whose letters are "as"; note 70 is
         // even and so has the singular.
         p.replace(p.find("motas"), 5, "stone");
         setParagraph(f, 70, p);
     },
     "mindi.txt note 70: names no motif of its clue, tile 18"},
    {"a note that names a caller",
     [](Files& f) {
         std::string p = paragraph(f, 64);
         // The motif is put in with a capital and reported in small letters, so this also covers a
         // match that ignores case. The note still names its own clue, tile 16.
         p.replace(p.find("and so on"), 9, "Motaa arm");
         setParagraph(f, 64, p);
     },
     "mindi.txt note 64: names \"motaa\", a motif of caller tile 0"},
};

TEST(ContentCheck, ASoundSetPassesAndEachBrokenRuleIsNamed) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new sound set, so no damage carries over to the next.
        Files files = soundFiles();
        c.spoil(files);
        const Result r = check(files, c.withTable);
        // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the trace
        // then tells which case it was.
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
}

#else
// Without the checker's path there is nothing to run; a skipped test keeps that visible in the
// results.
TEST(ContentCheck, NeedsTheTools) { GTEST_SKIP() << "built without GLANCE_TOOLS"; }
#endif

} // namespace
