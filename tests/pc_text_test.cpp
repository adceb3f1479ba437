// The carriage return, as DOS reads it from a file in text mode and as the
// console writes it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "pc/console.h"
#include "pc/dos_files.h"
#include "pc/video.h"
#include "support/play_folder.h"

namespace {

std::string readAll(const char* mode, const std::string& content) {
    std::FILE* f = std::fopen("t.txt", "wb");
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
    pc::DosFile* file = pc::dosOpen("t.txt", mode);
    EXPECT_TRUE(file);
    if (!file) return {};
    std::string out;
    for (int c; (c = pc::dosGetc(file)) != EOF;) out += static_cast<char>(c);
    pc::dosClose(file);
    return out;
}

// Text mode takes CR LF as one LF; a CR alone (in a line, twice before an
// LF, at the very end) stays a CR. Binary mode takes every byte as it lies.
TEST(TextModeRead, OnlyCrBeforeLfIsALineEnd) {
    support::CurrentPlayFolder here(false);
    struct Case {
        std::string bytes, text;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", "a\nb\n"}, {"a\rb", "a\rb"},     {"a\r\r\nb", "a\r\nb"},
        {"a\r", "a\r"},           {"\n\r\n\n", "\n\n\n"}, {"\r", "\r"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readAll("r", c.bytes), c.text) << c.bytes;
        EXPECT_EQ(readAll("rb", c.bytes), c.bytes);
    }
}

TEST(TextModeRead, AGetsLineEndsAtTheTranslatedLineEnd) {
    support::CurrentPlayFolder here(false);
    std::FILE* f = std::fopen("t.txt", "wb");
    std::fputs("one\rtwo\r\nthree", f);
    std::fclose(f);
    pc::DosFile* file = pc::dosOpen("t.txt", "r");
    ASSERT_TRUE(file);
    char line[40];
    ASSERT_TRUE(pc::dosGets(line, sizeof line, file));
    EXPECT_EQ(std::string(line), "one\rtwo\n");
    ASSERT_TRUE(pc::dosGets(line, sizeof line, file));
    EXPECT_EQ(std::string(line), "three");
    EXPECT_FALSE(pc::dosGets(line, sizeof line, file));
    pc::dosClose(file);
}

std::string textRow(int row, int length) {
    std::string out;
    for (int i = 0; i < length; ++i) out += static_cast<char>(pc::video.text[(row * pc::textColumns + i) * 2]);
    return out;
}

// The C library's text mode writes a line end as CR LF: the next line starts
// at column 0. A CR alone goes back to column 0 of the same row.
TEST(Console, ALineEndStartsTheNextRowAtItsFirstColumn) {
    pc::setVideoMode(pc::modeText);
    pc::consoleWrite("abc\nde");
    EXPECT_EQ(textRow(0, 3), "abc");
    EXPECT_EQ(textRow(1, 3), "de ");
    EXPECT_EQ(pc::video.cursorRow, 1);
    EXPECT_EQ(pc::video.cursorColumn, 2);
    pc::consoleWrite("\rX");
    EXPECT_EQ(textRow(1, 3), "Xe ");
    EXPECT_EQ(pc::video.cursorColumn, 1);
}

TEST(Console, CarriageReturnInEveryMode) {
    for (const uint8_t mode : {pc::modeText, pc::modeLinear, pc::modePlanar}) {
        pc::setVideoMode(mode);
        pc::consoleWrite("abcd");
        EXPECT_EQ(pc::video.cursorColumn, 4) << int(mode);
        pc::teletype('\r');
        EXPECT_EQ(pc::video.cursorColumn, 0) << int(mode);
        EXPECT_EQ(pc::video.cursorRow, 0) << int(mode);
        pc::teletype('\a');  // silent, and no cell
        EXPECT_EQ(pc::video.cursorColumn, 0) << int(mode);
        pc::consoleWrite("ab\b");
        EXPECT_EQ(pc::video.cursorColumn, 1) << int(mode);
        pc::consoleWrite("\n");
        EXPECT_EQ(pc::video.cursorColumn, 0) << int(mode);
        EXPECT_EQ(pc::video.cursorRow, 1) << int(mode);
    }
}

} // namespace
