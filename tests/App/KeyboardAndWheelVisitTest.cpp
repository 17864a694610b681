// Piped visits of controls a person could not use before: the buttons under the keyboard the
// comment screen opens with, the rows of a wheel below its first screen, and a test's comment
// button on a channel page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TerminalVisit.h"

// The keyboard has to go down before 收藏 and 赞 can be tapped, so the step before them taps the
// count label and not a button. Each later tap changes one count: 收藏 goes from 1 to 2 while 赞
// stays 5, then 赞 goes from 5 to 6.
TEST_F(TerminalVisitTest, TheCommentScreenOpensWritingAndATapOnTheListFreesItsButtons) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"row 资料", {"label \"函数的单调性讲义\""}},
        {"tap 评论", {"field editing", "\nkeyboard\n", "label \"收藏 1  赞 5\""}},
        {"tap \"收藏 1  赞 5\"", {"button \"收藏\" image \"shoucangkong\""}},
        {"tap 收藏", {"button \"收藏\" image \"shoucangshixin\"", "label \"收藏 2  赞 5\""}},
        {"tap 赞", {"button \"赞\" image \"zanclick\"", "label \"收藏 2  赞 6\""}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    EXPECT_EQ(transcript.find("! "), std::string::npos) << transcript;
    // The steps name only texts that must show, so the missing keyboard is looked for apart, in
    // the part of the transcript that follows this one tap.
    size_t from = 0;
    std::string freed = shownAfter(transcript, from, "tap \"收藏 1  赞 5\"").value_or("");
    EXPECT_EQ(freed.find("keyboard"), std::string::npos) << "the keyboard went down\n" << freed;
}

// An expected text with a line break, such as 年级 followed by 优才, holds the value to the line right
// after its label. 优才 is asked for again after the campus is chosen, so the second choice must not
// reset the first before the search.
TEST_F(TerminalVisitTest, TheGradeWheelTurnsToItsLastGradeWhichTheSearchTakes) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"tap +", {"label \"报班\""}},
        {"tap 报班", {}},
        {"tap 按条件选班", {"label \"年级\"\n  label \"初一\""}},
        {"tap 年级", {"wheel row \"初一\" selected"}},
        {"tap 优才", {"wheel row \"优才\" selected"}},
        {"tap 确定", {"label \"年级\"\n  label \"优才\""}},
        {"tap 未选择", {"label \"安平校区\""}},
        {"row 安平校区", {"label \"优才\"", "button \"搜索班级\"\n"}},
        {"tap 搜索班级", {"navigation bar \"选择搭课班级\""}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    EXPECT_EQ(transcript.find("! "), std::string::npos) << transcript;
}

// The page shows a comment button that is disabled, and the tap names only the image, so it must
// still reach one that opens 评论 with its keyboard up.
TEST_F(TerminalVisitTest, TheChannelPagesTestOpensItsCommentsFromItsButton) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"tab 我", {}},
        {"row 我的订阅", {}},
        {"wait 物理名师订阅号", {}},
        {"row 物理名师订阅号", {"button \"1\" image \"commentclick\" disabled", "label \"受力分析小测\""}},
        {"tap commentclick", {"navigation bar \"评论\"", "\nkeyboard\n"}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    EXPECT_EQ(transcript.find("! "), std::string::npos) << transcript;
}
