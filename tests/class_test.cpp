// A class on one computer: pupils by name in their own play folders, the
// class summary's figures, glance-progress over a class (tolerant of what it
// cannot read) and its workbook read back by LibreOffice.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/common/pupil_folder.h"
#include "progress/class_page.h"
#include "progress/class_summary.h"
#include "progress/history.h"
#include "progress/page_text.h"
#include "progress/pupil_name.h"
#include "progress/report.h"
#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;
using progress::RunRecord;
using scenario::Folder;
using scenario::SetupFile;

struct Command {
    int status;
    std::string err;
};

// A program run in `folder` with the arguments (quoted by the caller); a
// hang fails the test rather than holding it.
Command runIn(const Folder& folder, const std::string& program, const std::string& arguments) {
    const std::string command = "cd '" + folder.path().string() + "' && XDG_DATA_HOME='" + folder.path().string() +
                                "' timeout 60 '" + program + "' " + arguments + " 2>command.err";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, folder.read("command.err")};
}

RunRecord runOn(int day, int slot, int percent, const std::string& pupil = "") {
    RunRecord r;
    r.year = 2027, r.month = 1, r.day = day, r.hour = 10, r.minute = slot, r.second = 0;
    r.reader = 1, r.slot = slot, r.answers = 20, r.right = percent / 5;
    r.percentScore = std::to_string(percent) + ".00", r.averageTime = "1.00", r.meanAnswerMs = 800;
    r.rounds = 20;
    r.pupil = pupil;
    return r;
}

std::string historyOf(const std::vector<RunRecord>& runs) {
    std::string text = std::string(progress::historyHeader) + "\r\n";
    for (const RunRecord& r : runs) text += progress::formatHistoryLine(r) + "\r\n";
    return text;
}

int64_t dayOf(int month, int day) { return progress::dayNumber(2027, month, day); }

// ----- Names and folders -------------------------------------------------------

TEST(PupilName, LettersOfAnyScriptDigitsSpacesDashesAndDots) {
    for (const char* name : {"anna", "Zoë Ó-Brien", "Юлия", "李明", "नम्रता", "محمد", "J. R. 2b", "O'Neil"})
        EXPECT_EQ(progress::pupilNameProblem(name) == "", std::string(name) != "O'Neil") << name;
    const std::pair<const char*, const char*> refused[] = {
        {"", "cannot be empty"},
        {"a/b", "not '/'"},
        {"..", "needs a letter or a digit"},
        {".hidden", "cannot begin with '.'"},
        {"a\\b", "not '\\'"},
        {" anna", "begin or end with a space"},
        {"Anna K.", "cannot end with '.'"},  // FAT and SMB shares drop it from a folder's name
        {"anna\n", "letters, digits, spaces, '-' and '.' only"},
        {"a😀", "not that sign"},
        {"\xC3", "UTF-8"},                       // a character cut short
        {"\xC0\xAF", "UTF-8"},                   // '/' spelt overlong
        {"abcdefghijabcdefghijabcdefghijabcdefghijk", "at most 40 characters"},
    };
    for (const auto& [name, says] : refused)
        EXPECT_NE(progress::pupilNameProblem(name).find(says), std::string::npos)
            << name << ": " << progress::pupilNameProblem(name);
    // Forty characters are counted as characters, not bytes.
    std::string forty;
    for (int i = 0; i < 40; ++i) forty += "ж";
    EXPECT_EQ(progress::pupilNameProblem(forty), "");
    EXPECT_NE(progress::pupilNameProblem(forty + "ж"), "");
}

