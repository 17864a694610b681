#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Controllers/Chat/CommunicateDetailViewController.h"
#include "Platform/UIKit/ListActions.h"
#include "Utils/Chat/ActivityItems.h"
#include "Utils/KAVOCacheManage.h"
#include "Views/MovieDetailTableViewCell.h"
#include "support/ChatScreenFixture.h"
#include "support/CommentPages.h"
#include "support/HeldReplies.h"

namespace {

// The thread behind an activity item, whose first comment changes author as the thread is pulled
// down again, over an avatar service whose answers wait until the test lets them go. The avatar
// service names a person's portrait as it was when asked: the nth ask of a person answers their
// nth picture, as after an upload each time. Pictures are never loaded: a row is judged by the
// address it names.
class CommentRowPortraitTest : public ChatScreenFixture {
protected:
    void SetUp() override {
        ChatScreenFixture::SetUp();
        KAVOCacheManage::sharedInstance().portraitDict.clear();
        server.reply(
            "/API_User/avatar", "",
            avatars.hold(HeldReplies::byQuery("userId"), [](const RecordedRequest& request, size_t nth) {
                return ScriptedReply::raw(200, "text/plain",
                                          portraitOf(request.queryValue("userId").value_or(""), nth));
            }));
        UIImageView::setImageLoader([](const std::string&, size_t, UIImageView::LoadCompletion) {});
        storeActivityItem(kUserId, "李老师", "1700000000000");
    }
    void TearDown() override {
        UIImageView::setImageLoader(nullptr);
        KAVOCacheManage::sharedInstance().portraitDict.clear();
        ChatScreenFixture::TearDown();
    }

    static std::string portraitOf(const std::string& userId, size_t nth) {
        return "http://img/" + userId + "-" + std::to_string(nth);
    }

    // The thread's one comment is by `author`, and shows once the page has come.
    void showCommentBy(int author) {
        Value row = commentRows(1, 1)[0];
        row.set("UserId", std::to_string(author));
        row.set("UserName", "作者" + std::to_string(author));
        answerCommentPages(server, {Value(Value::Array{row})}, 1);
        if (!screen) {
            screen = std::make_shared<CommunicateDetailViewController>(
                create<CommunicateDetailViewModel>(app->services, Value(currentUserActivityItems().front())));
            show(screen);
        } else {
            ASSERT_TRUE(ScreenInspector::pullToRefresh());
        }
        runUntil(
            [&] { return firstRow() && firstRow()->firstLabel->text() == "作者" + std::to_string(author); });
    }

    std::shared_ptr<MovieDetailTableViewCell> firstRow() const {
        return std::dynamic_pointer_cast<MovieDetailTableViewCell>(
            screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    }

    // Lets the avatar service answer the `nth` ask for `userId`'s portrait, and runs the loop until
    // the app has had the answer: a request ends as the app takes its answer.
    void answer(const std::string& userId, size_t nth) {
        size_t awaited = RunLoop::main().awaitedWorkCount();
        avatars.letGo(userId, nth);
        runUntil([&] { return RunLoop::main().awaitedWorkCount() < awaited; });
    }

    HeldReplies avatars;
    std::shared_ptr<CommunicateDetailViewController> screen;
};

}  // namespace

// The row that shows another comment asks for its author's portrait; what the avatar service
// answers for whom the row showed before never shows there, whenever it comes.
TEST_F(CommentRowPortraitTest, TheRowNeverShowsThePortraitAskedForItsEarlierAuthor) {
    struct Answer {
        std::string userId;
        size_t nth;
    };
    const struct Case {
        const char* name;
        // The first comment's author on each showing of the thread, in turn.
        std::vector<int> authors;
        // The avatar service's answers, in the order they come.
        std::vector<Answer> answers;
        std::string shown;
    } cases[] = {
        {"another author, the first's answer last",
         {201, 202},
         {{"202", 1}, {"201", 1}},
         portraitOf("202", 1)},
        {"another author, the first's answer first",
         {301, 302},
         {{"301", 1}, {"302", 1}},
         portraitOf("302", 1)},
        {"the first author again, whose portrait changed meanwhile",
         {401, 402, 401},
         {{"401", 2}, {"401", 1}, {"402", 1}},
         portraitOf("401", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, size_t> asked;
        for (int author : c.authors) {
            showCommentBy(author);
            const std::string userId = std::to_string(author);
            ++asked[userId];
            runUntil([&] { return avatars.arrived(userId) == asked[userId]; });
            ASSERT_EQ(avatars.arrived(userId), asked[userId]) << "asked once for each showing";
        }
        for (const Answer& each : c.answers) {
            answer(each.userId, each.nth);
            auto row = firstRow();
            ASSERT_TRUE(row);
            const std::string& named = row->headImageView->imageURL();
            EXPECT_TRUE(named.empty() || named == c.shown)
                << named << " shows once " << each.userId << "'s ask " << each.nth << " is answered";
        }
        // Every ask has been answered: nothing the app waits for is left.
        runUntil([] { return RunLoop::main().awaitedWorkCount() == 0; });
        ASSERT_TRUE(firstRow());
        EXPECT_EQ(firstRow()->headImageView->imageURL(), c.shown);
        navigation()->popViewControllerAnimated(false);
        screen.reset();
    }
}
