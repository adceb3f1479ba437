#include "support/exercise_steps.h"

#include <gtest/gtest.h>

#include "pc/font.h"

namespace scenario {

std::string readCells(const Dump& dump, int x, int y, int length, uint8_t colour) {
    std::string out;
    for (int i = 0; i < length; ++i) {
        char found = '?';
        for (int code = 32; code < 127 && found == '?'; ++code) {
            bool match = true;
            for (int r = 0; r < 8 && match; ++r)
                for (int k = 0; k < 8 && match; ++k) {
                    const bool bit = pc::romFontTable[code * 8 + r] & (0x80 >> k);
                    match = bit == (dump.at(x + 8 * i + k, y + r) == colour);
                }
            if (match) found = static_cast<char>(code);
        }
        out += found;
    }
    return out;
}

Steps::Steps(const SetupFile& setup) : setup_(setup), script_(toMenu()) {}

Result Steps::runWith(const std::string& tail) {
    folder_.writeSetup(setup_);
    const Result r = folder_.run(script_ + tail);
    EXPECT_EQ(r.status, 0) << r.err << "\nscript:\n" << script_ << tail;
    return r;
}

Dump Steps::look(const std::string& after) {
    const std::string name = "look" + std::to_string(++looks_) + ".dump";
    runWith("dump " + name + "\n" + after + "key esc\nkey 7\n");
    return folder_.dump(name);
}

SetupFile Steps::finish(const std::string& lines) {
    runWith(lines + "key 7\n");
    return folder_.readSetup();
}

} // namespace scenario
