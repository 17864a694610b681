#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TemporaryDirectory.h"

using namespace std::chrono_literals;

namespace {

const char* const kScreenRule = "---- screen ----\n";

// One thing a person does and what the screen then shows.
struct Step {
    std::string command;
    std::vector<std::string> shows;
};

// The demo school on a free port, with a bundle that points the app at it.
class TerminalVisitTest : public ::testing::Test {
protected:
    void SetUp() override {
        school = std::make_unique<ChildProcess>(
            DEMO_SCHOOL_PROGRAM,
            std::vector<std::string>{"--port", "0", "--bundle", KAVO_SOURCE_DIR "/Resources",
                                     "--write-bundle", bundle().string()});
        auto ready = school->readLine(20s);
        ASSERT_TRUE(ready && ready->starts_with("demo school at http://127.0.0.1:"))
            << ready.value_or("(nothing)");
    }

    std::filesystem::path bundle() const { return directory.path() / "bundle"; }

    // Pipes the steps into `kavo`; its transcript, once it has ended with status 0.
    std::string visit(const std::vector<Step>& steps) {
        std::string script;
        for (const Step& step : steps) {
            if (!step.command.empty()) script += step.command + "\n";
        }
        ChildProcess app(KAVO_PROGRAM,
                         {"--bundle", bundle().string(), "--data", (directory.path() / "data").string()},
                         script);
        auto status = app.finish(120s);
        EXPECT_EQ(status, 0) << app.output();
        return app.output();
    }

    TemporaryDirectory directory;
    std::unique_ptr<ChildProcess> school;
};

// What the transcript shows after the echo of `command` (the launch for ""), up to the next command.
std::string shownAfter(const std::string& transcript, size_t& from, const std::string& command) {
    size_t start = from;
    if (!command.empty()) {
        start = transcript.find("> " + command + "\n", from);
        if (start == std::string::npos) return "";
        start += command.size() + 3;
    }
    // A command that changed nothing is followed at once by the next one's echo.
    size_t end = transcript.find("\n> ", start > 0 ? start - 1 : 0);
    from = end == std::string::npos ? transcript.size() : end + 1;
    return transcript.substr(start, from - start);
}

void expectEachScreen(const std::string& transcript, const std::vector<Step>& steps) {
    size_t from = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command.empty() ? "(launch)" : step.command);
        std::string shown = shownAfter(transcript, from, step.command);
        for (const std::string& fragment : step.shows)
            EXPECT_NE(shown.find(fragment), std::string::npos) << "missing " << fragment << " in\n" << shown;
    }
}

}  // namespace

TEST_F(TerminalVisitTest, APipedScriptSignsInOpensAStudyRowAndSwitchesTabs) {
    const std::vector<Step> steps = {
        {"", {kScreenRule, "image \"guid1\"", "button image \"t.png\""}},
        {"tap t.png",
         {"field placeholder \"请输入手机号/邮箱\"", "field placeholder \"输入密码\"", "disabled"}},
        {"tap 注册", {"back button \"返回\""}},
        {"back", {"field placeholder \"请输入手机号/邮箱\""}},
        {"tap 忘记密码", {"back button \"返回\""}},
        {"back", {"field placeholder \"请输入手机号/邮箱\""}},
        {"type 请输入手机号/邮箱 13800138000", {"field \"13800138000\""}},
        {"type 输入密码 wrong-password", {"field \"●●●●●●●●●●●●●●\" editing"}},
        // The refusal shows for a moment before the screen settles.
        {"tap 登录", {"用户名或密码错误"}},
        {"tap 输入密码", {"field \"●●●●●●●●●●●●●●\" editing\n  button image \"cha\""}},
        {"tap cha", {"field placeholder \"输入密码\""}},
        {"type 输入密码 kavo2016", {"button \"登录\"\n"}},
        {"tap 登录", {}},
        {"wait 学习",
         {"navigation bar \"学习\"", "label \"系统消息\"", "label \"资料\"", "label \"测试\"",
          "label \"视频\"", "label \"学习沟通\"", "tab \"学习\" selected"}},
        {"row 资料", {"navigation bar \"资料\"", "back button \"返回\""}},
        {"back", {"navigation bar \"学习\"", "label \"学习沟通\""}},
        {"tab 课表", {"navigation bar \"课表\"", "tab \"课表\" selected"}},
        {"tab 我", {"navigation bar \"我\"", "tab \"我\" selected"}},
    };

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
}

TEST_F(TerminalVisitTest, APipedScriptVisitsTheUserCentreSignsOutAndRegistersANewcomer) {
    const char* feedbackHint = "请填写建议，咨询热线400-6060-100或联系授课老师";
    const std::vector<Step> steps = {
        {"tap t.png", {"field placeholder \"请输入手机号/邮箱\""}},
        {"type 请输入手机号/邮箱 13800138000", {}},
        {"type 输入密码 kavo2016", {}},
        {"tap 登录", {}},
        {"wait 学习", {"navigation bar \"学习\""}},
        {"tab 我",
         {"navigation bar \"我\"", "label \"王小卡\"", "label \"学号：S2016101\"", "label \"设置\""}},
        {"row 设置",
         {"navigation bar \"设置\"", "label \"关于卡沃课\"\n    label \"4.9\"", "button \"退出登录\""}},
        {"row 关于卡沃课", {"web page \"file://", "titled \"关于卡沃课\""}},
        {"back", {"navigation bar \"设置\""}},
        {"row 帮助反馈",
         {"navigation bar \"意见反馈\"", std::string("text view placeholder \"") + feedbackHint}},
        {std::string("type ") + feedbackHint + " 希望多一些练习", {"text view \"希望多一些练习\""}},
        {"tap 提交", {"label \"反馈提交成功!\""}},
        {"back", {"navigation bar \"设置\""}},
        {"tap 退出登录",
         {"alert \"退出\"", "message \"是否确认退出当前账号？\"", "button \"确定\"", "button \"取消\""}},
        {"alert 确定", {"field \"13800138000\"", "field placeholder \"输入密码\""}},
        {"tap 注册", {"navigation bar \"注册\"", "field placeholder \"输入手机号\""}},
        {"type 输入手机号 13900139000", {"field \"13900139000\""}},
        {"tap 获取验证码", {}},
        {"type 输入验证码 12345", {"field \"12345\""}},
        {"type 输入密码 newpass1", {"button \"立即注册\"\n"}},
        {"tap 立即注册", {}},
        {"wait 绑定学员号",
         {"label \"绑定学员号\"", "field placeholder \"请输入学员姓名\"", "button \"跳过\""}},
    };

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
}
