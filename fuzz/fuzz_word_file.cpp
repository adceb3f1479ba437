// A word file read by both variants, then lines of five of its words made and
// hit-tested as a round makes them: every entry stays inside its 20-byte slot
// and the line inside row 10.
#include <cstring>

#include "exercises/word_exercise.h"
#include "support.h"
#include "video/picture.h"

namespace {

void checkEntries() {
    for (int k = 0; k < wordPairs; ++k)
        if (strnlen(lineWords[k], wordSlotSize) == wordSlotSize || strnlen(targetWords[k], wordSlotSize) == wordSlotSize)
            fuzz::fail("a word entry without its NUL");
}

// Lines as a round picks them (each word 1..21 entries on from the last),
// the steps taken from the input's own bytes.
void checkLines(const uint8_t* data, size_t size) {
    for (size_t start = 0; start + 5 <= size && start < 40; start += 5) {
        const char* words[5];
        int entry = 0;
        for (int j = 0; j < 5; ++j) {
            entry += data[start + j] % 21 + 1;
            words[j] = lineWords[entry - 1];
        }
        WordLine line;
        std::memset(line.text, 'x', sizeof line.text);
        composeWordLine(words, line);
        if (strnlen(line.text, sizeof line.text) > lineTextLimit) fuzz::fail("the line runs past row 10");
        for (int j = 1; j < 5; ++j)
            if (line.bounds[j] <= line.bounds[j - 1]) fuzz::fail("click bounds out of order");
        for (int16_t x = 0; x < 640; x += 3) {
            const int hit = hitWordLine(line, x, 150);
            if (hit != -1 && (hit < 1 || hit > 5)) fuzz::fail("a hit outside words 1..5");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InPlayFolder here;
    fuzz::writeFile("easy.txt", data, size);
    setFileName(dataFileName, "easy.txt");
    for (bool synonyms : {false, true}) {
        // Entries without a NUL, so one that is not rewritten shows.
        std::memset(lineWords, 'x', sizeof lineWords);
        std::memset(targetWords, 'x', sizeof targetWords);
        if (!readWordFile(synonyms)) fuzz::fail("the word file did not open");
        checkEntries();
        checkLines(data, size);
    }
    return 0;
}
