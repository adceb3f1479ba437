// The history of runs (history.csv) and the progress report drawn from it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host/null/null_host.h"
#include "progress/history.h"
#include "progress/history_file.h"
#include "progress/report.h"
#include "progress/slot_names.h"
#include "store/history.h"
#include "store/settings.h"
#include "support/scenario.h"

namespace {

using progress::RunRecord;
using scenario::Folder;
using scenario::SetupFile;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// ----- The lines --------------------------------------------------------------

TEST(HistoryLine, ExactFormatAndBackAgain) {
    RunRecord span;
    span.year = 2001, span.month = 1, span.day = 2, span.hour = 9, span.minute = 5, span.second = 7;
    span.reader = 2, span.slot = 1, span.answers = 6, span.right = 2;
    span.percentScore = "33.33", span.averageTime = "100.00", span.meanAnswerMs = 100494;
    span.rounds = 3, span.spanLetters = 2, span.spanWidth = 12;
    EXPECT_EQ(progress::formatHistoryLine(span),
              "2001-01-02 09:05:07,2,1,\"Recognition Span, 2 letters\",6,2,33.33,100.00,100494,3,2,12,,,,,,");

    RunRecord imaging;
    imaging.year = 2026, imaging.month = 12, imaging.day = 31, imaging.hour = 23, imaging.minute = 59,
    imaging.second = 59;
    imaging.reader = 3, imaging.slot = 13, imaging.answers = 13, imaging.right = 13;
    imaging.percentScore = "100.00", imaging.averageTime = "0.00", imaging.meanAnswerMs = 0;
    imaging.rounds = 1, imaging.imagingMode = 0, imaging.imagingPace = 50;
    imaging.pupil = "Zoë, 2b";
    EXPECT_EQ(progress::formatHistoryLine(imaging),
              "2026-12-31 23:59:59,3,13,Mind Imaging,13,13,100.00,0.00,0,1,,,,,,0,50,\"Zoë, 2b\"");
    // 9 ticks are 494.33 ms; 1 tick over 3 answers 18.31 ms.
    EXPECT_EQ(progress::meanAnswerMs(27, 3), 494);
    EXPECT_EQ(progress::meanAnswerMs(1, 3), 18);

    for (const RunRecord& r : {span, imaging}) {
        const auto back = progress::parseHistoryLine(progress::formatHistoryLine(r) + "\r");
        ASSERT_TRUE(back);
        EXPECT_EQ(progress::formatHistoryLine(*back), progress::formatHistoryLine(r));
        EXPECT_EQ(back->pupil, r.pupil);
        EXPECT_TRUE(progress::sameRun(*back, r));
    }
    // As setup.dat writes them; a quoted label reads as any other; columns
    // after the seventeenth are passed over.
    EXPECT_EQ(storedValue(87.456f), "87.46");
    EXPECT_EQ(storedValue(100.0f), "100.00");
    EXPECT_TRUE(progress::parseHistoryLine("2001-01-02T09:05:07,2,1,\"2 letters, \"\"quoted\"\"\",6,2,33.33,1.00,7,3,2,12,,,,,"));
    EXPECT_TRUE(progress::parseHistoryLine("2001-01-02T09:05:07,2,1,2 letters,6,2,33.33,-1.50,,3,2,12,,,,,,anna,later"));
    EXPECT_TRUE(progress::isHistoryHeader(std::string(progress::historyHeader) + "\r"));
    // A line of a history begun before mean_answer_ms: sixteen columns, and
    // the Score summary's label.
    EXPECT_TRUE(progress::isHistoryHeader(progress::historyHeaderWithoutMeanTime));
    const auto old = progress::parseHistoryLine("2001-01-02T09:05:07,2,1,2 letters,6,2,33.33,100.00,3,2,12,,,,,\r");
    ASSERT_TRUE(old);
    EXPECT_FALSE(old->meanAnswerMs);
    EXPECT_EQ(old->averageTime, "100.00");
    EXPECT_EQ(old->rounds, 3);
    EXPECT_EQ(old->spanWidth, 12);
    EXPECT_FALSE(old->charKind);
    EXPECT_FALSE(progress::parseHistoryLine(progress::historyHeader));
    // The layouts before the pupil column: the line is a run with no
    // pupil, the same run as today's line of it, and an older layout.
    const std::string before = "2001-01-02T09:05:07,2,1,x,6,2,33.33,100.00,100494,3,2,12,,,,,";
    const auto unnamed = progress::parseHistoryLine(before);
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed->pupil, "");
    EXPECT_TRUE(progress::sameRun(*unnamed, *old));
    EXPECT_TRUE(progress::sameRun(*unnamed, span));
    EXPECT_FALSE(progress::sameRun(*unnamed, imaging));
    for (const std::string& line : {before, std::string(progress::historyHeaderWithoutPupil),
                                    std::string(progress::historyHeaderWithoutMeanTime) + "\r"}) {
        EXPECT_TRUE(progress::isOlderLayout(line)) << line;
        EXPECT_TRUE(progress::isHistoryHeader(line) || progress::parseHistoryLine(line)) << line;
    }
    EXPECT_FALSE(progress::isOlderLayout(progress::formatHistoryLine(span)));
    EXPECT_FALSE(progress::isOlderLayout(progress::historyHeader));
}

TEST(HistoryLine, DamagedAndForeignLinesAreRefused) {
    const char* lines[] = {
        "",
        "2001-01-02T09:05:07,2,1,2 letters,6,2,33.33,1.00,3,2,12,,,,",  // a column short: cut by a crash
        "2001-01-02T09:05",
        "2001-02-29T09:05:07,2,1,2 letters,6,2,33.33,1.00,3,2,12,,,,,",  // no such day
        "2001-01-02_09:05:07,2,1,2 letters,6,2,33.33,1.00,3,2,12,,,,,",
        "2001-01-02T24:00:00,2,1,2 letters,6,2,33.33,1.00,3,2,12,,,,,",
        "2001-01-02T09:05:07,4,1,2 letters,6,2,33.33,1.00,3,2,12,,,,,",  // reader 4
        "2001-01-02T09:05:07,0,1,2 letters,6,2,33.33,1.00,3,2,12,,,,,",
        "2001-01-02T09:05:07,2,14,x,6,2,33.33,1.00,3,2,12,,,,,",         // slot 14
        "2001-01-02T09:05:07,2,1,2 letters,0,0,0.00,0.00,3,2,12,,,,,",   // no answers
        "2001-01-02T09:05:07,2,1,2 letters,6,7,33.33,1.00,3,2,12,,,,,",  // more right than judged
        "2001-01-02T09:05:07,2,1,2 letters,6,2,100.01,1.00,3,2,12,,,,,",
        "2001-01-02T09:05:07,2,1,2 letters,6,2,33.3,1.00,3,2,12,,,,,",   // not as setup.dat writes it
        "2001-01-02T09:05:07,2,1,2 letters,6,2,-3.00,1.00,3,2,12,,,,,",
        "2001-01-02T09:05:07,2,1,2 letters,6,2,33.33,1e2,3,2,12,,,,,",
        "2001-01-02T09:05:07,2,1,2 letters,6,+2,33.33,1.00,3,2,12,,,,,",
        "2001-01-02T09:05:07,2,1,2 letters,6,2,33.33,1.00,3,2,99999,,,,,",
        "2001-01-02T09:05:07,2,1,x,6,2,33.33,1.00,-5,3,2,12,,,,,",       // a negative mean time
        "2001-01-02T09:05:07,2,1,x,6,2,33.33,1.00,49.5,3,2,12,,,,,",
        "2001-01-02T09:05:07,2,1,\"2 letters,6,2,33.33,1.00,3,2,12,,,,,",  // quote never closed
        "2001-01-02T09:05:07,2,1,2 \"letters\",6,2,33.33,1.00,3,2,12,,,,,",
        "name,score,date,a,b,c,d,e,f,g,h,i,j,k,l,m",
    };
    for (const char* line : lines) EXPECT_FALSE(progress::parseHistoryLine(line)) << line;
}

