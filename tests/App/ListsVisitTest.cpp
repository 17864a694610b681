// Piped visits of the study lists: what a test's row keeps, and where a list stands after a search.
#include "TerminalVisit.h"

namespace {

// The part of `shown` from the row holding `label` up to the next row.
std::string rowWith(const std::string& shown, const std::string& label) {
    // The closing quote is part of the search, so 指数函数练习 does not match the row of 指数函数练习卷. The
    // part returned starts at the label itself, so whatever the row prints before its label is
    // left out.
    size_t row = shown.find("label \"" + label + "\"");
    if (row == std::string::npos) return "";
    // For the last row the search for a next one gives npos; npos less the start is still longer
    // than what remains, and substr then stops at the end of the text.
    return shown.substr(row, shown.find("  row ", row) - row);
}

}  // namespace

TEST_F(TerminalVisitTest, APraisedTestKeepsItsPraiseThroughItsCommentsAndBack) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"row 测试", {"label \"函数单元测试\""}},
        {"tap 赞", {"button \"1\" image \"zanclick\""}},
        // The comment screen knows the praise, so its button takes it back rather than praising twice.
        {"tap 评论",
         {"navigation bar \"评论\"", "label \"收藏 0  赞 1\"", "button \"赞\" image \"zanclick\""}},
        {"back", {"navigation bar \"测试\""}},
    });
    std::string transcript = visit(steps);
    expectEachScreen(transcript, steps);

    // The button is looked for within the test's own row, since the same count and image in
    // another row would otherwise satisfy the check.
    size_t from = 0;
    std::string list = shownAfter(transcript, from, "back").value_or("");
    EXPECT_NE(rowWith(list, "函数单元测试").find("button \"1\" image \"zanclick\""), std::string::npos)
        << list;
}

TEST_F(TerminalVisitTest, CancellingAnEmptySearchBringsTheNewestTestsBack) {
    // The end step brings row 10, the eleventh counted from 0, so the store holds more than the
    // list opens with when 测试 is entered again. The search for zzz then empties the list, and 取消
    // has to fill it from row 0 with the newest tests.
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        // The first visit stores both pages of tests.
        {"row 测试", {"label \"函数单元测试\""}},
        {"end", {"row 10\n"}},
        {"back", {}},
        {"row 测试", {"label \"函数单元测试\""}},
        {"tap 搜索", {"search bar placeholder \"搜索\" editing"}},
        {"type \"\" zzz", {}},
        {"enter \"\"", {"search bar \"zzz\"", "label \"暂无内容\""}},
        {"tap zzz", {"button \"取消\""}},
        {"tap 取消", {"search bar placeholder \"搜索\"", "row 0\n", "label \"函数单元测试\""}},
    });
    std::string transcript = visit(steps);
    expectEachScreen(transcript, steps);

    size_t from = 0;
    std::string list = shownAfter(transcript, from, "tap 取消").value_or("");
    // A missing 函数单元测试 fails here too: find then gives npos, the largest value, which is less than
    // nothing.
    EXPECT_LT(list.find("函数单元测试"), list.find("力学小测")) << list;
    EXPECT_EQ(list.find("三角函数测验"), std::string::npos)
        << "not the stored rows after the first page: " << list;
}

// The test is opened twice. The first time it is paused, continued and left by back without a
// hand-in; the second time it must start again at 1/3 and is answered to 3/3 and handed in. Both
// ways of leaving the page are thus behind the list that is checked.
TEST_F(TerminalVisitTest, AHandedInTestLeavesNothingOfItsPageOnTheList) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"row 测试", {"label \"函数单元测试\""}},
        {"row 函数单元测试", {"button \"开始测试\""}},
        {"tap 开始测试", {"label \"1/3 单选题\""}},
        {"tap 暂停", {"button \"继续\""}},
        {"tap 继续", {}},
        {"back", {"navigation bar \"测试\""}},
        {"row 函数单元测试", {"button \"开始测试\""}},
        {"tap 开始测试", {"label \"1/3 单选题\""}},
        {"tap A", {}},
        {"tap 下一题", {}},
        {"tap A", {}},
        {"tap 下一题", {"label \"3/3 判断题\""}},
        {"tap B", {}},
        {"tap 交卷", {"button \"继续答题\""}},
        {"tap 确定交卷", {"navigation bar \"测试\"", "label \"测试提交成功!\""}},
    });
    std::string transcript = visit(steps);
    expectEachScreen(transcript, steps);

    // A web page, the last question's heading and the 交卷 button each belong to the test's page, so
    // finding one after the hand-in means that a piece of it is still on the screen.
    size_t from = 0;
    std::string list = shownAfter(transcript, from, "tap 确定交卷").value_or("");
    EXPECT_EQ(list.find("web page"), std::string::npos) << list;
    EXPECT_EQ(list.find("3/3 判断题"), std::string::npos) << list;
    EXPECT_EQ(list.find("button \"交卷\""), std::string::npos) << list;
}

