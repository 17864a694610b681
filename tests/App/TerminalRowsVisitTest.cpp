// Piped visits that reach what the screen prints and the terminal once missed: a counter button
// by its number, one class of several alike by its row, a row above the view, the lists of a
// teacher's class tabs, what an accepted update hands to the phone before the app ends, a share to
// QQ when the phone has it, the letters of a side index, a list that takes no pick, the class
// summary lowered over a list that is pushed and pulled, a row that its button spans, lists under a
// pop-up or a sheet that no list command reaches, lists under each menu that every list command
// names as a menu, an empty feed that is pulled, and a list's search bar typed into by its hint,
// also once scrolled away.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TerminalVisit.h"

// The praise button carries no caption but its count, so the number 4 is what names it. The
// comment counter beside it shows 1, which keeps the two apart. After the tap both the count and
// the picture must change: 4 with "zannoclick" becomes 5 with "zanclick".
TEST_F(TerminalVisitTest, TheChannelTestsPraiseButtonIsTappedByTheNumberItShows) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"row 测试", {"navigation bar \"测试\""}},
        {"tap 筛选", {}},
        {"tap 订阅", {"label \"受力分析小测\"", "button \"1\" image \"commentclick\"", "button \"4\" image \"zannoclick\""}},
        {"tap 4", {"button \"5\" image \"zanclick\""}},
    });

    std::string transcript = visit(steps);

    // Checks the fragments step by step; the search for the refusal mark that follows covers the
    // whole transcript, including steps that list no fragments.
    expectEachScreen(transcript, steps);
    EXPECT_EQ(transcript.find("! "), std::string::npos) << transcript;
}

// Both class rows have the same tick picture, so "in row 1.0" is what picks one. Fragments that
// span a line break tie the picture to its row: "button_radio" must stand directly above the
// summer class, and row 0.0 must still begin with "button_unselected". The confirm button prints "
// disabled" after its name while nothing is ticked, so the fragment that ends in a newline right
// after the name proves it is enabled.
TEST_F(TerminalVisitTest, OnlyTheSecondOfATeachersClassesIsTickedByItsRowAndGoesAloneToTheCart) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"tap +", {}},
        {"tap 报班", {"navigation bar \"报班\""}},
        {"tap 按老师选班", {}},
        {"wait 王老师", {}},
        {"row 李老师", {}},
        {"wait 高一数学秋季班", {"label \"高一数学暑假班\"", "button \"确定\" disabled"}},
        // The tab's list takes a push and a pull as any list does.
        {"end", {}},
        {"refresh", {}},
        {"tap button_unselected in row 1.0",
         {"button image \"button_radio\" selected\n    label \"高一数学暑假班\"",
          "row 0.0\n    button image \"button_unselected\"", "label \"1\"", "button \"确定\"\n"}},
        {"tap 确定", {"navigation bar \"报班\"", "badge \"1\"", "label \"高一数学暑假班\""}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    EXPECT_EQ(transcript.find("! "), std::string::npos) << transcript;
    // A fresh position makes the search start at the top of the transcript. An echo that is
    // missing gives an empty text here, in which the searches below would find nothing and pass;
    // expectEachScreen has reported that case already.
    size_t from = 0;
    std::string cart = shownAfter(transcript, from, "tap 确定").value_or("");
    // The cart's own fragments prove what is in it. These two names prove that neither the other
    // class on the tab nor a class of the teacher's other tab came along.
    for (const char* other : {"高二数学预科班", "高一数学秋季班"})
        EXPECT_EQ(cart.find(other), std::string::npos) << other << " stays out of the cart\n" << cart;
}

// Two pushes to the end move the first document out of view above the list. The tap then names it
// by its title alone, so it succeeds only if the app scrolls back up to find the row; the share
// button shows that the document opened.
TEST_F(TerminalVisitTest, AResourceAboveTheViewIsScrolledBackToAndOpens) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"row 资料", {"label \"函数的单调性讲义\""}},
        {"end", {}},
        {"end", {}},
        {"tap 函数的单调性讲义", {"bar button image \"share\""}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    EXPECT_EQ(transcript.find("! "), std::string::npos) << transcript;
}