// ----- The report ---------------------------------------------------------------

struct Point {
    double x, y;
};

struct Chart {
    double left = 0, top = 0, width = 0, height = 0;  // the plot frame
    std::vector<Point> runs, average;
    std::vector<std::string> runClasses;
};

// The charts of a variant's section, in page order (percent, then time).
std::vector<Chart> chartsOfId(const std::string& page, const std::string& variantId) {
    const std::string id = "id=\"" + variantId + "\"";
    const size_t start = page.find(id);
    if (start == std::string::npos) return {};
    const std::string section = page.substr(start, page.find("</article>", start) - start);
    std::vector<Chart> charts;
    // Long stretches are found by hand: the library's regex recurses a
    // character at a time.
    const std::regex plot("<rect class=\"plot\" x=\"([\\d.]+)\" y=\"([\\d.]+)\" width=\"([\\d.]+)\" height=\"([\\d.]+)\"");
    const std::regex circle("<circle class=\"(run[^\"]*)\" cx=\"([\\d.]+)\" cy=\"([\\d.]+)\"");
    const std::string averageStart = "<polyline class=\"average\" points=\"";
    for (size_t at = section.find("<svg"); at != std::string::npos; at = section.find("<svg", at + 1)) {
        const size_t open = section.find('>', at) + 1;
        const std::string body = section.substr(open, section.find("</svg>", open) - open);
        Chart c;
        std::smatch m;
        if (std::regex_search(body, m, plot))
            c.left = std::stod(m[1]), c.top = std::stod(m[2]), c.width = std::stod(m[3]), c.height = std::stod(m[4]);
        for (size_t p = body.find("<circle class=\"run"); p != std::string::npos; p = body.find("<circle class=\"run", p + 1)) {
            const std::string tag = body.substr(p, body.find('>', p) - p);
            if (std::regex_search(tag, m, circle)) {
                c.runClasses.push_back(m[1]);
                c.runs.push_back({std::stod(m[2]), std::stod(m[3])});
            }
        }
        if (const size_t a = body.find(averageStart); a != std::string::npos) {
            const size_t from = a + averageStart.size();
            std::istringstream points(body.substr(from, body.find('"', from) - from));
            for (std::string pair; points >> pair;) {
                const size_t comma = pair.find(',');
                c.average.push_back({std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1))});
            }
        }
        charts.push_back(c);
    }
    return charts;
}
std::vector<Chart> chartsOf(const std::string& page, int reader, int slot) {
    return chartsOfId(page, "reader" + std::to_string(reader) + "-slot" + std::to_string(slot));
}

// Reader 1 plays Recognition Span (1 letter) three times over four days,
// reader 2 Mind Imaging once; two lines are damaged.
const char* fixture =
    "ended,reader,slot,label,answers,right,percent_score,average_time,rounds,span_letters,span_width,char_kind,"
    "char_layout,word_mode,imaging_mode,imaging_pace\r\n"
    "2001-01-01T10:00:00,1,0,SPAN: 1 letter,4,2,50.00,2.00,4,1,3,,,,,\r\n"
    "2001-01-02T10:00:00,1,0,SPAN: 1 letter,4,4,100.00,1.00,4,1,3,,,,,\r\n"
    "2001-01-03T10:00:00,1,0,SPAN: 1 let\r\n"
    "\r\n"
    "garbage that is no run at all\r\n"
    "2001-01-03T12:00:00,2,13,MIND IMAGING,13,12,92.31,0.54,1,,,,,,1,10\r\n"
    "2001-01-05T10:00:00,1,0,SPAN: 1 letter,4,3,75.00,1.50,4,1,3,,,,,\r\n";

TEST(ProgressReport, PointsStandWhereTheirTimesAndValuesAre) {
    const progress::History history = progress::readHistory(fixture);
    EXPECT_EQ(history.runs.size(), 4u);
    EXPECT_EQ(history.skippedLines, 2);
    const std::string page = progress::makeProgressReport(history);
    EXPECT_NE(page.find("2 lines of the history could not be read"), std::string::npos);

    const std::vector<Chart> charts = chartsOf(page, 1, 0);
    ASSERT_EQ(charts.size(), 2u);
    const Chart& percent = charts[0];
    const Chart& time = charts[1];
    for (const Chart& c : charts) {
        ASSERT_EQ(c.runs.size(), 3u);
        EXPECT_GT(c.width, 100);
        EXPECT_GT(c.height, 50);
        // Days 0, 1 and 4 of the span: the second point a quarter of the way.
        for (const Point& p : c.runs) {
            EXPECT_GT(p.x, c.left);
            EXPECT_LT(p.x, c.left + c.width);
        }
        EXPECT_NEAR((c.runs[1].x - c.runs[0].x) / (c.runs[2].x - c.runs[0].x), 0.25, 0.002);
        EXPECT_EQ(c.runClasses[1], "run best");
        EXPECT_EQ(c.runClasses[2], "run latest");
        ASSERT_EQ(c.average.size(), 3u);
        for (size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(c.average[i].x, c.runs[i].x);
    }
    // Percent: 0 at the bottom of the frame, 100 at its top.
    const double bottom = percent.top + percent.height;
    const double values[] = {50, 100, 75}, averages[] = {50, 75, 75};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(percent.runs[i].y, bottom - values[i] / 100 * percent.height, 0.06) << i;
        EXPECT_NEAR(percent.average[i].y, bottom - averages[i] / 100 * percent.height, 0.06) << i;
    }
    // Time: from 0 at the bottom, in proportion (2.00, 1.00 and 1.50 s).
    const double timeBottom = time.top + time.height;
    EXPECT_NEAR((timeBottom - time.runs[1].y) / (timeBottom - time.runs[0].y), 0.5, 0.002);
    EXPECT_NEAR((timeBottom - time.runs[2].y) / (timeBottom - time.runs[0].y), 0.75, 0.002);
    EXPECT_NEAR((timeBottom - time.average[1].y) / (timeBottom - time.runs[0].y), 0.75, 0.002);

    // A single run stands in the middle.
    const std::vector<Chart> single = chartsOf(page, 2, 13);
    ASSERT_EQ(single.size(), 2u);
    ASSERT_EQ(single[0].runs.size(), 1u);
    EXPECT_NEAR(single[0].runs[0].x, single[0].left + single[0].width / 2, 0.06);
    EXPECT_EQ(single[0].runClasses[0], "run best latest");
    EXPECT_TRUE(chartsOf(page, 1, 13).empty());

    // The table of runs and the figures.
    EXPECT_NE(page.find("<td>2001-01-02 10:00</td><td>4</td><td>4</td><td>100.00</td><td>1.00</td>"), std::string::npos);
    EXPECT_NE(page.find("<tr class=\"latest-value\"><th>Latest</th><td>75.00 %</td><td>1.50 s</td></tr>"), std::string::npos);
    EXPECT_NE(page.find("4 runs by 2 readers, 1 Jan 2001 to 5 Jan 2001."), std::string::npos);
}

