// isSettingsFile: what the browser page's load button takes for a setup.dat.
#include <gtest/gtest.h>

#include <string>

#include "store/settings.h"
#include "support/scenario.h"

namespace {

std::string shippedSetup() { return scenario::slurp(std::string(GLANCE_DATA_DIR) + "/setup.dat"); }

// Every value ends in a space, so calls can be joined: numbers(13, 20) + "12,00 " + numbers(0, 57)
// still has 13 integers and 78 reals, with the comma in the 21st real.
std::string numbers(int integers, int reals) {
    std::string out;
    for (int i = 0; i < integers; ++i) out += std::to_string(i % 7 + 1) + " ";
    for (int i = 0; i < reals; ++i) out += "12.50 ";
    return out;
}

TEST(SettingsFileCheck, TakesWhatTheStartUpReads) {
    const std::string shipped = shippedSetup();
    // The empty row expects a refusal, so an empty shipped file would otherwise fail the first row
    // as if isSettingsFile were at fault.
    ASSERT_FALSE(shipped.empty());
    struct Case {
        const char* what;
        std::string content;
        bool taken;
    };
    // The 78 reals are 3 readers by 13 slots by 2 values, score and time. The rows with a bad
    // value keep the full 91 fields, so only its form can cause the refusal.
    const Case cases[] = {
        {"the shipped file", shipped, true},
        {"as the program writes it", formatSettingsFile(), true},
        {"with a DOS line end", shipped + "\r\n", true},
        {"13 integers and 78 reals", numbers(13, 78), true},
        {"a value short", numbers(13, 77), false},
        {"a value more (a newer build's)", numbers(13, 79), true},
        {"a decimal comma", numbers(13, 20) + "12,00 " + numbers(0, 57), false},
        {"a comma after the last", numbers(13, 78) + ",5", false},
        {"a real among the integers", "1.5 " + numbers(12, 78), false},
        {"a word at the end", numbers(13, 78) + "x", false},
        {"empty", "", false},
        {"text", "hello, world\n", false},
        {"a NUL inside", numbers(13, 78) + std::string(1, '\0') + " ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isSettingsFile(c.content), c.taken) << c.what;
}

} // namespace
