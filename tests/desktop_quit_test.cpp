// The quit request a host raises when its window is closed.
#include <gtest/gtest.h>

#include "pc/machine.h"
#include "pc/quit.h"

namespace {

int handlerRuns = 0;

[[noreturn]] void countingQuit() {
    ++handlerRuns;
    pc::endProgram(7);
}

// A handler that is interrupted by a second request before it ends, as a
// failed save waiting for its key would be.
[[noreturn]] void quitThatWaits() {
    ++handlerRuns;
    pc::requestQuit();
    pc::answerQuitRequest();
    pc::endProgram(7);
}

int statusOfAnswer() {
    try {
        pc::answerQuitRequest();
    } catch (const pc::ProgramEnd& end) {
        return end.status;
    }
    return -1;
}

class QuitRequestTest : public ::testing::Test {
protected:
    void SetUp() override { handlerRuns = 0; }
    void TearDown() override { pc::onQuitRequest(nullptr); }
};

TEST_F(QuitRequestTest, NothingHappensWithoutARequest) {
    pc::onQuitRequest(countingQuit);
    EXPECT_EQ(statusOfAnswer(), -1);
    EXPECT_EQ(handlerRuns, 0);
}

TEST_F(QuitRequestTest, TheHandlerAnswersOnceAndTheRequestIsTakenDown) {
    pc::onQuitRequest(countingQuit);
    pc::requestQuit();
    pc::requestQuit();
    EXPECT_TRUE(pc::quitRequested());
    EXPECT_EQ(statusOfAnswer(), 7);
    EXPECT_FALSE(pc::quitRequested());
    EXPECT_EQ(statusOfAnswer(), -1);
    EXPECT_EQ(handlerRuns, 1);
}

TEST_F(QuitRequestTest, BeforeAHandlerIsRegisteredTheProgramEndsAtOnce) {
    pc::requestQuit();
    EXPECT_EQ(statusOfAnswer(), 0);
}

TEST_F(QuitRequestTest, ASecondRequestDuringTheAnswerEndsAtOnce) {
    pc::onQuitRequest(quitThatWaits);
    pc::requestQuit();
    EXPECT_EQ(statusOfAnswer(), 0);
    EXPECT_EQ(handlerRuns, 1);
    // The next request is answered by the handler again.
    pc::onQuitRequest(countingQuit);
    pc::requestQuit();
    EXPECT_EQ(statusOfAnswer(), 7);
}

} // namespace