// The download address is built from schoolAddress, which SetUp has filled by the time the body
// runs, because the school's port differs from run to run. The line about the browser must be part
// of what follows the last command, so it has to be written before the app's process ends.
TEST_F(TerminalVisitTest, AcceptingTheUpdateNoticeTellsWhatItOpenedBeforeTheAppEnds) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"row 学习沟通", {}},
        {"wait 系统通知", {}},
        {"row 系统通知", {"label \"卡沃课消息\""}},
        {"tap 卡沃课消息", {"\"版本更新\"", "button \"更新\""}},
        {"alert 更新", {"phone: opened in the browser " + schoolAddress + "/download"}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
}

TEST_F(TerminalVisitTest, WithQQOnThePhoneADocumentIsSharedWithAQQFriend) {
    // An ofstream creates a file but not its folder, and no visit has run yet that could have made
    // the data folder.
    std::filesystem::create_directories(directory.path() / "data");
    // The stream is a temporary that closes at the end of this statement, so the scheme is on disk
    // before visit starts the app.
    std::ofstream(directory.path() / "data" / "InstalledAppSchemes.txt") << "mqq\n";
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"row 资料", {}},
        {"row 函数的单调性讲义", {"bar button image \"share\""}},
        {"tap share", {"button \"QQ好友\" image \"qq\""}},
        {"tap QQ好友", {"phone: shared with a QQ friend: \"函数的单调性讲义\" " + schoolAddress}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    // The notice that QQ is not installed must not appear at any point, not just after the last
    // tap.
    EXPECT_EQ(transcript.find("QQ客户端未安装"), std::string::npos) << transcript;
}

// Tapping W must bring its header with row 12.0 directly below it, which the fragment across the
// line break checks. The search sign of the index must bring the search bar back with header C
// right after it, which is the top of the list. In the teacher's class list a row is refused
// whether it is named by position or by class code, with the same message.
TEST_F(TerminalVisitTest, TheClassmatesSideIndexBringsALetterAndTheSearchAndATeachersClassesSayTheyTakeNoPick) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"tab 我", {}},
        {"row 我的同学", {"table index \"🔍\" \"C\"", "header \"C\""}},
        {"tap W", {"header \"W\"\n  row 12.0", "label \"王雨桐\""}},
        {"tap 🔍", {"search bar placeholder \"搜索\"\n  header \"C\"", "navigation bar \"我的同学\""}},
        {"back", {}},
        {"row 我的老师", {}},
        {"row 李老师", {"label \"高一数学暑假班\""}},
        {"row 1.0", {"! the list takes no selection; picking a row does nothing\n"}},
        {"row C1701", {"! the list takes no selection; picking a row does nothing\n"}},
    });

    // The two refused picks make the app end with 1, so that is the status expected here.
    std::string transcript = visit(steps, 1);

    expectEachScreen(transcript, steps);
    // Refusals are expected in this visit, so the check is narrowed to the one that means a target
    // was not found.
    EXPECT_EQ(transcript.find("! nothing that shows"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("field placeholder \"输入消息\""), std::string::npos) << "no classmate's chat opened";
}

// The ring is a toggle: the first tap lowers the summary, the second raises it and uncovers the
// class page's search bar, and the third lowers it again. The push and the pull list no fragments
// of their own; "show" prints the screen after them and proves that the lowered summary still
// stands.
TEST_F(TerminalVisitTest, TheLoweredClassSummaryTakesThePushAndPullAndItsRowsStayInReach) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"tab 我", {}},
        {"row 我的班级", {}},
        {"row 高一数学提高班", {"image \"ring\""}},
        {"tap ring", {"label \"授课老师\""}},
        {"end", {}},
        {"refresh", {}},
        {"show", {"label \"授课老师\"", "label \"同班同学\""}},
        {"tap ring", {"search bar placeholder \"搜索\""}},
        {"tap ring", {"label \"授课老师\""}},
        {"tap 授课老师", {"navigation bar \"我的老师\""}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    EXPECT_EQ(transcript.find("! "), std::string::npos) << transcript;
    size_t from = 0;
    // Called only to move `from` past "show". Without it the next search would find the first "tap
    // ring", the one that lowers the summary, and the check on the raised panel would look at the
    // wrong screen.
    shownAfter(transcript, from, "show");
    std::string raised = shownAfter(transcript, from, "tap ring").value_or("");
    EXPECT_EQ(raised.find("授课老师"), std::string::npos) << "the first use after the moves raises the panel\n"
                                                      << raised;
}