// One spelling of a name, as the page has it: spaces folded, case ignored.
TEST(PupilName, SpacesAreFoldedAndCaseIsIgnored) {
    EXPECT_EQ(progress::tidyPupilName("  Anna   K  "), "Anna K");
    EXPECT_EQ(progress::tidyPupilName("Anna"), "Anna");
    EXPECT_EQ(progress::tidyPupilName("   "), "");
    for (const auto& [a, b] : {std::pair{"anna", "ANNA"}, {"zoë ó-brien", "ZOË Ó-BRIEN"}, {"юлия", "ЮЛИЯ"},
                               {"łukasz", "ŁUKASZ"}, {"ÿ", "Ÿ"}})
        EXPECT_TRUE(progress::samePupil(a, b)) << a << " " << b;
    for (const auto& [a, b] : {std::pair{"anna", "anne"}, {"ann", "anna"}, {"zoe", "zoë"}})
        EXPECT_FALSE(progress::samePupil(a, b)) << a << " " << b;
}

TEST(PupilFolder, ANewPupilGetsTheSettingsWithoutTheScores) {
    const std::string setup = "  1   2   1   0   1   1  35   0   3  10  10   4   0 87.50   1.25";
    std::string whole = setup;
    for (int i = 0; i < 76; ++i) whole += " 12.34";
    std::string cleared = "  1   2   1   0   1   1  35   0   3  10  10   4   0  0.00   0.00";
    for (int i = 0; i < 76; ++i) cleared += "  0.00";
    EXPECT_EQ(common::withoutScores(whole + " \r\n"), cleared + " \r\n");
    EXPECT_EQ(common::withoutScores(setup), setup);  // not a setup.dat: as it is
}

// glance-headless --pupil in a data folder: the pupil's own folder, seeded
// with the pictures and texts and a setup.dat without the scores, the
// history's lines naming the pupil; a name that is no name never a folder.
TEST(PupilFolder, APupilPlaysInAFolderOfTheirOwn) {
    using namespace scenario;
    Folder data;
    SetupFile played;
    played.values[iRounds] = 1;
    played.score[0][5][0] = 87.5f;
    data.writeSetup(played);
    data.write("history.csv", "not the pupil's\r\n");
    data.write("script.txt", toMenu() + "key 1\nkey a\nkey 7\n");
    const Command run = runIn(data, GLANCE_HEADLESS, "--pupil 'Zoë Ó-Brien' script.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string pupil = "pupils/Zoë Ó-Brien/";
    for (const char* file : {"titlep2.pcx", "menunat.pcx", "easy.txt", "readint1.txt", "setup.dat", "history.csv"})
        EXPECT_TRUE(data.exists(pupil + file)) << file;
    EXPECT_EQ(data.read(pupil + "titlep2.pcx"), data.read("titlep2.pcx"));
    EXPECT_EQ(data.readSetup().score[0][5][0], 87.5f);  // the data folder's own is left as it was
    const std::string history = data.read(pupil + "history.csv");
    ASSERT_EQ(history.rfind(std::string(progress::historyHeader) + "\r\n", 0), 0u) << history;
    const size_t second = history.find('\n') + 1;
    const auto line = progress::parseHistoryLine(history.substr(second, history.find('\n', second) - second));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->pupil, "Zoë Ó-Brien");
    EXPECT_TRUE(history.find("\r\n2001-01-01 00:00:") != std::string::npos) << history;
    EXPECT_EQ(data.read("history.csv"), "not the pupil's\r\n");
    // The pupil's scores start from nothing, the settings from the lab's.
    EXPECT_EQ(data.read(pupil + "setup.dat").substr(0, 52), played.text().substr(0, 52));
    EXPECT_EQ(data.read(pupil + "setup.dat").find("87.50"), std::string::npos);
    // A second start keeps the pupil's own setup.dat and history.
    data.write(pupil + "setup.dat", played.text());
    ASSERT_EQ(runIn(data, GLANCE_HEADLESS, "--pupil 'Zoë Ó-Brien' script.txt").status, 0);
    EXPECT_NE(data.read(pupil + "setup.dat").find("87.50"), std::string::npos);
    EXPECT_EQ(progress::readHistory(data.read(pupil + "history.csv")).runs.size(), 2u);

    for (const char* name : {"'../x'", "'a/b'", "..", "''", "'-'"}) {
        const Command refused = runIn(data, GLANCE_HEADLESS, std::string("--pupil ") + name + " script.txt");
        EXPECT_EQ(refused.status, 2) << name;
        EXPECT_NE(refused.err.find("is not a pupil's name"), std::string::npos) << refused.err;
    }
    EXPECT_FALSE(data.exists("x"));
    EXPECT_FALSE(data.exists("pupils/a"));
    EXPECT_EQ(runIn(data, GLANCE_HEADLESS, "--pupil").status, 2);
}

