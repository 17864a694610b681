// `kavo` driven as a program drives it: a line at a time through a pipe, each sent only once the
// answer to the one before has arrived.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "TerminalVisit.h"

using namespace std::chrono_literals;

namespace {

// Reads the program's lines until `expected`; false when it has not come within `timeout`.
bool arrives(ChildProcess& app, const std::string& expected, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        auto line = app.readLine(std::max(left, 0ms));
        if (!line) return false;
        if (*line == expected) return true;
    }
}

}  // namespace

TEST_F(TerminalVisitTest, EachAnswerArrivesBeforeTheNextCommandIsSentARefusalsToo) {
    // The answer comes at once; the bound only keeps a broken terminal from holding the test.
    constexpr auto kAnswerLimit = 60s;
    ChildProcess app(KAVO_PROGRAM,
                     {"--bundle", bundle().string(), "--data", dataFolder.string(), "--settle", "60"}, "",
                     ChildProcess::Input::staysOpen);
    ASSERT_TRUE(arrives(app, "button image \"t.png\"", kAnswerLimit)) << app.output();
    const struct {
        const char* command;
        // The last line of its answer.
        const char* answer;
    } steps[] = {
        {"tab 不存在", "! no tab \"不存在\""},
        {"# 只是一行注释", "> # 只是一行注释"},
        {"help", "quit                 leave the app (so does the end of the input)"},
        {"tap t.png", "button \"忘记密码\""},
        {"tap 不存在", "! nothing that shows \"不存在\" takes a tap"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command);
        ASSERT_TRUE(app.send(step.command + std::string("\n")));
        ASSERT_TRUE(arrives(app, step.answer, kAnswerLimit)) << app.output();
    }
    EXPECT_EQ(app.finish(kAnswerLimit), 1) << app.output();
}
