// The headless runner's own rules: exit statuses, virtual time, records.
#include <gtest/gtest.h>

#include "host/headless/runner.h"
#include "support/scenario.h"

namespace {

using scenario::Folder;

TEST(HeadlessRunner, VirtualTicksAre18Point2065ASecond) {
    EXPECT_EQ(headless::tickAt(0), 0);
    EXPECT_EQ(headless::tickAt(1'000'000'000), 18);
    for (int64_t t : {0, 1, 17, 18, 19, 50, 65535, 65536, 1'000'000})
        EXPECT_EQ(headless::tickAt(headless::startOfTick(t)), t) << t;
    EXPECT_EQ(headless::tickAt(headless::startOfTick(5) - 1), 4);
}

TEST(HeadlessRunner, ExitStatuses) {
    struct Case {
        const char* script;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"wait 60\nkey 7\n", 0, ""},
        {"bogus line\n", 2, "unknown command"},
        {"key notakey\n", 2, "unknown key"},
        {"wait 60\n", 3, "waited 60 seconds"},
        // The failed start-up waits for a key and never reads the mouse.
        {"fail-alloc 1\nmouse 1 1\n", 3, "did not take this line"},
    };
    for (const auto& c : cases) {
        Folder f;
        const auto r = f.run(c.script);
        EXPECT_EQ(r.status, c.status) << c.script;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.script << r.err;
    }
}

TEST(HeadlessRunner, WaitAddsExactlyThatManyTicks) {
    Folder f;
    // The first beep sounds at tick 0; the title stamp's poll carries out
    // the first wait, so the later start-up tones sound at tick 7.
    const auto r = f.run("wait 7\nwait 11\ntones t\nwait 60\nkey 7\n");
    ASSERT_EQ(r.status, 0);
    const auto tones = scenario::readTones(f.file("t"));
    ASSERT_EQ(tones.size(), 6u);
    EXPECT_EQ(tones[0].tick, 0);
    EXPECT_EQ(tones[2].tick, 7);   // 231 after the title stamp's wait
    EXPECT_EQ(tones[5].tick, 7);
    EXPECT_EQ(r.out, "ok t\n");
}

TEST(HeadlessRunner, SameScriptSameRecords) {
    Folder a, b;
    const std::string script = scenario::toMenu() + "dump d\nshot s.png\ntones t\nkey 7\n";
    ASSERT_EQ(a.run(script).status, 0);
    ASSERT_EQ(b.run(script).status, 0);
    for (const char* name : {"d", "s.png", "t"}) EXPECT_EQ(a.read(name), b.read(name)) << name;
}

} // namespace