// The name as the page takes it: "zoë ó-brien" is Zoë's folder, "  Ben   K "
// is "Ben K", and a '.' at the end, which school shares drop, is refused
// unless the pupil's folder was made with it before.
TEST(PupilFolder, ANameHasOneSpellingAndOneFolder) {
    using namespace scenario;
    Folder data;
    SetupFile setup;
    setup.values[iRounds] = 1;
    data.writeSetup(setup);
    data.write("script.txt", toMenu() + "key 1\nkey a\nkey 7\n");
    ASSERT_EQ(runIn(data, GLANCE_HEADLESS, "--pupil 'Zoë Ó-Brien' script.txt").status, 0);
    std::filesystem::create_directory(data.path() / "pupils" / "Old K.");  // made before the rule
    const std::pair<const char*, const char*> played[] = {
        {"'zoë ó-brien'", "Zoë Ó-Brien"}, {"'ZOË   Ó-BRIEN '", "Zoë Ó-Brien"},
        {"'  Ben   K '", "Ben K"},        {"'ben k'", "Ben K"},
        {"'old k.'", "Old K."},
    };
    for (const auto& [typed, folder] : played) {
        const Command run = runIn(data, GLANCE_HEADLESS, std::string("--pupil ") + typed + " script.txt");
        ASSERT_EQ(run.status, 0) << typed << ": " << run.err;
        const auto history = progress::readHistory(data.read(std::string("pupils/") + folder + "/history.csv"));
        ASSERT_FALSE(history.runs.empty()) << typed;
        EXPECT_EQ(history.runs.back().pupil, folder) << typed;
    }
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(data.path() / "pupils"))
        folders.push_back(entry.path().filename().string());
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (std::vector<std::string>{"Ben K", "Old K.", "Zoë Ó-Brien"}));
    EXPECT_EQ(progress::readHistory(data.read("pupils/Zoë Ó-Brien/history.csv")).runs.size(), 3u);

    const Command refused = runIn(data, GLANCE_HEADLESS, "--pupil 'Anna K.' script.txt");
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("a pupil's name cannot end with '.'"), std::string::npos) << refused.err;
    EXPECT_FALSE(data.exists("pupils/Anna K."));
}

// ----- The summary's figures --------------------------------------------------------

