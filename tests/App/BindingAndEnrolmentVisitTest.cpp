/*
 * Walks the app through binding a student code, looking for classes in a slot already taken and
 * deleting a class from the cart, and checks the transcript of its screens. Each test lists steps,
 * a command with the fragments its screen must show, runs them with visit and hands both to
 * expectEachScreen. What must not show is looked for in the transcript separately, as the
 * fragments only name what has to be there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TerminalVisit.h"
#include "demo-school/DemoSchoolClasses.h"

// The school of the student is known only to the services: the binding's answer does not name it.
TEST_F(TerminalVisitTest, AnAccountWithoutAStudentCodeBindsOneFromItsPersonalInformationAndMayEnrolAtOnce) {
    // The bind button reads disabled while the fields are unfilled. Once both are filled, the
    // expected fragment ends in a line break straight after the title, so a button still marked
    // disabled would not match.
    const std::vector<Step> steps = {
        {"tap t.png", {}},
        {"type 请输入手机号/邮箱 13800138001", {}},
        {"type 输入密码 kavo2016", {}, kPasswordEcho},
        {"tap 登录", {}},
        {"wait 学习", {}},
        {"tab 我", {"label \"13800138001\"", "label \"未绑定学号\""}},
        {"row 13800138001", {"navigation bar \"个人信息\"", "button \"绑定学员号\""}},
        {"tap 绑定学员号", {"navigation bar \"绑定学员号\"", "button \"立即绑定\" disabled"}},
        {"type 请输入学员号 S2016101", {"field \"S2016101\" clear-button editing"}},
        {"type 请输入学员姓名 王小卡", {"field \"王小卡\" clear-button editing", "button \"立即绑定\"\n"}},
        {"tap 立即绑定", {"navigation bar \"绑定成功\"", "label \"S2016101\"", "button \"进入首页\""}},
        {"tap 进入首页", {"navigation bar \"学习\"", "label \"学习沟通\""}},
        {"tap +", {"label \"订阅\"", "label \"报班\""}},
        {"tap 报班", {"navigation bar \"报班\"", "button \"按条件选班\""}},
        {"back", {"navigation bar \"学习\""}},
        {"tab 我", {"label \"王小卡\"", "label \"学号：S2016101\"", "label \"我的班级\""}},
    };

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    EXPECT_EQ(transcript.find("用户不存在"), std::string::npos);
}

TEST_F(TerminalVisitTest, TheClassesOfASlotHoldingTheStudentsOwnClassCanBeLeftWithoutChoosing) {
    // Taken from the demo school's first class instead of written out, so the steps wait for
    // whatever day that class falls on.
    const std::string day = DemoSchool::studentClasses()[0].timetableDay();
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"tap +", {}},
        {"tap 报班", {"navigation bar \"报班\""}},
        {"tap 按条件选班", {"navigation bar \"选择报班条件\""}},
        {"tap 暑假", {}},
        {"tap 秋季", {"wheel row \"秋季\" selected"}},
        {"tap 确定", {"label \"秋季\""}},
        {"tap 初一", {}},
        {"tap 高一", {"wheel row \"高一\" selected"}},
        {"tap 确定", {"label \"高一\""}},
        {"tap 未选择", {"navigation bar \"选择校区\""}},
        {"row 青石坊校区", {"label \"青石坊校区\""}},
        {"tap 搜索班级", {}},
        {"wait " + day, {"label \"" + day + "\"", "button \"数\" background \"icon_hasselect\""}},
        {"tap 数", {"button \"取消\"", "label \"C1601\"", "label \"高一数学提高班\""}},
        {"tap 取消", {"navigation bar \"选择搭课班级\"", "label \"" + day + "\""}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    size_t from = 0;
    auto classes = shownAfter(transcript, from, "tap 数");
    ASSERT_TRUE(classes);
    EXPECT_EQ(classes->find("navigation bar"), std::string::npos) << "the bar stays hidden over one's own class";
}

TEST_F(TerminalVisitTest, AClassDeletedAtTheCartsEndLeavesTheOtherInFullView) {
    // A line break inside a fragment ties neighbouring lines together: the class left over must
    // show its name directly above its code C1701.
    const std::vector<Step> steps = signedIn({
        {"wait (群) 张小雨: @王小卡", {}},
        {"row 学习沟通", {}},
        {"row 明天上课记得带练习册", {"[续班提醒]"}},
        {"tap C1701", {"navigation bar \"推荐的班级\""}},
        {"tap 加入报班", {}},
        {"wait 高一英语暑假班", {"navigation bar \"报班\"", "badge \"2\""}},
        {"tap 编辑", {"button \"编辑\" selected"}},
        {"end", {"label \"高一英语暑假班\""}},
        {"tap delete_class",
         {"badge \"1\"", "label \"高一数学暑假班\"\n    label \"C1701\"", "label \"李老师\"\n    label \" 热报 \""}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    size_t from = 0;
    std::string afterDelete;
    // shownAfter moves from on past each step it finds, so the steps are walked in order. A step
    // with an echo, such as a typed password, is looked up by that echo and not by its command.
    for (const Step& step : steps) {
        std::string shown =
            shownAfter(transcript, from, step.echoed.empty() ? step.command : step.echoed).value_or("");
        if (step.command == "tap delete_class") afterDelete = shown;
    }
    EXPECT_EQ(afterDelete.find("高一英语暑假班"), std::string::npos) << afterDelete;
}