TEST(ProgressReport, SelfContainedAndSaysWhenThereIsNothing) {
    for (const char* text : {fixture, "", "no history here\n"}) {
        const std::string page = progress::makeProgressReport(std::string_view(text));
        EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
        EXPECT_NE(page.find("name=\"viewport\""), std::string::npos);
        EXPECT_NE(page.find("@media print"), std::string::npos);
        for (const char* outside : {"<script", "http:", "https:", "url(", "@import", "<link", "src="})
            EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    }
    EXPECT_NE(progress::makeProgressReport(std::string_view("")).find("No runs are in the history yet"),
              std::string::npos);
}

// Character Recognition answered in under a second: the whole seconds say
// 0.00, the tick-precise means 0.49, 0.33 and 0.66 s.
const char* quickRuns =
    "ended,reader,slot,label,answers,right,percent_score,average_time,mean_answer_ms,rounds,span_letters,span_width,"
    "char_kind,char_layout,word_mode,imaging_mode,imaging_pace\r\n"
    "2001-01-01T10:00:00,1,3,\"Character Recognition, digits, horizontal left\",3,3,100.00,0.00,494,3,,,0,1,,,\r\n"
    "2001-01-02T10:00:00,1,3,\"Character Recognition, digits, horizontal left\",3,2,66.67,0.00,330,3,,,0,1,,,\r\n"
    "2001-01-03T10:00:00,1,3,\"Character Recognition, digits, horizontal left\",3,3,100.00,0.33,659,3,,,0,1,,,\r\n";

TEST(ProgressReport, TimesAreTheMillisecondMeans) {
    const std::string page = progress::makeProgressReport(std::string_view(quickRuns));
    const std::vector<Chart> charts = chartsOf(page, 1, 3);
    ASSERT_EQ(charts.size(), 2u);
    const Chart& time = charts[1];
    ASSERT_EQ(time.runs.size(), 3u);
    const double bottom = time.top + time.height;
    EXPECT_NEAR((bottom - time.runs[1].y) / (bottom - time.runs[0].y), 330.0 / 494, 0.003);
    EXPECT_NEAR((bottom - time.runs[2].y) / (bottom - time.runs[0].y), 659.0 / 494, 0.003);
    EXPECT_EQ(time.runClasses[1], "run best");
    // In the figures and the table, the whole-second average beside it.
    EXPECT_NE(page.find("<tr class=\"latest-value\"><th>Latest</th><td>100.00 %</td><td>0.66 s</td></tr>"),
              std::string::npos);
    EXPECT_NE(page.find("<td>0.33 s<small>2001-01-02</small></td>"), std::string::npos);
    EXPECT_NE(page.find("<td>100.00</td><td>0.49</td><td>0.00</td>"), std::string::npos);
    EXPECT_NE(page.find("<th>Time s</th><th>Whole s</th>"), std::string::npos);
    // A stream cut anywhere reads as the whole text does.
    const std::string text = quickRuns;
    for (size_t cut : {size_t{1}, size_t{2}, size_t{50}, text.size() / 2, text.size() - 1}) {
        progress::HistoryData d;
        progress::addHistoryText(d, std::string_view(text).substr(0, cut));
        progress::addHistoryText(d, std::string_view(text).substr(cut));
        progress::endHistoryText(d);
        EXPECT_EQ(progress::makeProgressReport(d), page) << cut;
    }
}

// A line past any run's length is damaged, read whole or piece by piece.
TEST(ProgressReport, AnOverlongLineIsDamagedHoweverItIsRead) {
    const std::string text = std::string(quickRuns) + "2001-01-04T10:00:00,1,3,\"" + std::string(70000, 'x') +
                             "\",3,3,100.00,0.00,494,3,,,0,1,,,\r\n" +
                             "2001-01-05T10:00:00,1,3,x,3,3,100.00,0.00,500,3,,,0,1,,,\r\n";
    const progress::History whole = progress::readHistory(text);
    EXPECT_EQ(whole.runs.size(), 4u);
    EXPECT_EQ(whole.skippedLines, 1);
    progress::HistoryData streamed;
    for (size_t at = 0; at < text.size(); at += 1000) progress::addHistoryText(streamed, std::string_view(text).substr(at, 1000));
    progress::endHistoryText(streamed);
    EXPECT_EQ(progress::makeProgressReport(streamed), progress::makeProgressReport(whole));
}

std::string utf16(std::string_view ascii, bool littleEndian) {
    std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : ascii) {
        out += littleEndian ? c : '\0';
        out += littleEndian ? '\0' : c;
    }
    return out;
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
    return text;
}

