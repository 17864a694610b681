/*
 * Drives the signed-in app through lists of commands and checks the text that its screens print.
 * Each step pairs a command with the texts that must show after it; visit runs the list and
 * returns one transcript, which expectEachScreen compares with the steps. A step starts from the
 * screen the step before it left, so a command added or dropped, a back above all, shifts
 * everything after it. Texts that must be gone are checked apart, in pieces cut out by shownAfter,
 * whose position moves forward and so has to be asked in step order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TerminalVisit.h"

// Controls that a layout could push under a bar or off the screen, reached as a person does.

TEST_F(TerminalVisitTest, AClassHandoutShowsItsCommentFavouriteAndPraiseFromTheClassAndFromFavourites) {
    // The same handout, 指数函数练习卷, is opened by two routes, and each must show its web page with the
    // three buttons under it. The favourite count 2 is asked for on both routes, the praise count
    // 5 only on the one from the class. The run of backs between them unwinds the handout and the
    // class down to 我, where 我的收藏 is.
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"tab 我", {"label \"我的班级\""}},
        {"row 我的班级", {}},
        {"wait 上课地点：青石坊校区 301 教室", {"label \"高一数学提高班\""}},
        {"row 高一数学提高班", {"navigation bar \"高一数学提高班\""}},
        {"wait 函数的单调性讲义", {}},
        {"row 指数函数练习卷",
         {"web page", "button \"评论\" image \"commentclick\"", "button \"2\" image \"shoucangshixin\"",
          "button \"5\" image \"zannoclick\""}},
        {"tap 评论", {"navigation bar \"评论\"", "label \"暂无评论\""}},
        {"back", {"button \"评论\""}},
        {"back", {"navigation bar \"高一数学提高班\""}},
        {"back", {}},
        {"back", {"label \"我的收藏\""}},
        {"row 我的收藏", {"navigation bar \"我的收藏\""}},
        {"wait 受力分析专题", {"label \"指数函数练习卷\""}},
        {"row 指数函数练习卷",
         {"web page", "button \"评论\" image \"commentclick\"", "button \"2\" image \"shoucangshixin\"",
          "image \"zannoclick\""}},
        {"tap 评论", {"navigation bar \"评论\""}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
}

TEST_F(TerminalVisitTest, TheChannelSearchFindsAChannelByNameAndTheMenuOpensAfterPagingDown) {
    // The first end asks for nothing; only after the second must 英语语法填空 show, and 筛选 has to open
    // from that scrolled position. The second half goes on to find a channel by a part of its
    // name: 物理 must bring 物理名师订阅号.
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"row 资料", {"navigation bar \"资料\"", "label \"函数的单调性讲义\""}},
        {"end", {}},
        {"end", {"label \"英语语法填空\""}},
        {"tap 筛选", {"label \"全部\"", "label \"数学\"", "label \"订阅\""}},
        {"tap 订阅", {}},
        {"wait 电磁感应易错题精讲", {"label \"物理名师订阅号\"", "label \"高物\""}},
        {"back", {"navigation bar \"学习\""}},
        {"tab 我", {}},
        {"row 我的订阅", {"navigation bar \"我的订阅\"", "label \"物理名师订阅号\""}},
        {"tap +", {"navigation bar \"查找订阅号\"", "search bar placeholder \"搜索\""}},
        {"tap 搜索", {"search bar placeholder \"搜索\" editing"}},
        {"type \"\" 物理", {}},
        {"enter \"\"", {"search bar \"物理\"", "label \"物理名师订阅号\""}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    // Each step is looked up, even those without a check, so that the position passes the commands
    // in order and a screen is not taken from an earlier one.
    size_t from = 0;
    for (const Step& step : steps) {
        std::string shown =
            shownAfter(transcript, from, step.echoed.empty() ? step.command : step.echoed).value_or("");
        // Checked at the wait and not at the tap on 订阅, since the wait is the step that requires
        // the channel files to have come. 英语语法填空 was on the list before the filter, so finding it
        // here means that the old rows stayed.
        if (step.command == "wait 电磁感应易错题精讲") {
            EXPECT_EQ(shown.find("英语语法填空"), std::string::npos) << "the class files are gone: " << shown;
        }
        // The search must also leave out what does not match: 英语听说订阅号 does not hold 物理.
        if (step.command == "enter \"\"") {
            EXPECT_EQ(shown.find("英语听说订阅号"), std::string::npos) << shown;
        }
    }
}

TEST_F(TerminalVisitTest, RowsUnderTheTranslucentBarAndTheTeachersChatButtonAreTappedWhereTheyShow) {
    // 李老师 is reached twice, first from 我的老师 on the 我 page and then from the class by its ring
    // button and 授课老师. The first time 发起聊天 only has to show; the second time it is tapped and must
    // open the conversation with its message.
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"tab 我", {}},
        {"tap 我的应用", {"navigation bar \"我的应用\""}},
        {"back", {"navigation bar \"我\""}},
        {"tap 设置", {"navigation bar \"设置\""}},
        {"tap 常见问题", {"navigation bar \"常见问题\""}},
        {"back", {}},
        {"back", {"navigation bar \"我\""}},
        {"row 我的老师", {}},
        {"wait 李老师", {"navigation bar \"我的老师\""}},
        {"tap 李老师", {"navigation bar \"详细信息\"", "button \"发起聊天\""}},
        {"back", {}},
        {"back", {"navigation bar \"我\""}},
        {"row 我的班级", {}},
        {"wait 上课地点：青石坊校区 301 教室", {}},
        {"row 高一数学提高班", {}},
        {"wait 函数的单调性讲义", {}},
        {"tap ring", {"label \"授课老师\""}},
        {"tap 授课老师", {"navigation bar \"我的老师\""}},
        {"tap 李老师", {"navigation bar \"详细信息\""}},
        {"tap 发起聊天", {"navigation bar \"李老师\"", "明天上课记得带练习册"}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    // A refused command is answered by a line that begins with "! ". The line break in the search
    // keeps the same two characters inside a shown text from counting as a refusal.
    EXPECT_EQ(transcript.find("\n! "), std::string::npos) << transcript;
}

TEST_F(TerminalVisitTest, TheFeedsFirstRowIsDeletedAndThePickersFirstTeacherMentioned) {
    // The deleted row and the mentioned teacher are both reached by the text they show. Typing @
    // into the message field opens 选择提醒人 by itself, and choosing 李老师 has to return to the
    // conversation with @李老师 in it.
    const std::vector<Step> steps = signedIn({
        {"wait (群) 张小雨: @王小卡", {}},
        {"row 学习沟通", {}},
        {"tap 李老师回复了你的评论", {"navigation bar \"动态\"", "label \"先看单调性的定义\""}},
        {"swipe 先看单调性的定义", {"button \"删除\""}},
        {"tap 删除", {"label \"例题二的第二问怎么做？\""}},
        {"back", {"navigation bar \"学习沟通\""}},
        {"row 高一数学提高班", {}},
        {"type 输入消息 @", {"navigation bar \"选择提醒人\"", "header \"教师\""}},
        {"tap 李老师", {"navigation bar \"高一数学提高班\"", "@李老师"}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    EXPECT_EQ(transcript.find("\n! "), std::string::npos) << transcript;
    // The deleted text shows on the screens before the tap on 删除 too, so a search of the whole
    // transcript would always find it. The loop keeps just the screen that follows the deletion.
    size_t from = 0;
    std::string afterDelete = "";
    for (const Step& step : steps) {
        std::string shown =
            shownAfter(transcript, from, step.echoed.empty() ? step.command : step.echoed).value_or("");
        if (step.command == "tap 删除") afterDelete = shown;
    }
    EXPECT_EQ(afterDelete.find("先看单调性的定义"), std::string::npos) << afterDelete;
}

// A teacher's page leaves the navigation bar opaque: the screens after it sit below the bar, and
// must still show their bottoms.
TEST_F(TerminalVisitTest, AfterATeachersPageTheConversationsInputBarAndTheLastSettingsRowAreReached) {
    // The teacher's page is opened before each thing under test: before the last settings row and
    // the group's input bar, and again before the conversation with 李老师. The alert is answered
    // with 取消, so reaching 清空聊天记录 is tested without clearing the conversation. At each input bar,
    // typing and then + must both work, and + must show 手绘.
    const std::vector<Step> steps = signedIn({
        {"wait (群) 张小雨: @王小卡", {}},
        {"row 学习沟通", {}},
        {"row 高一数学提高班", {"navigation bar \"高一数学提高班\""}},
        {"tap group_chat_icon.png", {"navigation bar \"群聊详情\""}},
        {"tap 李老师", {"navigation bar \"详细信息\""}},
        {"back", {"navigation bar \"群聊详情\""}},
        {"end", {"label \"清空聊天记录\""}},
        {"tap 清空聊天记录", {"确定删除聊天记录吗？"}},
        {"alert 取消", {"navigation bar \"群聊详情\""}},
        {"back", {"navigation bar \"高一数学提高班\""}},
        {"type 输入消息 hi", {"field \"hi\""}},
        {"tap +", {"手绘"}},
        {"back", {"navigation bar \"学习沟通\""}},
        {"tap icon_add_msg", {"我的老师"}},
        {"tap 我的老师", {"navigation bar \"我的老师\""}},
        {"row 李老师", {"navigation bar \"详细信息\""}},
        {"tap 发起聊天", {"navigation bar \"李老师\""}},
        {"type 输入消息 hi", {"field \"hi\""}},
        {"tap +", {"手绘"}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    EXPECT_EQ(transcript.find("\n! "), std::string::npos) << transcript;
}