TEST(ClassSummary, FirstAndLatestAreMeansOfFiveWithTheVariantsFoldedIn) {
    progress::HistoryData improving, steady;
    // Ten runs of Character Recognition over two of its variants, 50 to 95.
    for (int i = 0; i < 10; ++i) progress::addRun(improving, runOn(1 + i, 3 + i % 2, 50 + 5 * i));
    for (int i = 0; i < 3; ++i) progress::addRun(steady, runOn(1 + i, 9, 90));
    progress::addRun(steady, runOn(20, 13, 40));
    progress::ClassSummary summary;
    progress::addPupil(summary, "Anna", improving, "");
    progress::addPupil(summary, "Ben", steady, "");
    progress::addUnreadPupil(summary, "Cleo", "cannot read cleo.csv");
    ASSERT_EQ(summary.rows.size(), 3u);
    const auto& anna = summary.rows[0].cells[1];
    ASSERT_TRUE(anna);
    EXPECT_EQ(anna->runs, 10u);
    EXPECT_DOUBLE_EQ(anna->first, 60.0);   // 50 55 60 65 70
    EXPECT_DOUBLE_EQ(anna->latest, 85.0);  // 75 80 85 90 95
    EXPECT_DOUBLE_EQ(anna->change(), 25.0);
    EXPECT_DOUBLE_EQ(anna->best, 95.0);
    EXPECT_EQ(anna->lastT / 86400, dayOf(1, 10));
    EXPECT_FALSE(summary.rows[0].cells[0]);
    const auto& ben = summary.rows[1].cells[2];
    ASSERT_TRUE(ben);
    EXPECT_DOUBLE_EQ(ben->change(), 0.0);  // fewer than five: all of them, both ends
    // The class row: the mean over the pupils with runs of the exercise.
    const auto means = progress::classMeans(summary);
    EXPECT_DOUBLE_EQ(means[1]->latest, 85.0);
    EXPECT_FALSE(means[0]);
    // Marks, in words: a week without a run, a fall of five points or more.
    EXPECT_TRUE(progress::rowMarks(summary.rows[0], dayOf(1, 16)).empty());
    EXPECT_EQ(progress::rowMarks(summary.rows[0], dayOf(1, 17)), std::vector<std::string>{"no run for 7 days"});
    EXPECT_EQ(progress::rowMarks(summary.rows[1], dayOf(1, 20)), std::vector<std::string>{});
    progress::HistoryData falling;
    for (int i = 0; i < 6; ++i) progress::addRun(falling, runOn(1 + i, 0, 80 - 2 * i));
    progress::addPupil(summary, "Dan", falling, "");
    EXPECT_TRUE(progress::rowMarks(summary.rows[3], dayOf(1, 6)).empty());  // 2 points lower: not falling
    progress::HistoryData fell;
    for (int i = 0; i < 10; ++i) progress::addRun(fell, runOn(1 + i, 0, i < 5 ? 80 : 70));
    progress::addPupil(summary, "Eve", fell, "");
    EXPECT_EQ(progress::rowMarks(summary.rows[4], dayOf(1, 10)),
              std::vector<std::string>{"falling in Recognition Span (-10.0 points)"});
}

TEST(ClassSummary, ThePageStaysWithinItsBudgetsHoweverLargeTheClass) {
    progress::ClassPage page;
    page.summary.keepRunsUpTo = 1000;
    page.partsBudget = 20'000;
    for (int p = 0; p < 40; ++p) {
        progress::HistoryData d;
        for (int i = 0; i < 30; ++i) progress::addRun(d, runOn(1 + i % 28, i % 14, 40 + i));
        progress::addPupilPage(page, "pupil " + std::to_string(p), d, "pupils/" + std::to_string(p) + ".html");
    }
    EXPECT_TRUE(page.summary.runsDropped);
    EXPECT_TRUE(page.partsDropped);
    EXPECT_TRUE(page.parts.empty());
    const std::string html = progress::makeClassPage(page, {"", "", dayOf(2, 1)});
    EXPECT_NE(html.find("\"rows\":null"), std::string::npos);
    EXPECT_NE(html.find("too large to pick dates in the page"), std::string::npos);
    EXPECT_NE(html.find("in the pupil's own report"), std::string::npos);
    EXPECT_NE(html.find("<a href=\"pupils/39.html\">pupil 39</a>"), std::string::npos);
    EXPECT_EQ(html.find("class=\"pupil-part\""), std::string::npos);
}