// A class test started from 我的收藏 is handed in as from 测试: the school takes its hand-in, the
// page closes, and every list that holds the test shows it done (waiting for its report).
TEST_F(TerminalVisitTest, ATestHandedInFromTheFavouritesIsTakenAndShowsDoneInEveryList) {
    // Only the first of the three questions is answered, so 交卷 brings up the choice with 继续答题, and
    // 确定交卷 hands the test in all the same. The refresh then loads the favourites again, and the
    // search in 测试 finds the same test in another list.
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"tab 我", {"label \"我的收藏\""}},
        {"row 我的收藏", {"navigation bar \"我的收藏\""}},
        {"wait 指数函数练习卷", {"label \"指数函数练习\""}},
        {"row 3.0", {"button \"开始测试\""}},
        {"tap 开始测试", {"label \"1/3 单选题\""}},
        {"tap A", {}},
        {"tap 交卷", {"button \"继续答题\""}},
        {"tap 确定交卷", {"label \"测试提交成功!\"", "navigation bar \"我的收藏\""}},
        {"refresh", {"navigation bar \"我的收藏\""}},
        {"wait 指数函数练习卷", {"label \"指数函数练习\""}},
        {"back", {"label \"我的收藏\""}},
        {"tab 学习", {}},
        {"row 测试", {"navigation bar \"测试\""}},
        {"tap 搜索", {"search bar placeholder \"搜索\" editing"}},
        {"type \"\" 指数函数", {}},
        {"enter \"\"", {"search bar \"指数函数\"", "label \"指数函数练习\""}},
    });
    std::string transcript = visit(steps);
    expectEachScreen(transcript, steps);

    // The position is shared by the three lookups. 指数函数练习卷 is waited for both before and after the
    // hand-in; because the position is already past 确定交卷, the second wait is the one found. The
    // commands must stay in the order of the steps.
    size_t from = 0;
    for (const char* command : {"tap 确定交卷", "wait 指数函数练习卷", "enter \"\""}) {
        std::string list = shownAfter(transcript, from, command).value_or("");
        std::string shownRow = rowWith(list, "指数函数练习");
        SCOPED_TRACE(command);
        EXPECT_NE(shownRow.find("image \"pinggu\""), std::string::npos) << list;
        // The old image must be gone as well, so a row that shows both images fails.
        EXPECT_EQ(shownRow.find("image \"xie\""), std::string::npos) << shownRow;
    }
    // This refusal of the hand-in must not show anywhere in the visit, so the whole transcript is
    // searched.
    EXPECT_EQ(transcript.find("试卷不存在"), std::string::npos);
}

TEST_F(TerminalVisitTest, NoVideoOfTheClassesStaysUnderTheFollowedChannelsOnceNoneOfThemHasAVideo) {
    // The channel is dropped first, and 视频 is then opened with the class videos on show. Choosing
    // 订阅 therefore has to replace a filled list with an empty one, not just leave an empty one
    // alone.
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"tab 我", {}},
        {"row 我的订阅", {"label \"物理名师订阅号\""}},
        // The one followed channel with videos.
        {"swipe 物理名师订阅号", {"取消订阅"}},
        {"tap 取消订阅", {"label \"英语听说订阅号\""}},
        {"back", {}},
        {"tab 学习", {}},
        {"row 视频", {"label \"集合与函数概念\""}},
        {"tap 筛选", {"label \"订阅\""}},
        {"tap 订阅", {"label \"暂无内容\""}},
        {"refresh", {}},
    });
    std::string transcript = visit(steps);
    expectEachScreen(transcript, steps);

    // The lookup comes before the continue so that the position moves on with each step. 集合与函数概念
    // rightly shows when 视频 opens, so only the screens after the filter and after the refresh are
    // checked for it.
    size_t from = 0;
    for (const Step& step : steps) {
        std::string shown =
            shownAfter(transcript, from, step.echoed.empty() ? step.command : step.echoed).value_or("");
        if (step.command != "tap 订阅" && step.command != "refresh") continue;
        for (const char* video : {"集合与函数概念", "牛顿第一定律", "英语音标入门"})
            EXPECT_EQ(shown.find(video), std::string::npos) << step.command << ": " << shown;
    }
}

// A channel's test handed in from its channel's page is logged by its source id: the school, which
// lists it by its channel file id, shows it done on the page loaded again and in 我的收藏.
TEST_F(TerminalVisitTest, AChannelTestHandedInOnItsChannelsPageShowsDoneThereAndAmongTheFavourites) {
    // The test is made a favourite before it is handed in, which is what puts it in 我的收藏 for the
    // last step. Going back and opening the channel again makes the page load anew, so the done
    // state cannot come from the page that was open during the hand-in.
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"tab 我", {}},
        {"row 我的订阅", {"label \"物理名师订阅号\""}},
        {"row 物理名师订阅号", {"label \"受力分析小测\""}},
        {"tap shoucangkong in row 1.0", {"button image \"shoucangshixin\" selected"}},
        {"row 受力分析小测", {"button \"开始测试\""}},
        {"tap 开始测试", {"label \"1/3 单选题\""}},
        {"tap A", {}},
        {"tap 交卷", {"button \"继续答题\""}},
        {"tap 确定交卷", {"label \"测试提交成功!\"", "navigation bar \"订阅号\""}},
        {"back", {"navigation bar \"我的订阅\""}},
        {"row 物理名师订阅号", {"label \"受力分析小测\""}},
        {"back", {}},
        {"back", {}},
        {"row 我的收藏", {"label \"受力分析小测\""}},
    });
    std::string transcript = visit(steps);
    expectEachScreen(transcript, steps);

    size_t from = 0;
    // 物理名师订阅号 is opened twice, at places 3 and 11 of the list above counted from 0. Steps that
    // signedIn puts in front move both up; the bound of 10 passes over the first, before the
    // hand-in, as long as there are at most six. The loop stops short of the last step, which is
    // looked up after it. Adding steps before the hand-in means checking this bound.
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        std::string shown = shownAfter(transcript, from, steps[i].command).value_or("");
        if (i < 10 || steps[i].command != "row 物理名师订阅号") continue;
        EXPECT_NE(rowWith(shown, "受力分析小测").find("image \"pinggu\""), std::string::npos) << shown;
    }
    // The position now stands behind the earlier steps, so this lookup reads the last screen, the
    // favourites.
    std::string favourites = shownAfter(transcript, from, steps.back().command).value_or("");
    EXPECT_NE(rowWith(favourites, "受力分析小测").find("image \"pinggu\""), std::string::npos) << favourites;
}