// What a spreadsheet's "save as" or a newer build leaves reads as the
// history it holds, whole or in pieces split anywhere (a byte at a time).
TEST(ProgressReport, OtherLineEndsEncodingsAndANewerHeaderReadAsTheSameRuns) {
    const std::string plain = quickRuns;
    // A newer build's: today's columns with one more after them.
    const std::string newer = replaced(replaced(plain, "imaging_pace\r\n", "imaging_pace,pupil,room\r\n"), ",,,\r\n", ",,,,,7b\r\n");
    const std::pair<const char*, std::string> cases[] = {
        {"CR only", replaced(plain, "\r\n", "\r")},
        {"LF only", replaced(plain, "\r\n", "\n")},
        {"UTF-8 mark", "\xEF\xBB\xBF" + plain},
        {"UTF-16LE", utf16(plain, true)},
        {"UTF-16BE", utf16(plain, false)},
        {"UTF-16LE, CR only", utf16(replaced(plain, "\r\n", "\r"), true)},
        {"newer header", newer},
    };
    const progress::History expected = progress::readHistory(plain);
    ASSERT_EQ(expected.runs.size(), 3u);
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        const progress::History whole = progress::readHistory(text);
        EXPECT_EQ(whole.skippedLines, 0);
        ASSERT_EQ(whole.runs.size(), 3u);
        for (size_t k = 0; k < 3; ++k) EXPECT_EQ(progress::formatHistoryLine(whole.runs[k]), progress::formatHistoryLine(expected.runs[k]));
        progress::HistoryData streamed;
        for (const char c : text) progress::addHistoryText(streamed, std::string_view(&c, 1));
        progress::endHistoryText(streamed);
        EXPECT_EQ(streamed.skippedLines, 0);
        EXPECT_EQ(progress::makeProgressReport(streamed), progress::makeProgressReport(expected));
    }
    // A UTF-16 character beyond ASCII comes out as UTF-8: a label of the
    // user's own is a damaged line's, but no byte of it is lost on the way.
    progress::HistoryDecoder decoder;
    std::string out;
    decoder.decode(std::string_view("\xFF\xFE\xE9\x00\x3D\xD8\x00\xDE", 8), out);
    decoder.finish(out);
    EXPECT_EQ(out, "\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_TRUE(progress::isHistoryHeader(std::string(progress::historyHeader) + ",pupil"));
    EXPECT_FALSE(progress::isHistoryHeader(std::string(progress::historyHeader) + "x"));
}

RunRecord runAt(int64_t day, int second, int reader, int slot, int percent, int ms) {
    const std::chrono::sys_days d{std::chrono::days{day}};
    const std::chrono::year_month_day date{d};
    RunRecord r;
    r.year = static_cast<int>(date.year()), r.month = static_cast<int>(static_cast<unsigned>(date.month()));
    r.day = static_cast<int>(static_cast<unsigned>(date.day()));
    r.hour = second / 3600 % 24, r.minute = second / 60 % 60, r.second = second % 60;
    r.reader = reader, r.slot = slot, r.answers = 10, r.right = percent / 10;
    r.percentScore = std::to_string(percent) + ".00";
    r.averageTime = "0.00";
    r.meanAnswerMs = ms;
    r.rounds = 10;
    return r;
}

// Runs of one variant: past the few hundred a chart takes, its points are
// days with their means and bests; the table keeps the last runs and sums
// up the rest; Latest is the last appended even when the clock went back.
TEST(ProgressReport, ManyRunsAreShownDayByDay) {
    progress::HistoryData d;
    constexpr int days = 300, perDay = 3;
    for (int day = 0; day < days; ++day)
        for (int k = 0; k < perDay; ++k) progress::addRun(d, runAt(11000 + day, 3600 * (9 + k), 1, 0, 30 + 10 * k, 900 - 100 * k));
    progress::addRun(d, runAt(11000, 60, 1, 0, 20, 1234));  // a clock set back
    const std::string page = progress::makeProgressReport(d);
    const std::vector<Chart> charts = chartsOf(page, 1, 0);
    ASSERT_EQ(charts.size(), 2u);
    const Chart& percent = charts[0];
    // A point a day at the day's mean (40 %), the last appended run apart.
    size_t groups = 0;
    const std::string section = page.substr(page.find("id=\"reader1-slot0\""));
    const std::string firstChart = section.substr(0, section.find("</svg>"));
    const std::string groupTag = "<circle class=\"group\" cx=\"";
    for (size_t at = firstChart.find(groupTag); at != std::string::npos; at = firstChart.find(groupTag, at + 1)) {
        ++groups;
        const size_t cy = firstChart.find("cy=\"", at) + 4;
        if (groups > 1) {  // the first day holds the late-appended run too
            EXPECT_NEAR(std::stod(firstChart.substr(cy, 8)), percent.top + percent.height * 0.6, 0.06);
        }
    }
    EXPECT_EQ(groups, static_cast<size_t>(days));
    EXPECT_NE(firstChart.find("13 Feb 2000: 4 runs, mean 35.00 %, best 50.00 %</title>"), std::string::npos);
    EXPECT_NE(firstChart.find("class=\"group-best\""), std::string::npos);
    EXPECT_NE(firstChart.find("<title>Latest run, 2000-02-13 00:01: 20.00 %</title>"), std::string::npos)
        << firstChart.substr(0, 600);
    EXPECT_NE(page.find("<tr class=\"latest-value\"><th>Latest</th><td>20.00 %</td><td>1.23 s</td></tr>"),
              std::string::npos);
    EXPECT_NE(page.find("the mean of a day's runs"), std::string::npos);
    // The last 20 runs listed, numbered as appended; the rest in one line.
    EXPECT_NE(page.find("<tr><td>901</td><td>2000-02-13 00:01</td>"), std::string::npos);
    EXPECT_EQ(page.find("<tr><td>881</td>"), std::string::npos);
    EXPECT_NE(page.find("<tr><td>882</td>"), std::string::npos);
    EXPECT_NE(page.find("Runs 1 to 881 are not listed: 2000-02-13 to "), std::string::npos);
}

// Every variant of every reader with years of daily runs: still under a
// megabyte, with a point a quarter where days would be too many.
TEST(ProgressReport, APageStaysUnderAMegabyteWhateverTheHistory) {
    progress::HistoryData d;
    for (int day = 0; day < 2000; ++day)
        for (int reader = 1; reader <= 3; ++reader)
            for (int slot = 0; slot < 14; ++slot)
                progress::addRun(d, runAt(11000 + day, 36000 + slot, reader, slot, day % 101, 300 + day % 700));
    const std::string page = progress::makeProgressReport(d);
    EXPECT_LT(page.size(), 1'000'000u);
    EXPECT_EQ(chartsOf(page, 3, 13).size(), 2u);
    EXPECT_NE(page.find("the mean of a quarter's runs"), std::string::npos);

    std::vector<progress::Pupil> pupils(2);
    pupils[0].name = "Anna", pupils[1].name = "Ben";
    for (int day = 0; day < 2000; ++day)
        for (int slot = 0; slot < 14; ++slot) progress::addRun(pupils[day % 2].data, runAt(11000 + day, 60, 1, slot, 50, 500));
    EXPECT_LT(progress::makeClassReport(pupils).size(), 1'000'000u);
}

// glance-progress in a folder: its status, and its standard error.
struct Command {
    int status;
    std::string err;
};
Command progressIn(const Folder& folder, const std::string& arguments) {
    // The play folder, where a history is looked for last, is the folder's too.
    // A hang fails the test rather than holding it.
    const std::string command = "cd '" + folder.path().string() + "' && XDG_DATA_HOME='" + folder.path().string() +
                                "' timeout 20 '" GLANCE_PROGRESS "' " + arguments + " 2>progress.err";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, folder.read("progress.err")};
}