TEST(ClassSummary, TheCellsAndTheSmallClassPage) {
    std::vector<progress::Pupil> pupils(3);
    pupils[0].name = "Anna";
    for (int i = 0; i < 10; ++i) progress::addRun(pupils[0].data, runOn(1 + i, 0, 50 + 5 * i));
    pupils[1].name = "Ben <b>";
    progress::addRun(pupils[1].data, runOn(3, 13, 75));
    RunRecord second = runOn(4, 13, 80);
    second.reader = 2;
    progress::addRun(pupils[1].data, second);
    pupils[2].name = "Cleo";
    const std::string page = progress::makeClassReport(pupils);
    // A column an exercise, a row a pupil and reader, the name escaped.
    EXPECT_NE(page.find("<button type=\"button\" data-sort=\"0\">Recognition Span</button></th><th scope=\"col\">"
                        "<button type=\"button\" data-sort=\"1\">Character Recognition</button>"),
              std::string::npos);
    EXPECT_NE(page.find("<td data-runs=\"10\" data-last=\"" + std::to_string(dayOf(1, 10)) +
                        "\" data-first=\"60.0\" data-latest=\"85.0\" data-change=\"25.0\" data-best=\"95.0\"><span "
                        "class=\"means\">60.0 → 85.0</span> <span class=\"change up\">+25.0</span><small>best 95.0 · "
                        "10 runs · 2027-01-10</small></td>"),
              std::string::npos);
    EXPECT_NE(page.find("data-name=\"Ben &lt;b&gt;, reader 2\""), std::string::npos);
    EXPECT_EQ(page.find("Ben <b>"), std::string::npos);
    EXPECT_NE(page.find("Cleo<span class=\"marks\">no runs yet</span>"), std::string::npos);
    EXPECT_NE(page.find("<th scope=\"row\" class=\"name\">Class mean"), std::string::npos);
    // Each pupil's part, a variant a line.
    EXPECT_NE(page.find("<section class=\"pupil-part\" id=\"pupil1\"><h2>Anna</h2>"), std::string::npos);
    EXPECT_NE(page.find("<tr><td>Reader 2: Mind Imaging</td><td>1</td><td>2027-01-04</td><td>80.0</td><td>80.0</td>"
                        "<td>0.0</td><td>80.0</td><td>0.80 s</td></tr>"),
              std::string::npos);
    // The runs the page's own date filter counts: a day and hundredths a run.
    EXPECT_NE(page.find("[[" + std::to_string(dayOf(1, 1)) + ",5000," + std::to_string(dayOf(1, 2)) + ",5500,"),
              std::string::npos);
}

// ----- glance-progress over a class ------------------------------------------------

TEST(ClassCommand, OneDataFolderMakesTheClassAndWhatCannotBeReadIsNamed) {
    Folder folder(false);
    std::vector<RunRecord> anna, ben;
    for (int i = 0; i < 6; ++i) anna.push_back(runOn(1 + i, 0, 60 + 5 * i, "Anna Maria"));
    for (int i = 0; i < 3; ++i) ben.push_back(runOn(10 + i, 9, 90));
    for (const char* f : {"lab/pupils/anna", "lab/pupils/ben", "lab/pupils/new", "lab/pupils/cleo"})
        fs::create_directories(folder.file(f));
    folder.write("lab/pupils/anna/history.csv", historyOf(anna));
    folder.write("lab/pupils/ben/history.csv", historyOf(ben) + "damaged\r\n");
    fs::create_directory(folder.file("lab/pupils/cleo/history.csv"));  // a folder where a history belongs
    const Command made = runIn(folder, GLANCE_PROGRESS, "--class lab gone.csv -o class.html --until 2027-01-13");
    EXPECT_EQ(made.status, 0);
    EXPECT_EQ(made.err, "glance-progress: lab/pupils/ben/history.csv: 1 damaged line left out\n"
                        "glance-progress: lab/pupils/cleo/history.csv is a folder, not a file\n"
                        "glance-progress: cannot read gone.csv: No such file or directory\n"
                        "glance-progress: 5 pupils, 9 runs in class.html (their own reports in class-pupils)\n");
    const std::string page = folder.read("class.html");
    // Named by the pupil column, else by the folder; each linked to a report of its own.
    EXPECT_NE(page.find("<a href=\"class-pupils/001-Anna_Maria.html\">Anna Maria</a>"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"class-pupils/002-ben.html\">ben</a>"), std::string::npos);
    EXPECT_NE(page.find("cleo<span class=\"marks\">history not read</span>"), std::string::npos);
    EXPECT_NE(page.find("new<span class=\"marks\">no runs yet</span>"), std::string::npos);
    EXPECT_NE(page.find("<p class=\"note\">gone: cannot read gone.csv: No such file or directory.</p>"),
              std::string::npos);
    EXPECT_NE(page.find("<p class=\"note\">1 line of ben’s history could not be read and is left out.</p>"),
              std::string::npos);
    // Anna's last run was on the 6th, a week before the 13th; Ben's on the 12th.
    EXPECT_NE(page.find("Anna Maria</a><span class=\"marks\">no run for 7 days</span>"), std::string::npos);
    const std::string marked = "<span class=\"marks\">no run for";
    EXPECT_EQ(page.find(marked, page.find(marked) + 1), std::string::npos);
    const std::string own = folder.read("class-pupils/001-Anna_Maria.html");
    EXPECT_NE(own.find("<title>Glance: progress of Anna Maria</title>"), std::string::npos);
    EXPECT_LT(own.size(), 1'000'000u);

    // The dates: only the runs in the range count.
    EXPECT_EQ(runIn(folder, GLANCE_PROGRESS, "--class lab --since 2027-01-03 --until 2027-01-04 -o part.html").status, 0);
    EXPECT_NE(folder.read("part.html").find("data-runs=\"2\""), std::string::npos);
    EXPECT_NE(folder.read("part.html").find("7 others left out"), std::string::npos);
    EXPECT_EQ(runIn(folder, GLANCE_PROGRESS, "--class lab --since 2027-02-30").status, 2);
    EXPECT_EQ(runIn(folder, GLANCE_PROGRESS, "--class lab --since 2027-02-03 --until 2027-02-01").status, 2);
    // Nothing at all could be read: still a page that says so, and status 1.
    const Command none = runIn(folder, GLANCE_PROGRESS, "gone.csv lab/pupils/cleo/history.csv -o none.html");
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("no history could be read"), std::string::npos);
    EXPECT_NE(folder.read("none.html").find("cannot read gone.csv"), std::string::npos);
}

