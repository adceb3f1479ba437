// Runs brought in from another history: added once, in today's layout.
#include <gtest/gtest.h>

#include <string>

#include "progress/history.h"
#include "progress/history_merge.h"

namespace {

using progress::mergeHistory;

const std::string header = std::string(progress::historyHeader) + "\r\n";
const std::string span = "2001-01-02T09:05:07,2,1,\"Recognition Span, 2 letters\",6,2,33.33,1.00,494,3,2,12,,,,,";
const std::string word = "2001-01-03T10:00:00,1,9,\"Word Recognition, easy words\",5,5,100.00,0.40,412,5,,,,,1,,";
// A line of the layout before mean_answer_ms, with the Score summary's label.
const std::string oldWord = "2001-01-04T11:00:00,1,10,hard,5,4,80.00,1.20,5,,,,,2,,";

// A line as the merge writes it: today's layout of the same run, for `pupil`.
std::string today(const std::string& line, const std::string& pupil = "") {
    auto run = *progress::parseHistoryLine(line);
    if (!pupil.empty()) run.pupil = pupil;
    return progress::formatHistoryLine(run) + "\r\n";
}

TEST(HistoryMerge, OnlyRunsTheHistoryLacksAreAddedInTodaysLayout) {
    const std::string history = header + span + "\r\n";
    const auto merge = mergeHistory(history, header + span + "\r\n" + word + "\r\n" +
                                                 progress::historyHeaderWithoutMeanTime + "\r\n" + oldWord + "\r\n");
    EXPECT_EQ(merge.lines, today(word) + today(oldWord));
    EXPECT_EQ(merge.added, 2);
    EXPECT_EQ(merge.alreadyThere, 1);
    EXPECT_EQ(merge.refused, 0);
    // The old line gains today's columns (an empty mean time).
    EXPECT_FALSE(progress::isOlderLayout(merge.lines.substr(today(word).size())));

    // Loading the same file again adds nothing.
    const auto again = mergeHistory(history + merge.lines, header + span + "\r\n" + word + "\r\n" + oldWord + "\r\n");
    EXPECT_EQ(again.lines, "");
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.alreadyThere, 3);
}

TEST(HistoryMerge, OneRunWhateverItsSpelling) {
    // The label is free text and the line end either; a run the file holds
    // twice goes in once.
    const std::string relabelled = "2001-01-02T09:05:07,2,1,2 letters,6,2,33.33,1.00,494,3,2,12,,,,,";
    const auto merge = mergeHistory(span + "\n", relabelled + "\n" + word + "\n" + word);
    EXPECT_EQ(merge.lines, today(word));
    EXPECT_EQ(merge.added, 1);
    EXPECT_EQ(merge.alreadyThere, 2);
    // A history whose last line has no line end yet, and an empty one.
    EXPECT_EQ(mergeHistory(header + span, span + "\r\n").added, 0);
    EXPECT_EQ(mergeHistory("", span).lines, today(span));
    // An old Mac's line ends, and a spreadsheet's UTF-16 with its byte order mark.
    EXPECT_EQ(mergeHistory(span + "\r", word + "\r" + span + "\r").lines, today(word));
    std::string utf16 = "\xFF\xFE";
    for (char c : header + word + "\r\n") utf16 += std::string{c, '\0'};
    EXPECT_EQ(mergeHistory(span, utf16).lines, today(word));
}

TEST(HistoryMerge, LinesTheParserRefusesAreCountedNotAdded) {
    // A spreadsheet's byte order mark before the header; blank lines pass.
    const std::string incoming = "\xEF\xBB\xBF" + header + "\r\n" +
                                 "2001-02-29T09:05:07,2,1,x,6,2,33.33,1.00,494,3,2,12,,,,,\r\n" +  // no such day
                                 "02/01/2001 09:05,2,1,x,6,2,33.33,1.00,494,3,2,12,,,,,\r\n" +  // a spreadsheet's date
                                 span.substr(0, 40) + "\r\n" +  // cut short
                                 "name,score\r\n" + word + "\r\n";
    const auto merge = mergeHistory(header, incoming);
    EXPECT_EQ(merge.lines, today(word));
    EXPECT_EQ(merge.added, 1);
    EXPECT_EQ(merge.refused, 4);
    EXPECT_EQ(mergeHistory("", "not a history at all").refused, 1);
    // A damaged line of the history itself holds no run.
    EXPECT_EQ(mergeHistory(span.substr(0, 40) + "\r\n", span).added, 1);
}

TEST(HistoryMerge, ThePupilsRunsOnlyAndNamedForThem) {
    // Anna's history takes runs that name nobody or her, in any letter case,
    // and names her in them; Ben's runs stay out. A run held without a
    // pupil is the same run with one.
    const std::string anna = "2001-01-05T08:00:00,1,0,x,4,4,100.00,1.00,300,4,1,5,,,,,,anna";
    const std::string ben = "2001-01-05T09:00:00,1,0,x,4,2,50.00,1.00,300,4,1,5,,,,,,Ben";
    const std::string spanOfAnna = span + ",Anna";
    const auto merge = mergeHistory(header + span + "\r\n", spanOfAnna + "\n" + word + "\n" + anna + "\n" + ben, "Anna");
    EXPECT_EQ(merge.lines, today(word, "Anna") + today(anna, "Anna"));
    EXPECT_EQ(merge.added, 2);
    EXPECT_EQ(merge.alreadyThere, 1);
    EXPECT_EQ(merge.otherPupils, 1);
    // Into nobody's history every run goes as it names its pupil.
    const auto nobodys = mergeHistory("", ben + "\n" + word);
    EXPECT_EQ(nobodys.lines, today(ben) + today(word));
    EXPECT_EQ(nobodys.otherPupils, 0);
    // Letter case beyond ASCII, as a pupil's folder is found: ZOË's run is Zoë's.
    const std::string zoe = "2001-01-05T10:00:00,1,0,x,4,3,75.00,1.00,300,4,1,5,,,,,,ZO\xC3\x8B";
    EXPECT_EQ(mergeHistory("", zoe, "Zo\xC3\xAB").lines, today(zoe, "Zo\xC3\xAB"));
    // One run however its mean time was kept, as sameRun has it.
    EXPECT_EQ(mergeHistory(span, "2001-01-02T09:05:07,2,1,x,6,2,33.33,1.00,,3,2,12,,,,,").alreadyThere, 1);
}

} // namespace