TEST(ProgressCommand, ReadsTheHistoryAndWritesThePageBesideIt) {
    Folder folder(false);
    // Without a history here or in the play folder: a clear message.
    const Command missing = progressIn(folder, "");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
    EXPECT_EQ(progressIn(folder, "-x").status, 2);
    EXPECT_EQ(progressIn(folder, "a.csv b.csv").status, 1);  // a class, of histories that are not there

    folder.write("history.csv", fixture);
    const Command made = progressIn(folder, "");
    EXPECT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.err, "glance-progress: 4 runs from history.csv in progress.html (2 damaged lines left out)\n");
    EXPECT_EQ(folder.read("progress.html"), progress::makeProgressReport(std::string_view(fixture)));

    std::filesystem::create_directory(folder.file("kept"));
    folder.write("kept/old.csv", fixture);
    EXPECT_EQ(progressIn(folder, "kept/old.csv").status, 0);
    EXPECT_TRUE(folder.exists("kept/progress.html"));
    EXPECT_EQ(progressIn(folder, "kept/old.csv -o - >out.html").status, 0);
    EXPECT_EQ(folder.read("out.html"), folder.read("progress.html"));
    EXPECT_EQ(progressIn(folder, "-o nowhere/x.html").status, 1);

    folder.write("one.csv", std::string(fixture) + "2001-01-06T10:00:00,1,0,x,4,3,75.00,1.50,,4,1,3,,,,,\r\n");
    EXPECT_EQ(progressIn(folder, "one.csv -o one.html").err,
              "glance-progress: 5 runs from one.csv in one.html (2 damaged lines left out)\n");
    folder.write("two.csv", "2001-01-06T10:00:00,1,0,x,4,3,75.00,1.50,,4,1,3,,,,,\r\nbad\r\n");
    EXPECT_EQ(progressIn(folder, "two.csv -o two.html").err,
              "glance-progress: 1 run from two.csv in two.html (1 damaged line left out)\n");
}

// Several histories: one class page, the pupils named by their files (a
// history.csv by its folder) or by --name, two of one name told apart.
TEST(ProgressCommand, SeveralHistoriesMakeOneClassPage) {
    Folder folder(false);
    std::filesystem::create_directories(folder.file("ben"));
    std::filesystem::create_directories(folder.file("other/ben"));
    folder.write("anna.csv", quickRuns);
    folder.write("ben/history.csv", fixture);
    folder.write("other/ben/history.csv", quickRuns);
    folder.write("c.csv", quickRuns);
    const Command made =
        progressIn(folder, "anna.csv ben/history.csv other/ben/history.csv --name 'Cleo <C>' c.csv");
    EXPECT_EQ(made.status, 0);
    EXPECT_EQ(made.err, "glance-progress: ben/history.csv: 2 damaged lines left out\n"
                        "glance-progress: 4 pupils, 13 runs in progress.html (their own reports in progress-pupils)\n");
    const std::string page = folder.read("progress.html");
    for (const char* row : {"<a href=\"progress-pupils/001-anna.html\">anna</a>",
                            "<a href=\"progress-pupils/002-ben.html\">ben, reader 1</a>",
                            "<a href=\"progress-pupils/003-ben__2_.html\">ben (2)</a>",
                            "<a href=\"progress-pupils/004-Cleo__C_.html\">Cleo &lt;C&gt;</a>"})
        EXPECT_NE(page.find(row), std::string::npos) << row;
    EXPECT_TRUE(folder.exists("progress-pupils/002-ben.html"));
}

TEST(ProgressCommand, HelpAndVersionTouchNothing) {
    Folder folder(false);
    folder.write("history.csv", fixture);
    const std::string out = folder.path() / "out.txt";
    for (const char* arguments : {"--help", "-h", "--version", "history.csv --version"}) {
        SCOPED_TRACE(arguments);
        const Command c = progressIn(folder, std::string(arguments) + " >'" + out + "'");
        EXPECT_EQ(c.status, 0);
        EXPECT_EQ(c.err, "");
        EXPECT_FALSE(folder.exists("progress.html"));
        const std::string said = scenario::slurp(out);
        if (std::string(arguments).find("version") != std::string::npos)
            EXPECT_EQ(said, "glance-progress " GLANCE_VERSION "\n");
        else
            EXPECT_NE(said.find("--name NAME FILE"), std::string::npos) << said;
    }
    const Command unknown = progressIn(folder, "--colour >'" + out + "'");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown option --colour"), std::string::npos);
    EXPECT_EQ(scenario::slurp(out), "");
    EXPECT_EQ(progressIn(folder, "--name Anna").status, 2);
    EXPECT_FALSE(folder.exists("progress.html"));
}

// A history that is no plain file is refused at once, by the command and by
// the reader the desktop and the page share; so is one past the limit.
TEST(ProgressCommand, OnlyAPlainFileIsRead) {
    Folder folder(false);
    std::filesystem::create_directory(folder.file("folder.csv"));
    ASSERT_EQ(mkfifo(folder.file("fifo.csv").c_str(), 0600), 0);
    struct Case {
        const char* file;
        const char* says;
    };
    for (const Case& c : {Case{"folder.csv", "folder.csv is a folder, not a file"},
                          Case{"fifo.csv", "fifo.csv is not a plain file"},
                          Case{"/dev/zero", "/dev/zero is not a plain file"}}) {
        SCOPED_TRACE(c.file);
        const Command run = progressIn(folder, std::string(c.file) + " -o page.html");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, std::string("glance-progress: ") + c.says + "\n");
        progress::HistoryData data;
        const std::string path = c.file[0] == '/' ? std::string(c.file) : folder.file(c.file).string();
        EXPECT_EQ(progress::readHistoryFile(path, data).outcome, progress::HistoryRead::refused);
        EXPECT_EQ(data.runCount, 0u);
    }
    EXPECT_FALSE(folder.exists("page.html"));
    // The page is written only into a plain file (or a new one).
    folder.write("history.csv", fixture);
    EXPECT_EQ(progressIn(folder, "history.csv -o fifo.csv").status, 1);
    EXPECT_EQ(progressIn(folder, "history.csv -o folder.csv").status, 1);

    progress::HistoryData data;
    const progress::HistoryRead big = progress::readHistoryFile(folder.file("history.csv"), data, 100);
    EXPECT_EQ(big.outcome, progress::HistoryRead::refused);
    EXPECT_NE(big.message.find("is larger than"), std::string::npos);
    EXPECT_EQ(progress::readHistoryFile(folder.file("gone.csv"), data).outcome, progress::HistoryRead::missing);
    EXPECT_EQ(progress::readHistoryFile(folder.file("history.csv"), data).outcome, progress::HistoryRead::read);
    EXPECT_EQ(data.runCount, 4u);
    EXPECT_EQ(data.skippedLines, 2);
}

// ----- Runs through the headless host -----------------------------------------

SetupFile setupWith(std::initializer_list<std::pair<int, int>> values) {
    SetupFile s;
    for (auto [index, value] : values) s.values[index] = value;
    return s;
}

