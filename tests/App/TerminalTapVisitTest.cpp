// Piped visits in which a tap goes where a person means it and what the phone did shows: the
// resource page's counters by their pictures, a row the list has not made yet, nothing through
// the resource list's search but its darkened screen, a tab under the study menu's backdrop, the
// drawing board's pen colour and width, a mention deleted with one key, the hotline's call, the
// cart's refusals that say what kept the finger off, a chat picture above the view by its address,
// and the sign-in field's own clear picture after signing out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TerminalVisit.h"

// The favourite count goes from 1 to 2 and its picture changes with it; the comment page must then
// show the changed picture too, so the state has travelled from the list to the next page. The
// same row is tried twice, once while the search covers the list and once after it is cancelled,
// to show that the cover alone was the reason for the refusal.
TEST_F(TerminalVisitTest, TheResourcePagesCountersTakeTapsByTheirPicturesAndTheSearchCoversTheList) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"row 资料", {"label \"函数的单调性讲义\""}},
        {"tap 搜索", {"search bar placeholder \"搜索\" editing", "button \"取消\""}},
        {"row 函数的单调性讲义", {"! the list is covered\n"}},
        {"tap 取消", {"navigation bar \"资料\""}},
        {"row 函数的单调性讲义", {"button \"1\" image \"shoucangkong\""}},
        {"tap shoucangkong", {"button \"2\" image \"shoucangshixin\""}},
        {"tap commentclick", {"navigation bar \"评论\"", "button \"收藏\" image \"shoucangshixin\""}},
        {"back", {}},
        {"back", {"navigation bar \"资料\""}},
        {"back", {}},
        {"tab 我", {}},
        // Further down than the list has made rows for.
        {"tap 设置", {"navigation bar \"设置\"", "button \"退出登录\""}},
    });

    // The row picked under the search is the one refusal of this visit, and it sets the status to
    // 1.
    std::string transcript = visit(steps, 1);

    expectEachScreen(transcript, steps);
}

// A newline right after a colour or a picture means that no "selected" or "disabled" follows,
// which is how the old colour is seen to lose its mark. Half of the slider's range gives a pen
// width of 13. Typing "hello @" opens the list of members, and the pick completes the field to 11
// characters, the space at the end included. One delete takes the last five, "@张小雨 ", as a unit
// and leaves "hello " with the keyboard still up.
TEST_F(TerminalVisitTest, TheBoardsPenTakesAnotherColourAndWidthAndAMentionGoesWithOneKey) {
    const std::vector<Step> steps = signedIn({
        {"wait (群) 张小雨: @王小卡", {}},
        {"row 学习沟通", {}},
        {"row 高一数学提高班", {"field placeholder \"输入消息\""}},
        {"tap +", {}},
        {"tap 手绘", {"navigation bar \"手绘\""}},
        {"tap pen_select.png", {"colour \"#e53d3b\" selected", "colour \"#000000\"\n", "slider 0 of 0–1"}},
        {"tap #000000", {"colour \"#e53d3b\"\n", "colour \"#000000\" selected", "pen #000000"}},
        {"slide slider 0.5", {"slider 0.5 of 0–1", "pen #000000 width 13"}},
        {"draw 60,200 120,260 200,300", {"button image \"undo.png\"\n"}},
        {"tap 发送", {"message \"王小卡\": \"[图片]\""}},
        {"type 输入消息 \"hello @\"", {"navigation bar \"选择提醒人\""}},
        {"row 张小雨", {"field \"hello @张小雨 \""}},
        {"delete \"hello @张小雨 \"", {"field \"hello \" editing", "\nkeyboard\n"}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
}

// The sign-in is written out because this visit needs the account that has no student bound to it;
// signedIn uses the bound one, which would not be offered the binding page this way.
TEST_F(TerminalVisitTest, TheBindingPagesHotlineSaysItPlacedTheCall) {
    const std::vector<Step> steps = {
        {"tap t.png", {}},
        {"type 请输入手机号/邮箱 13800138001", {}},
        {"type 输入密码 kavo2016", {}, kPasswordEcho},
        {"tap 登录", {}},
        {"wait 学习", {}},
        {"tab 我", {}},
        {"row 13800138001", {}},
        {"tap 绑定学员号", {"button \"如有疑问，请拨打400-6060-100\""}},
        {"tap 如有疑问，请拨打400-6060-100", {"phone: placed a call to 400-6060-100\n"}},
    };

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
}

// The edit button is a toggle: the swipe is refused while it is on and works once the second tap
// has turned it off. The swipe then uncovers a delete button that has a second one, "delete_btn",
// lying over it. The caption below is therefore refused with the name of what covers it, and the
// upper button does the removal that empties the cart.
TEST_F(TerminalVisitTest, TheCartSaysWhyASwipeOrATapOnItsRowWasRefused) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"tap +", {}},
        {"tap 报班", {}},
        {"type 请输入班级编号 C1701", {}},
        {"enter C1701", {}},
        {"wait 高一数学暑假班", {"button \"编辑\""}},
        {"tap 编辑", {"button \"编辑\" selected", "button image \"delete_class\""}},
        {"swipe 高一数学暑假班",
         {"! the row that shows \"高一数学暑假班\" takes no swipe now; a list being edited takes none\n"}},
        {"tap 编辑", {}},
        {"swipe 高一数学暑假班", {"button \"删除\"", "button background \"delete_btn\""}},
        {"tap 删除", {"! \"删除\" is covered by delete_btn\n"}},
        {"tap delete_btn", {"暂无已选班级"}},
    });

    // Two commands are refused on purpose, the swipe during editing and the tap on the covered
    // caption, hence the 1.
    std::string transcript = visit(steps, 1);

    expectEachScreen(transcript, steps);
}

