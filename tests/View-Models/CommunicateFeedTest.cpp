/*
 * Follows a user's activity feed from stored records to the screen, and on to the comment thread
 * that a row opens. Feed tests store records first, show the screen, then delete or clear through
 * the view model's command or the sheet, and compare the visible list, the store and the number of
 * deletion notifications. Thread tests script the server's answer before each request and watch
 * the page index, the rows and the overlay message. List, store and notifications need not change
 * at the same moment, so the tests wait for what they check.
 */
#include <gtest/gtest.h>

#include "Controllers/Chat/CommunicateViewController.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/PendingTransition.h"
#include "Platform/UIKit/SystemAlert.h"
#include "Utils/Chat/ActivityItems.h"
#include "View-Models/Chat/CommunicateDetailViewModel.h"
#include "Views/Chat/CommunicateTableViewCell.h"
#include "support/ChatScreenFixture.h"

namespace {

const char* const kOtherUser = "someone-else";

class CommunicateFeedTest : public ChatScreenFixture {
protected:
    std::shared_ptr<CommunicateViewController> showFeed() {
        auto screen =
            std::make_shared<CommunicateViewController>(create<CommunicateViewModel>(app->services));
        show(screen);
        return screen;
    }

    // Reads only the first section and treats both an unset source and one without sections as no
    // names, so it can be polled while deletes are under way.
    static std::vector<std::string> names(const CommunicateViewModel& model) {
        std::vector<std::string> found;
        const auto& sections = model.dataSource.get();
        if (!sections || sections->empty()) return found;
        for (const Value& row : sections->front()) found.push_back(row.objectAs<MyCommentRecord>()->name);
        return found;
    }

    // Counts in the store itself, so it tells whether a delete was saved and not just taken off
    // the list.
    size_t storedFor(const std::string& userId) {
        return MyCommentRecord::countOfEntitiesWithPredicate(
            Predicate::predicateWithFormat("myId = %@", userId));
    }

    // A page of comments as the course service answers.
    void replyComments(const Value& page, int total, int state = 1) {
        // The error text goes out even when state is 1, so a caller that showed it without
        // checking the state would be caught.
        server.reply("/Index", "GetCommentList",
                     ScriptedReply::json(Value::Dictionary{
                         {"State", state}, {"Error", "没有权限"}, {"Data", page}, {"DataCount", total}}));
    }

    static Value comments(int from, int count) {
        Value::Array page;
        // Ids run from the given start, so comments(11, 2) makes 11 and 12 and continues the page
        // made by comments(1, 10).
        for (int i = from; i < from + count; ++i)
            page.push_back(
                Value::Dictionary{{"id", i}, {"userName", "同学" + std::to_string(i)}, {"comment", "评论"}});
        return page;
    }

