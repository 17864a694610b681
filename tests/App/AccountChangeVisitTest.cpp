#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "TerminalVisit.h"

namespace {

// One account goes through the screens that show its own data, moves the schedule two days on and
// signs out; another signs in and goes through its own. Nothing the first saw may show for the
// second: neither what only the first account's screens show nor the day its schedule was left at.
struct AccountChange {
    const char* name;
    std::vector<Step> first;
    std::vector<Step> second;
    // Fragments that only the first account's screens show.
    std::vector<std::string> firstOnly;
};

void PrintTo(const AccountChange& change, std::ostream* os) {
    *os << change.name;
}

std::vector<Step> signingIn(const std::string& loginName) {
    return {{"type 请输入手机号/邮箱 " + loginName, {}},
            {"type 输入密码 kavo2016", {}, kPasswordEcho},
            {"tap 登录", {}}};
}

// The sign-in screen after a sign-out offers the last login name; it is cleared for another one.
std::vector<Step> signingInAfter(const std::string& lastLoginName, const std::string& loginName) {
    std::vector<Step> steps = {{"tap " + lastLoginName, {}}, {"tap cha", {}}};
    for (Step& step : signingIn(loginName)) steps.push_back(std::move(step));
    return steps;
}

std::vector<Step> joined(std::vector<std::vector<Step>> parts) {
    std::vector<Step> steps;
    for (auto& part : parts) {
        for (Step& step : part) steps.push_back(std::move(step));
    }
    return steps;
}

const std::vector<Step> kMovingTheSchedule = {
    {"tab 课表", {"navigation bar \"课表\""}},
    {"next 07:00", {}},
    {"next 07:00", {}},
};

const std::vector<Step> kSigningOut = {
    {"tab 我", {}},
    {"row 设置", {"button \"退出登录\""}},
    {"tap 退出登录", {}},
    {"alert 确定", {"field placeholder \"输入密码\""}},
};

// The demo's bound student: her messages, conversations and feed, schedule, personal
// information, classmates and favourites.
std::vector<Step> boundStudentsVisit() {
    return joined({
        {{"tap t.png", {}}},
        signingIn("13800138000"),
        {
            {"wait (群) 张小雨: @王小卡", {}},
            {"row 系统消息", {"本周六青石坊校区开放日"}},
            {"back", {}},
            {"row 学习沟通", {"label \"动态\""}},
            // The header opens the feed once a notice has come, and not before.
            {"wait 李老师回复了你的评论", {}},
            {"tap 动态", {"navigation bar \"动态\"", "先看单调性的定义"}},
            {"back", {}},
            {"back", {}},
        },
        kMovingTheSchedule,
        {
            {"tab 我", {"label \"王小卡\""}},
            {"row 王小卡", {"navigation bar \"个人信息\"", "label \"S2016101\""}},
            {"back", {}},
            {"row 我的同学", {}},
            {"wait 陈一鸣", {}},
            {"back", {}},
            {"row 我的收藏", {"navigation bar \"我的收藏\""}},
            {"back", {}},
        },
        kSigningOut,
    });
}

const std::vector<std::string> kBoundStudentsOwn = {
    "marked", "王小卡", "S2016101", "rc30001", "本周六青石坊校区开放日", "张小雨", "陈一鸣"};

// An account without a student code, `loginName`, once signed in.
std::vector<Step> unboundAccountsVisit(const std::string& loginName) {
    return {
        {"wait 学习", {}},
        {"row 系统消息", {"navigation bar \"系统消息\""}},
        {"back", {}},
        {"tab 课表", {"navigation bar \"课表\""}},
        {"tab 我", {"label \"" + loginName + "\"", "label \"未绑定学号\""}},
        {"row " + loginName, {"navigation bar \"个人信息\"", "label \"未命名\""}},
        {"back", {}},
        {"row 我的收藏", {"navigation bar \"我的收藏\""}},
        {"back", {}},
    };
}

const std::vector<Step> kRegistering = {
    {"tap 注册", {"navigation bar \"注册\""}},
    {"type 输入手机号 13900139000", {}},
    {"tap 获取验证码", {}},
    {"type 输入验证码 12345", {}},
    {"type 输入密码 newpass1", {}, kPasswordEcho},
    {"tap 立即注册", {}},
    {"wait 绑定学员号", {"button \"跳过\""}},
    {"tap 跳过", {}},
};

const AccountChange kChanges[] = {
    {"TheBoundStudentThenAnAccountWithoutAStudentCode", boundStudentsVisit(),
     joined({signingInAfter("13800138000", "13800138001"), unboundAccountsVisit("13800138001")}),
     kBoundStudentsOwn},
    {"TheBoundStudentThenAnAccountRegisteredNow", boundStudentsVisit(),
     joined({kRegistering, unboundAccountsVisit("13900139000")}), kBoundStudentsOwn},
    {"AnAccountWithoutAStudentCodeThenTheBoundStudent",
     joined({{{"tap t.png", {}}},
             signingIn("13800138001"),
             {{"wait 学习", {}}},
             kMovingTheSchedule,
             {
                 {"tab 我", {"label \"未绑定学号\"", "rc30002"}},
                 {"row 13800138001", {"label \"未命名\""}},
                 {"back", {}},
                 {"row 我的收藏", {"navigation bar \"我的收藏\""}},
                 {"back", {}},
             },
             kSigningOut}),
     joined({signingInAfter("13800138001", "13800138000"),
             {
                 {"wait (群) 张小雨: @王小卡", {}},
                 {"tab 课表", {"navigation bar \"课表\"", "marked"}},
                 {"tab 我", {"label \"王小卡\""}},
                 {"row 王小卡", {"label \"S2016101\""}},
                 {"back", {}},
             }}),
     {"未绑定学号", "rc30002", "未命名"}},
};

// The lines of `text` around `at`, to tell where a fragment showed.
std::string around(const std::string& text, size_t at) {
    size_t from = text.rfind("\n> ", at);
    size_t to = text.find("\n> ", at);
    return text.substr(from == std::string::npos ? 0 : from,
                       to == std::string::npos ? std::string::npos : to - from);
}

// The date the schedule on `screen` shows; empty when it shows none.
std::string scheduleDate(const std::string& screen) {
    static const std::regex date("label \"(\\d{4}年\\d{1,2}月\\d{1,2}日)\"");
    std::smatch found;
    return std::regex_search(screen, found, date) ? found[1].str() : "";
}

class AccountChangeVisitTest : public TerminalVisitTest,
                               public ::testing::WithParamInterface<AccountChange> {};

}  // namespace