// The row is named, yet the button that spans it receives the touch. The app reports this as a
// plain line without the refusal mark, so the visit still ends with 0 and the members page must
// open as it would under a finger.
TEST_F(TerminalVisitTest, TheGroupsMemberRowOpensTheMembersAsItsButtonTakesTheFinger) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"row 学习沟通", {"navigation bar \"学习沟通\""}},
        {"wait 高一数学提高班", {}},
        {"row 高一数学提高班", {"navigation bar \"高一数学提高班\""}},
        {"tap group_chat_icon.png", {"navigation bar \"群聊详情\""}},
        {"row 查看全部成员（40）",
         {"the finger on row 0.1 landed on its button \"查看全部成员（40）\", which took the tap\n",
          "navigation bar \"查看全部成员\""}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    EXPECT_EQ(transcript.find("! "), std::string::npos) << transcript;
}

// A pop-up is named by its button and an action sheet by its title, so two refusals are expected.
// Several list commands follow one another under each cover, which also shows that a refused
// command does not close it: the next one meets the same cover. Closing it by its own button is
// needed before the visit can go on.
TEST_F(TerminalVisitTest, NoListCommandMovesOrPicksAListUnderAPopupOrASheetAndEachNamesTheCover) {
    const std::string underPopup = "! the list is covered by 确定\n";
    const std::string underSheet = "! the list is covered by the action sheet \"确定删除聊天记录吗？\"\n";
    const std::vector<Step> steps = signedIn({
        {"wait (群) 张小雨: @王小卡", {}},
        {"row 测试", {"navigation bar \"测试\""}},
        {"row 2", {"label \"测试已截止\""}},
        {"end", {underPopup}},
        {"refresh", {underPopup}},
        {"row 0", {underPopup}},
        {"tap 确定", {}},
        {"back", {}},
        {"row 学习沟通", {}},
        {"row 高一数学提高班", {}},
        {"tap group_chat_icon.png", {"navigation bar \"群聊详情\""}},
        {"end", {"label \"清空聊天记录\""}},
        {"tap 清空聊天记录", {"action sheet \"确定删除聊天记录吗？\""}},
        {"row 0.0", {underSheet}},
        {"swipe 李老师", {underSheet}},
        {"refresh", {underSheet}},
        {"alert 取消", {"navigation bar \"群聊详情\""}},
    });

    // Refused commands do not stop the script; the steps after them still run, and the app reports
    // them by ending with 1.
    std::string transcript = visit(steps, 1);

    expectEachScreen(transcript, steps);
    size_t from = 0;
    // "tap 确定" is echoed once in this visit, so a search from the top finds the right screen. The
    // text of the pop-up must be gone from it, while the refusals before it had to leave it
    // standing.
    std::string closed = shownAfter(transcript, from, "tap 确定").value_or("");
    EXPECT_EQ(closed.find("测试已截止"), std::string::npos) << "the pop-up is still up\n" << transcript;
}