    // Runs the command to its end, whether it completes or fails, with the overlay free for the
    // message it may show.
    void runCommand(const std::shared_ptr<Command>& command) {
        KAVOHudUtils::shareInstance().reset();
        bool done = false;
        // Both endings set done, so a failed request does not leave the loop waiting.
        command->execute().subscribe(
            {.error = [&](const Error&) { done = true; }, .completed = [&] { done = true; }});
        runUntil([&] { return done; });
    }
};

TEST_F(CommunicateFeedTest, TheFeedListsTheUsersItemsNewestFirstAndDeletesTheChosenRecord) {
    // Two of the user's records have the same name and time, so a delete cannot tell them apart by
    // content. The other user's record is the newest of all and would top the list if it were not
    // filtered out.
    storeActivityItem(kUserId, "张小雨", "1700000000000");
    storeActivityItem(kUserId, "李老师", "1700000100000");
    storeActivityItem(kUserId, "李老师", "1700000100000");
    storeActivityItem(kOtherUser, "陈一鸣", "1700000200000");
    int told = 0;
    auto observer = NotificationCenter::defaultCenter().addObserver(
        kActivityItemsDeletedNotification, nullptr, [&](const Notification&) { ++told; });
    auto screen = showFeed();
    auto model = screen->viewModel();
    EXPECT_EQ(model->title.get(), "动态");
    EXPECT_EQ(names(*model), (std::vector<std::string>{"李老师", "李老师", "张小雨"}));
    EXPECT_FALSE(screen->clearButton->isHidden());

    // Two deletes before either save has ended: each takes away its own record.
    model->clearDataAtIndexCommand->execute(indexPathValue({0, 2}));
    // Row 2 was the oldest item and row 0 is one of the two equal ones, so exactly one of the
    // equal pair must remain.
    model->clearDataAtIndexCommand->execute(indexPathValue({0, 0}));
    runUntil([&] { return names(*model).size() == 1; });
    EXPECT_EQ(names(*model), (std::vector<std::string>{"李老师"}));
    // The list shrinks before the saves need to have ended, so the store is waited for separately.
    runUntil([&] { return storedFor(kUserId) == 1; });
    EXPECT_EQ(storedFor(kOtherUser), 1u);

    model->clearDataAtIndexCommand->execute(indexPathValue({0, 0}));
    // Deleting the last item must also hide the clear button, which was visible while there was
    // something to clear.
    runUntil([&] { return names(*model).empty() && screen->clearButton->isHidden(); });
    waitFor("还没有最新动态");
    EXPECT_EQ(told, 3) << "each delete told, once saved";
}

TEST_F(CommunicateFeedTest, ClearingIsOfferedBehindAQuestionAndKeepsAnotherUsersItems) {
    storeActivityItem(kUserId, "张小雨", "1700000000000");
    storeActivityItem(kOtherUser, "陈一鸣", "1700000200000");
    int told = 0;
    auto observer = NotificationCenter::defaultCenter().addObserver(
        kActivityItemsDeletedNotification, nullptr, [&](const Notification&) { ++told; });
    auto screen = showFeed();
    // The sheet's choice runs once the sheet has slid away: on the loop's own clock, not the
    // machine's, which may be set back at any moment.
    Clock::useManual(Clock::now());
    ASSERT_TRUE(ScreenInspector::tapText("清空"));
    auto sheet = SystemAlert::topAlert();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->message(), "确定要清空动态列表?");
    EXPECT_EQ(sheet->buttonTitles(), (std::vector<std::string>{"清空动态列表", "取消"}));
    ASSERT_TRUE(ScreenInspector::answerAlert("清空动态列表"));
    // Answering the sheet only records the choice; the record is still stored until the sheet's
    // transition has run.
    EXPECT_EQ(storedFor(kUserId), 1u) << "nothing goes before the sheet has gone";
    // Moves the manual clock by exactly one transition, which dismisses the sheet and lets the
    // chosen action start. Without this step the wait below would never end.
    RunLoop::main().advance(kPresentationTransitionDuration);
    EXPECT_EQ(navigation()->presentedViewController(), nullptr) << "the sheet has gone";
    // Clearing leaves the data source unset instead of holding an empty section.
    runUntil([&] { return !screen->viewModel()->dataSource.get().has_value(); });
    EXPECT_EQ(storedFor(kUserId), 0u);
    EXPECT_EQ(storedFor(kOtherUser), 1u);
    // A clear is announced once as a whole, unlike single deletes, which are announced one by one.
    EXPECT_EQ(told, 1);
}

TEST_F(CommunicateFeedTest, ARowShowsItsTimeInTheDevicesZoneAndOpensTheThreadWithTheRecord) {
    // Builds the expected text with the same zone-dependent formatter, so the test holds on a
    // machine in any time zone.
    auto shown = [](int64_t milliseconds) {
        return formatDate(Date::fromMillisecondsSince1970(milliseconds).value(), "yyyy-MM-dd HH:mm:ss");
    };
    // A time past the clock's range shows as one that is no number does.
    const std::pair<const char*, std::string> times[] = {
        {"1700000000999", shown(1700000000999)},
        {"-1000", shown(-1000)},
        {"不是数字", shown(0)},
        {"9007199254740992", shown(0)},
        {"9223372036854775807", shown(0)},
        {"-9223372036854775808", shown(0)},
        {"99999999999999999999", shown(0)},
    };
    // The format stops at seconds, so the 999 milliseconds are dropped. -1000 is a valid time one
    // second before 1970, while text or a number that is out of range falls back to time 0.
    for (const auto& [time, text] : times)
        EXPECT_EQ(CommunicateTableViewCell::dateWithTimestamp(time), text) << time;
    // Scripted before the tap, so that a request made by the opening thread already finds an
    // answer.
    replyComments(Value::Array{}, 0);
    storeActivityItem(kUserId, "张小雨", "1700000000000");
    auto screen = showFeed();
    screen->tableView()->tapRowAtIndexPath({0, 0});
    runUntil([&] { return topScreen()->className() == "CommunicateDetailViewController"; });
    auto thread = std::dynamic_pointer_cast<KAVOViewController>(topScreen());
    auto detail = std::dynamic_pointer_cast<CommunicateDetailViewModel>(thread->viewModel());
    ASSERT_TRUE(detail && detail->myCommentRecord);
    // The thread must get the record behind the tapped row, since its request is built for that
    // item.
    EXPECT_EQ(detail->myCommentRecord, currentUserActivityItems().front());
    EXPECT_EQ(*detail->requestModel->sourceId, "501");
    EXPECT_EQ(*detail->requestModel->pageSize, "10");
}