// An answer that comes `ticks` after its wait began: the mouse line is done
// at the wait's first mouse read, after its start was stamped.
std::string answerAfter(int ticks, const char* key) {
    return "mouse 0 0\nwait " + std::to_string(ticks) + "\nkey " + key + "\n";
}

// Six parts of a picture and a word each, then the caller: 13 answers, the
// kth after 2 + k ticks (8 ticks on average). A space ends the moment each
// part's last verdict, and the caller's, stays in view.
std::string imagingAnswers() {
    std::string lines = "key 4\n";
    int k = 0;
    for (int part = 0; part < 6; ++part) {
        lines += "key enter\n" + answerAfter(2 + k, "1");
        lines += answerAfter(3 + k, "a") + "key space\n";
        k += 2;
    }
    return lines + answerAfter(2 + k, "a") + "key space\n";
}

struct Family {
    const char* name;
    SetupFile setup;
    std::string script;  // from the menu back to it
    int slot;
    std::string settings;  // the history's last eight columns
    double meanTicks;      // the answers' mean time, as the script waits
};

TEST(HistoryScenario, EachFamilyAppendsTheLineOfItsCell) {
    using namespace scenario;
    const Family families[] = {
        {"span", setupWith({{iSpanLetters, 2}, {iRounds, 2}, {iSpanWidth, 5}}),
         "wait 1573042\nkey 1\n" + answerAfter(40, "a") + "key b\n" + answerAfter(19, "c") + "key d\n", 1,
         "2,2,5,,,,,", (40 + 0 + 19 + 0) / 4.0},
        {"character", setupWith({{iCharKind, 1}, {iCharLayout, 3}, {iRounds, 3}}),
         "key 2\n" + answerAfter(5, "1") + answerAfter(9, "2") + answerAfter(13, "3"), 7, "3,,,1,3,,,", 9},
        {"word", setupWith({{iWordMode, 4}, {iRounds, 2}}), "key 3\n" + answerAfter(40, "1") + answerAfter(4, "2"), 12,
         "2,,,,,4,,", 22},
        {"imaging", setupWith({{iImagingMode, 1}, {iRounds, 1}, {iImagingPace, 7}, {iReader, 6}}),
         imagingAnswers(), 13, "1,,,,,,1,7", 8},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(f.name);
        Folder folder;
        folder.writeSetup(f.setup);
        const Result r = folder.run(toMenu() + f.script + "mouse 0 0\nkey pgdn\ndump summary.dump\nkey x\nkey 7\n");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> lines = linesOf(folder.read("history.csv"));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], std::string(progress::historyHeader) + "\r");
        const auto run = progress::parseHistoryLine(lines[1]);
        ASSERT_TRUE(run) << lines[1];
        const int reader = f.setup.values[iReader] - 4;
        EXPECT_EQ(run->reader, reader + 1);
        EXPECT_EQ(run->slot, f.slot);
        const std::string name = progress::slotName(f.slot);
        EXPECT_NE(lines[1].find(name.find(',') == std::string::npos ? "," + name + "," : ",\"" + name + "\","),
                  std::string::npos);
        EXPECT_EQ(lines[1].substr(lines[1].size() - f.settings.size() - 2), f.settings + ",\r");  // no pupil
        EXPECT_EQ(progress::endedText(*run).substr(0, 11), f.slot == 1 ? "2001-01-02 " : "2001-01-01 ");
        // The numbers are the cell's, as setup.dat keeps it; Mind Imaging's
        // cell lives in memory only, as the Score summary shows it.
        if (f.slot < 13) {
            const SetupFile saved = folder.readSetup();
            EXPECT_EQ(run->percentScore, storedValue(saved.score[reader][f.slot][0]));
            EXPECT_EQ(run->averageTime, storedValue(saved.score[reader][f.slot][1]));
        } else {
            const Dump summary = folder.dump("summary.dump");
            char percent[16], time[16];
            std::snprintf(percent, sizeof percent, "%6s", run->percentScore.c_str());
            std::snprintf(time, sizeof time, "%6s", run->averageTime.c_str());
            EXPECT_TRUE(planarTextAt(summary, 390 + 90 * reader, 412, percent, 3)) << percent;
            EXPECT_TRUE(planarTextAt(summary, 390 + 90 * reader, 422, time, 9)) << time;
        }
        EXPECT_EQ(storedValue(100.0f * static_cast<float>(run->right) / static_cast<float>(run->answers)),
                  run->percentScore);
        // The tick-precise mean, within the one tick an answer's stamps may
        // straddle.
        ASSERT_TRUE(run->meanAnswerMs);
        EXPECT_NEAR(*run->meanAnswerMs * progress::ticksPerSecond / 1000, f.meanTicks, 1.0);
        if (f.slot == 1) {
            EXPECT_EQ(run->answers, 4);
            EXPECT_EQ(run->averageTime, "0.75");  // 2 + 1 whole seconds over 4 answers
        }
    }
}

