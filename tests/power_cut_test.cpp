// A process killed at any moment (at each of its renames and flushes in
// turn) leaves setup.dat whole and, once the next start has taken the run
// it kept, agreeing with the history's last run of every variant.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "progress/report.h"
#include "support/scenario.h"

namespace {

using scenario::Folder;
using scenario::SetupFile;

// glance-headless on `script` under strace, killed at the `when`-th call of
// `syscall`. True when the kill came (the run did not reach its end).
bool runKilledAt(const Folder& f, const std::string& script, const char* syscall, int when) {
    f.write(".script", script);
    const std::string command = "cd '" + f.path().string() + "' && " + scenario::underStrace + "timeout -k 5 60 strace -f -qq -o /dev/null -e trace=" +
                                syscall + " -e inject=" + syscall + ":signal=SIGKILL:when=" + std::to_string(when) +
                                " '" GLANCE_HEADLESS "' .script > .stdout 2> .stderr";
    const int raw = std::system(command.c_str());
    return !(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
}

std::string twoDecimals(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

TEST(PowerCut, SetupDatAgreesWithTheHistoryWhereverTheProcessIsKilled) {
    if (std::system("strace -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "no strace to kill the process with";
    using namespace scenario;
    // Two runs of one round each, in two variants, then quit.
    const std::string script = toMenu() + "key 2\nkey 1\nkey 1\nkey 2\nmouse 0 0\nwait 1\nkey 7\n";
    SetupFile start;
    start.values[iRounds] = 1;
    start.score[0][0][0] = start.score[0][4][0] = 42.5f;
    int kills = 0;
    for (const char* syscall : {"rename", "fsync"}) {
        for (int when = 1; when < 40; ++when) {
            SCOPED_TRACE(std::string(syscall) + " " + std::to_string(when));
            Folder f;
            f.writeSetup(start);
            if (!runKilledAt(f, script, syscall, when)) break;  // the run ended before the call came
            ++kills;
            SetupFile cut;
            ASSERT_TRUE(parseSetupFile(f.read("setup.dat"), cut)) << "setup.dat lost";
            // The next start takes the run the killed one kept.
            ASSERT_EQ(f.run("wait 60\nkey 7\n").status, 0);
            const SetupFile saved = f.readSetup();
            std::map<std::pair<int, int>, progress::RunRecord> last;
            for (const progress::RunRecord& run : progress::readHistory(f.read("history.csv")).runs)
                last[{run.reader, run.slot}] = run;
            for (const auto& [variant, run] : last) {
                SCOPED_TRACE(run.slot);
                EXPECT_EQ(twoDecimals(saved.score[run.reader - 1][run.slot][0]), run.percentScore);
                EXPECT_EQ(twoDecimals(saved.score[run.reader - 1][run.slot][1]), run.averageTime);
            }
        }
    }
    EXPECT_GT(kills, 4);
    std::printf("killed at %d moments\n", kills);
}

} // namespace