TEST_F(CommunicateFeedTest, TheThreadPagesOnAndStepsBackWhenAPageFails) {
    showMessages();
    storeActivityItem(kUserId, "张小雨", "1700000000000");
    auto model = create<CommunicateDetailViewModel>(app->services, Value(currentUserActivityItems().front()));
    EXPECT_EQ(model->title.get(), "评论");
    EXPECT_EQ(model->haveNoMoreDataTip.get(), 1);

    // Ten rows arrive out of a total of 12. The title shows the total, not the number of rows
    // loaded so far.
    replyComments(comments(1, 10), 12);
    runCommand(model->requestDataCommand);
    EXPECT_EQ(model->title.get(), "评论 12");
    EXPECT_EQ(rowCount(model->dataSource.get()), 10u);
    EXPECT_EQ(model->haveNoMoreDataTip.get(), 0);

    replyComments(comments(11, 2), 12);
    // The caller moves the page index on before a request; the command then appends the rows, 10 +
    // 2 = 12, instead of replacing them.
    model->requestModel->pageIndex = "2";
    runCommand(model->requestDataCommand);
    EXPECT_EQ(rowCount(model->dataSource.get()), 12u);

    replyComments(Value::Array{}, 12);
    model->requestModel->pageIndex = "3";
    runCommand(model->requestDataCommand);
    EXPECT_EQ(shownMessage(), "没有更多数据");
    EXPECT_EQ(model->haveNoMoreDataTip.get(), 1);
    // An empty page is a successful answer, so the index stays at 3 and the loaded rows are kept.
    EXPECT_EQ(*model->requestModel->pageIndex, "3");
    EXPECT_EQ(rowCount(model->dataSource.get()), 12u);

    // State 0 is a refusal. The index steps back from 3 to 2, so the next attempt asks for the
    // refused page again.
    replyComments(Value(), 0, 0);
    runCommand(model->requestDataCommand);
    EXPECT_EQ(shownMessage(), "没有权限");
    EXPECT_EQ(*model->requestModel->pageIndex, "2");

    server.reply("/Index", "GetCommentList", ScriptedReply::raw(500, "text/plain", "down"));
    model->requestModel->pageIndex = "1";
    runCommand(model->requestDataCommand);
    EXPECT_EQ(shownMessage(), "网络请求失败");
    // Page 1 is the lowest, so a failure there does not step back to 0. The 12 rows stay as well.
    EXPECT_EQ(*model->requestModel->pageIndex, "1");
    EXPECT_EQ(rowCount(model->dataSource.get()), 12u);
}

TEST_F(CommunicateFeedTest, ASentReplyReloadsTheFirstPageAndAFailedOneSaysTheNetworkFailed) {
    showMessages();
    storeActivityItem(kUserId, "张小雨", "1700000000000");
    auto model = create<CommunicateDetailViewModel>(app->services, Value(currentUserActivityItems().front()));
    // The user's name and school are filled in on creation, which leaves just the comment text to
    // be supplied.
    EXPECT_EQ(*model->addCommentModel->userName, kStudentName);
    EXPECT_EQ(*model->addCommentModel->schoolId, "12");

    replyComments(comments(1, 1), 1);
    server.reply("/Index", "AddComment",
                 ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", nullptr}}));
    // Starts from page 4 so that the return to page 1 after sending can be seen.
    model->requestModel->pageIndex = "4";
    model->addCommentModel->comment = "我也想知道";
    model->sendCommentCommand->execute();
    // Waits for the reloaded row rather than for the send command, because the reload is what the
    // test is after. A reply with State 1 and null data counts as sent.
    runUntil([&] { return rowCount(model->dataSource.get()) == 1; });
    EXPECT_EQ(*model->requestModel->pageIndex, "1");

    server.reply("/Index", "AddComment", ScriptedReply::raw(500, "text/plain", "down"));
    runCommand(model->sendCommentCommand);
    EXPECT_EQ(shownMessage(), "网络请求失败");
}

}  // namespace
