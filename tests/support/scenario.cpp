/*
 * Runs the headless program inside a play folder and turns what it leaves on disk into values a
 * test can check. A run stores the script as a file, starts the program through the shell with its
 * output redirected into the same folder, and reads those outputs back once the process has ended.
 * Dumps, tones and settings are then parsed from files through one shared reader. Most problems
 * are recorded as non-fatal test failures, so callers still receive a value and carry on.
 */
#include "support/scenario.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>


namespace fs = std::filesystem;

namespace scenario {

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    // A file that cannot be opened inserts nothing here, so the result is an empty string.
    s << in.rdbuf();
    return s.str();
}

mode_t modeOf(const fs::path& file) {
    struct stat st {};
    EXPECT_EQ(stat(file.c_str(), &st), 0) << file;
    return st.st_mode & 07777;
}

namespace {

// Single quotes stop the shell from expanding anything; an inner quote closes the string, adds an
// escaped quote and reopens it, so it's becomes 'it'\''s'.
std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

Dump readDump(const fs::path& file) {
    Dump d;
    const std::string bytes = slurp(file);
    // 1 mode byte plus 768 DAC bytes; a shorter file returns the default Dump, with mode 0 and no
    // screen data read.
    if (bytes.size() < 769) {
        ADD_FAILURE() << "dump too short: " << file;
        return d;
    }
    d.mode = static_cast<uint8_t>(bytes[0]);
    std::copy(bytes.begin() + 1, bytes.begin() + 769, d.dac.begin());
    if (d.mode == 0x13) {
        d.width = 320, d.height = 200;
    } else if (d.mode == 0x12) {
        d.width = 640, d.height = 480;
    } else {
        d.width = 160, d.height = 25;  // character and attribute bytes
    }
    d.pixels.assign(bytes.begin() + 769, bytes.end());
    EXPECT_EQ(d.pixels.size(), static_cast<size_t>(d.width) * d.height) << file;
    // The size check above does not stop the test, so padding or cutting keeps the pixel count
    // equal to width x height.
    d.pixels.resize(static_cast<size_t>(d.width) * d.height);
    return d;
}

// The column widths make the layout: 52 bytes of settings, then 39 cells of 13 bytes, 559 in all.
// A wider value lengthens the text, as 100.00 does in a five-wide field.
std::string SetupFile::text() const {
    char buf[256];
    std::string s;
    const auto& v = values;
    std::snprintf(buf, sizeof buf, "%3d %3d %3d %3d", v[0], v[1], v[2], v[3]);
    s += buf;
    std::snprintf(buf, sizeof buf, " %3d %3d %3d", v[4], v[5], v[6]);
    s += buf;
    std::snprintf(buf, sizeof buf, " %3d %3d %3d %3d %3d %3d", v[7], v[8], v[9], v[10], v[11], v[12]);
    s += buf;
    s += ' ';
    for (const auto& row : score)
        for (const auto& cell : row) {
            std::snprintf(buf, sizeof buf, "%5.2f ", static_cast<double>(cell[0]));
            s += buf;
            std::snprintf(buf, sizeof buf, "%6.2f ", static_cast<double>(cell[1]));
            s += buf;
        }
    return s;
}

// On failure, the numbers read before the bad one stay in out. Text after the last number is
// ignored.
bool parseSetupFile(const std::string& text, SetupFile& out) {
    std::istringstream in(text);
    for (auto& v : out.values)
        if (!(in >> v)) return false;
    for (auto& row : out.score)
        for (auto& cell : row)
            for (auto& x : cell)
                if (!(in >> x)) return false;
    return true;
}

void Folder::write(const std::string& name, const std::string& content) const {
    std::ofstream out(path() / name, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string Folder::read(const std::string& name) const { return slurp(path() / name); }

bool Folder::exists(const std::string& name) const { return fs::exists(path() / name); }

void Folder::remove(const std::string& name) const { fs::remove(path() / name); }

SetupFile Folder::readSetup() const {
    SetupFile s;
    EXPECT_TRUE(parseSetupFile(read("setup.dat"), s)) << "setup.dat does not read back";
    return s;
}

Result Folder::run(const std::string& script, int timeoutSeconds) const {
    write(".script", script);
    // The cd comes first so that the script name and both redirections resolve inside the folder.
    const std::string command = "cd " + shellQuote(path().string()) + " && timeout -k 5 " +
                                std::to_string(timeoutSeconds) + " " + shellQuote(GLANCE_HEADLESS) +
                                " .script > .stdout 2> .stderr";
    const int raw = std::system(command.c_str());
    Result r;
    // The raw value is a wait status, not an exit code; -1 stands for a shell that did not exit
    // normally.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = read(".stdout");
    r.err = read(".stderr");
    // 124 is the status timeout gives when the limit expires.
    EXPECT_NE(r.status, 124) << "the runner timed out (a hang)";
    return r;
}

std::string toMenu() { return "wait 50\nmouse 0 0\n"; }

bool textAt(const Dump& dump, int x, int y, const std::string& text, uint8_t colour) {
    return support::inkAt(dump, x, y, text, colour);
}

bool planarTextAt(const Dump& dump, int x, int y, const std::string& text, uint8_t colour) {
    return dump.mode == 0x12 && textAt(dump, x, y, text, colour);
}

std::string cellText(const Dump& dump, int row, int column, int length) {
    // Cells count from 1 and pixels from 0: row 10, column 20 starts at x 152, y 144.
    std::string out =
        support::readGlyphs(dump, (column - 1) * 8, (row - 1) * 16, length, 16, [](uint8_t v) { return v != 0; }, 0, 127);
    for (char& c : out)
        if (c == 0) c = ' ';
    return out;
}

std::vector<Tone> readTones(const fs::path& file) {
    std::vector<Tone> tones;
    std::istringstream in(slurp(file));
    Tone t{};
    while (in >> t.tick >> t.millisecond >> t.divisor) tones.push_back(t);
    return tones;
}

} // namespace scenario