// A relative history.csv is named by the folder it lies in, not "history".
TEST(ClassCommand, AHistoryCsvIsNamedByItsFolder) {
    Folder folder(false);
    fs::create_directories(folder.file("anna"));
    fs::create_directories(folder.file("ben"));
    folder.write("anna/history.csv", historyOf({runOn(1, 0, 50)}));
    folder.write("ben/history.csv", historyOf({runOn(1, 0, 60)}));
    const std::string command = "cd '" + folder.file("anna").string() + "' && '" GLANCE_PROGRESS
                                "' history.csv ../ben/history.csv -o ../class.html 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string page = folder.read("class.html");
    EXPECT_NE(page.find("data-name=\"anna\""), std::string::npos);
    EXPECT_NE(page.find("data-name=\"ben\""), std::string::npos);
    EXPECT_EQ(page.find("data-name=\"history\""), std::string::npos);
}

// history.csv as it is, opened by the spreadsheets a teacher has: the end
// of a run is a date and time to Gnumeric as it opens the file, and to
// LibreOffice Calc with "Detect special numbers" ticked in its text import
// (without it Calc takes only the form with a T as a date); the pupil column
// names the pupil.
TEST(HistoryFile, SpreadsheetsReadTheEndAsADateAndTime) {
    Folder folder(false);
    RunRecord run = runOn(2, 3, 90, "Anna");
    run.hour = 14, run.minute = 5, run.second = 9;
    folder.write("history.csv", historyOf({run}));
    const std::string at = folder.path().string();
    bool tried = false;
    if (std::system("command -v soffice >/dev/null 2>&1") == 0) {
        tried = true;
        const std::string command = "soffice -env:UserInstallation=file://" + at + "/profile --headless --infilter='CSV:44,34,76,1,,1033,false,true' "
                                    "--convert-to fods --outdir '" +
                                    at + "' '" + at + "/history.csv' >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string cells = folder.read("history.fods");
        EXPECT_NE(cells.find("office:value-type=\"date\" office:date-value=\"2027-01-02T14:05:09\""), std::string::npos)
            << cells;
        EXPECT_NE(cells.find("<text:p>Anna</text:p>"), std::string::npos);
    }
    if (std::system("command -v ssconvert >/dev/null 2>&1") == 0) {
        tried = true;
        const std::string command = "cd '" + at + "' && ssconvert history.csv history.gnumeric >/dev/null 2>&1 && gzip -dc history.gnumeric >history.xml";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string sheet = folder.read("history.xml");
        // A number (ValueType 40, not the string 60) shown as a date, whose
        // day 46389 is 2027-01-02 and whose fraction is 14:05:09.
        const size_t ended = sheet.find("Row=\"1\" Col=\"0\"");
        ASSERT_NE(ended, std::string::npos) << sheet;
        const std::string cell = sheet.substr(ended, sheet.find('<', ended) - ended);
        EXPECT_NE(cell.find("ValueType=\"40\" ValueFormat=\"yyyy-"), std::string::npos) << cell;
        EXPECT_NE(cell.find(">46389.58690"), std::string::npos) << cell;
    }
    if (!tried) GTEST_SKIP() << "neither LibreOffice (soffice) nor Gnumeric (ssconvert) is installed";
}