TEST_F(TerminalVisitTest, ATapOnTheSearchsDarkenedScreenEndsItAndATabUnderTheMenuLandsOnItsBackdrop) {
    // The common end of both refusals. It is a plain character pointer, so the beginnings are
    // wrapped in std::string below; two literals or pointers cannot be joined with a plus.
    const char* const landed = " lies behind the backdrop of the panel in front; the tap landed on the backdrop";
    // A tap outside the panel is used up by closing it. The first "tab 课表" therefore leaves the
    // study tab selected, and the same command again does switch. Over the search the tap on a
    // document's title ends the search but does not open the document, so the list's own title bar
    // must still show.
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"tap +", {"label \"报班\""}},
        {"tab 课表", {std::string("! \"课表\"") + landed, "tab \"学习\" selected"}},
        {"tab 课表", {"tab \"课表\" selected"}},
        {"tab 学习", {}},
        {"row 资料", {}},
        {"tap 搜索", {"search bar placeholder \"搜索\" editing"}},
        {"tap 物理必修一知识框架", {std::string("! \"物理必修一知识框架\"") + landed, "navigation bar \"资料\""}},
    });

    std::string transcript = visit(steps, 1);

    expectEachScreen(transcript, steps);
    size_t from = 0;
    std::string ended = shownAfter(transcript, from, "tap 物理必修一知识框架").value_or("");
    // A search bar in use prints "editing" on its line; without the word in the last screen, the
    // tap has ended the search.
    EXPECT_EQ(ended.find("editing"), std::string::npos) << "the search ended\n" << ended;
}

// The steps are not const here, because the loop adds three for each message to those that open
// the chat.
TEST_F(TerminalVisitTest, TheTeachersPictureAboveTheViewIsScrolledBackToByItsAddress) {
    std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"row 学习沟通", {"navigation bar \"学习沟通\""}},
        {"wait 明天上课记得带练习册", {}},
        {"row 李老师", {"navigation bar \"李老师\""}},
    });
    // Four messages and their answers push the teacher's picture above the view.
    for (const char* text : {"一", "二", "三", "四"}) {
        steps.push_back({std::string("type 输入消息 ") + text, {}});
        steps.push_back({"enter \"\"", {}});
        // Waiting for the answer before typing the next message keeps the order fixed and makes
        // sure that all eight entries are in the chat when the picture is looked for.
        steps.push_back({std::string("wait 收到：") + text, {}});
    }
    // Built while the test runs, as the port in it is chosen anew at each start of the school. The
    // viewer has to name the same address that the tap was given.
    const std::string picture = schoolAddress + "/images/homework.png";
    steps.push_back({"tap " + picture, {"image viewer \"" + picture + "\""}});

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    EXPECT_EQ(transcript.find("! "), std::string::npos) << transcript;
}

// Signing out keeps the number in its field, and typing adds to it instead of replacing it: 11
// digits typed after the 11 kept there make 22. The clear button empties the field back to its
// hint, after which the same typing gives the number once. The second sign-in proves that the
// cleared field is fully usable; the password has to be typed again for it.
TEST_F(TerminalVisitTest, AfterSigningOutTheSignInFieldsClearButtonEmptiesTheNumberKeptThere) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"tab 我", {}},
        {"tap 设置", {}},
        {"tap 退出登录", {}},
        {"alert 确定", {"field \"13800138000\""}},
        {"type 请输入手机号/邮箱 13800138000",
         {"field \"1380013800013800138000\" clear-button editing\n  button image \"cha\""}},
        {"tap clear-button", {"field placeholder \"请输入手机号/邮箱\" clear-button editing"}},
        {"type 请输入手机号/邮箱 13800138000", {"field \"13800138000\" clear-button editing"}},
        {"type 输入密码 kavo2016", {"button \"登录\"\n"}, kPasswordEcho},
        {"tap 登录", {}},
        {"wait 学习", {"tab \"学习\" selected"}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    // Looks for refusals at the start of a line, as an addition to the status of 0 that visit has
    // checked.
    EXPECT_EQ(transcript.find("\n! "), std::string::npos) << transcript;
}