TEST_P(AccountChangeVisitTest, ShowsTheNextAccountNothingOfTheFirst) {
    const AccountChange& change = GetParam();
    std::vector<Step> steps = joined({change.first, change.second});

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    // Where the first account's part ends, and the day its schedule was left at.
    size_t from = 0;
    std::string leftAt, openedAt;
    for (const Step& step : change.first) {
        std::string shown =
            shownAfter(transcript, from, step.echoed.empty() ? step.command : step.echoed).value_or("");
        if (step.command == "tab 课表") openedAt = scheduleDate(shown);
        if (step.command == "next 07:00") leftAt = scheduleDate(shown);
    }
    std::string firstPart = transcript.substr(0, from);
    std::string secondPart = transcript.substr(from);
    ASSERT_FALSE(leftAt.empty());
    ASSERT_NE(leftAt, openedAt) << "the schedule moved on";
    std::vector<std::string> fragments = change.firstOnly;
    fragments.push_back(leftAt);
    for (const std::string& own : fragments) {
        SCOPED_TRACE(own);
        EXPECT_NE(firstPart.find(own), std::string::npos) << "the first account's screens show it";
        size_t shown = secondPart.find(own);
        EXPECT_EQ(shown, std::string::npos) << "shown to the next account:" << around(secondPart, shown);
    }
}

INSTANTIATE_TEST_SUITE_P(Accounts, AccountChangeVisitTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<AccountChange>& info) { return info.param.name; });