// The workbook, read back by LibreOffice in a German locale: numbers stay
// numbers (a decimal comma), the end of a run a date and time.
TEST(ClassCommand, TheWorkbookHasTypedCellsInAnyLocale) {
    if (std::system("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    Folder folder(false);
    std::vector<RunRecord> anna;
    for (int i = 0; i < 6; ++i) anna.push_back(runOn(1 + i, 3, 60 + 5 * i, "Anna"));
    anna[0].percentScore = "62.50";
    anna[0].meanAnswerMs = 1234;
    folder.write("anna.csv", historyOf(anna));
    folder.write("ben.csv", historyOf({runOn(2, 9, 90)}));
    const Command made = runIn(folder, GLANCE_PROGRESS, "anna.csv ben.csv --xlsx class.xlsx --until 2027-01-06");
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_FALSE(folder.exists("progress.html"));  // the workbook alone, as asked
    fs::create_directories(folder.file("profile/user"));
    folder.write("profile/user/registrymodifications.xcu",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
                 "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                 "<item oor:path=\"/org.openoffice.Setup/L10N\"><prop oor:name=\"ooSetupSystemLocale\" oor:op=\"fuse\">"
                 "<value>de-DE</value></prop></item></oor:items>\n");
    // Every sheet as shown, in German (1031), and the workbook as flat ODS for the cells' types.
    const auto convert = [&](const std::string& to) {
        const std::string command = "soffice -env:UserInstallation=file://" + folder.file("profile").string() +
                                    " --headless --convert-to '" + to + "' --outdir '" + folder.path().string() +
                                    "' '" + folder.file("class.xlsx").string() + "' >/dev/null 2>&1";
        return std::system(command.c_str());
    };
    ASSERT_EQ(convert("csv:Text - txt - csv (StarCalc):44,34,76,1,,1031,false,true,true,false,false,-1"), 0);
    ASSERT_EQ(convert("fods"), 0);
    const std::string runs = folder.read("class-Runs.csv");
    EXPECT_EQ(runs.substr(0, runs.find('\n')), "Pupil,Reader,Ended,Exercise,Variant,Answers,Right,Score %,Mean answer time s,Rounds");
    EXPECT_NE(runs.find("Anna,1,2027-01-01 10:03:00,Character Recognition,\"Character Recognition, digits, horizontal "
                        "left\",20,12,\"62,50\",\"1,23\",20"),
              std::string::npos)
        << runs;
    EXPECT_NE(runs.find("ben,1,2027-01-02 10:09:00,Word Recognition,\"Word Recognition, easy words\",20,18,\"90,00\""),
              std::string::npos);
    const std::string summary = folder.read("class-Class.csv");
    EXPECT_NE(summary.find("Anna,,,,,,,,6,2027-01-06,\"70,5\",\"75,0\",\"4,5\",\"85,0\""), std::string::npos) << summary;
    EXPECT_NE(summary.find("Class mean"), std::string::npos);
    const std::string cells = folder.read("class.fods");
    EXPECT_NE(cells.find("office:value-type=\"date\" office:date-value=\"2027-01-01T10:03:00\""), std::string::npos);
    EXPECT_NE(cells.find("office:value-type=\"float\" office:value=\"62.5\""), std::string::npos);
}

} // namespace
