// The suite's entry: every in-process test starts from the program as a
// host starts it, whatever ran before it in this process. Under ctest each
// test is a process of its own; run as one binary (shuffled, filtered,
// repeated) the tests share the program's process-wide state, so it is put
// back before each one.
#include <gtest/gtest.h>

#include "host/null/null_host.h"
#include "shell/program.h"

namespace {

// A global environment's SetUp runs once a run; the program is reset before
// every test, so the environment does it as each test starts.
class FreshProgram : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        resetProgram();
        nullhost::reset();
    }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProgram);
    return RUN_ALL_TESTS();
}