TEST_F(TerminalVisitTest,
       ListCommandsUnderEachMenuNameItTheEmptyFeedIsPulledAndASearchBarOutOfViewTakesTyping) {
    // One case of the table. The steps are joined into a single visit, so each case begins on the
    // screen where the one before it ended.
    struct Menu {
        // Opens the menu over the list; closes it again, and goes on.
        std::vector<Step> opening;
        // The whole refusal line, with the menu's entries in the order they are shown; the same
        // line is expected from each of the four list commands.
        const char* told;
        std::vector<Step> closing;
    };
    // The order of the cases matters. The first two return to the study tab, from which the next
    // one opens its page. The third stays in the chat list, where the steps for the empty feed
    // begin, so it has to come last.
    const Menu menus[] = {
        {{{"tap +", {"label \"报班\""}}},
         "! the list is under the menu of \"订阅\", \"报班\"\n",
         {{"tap ×", {}}}},
        {{{"row 资料", {}}, {"tap 筛选", {"label \"全部\""}}},
         "! the list is under the menu of \"全部\", \"数学\", \"物理\", \"英语\", \"化学\", \"订阅\"\n",
         {{"tap 筛选", {}},
          // The search bar goes out of view above the list.
          {"end", {}},
          {"type 搜索 函数", {"search bar \"函数\" clear-button editing", "button \"取消\""}},
          {"tap 取消", {}},
          {"back", {"navigation bar \"学习\""}}}},
        {{{"row 学习沟通", {}}, {"wait 高一数学提高班", {}}, {"tap icon_add_msg", {"button \"我的老师\""}}},
         "! the list is under the menu of \"我的同学\", \"我的老师\"\n",
         {{"tap icon_add_msg", {"the tap landed on the backdrop"}}}},
    };
    std::vector<Step> then = {{"wait 学习", {}}};
    for (const Menu& menu : menus) {
        then.insert(then.end(), menu.opening.begin(), menu.opening.end());
        // The menu must outlast each refusal, or the next command would act on the list and show
        // something else. The row and the swipe target need not exist in the list below, as the
        // menu is reported first.
        for (const char* command : {"row 0", "swipe 高一数学提高班", "end", "refresh"})
            then.push_back({command, {menu.told}});
        then.insert(then.end(), menu.closing.begin(), menu.closing.end());
    }
    // Its picture and line are the feed's own, shown while it has no rows, and cover nothing.
    const std::vector<Step> emptyFeed = {
        {"tap 李老师回复了你的评论", {}},
        {"wait 例题二的第二问怎么做？", {}},
        {"tap 清空", {}},
        {"alert 清空动态列表", {"label \"还没有最新动态\""}},
        {"refresh", {"the list is empty, and the pull brought no rows\n"}},
        {"end", {"the list is empty, and the push brought no rows\n"}},
        {"row 0", {"! the list has no row 0\n"}},
    };
    // Emptying the feed takes a tap and a confirmation. After that a pull and a push are carried
    // out and say that no rows came, while picking row 0 is refused because there is none.
    then.insert(then.end(), emptyFeed.begin(), emptyFeed.end());
    const std::vector<Step> steps = signedIn(then);

    std::string transcript = visit(steps, 1);

    expectEachScreen(transcript, steps);
    // A menu has a refusal of its own, so the wording used for pop-ups and sheets must not turn
    // up, nor may the picture of the empty feed count as a cover.
    EXPECT_EQ(transcript.find("covered by"), std::string::npos) << transcript;
    // The search bar was typed into while it was scrolled out of view; this is the answer that
    // would show it had not been found.
    EXPECT_EQ(transcript.find("no field"), std::string::npos) << transcript;
}

// The hint still names the search bar after text has replaced it, as "enter 搜索" follows the
// typing. While it is edited, the bar's line goes on with "clear-button editing"; the newline
// right after the text in the later fragments shows that editing has ended. In the campus picker
// the match must follow the bar directly, under header A as row 0, so the list has been narrowed.
TEST_F(TerminalVisitTest, AListsSearchBarTakesTypingByItsHintInTheClassmatesAndTheCampusPicker) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"tab 我", {}},
        {"row 我的同学", {"search bar placeholder \"搜索\""}},
        {"type 搜索 张", {"search bar \"张\" clear-button editing"}},
        {"enter 搜索", {"search bar \"张\"\n", "label \"张小雨\""}},
        {"back", {}},
        {"tab 学习", {}},
        {"tap +", {}},
        {"tap 报班", {}},
        {"tap 按条件选班", {}},
        {"tap 未选择", {"navigation bar \"选择校区\"", "label \"滨江校区\""}},
        {"type 搜索 安平", {"search bar \"安平\" clear-button editing"}},
        {"enter 搜索", {"search bar \"安平\"\n  header \"A\"\n  row 0\n    label \"安平校区\""}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    // The newline in front ties the mark to the start of a line, where the app writes its
    // refusals, so the same characters inside a text on the screen do not count.
    EXPECT_EQ(transcript.find("\n! "), std::string::npos) << transcript;
}