TEST(HistoryScenario, NothingForARunWithoutARecordedAnswer) {
    using namespace scenario;
    struct Case {
        const char* name;
        SetupFile setup;
        std::string script;
    };
    const Case cases[] = {
        {"esc first", setupWith({{iRounds, 3}}), "key 1\nkey esc\nkey 2\ndown right\nup right\n"},
        {"scoring off", setupWith({{iRounds, 2}, {iScoringOff, 1}}), "key 1\nkey a\nkey b\nkey 2\nkey 1\nkey 2\n"},
        {"no rounds", setupWith({{iRounds, 0}}), "key 1\nkey 2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        folder.writeSetup(c.setup);
        const Result r = folder.run(toMenu() + c.script + "mouse 0 0\nkey 7\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(folder.exists("history.csv"));
    }
}

TEST(HistoryScenario, AnUnwritableHistoryLeavesPlayAndSetupAlone) {
    using namespace scenario;
    Folder folder;
    SetupFile setup = setupWith({{iRounds, 1}});
    setup.score[0][0][0] = setup.score[0][4][0] = 42.5f;
    folder.writeSetup(setup);
    const std::string old = std::string(progress::historyHeader) + "\r\n2001-01-01T00:00:01,1,0,SPAN: 1 letter,1,1,100.00,0.00,1,1,3,,,,,\r\n";
    folder.write("history.csv", old);
    std::filesystem::permissions(folder.file("history.csv"), std::filesystem::perms::owner_read |
                                                                 std::filesystem::perms::group_read |
                                                                 std::filesystem::perms::others_read);
    // Two runs, the second after the failed first: both played and scored.
    const Result r = folder.run(toMenu() + "key 2\nkey 1\nkey 1\nkey 2\nmouse 0 0\ndump menu.dump\nkey 7\n");
    ASSERT_EQ(r.status, 5) << r.err;  // a line lost: glance-headless says so
    EXPECT_NE(r.err.find("history.csv could not be written (it is read-only)"), std::string::npos) << r.err;
    EXPECT_EQ(folder.read("history.csv"), old);
    const SetupFile saved = folder.readSetup();
    EXPECT_EQ(saved.score[0][0][0], 0.0f);  // "2" is no letter
    EXPECT_TRUE(saved.score[0][4][0] == 0.0f || saved.score[0][4][0] == 100.0f);
    EXPECT_EQ(folder.dump("menu.dump").mode, 0x13);
    // Each lost line on standard error; the reader told of the first only.
    size_t messages = 0;
    for (const std::string& line : linesOf(r.err))
        if (line.find("history.csv") != std::string::npos) ++messages;
    EXPECT_EQ(messages, 3u) << r.err;
    const std::string told = "glance-headless: This run could not be added to history.csv: it is read-only. "
                             "Its scores are kept in setup.dat.\n";
    EXPECT_NE(r.err.find(told), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(told), r.err.rfind(told));
    EXPECT_TRUE(r.out.find("ok menu.dump") != std::string::npos);
}

// A disk that is full all through play: the first failed save of the scores
// and the first lost history line are each told once, whatever the answers
// and runs after them, and standard error still has the design's lines.
TEST(HistoryScenario, AFullDiskIsToldOnceForEachKindOfSave) {
    if (std::system("strace -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "no strace to fill the disk";
    using namespace scenario;
    Folder folder;
    folder.writeSetup(setupWith({{iRounds, 1}}));
    const std::string old = std::string(progress::historyHeader) + "\r\n";
    folder.write("history.csv", old);
    // Two runs, each recording its answer, then quit, whose save fails too.
    folder.write(".script", toMenu() + "key 2\nkey 1\nkey 1\nkey 2\nmouse 0 0\nkey 7\nkey x\n");
    const int raw = std::system(("cd '" + folder.path().string() + "' && " + underStrace +
                                 "timeout -k 5 60 strace -f -qq -o /dev/null -P '" + folder.file("setup.new").string() +
                                 "' -P '" + folder.file("history.csv").string() +
                                 "' -e trace=write -e inject=write:error=ENOSPC '" GLANCE_HEADLESS
                                 "' .script > .out 2> .err")
                                    .c_str());
    const std::string err = folder.read(".err");
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 5) << err;
    EXPECT_EQ(folder.read("history.csv"), old);
    const auto count = [&](const std::string& text) {
        size_t n = 0;
        for (size_t at = err.find(text); at != std::string::npos; at = err.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("glance-headless: Your scores could not be saved in setup.dat: No space left on device. "
                    "Glance goes on, and saves them again at the next answer.\n"),
              1u)
        << err;
    EXPECT_EQ(count("glance-headless: This run could not be added to history.csv: No space left on device.\n"), 1u)
        << err;
    EXPECT_EQ(count("this run is not in the history"), 2u) << err;
    EXPECT_EQ(count("glance: setup.dat could not be saved: No space left on device"), 2u) << err;  // play, quit
}

TEST(HistoryScenario, ALastLineCutShortStaysAndTheNextRunStartsItsOwn) {
    using namespace scenario;
    Folder folder;
    folder.writeSetup(setupWith({{iRounds, 1}}));
    const std::string cut = std::string(progress::historyHeader) + "\r\n2001-01-01T00:00:01,1,0,SPA";
    folder.write("history.csv", cut);
    ASSERT_EQ(folder.run(toMenu() + "key 1\nkey a\nkey 7\n").status, 0);
    const std::string now = folder.read("history.csv");
    ASSERT_EQ(now.rfind(cut + "\r\n", 0), 0u) << now;
    const progress::History h = progress::readHistory(now);
    EXPECT_EQ(h.runs.size(), 1u);
    EXPECT_EQ(h.skippedLines, 1);
}

// A history begun by an older build: today's header comes once before the
// first line of today's columns, and every line reads.
TEST(HistoryScenario, AnOlderHistoryGetsTodaysHeaderBeforeItsNewLines) {
    using namespace scenario;
    Folder folder;
    folder.writeSetup(setupWith({{iRounds, 1}}));
    const std::string old = std::string(progress::historyHeaderWithoutMeanTime) +
                            "\r\n2001-01-01T00:00:01,1,0,SPAN: 1 letter,1,1,100.00,0.00,1,1,3,,,,,\r\n";
    folder.write("history.csv", old);
    ASSERT_EQ(folder.run(toMenu() + "key 1\nkey a\nkey 1\nkey b\nkey 7\n").status, 0);
    const std::string now = folder.read("history.csv");
    ASSERT_EQ(now.rfind(old + progress::historyHeader + "\r\n", 0), 0u) << now;
    const std::vector<std::string> lines = linesOf(now);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_FALSE(progress::isHistoryHeader(lines[4]));
    const progress::History h = progress::readHistory(now);
    EXPECT_EQ(h.runs.size(), 3u);
    EXPECT_EQ(h.skippedLines, 0);
    EXPECT_FALSE(h.runs[0].meanAnswerMs);
    EXPECT_TRUE(h.runs[2].meanAnswerMs);
}

// Two programs appending to one history at once, both finding no file:
// one header, and every line whole.
TEST(HistoryAppend, TwoProgramsAtOnceLeaveWholeLinesAndOneHeader) {
    support::CurrentPlayFolder here(true, "glance-append", support::memoryFolder());
    constexpr int runsEach = 2000;
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    pid_t children[2];
    for (int k = 0; k < 2; ++k) {
        children[k] = fork();
        ASSERT_GE(children[k], 0);
        if (children[k] == 0) {
            close(start[1]);
            char go;
            if (read(start[0], &go, 1) != 0) _exit(3);  // both start when the pipe closes
            settings.reader = static_cast<int16_t>(k);
            settings.rounds = static_cast<int16_t>(1000 + k);  // lines of two lengths
            for (int i = 0; i < runsEach; ++i) {
                noteRecordedAnswer(static_cast<int16_t>(i % 13), 1 + i % 50, 0, i);
                appendRunHistory();
            }
            _exit(0);
        }
    }
    close(start[0]);
    close(start[1]);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string text = scenario::slurp("history.csv");
    ASSERT_EQ(text.rfind(std::string(progress::historyHeader) + "\r\n", 0), 0u);
    const progress::History h = progress::readHistory(text);
    EXPECT_EQ(h.skippedLines, 0);
    int byReader[2] = {};
    for (const RunRecord& r : h.runs) ++byReader[r.reader - 1];
    EXPECT_EQ(byReader[0], runsEach);
    EXPECT_EQ(byReader[1], runsEach);
    size_t headers = 0;
    for (const std::string& line : linesOf(text)) headers += progress::isHistoryHeader(line);
    EXPECT_EQ(headers, 1u);
    for (const auto& entry : std::filesystem::directory_iterator("."))  // nothing of the making left
        EXPECT_FALSE(entry.path().filename().string().starts_with("history.csv.")) << entry.path();
}

// The page keeps the run under way as it plays: a tab stopped mid-run has
// its run appended by the next start, once, and a cut file is no run; a
// run that ends appends its line and takes the file away.
TEST(HistoryAppend, ARunKeptAsItPlaysReachesTheHistoryAfterACrash) {
    support::CurrentPlayFolder here(true, "glance-pending", support::memoryFolder());
    const auto writeText = [](const char* name, const std::string& text) {
        std::FILE* f = std::fopen(name, "wb");
        ASSERT_TRUE(f);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    };
    settings.reader = 1;
    noteRecordedAnswer(3, 4, 2, 80);
    keepPendingRun();
    ASSERT_TRUE(std::filesystem::exists("history.run"));
    const std::string kept = scenario::slurp("history.run");
    EXPECT_TRUE(progress::readHistory(kept).runs.size() == 1) << kept;

    recoverPendingRun();  // the next start, after the tab crashed
    EXPECT_FALSE(std::filesystem::exists("history.run"));
    const std::string once = std::string(progress::historyHeader) + "\r\n" + kept;
    EXPECT_EQ(scenario::slurp("history.csv"), once);

    writeText("history.run", kept);  // its removal never reached storage
    recoverPendingRun();
    EXPECT_EQ(scenario::slurp("history.csv"), once);
    EXPECT_FALSE(std::filesystem::exists("history.run"));

    writeText("history.run", kept.substr(0, 20));  // cut while written
    recoverPendingRun();
    EXPECT_EQ(scenario::slurp("history.csv"), once);
    EXPECT_FALSE(std::filesystem::exists("history.run"));

    noteRecordedAnswer(5, 6, 6, 60);  // a run that ends as runs do
    keepPendingRun();
    appendRunHistory();
    EXPECT_FALSE(std::filesystem::exists("history.run"));
    EXPECT_EQ(linesOf(scenario::slurp("history.csv")).size(), 3u);
}

void writeHere(const char* name, const std::string& text) {
    std::FILE* f = std::fopen(name, "wb");
    ASSERT_TRUE(f);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// A kept run goes into history.csv, the file a spreadsheet opens, only when
// the history's own reading takes it; anything else is kept aside and said.
TEST(HistoryAppend, AKeptRunTheHistoryCannotReadIsKeptAside) {
    support::CurrentPlayFolder here(true, "glance-pending", support::memoryFolder());
    const std::string history = std::string(progress::historyHeader) + "\r\n";
    const std::string good = "2001-01-01T00:00:01,1,0,SPAN: 1 letter,1,1,100.00,0.00,1,1,3,,,,,\r\n";
    for (const std::string& kept : {std::string("=HYPERLINK(\"http://example.com\",\"click\")\r\n"),
                                    std::string("<script>alert(1)</script>\r\n"), good + good,
                                    good.substr(0, 20),
                                    // whole lines the reading takes, with fields this program never writes
                                    std::string("2001-01-01 00:00:05,1,0,\"=HYPERLINK(\"\"http://example.com\"\",\"\"click\"\")\","
                                                "1,0,0.00,0.00,0,1,1,3,,,,,,\r\n"),
                                    std::string("2001-01-01 00:00:05,1,0,<script>alert(1)</script>,1,0,0.00,0.00,0,1,1,3,,,,,,\r\n"),
                                    std::string("2001-01-01 00:00:05,1,0,\"Recognition Span, 1 letter\",1,0,0.00,0.00,0,1,1,3,,,,,,"
                                                "=cmd|' /C calc'!A0\r\n"),
                                    std::string("2001-01-01 00:00:05,1,0,\"Recognition Span, 1 letter\",1,0,0.00,0.00,0,1,1,3,,,,,,"
                                                "Ann,=1+1\r\n")}) {
        SCOPED_TRACE(kept);
        nullhost::reset();
        writeHere("history.csv", history);
        writeHere("history.run", kept);
        recoverPendingRun();
        EXPECT_EQ(scenario::slurp("history.csv"), history);
        EXPECT_FALSE(std::filesystem::exists("history.run"));
        EXPECT_EQ(scenario::slurp("history-unreadable.run"), kept);
        ASSERT_EQ(nullhost::toldReader().size(), 1u);
        EXPECT_NE(nullhost::toldReader()[0].find("it is kept as history-unreadable.run"), std::string::npos);
        std::filesystem::remove("history-unreadable.run");
    }
}

// The once rule, kind by kind: a failed save of the scores and a lost
// history line are each told at their first failure, not at the ones after
// it, and again after a save of that kind has succeeded.
TEST(HistoryAppend, AFailedSaveIsToldOncePerKindUntilOneSucceeds) {
    support::CurrentPlayFolder here(true, "glance-told", support::memoryFolder());
    resetStore();
    const auto told = [] {
        std::vector<std::string> said = nullhost::toldReader();
        nullhost::reset();
        return said;
    };
    const auto blocked = [](const char* name, bool block) {
        std::filesystem::remove_all(name);
        if (block) std::filesystem::create_directory(name);  // no file can be written there
    };
    const std::string scoresLost = "Your scores could not be saved in setup.dat: it is not a regular file. "
                                   "Glance goes on, and saves them again at the next answer.";
    nullhost::reset();
    blocked("setup.dat", true);
    blocked("history.csv", true);
    for (int answer = 1; answer <= 3; ++answer) noteRecordedAnswer(0, answer, answer, 10 * answer);
    EXPECT_EQ(told(), std::vector<std::string>{scoresLost});
    appendRunHistory();
    const std::vector<std::string> lineLost = told();
    ASSERT_EQ(lineLost.size(), 1u);
    EXPECT_TRUE(lineLost[0].starts_with("This run could not be added to history.csv: ")) << lineLost[0];
    EXPECT_EQ(lineLost[0].find("setup.dat"), std::string::npos) << lineLost[0];  // it holds no scores either
    noteRecordedAnswer(1, 1, 1, 10);
    appendRunHistory();
    EXPECT_TRUE(told().empty());

    blocked("setup.dat", false);  // a save of the scores succeeds, then fails again
    noteRecordedAnswer(2, 1, 1, 10);
    EXPECT_TRUE(told().empty());
    blocked("setup.dat", true);
    noteRecordedAnswer(2, 2, 2, 20);
    EXPECT_EQ(told(), std::vector<std::string>{scoresLost});
    appendRunHistory();  // the history's kind is still told
    EXPECT_TRUE(told().empty());

    blocked("setup.dat", false);
    blocked("history.csv", false);  // a line goes in, then one is lost again
    noteRecordedAnswer(3, 1, 1, 10);
    appendRunHistory();
    EXPECT_TRUE(told().empty());
    blocked("history.csv", true);
    noteRecordedAnswer(3, 2, 2, 20);
    appendRunHistory();
    const std::vector<std::string> again = told();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(again[0].ends_with(". Its scores are kept in setup.dat.")) << again[0];
    resetStore();
}

} // namespace
