// A reply to a comment that is itself a reply, on every screen that shows comment rows: the post
// answers the row replied to, not the comment that row answered.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controllers/Chat/CommunicateDetailViewController.h"
#include "Controllers/Discuss/DiscussViewController.h"
#include "Controllers/Movie/MovieDetailViewController.h"
#include "Models/Items/DataListModel.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "Utils/Chat/ActivityItems.h"
#include "Views/MovieDetailTableViewCell.h"
#include "support/ChatScreenFixture.h"
#include "support/CommentPages.h"
#include "demo-school/SchoolServices.h"

namespace {

// 作者101's comment 7 answers 作者102's comment 2; it tops the page, as the newest.
constexpr int64_t kReplyId = 7;
// The row shows "回复@", the ReplyTo name, a colon and a space, then the comment, so the reply to
// 作者102 reads as this whole string. The tests find the row by it, so it must change together with
// the page built in SetUp.
const char* const kReplyShown = "回复@作者102: 我也这么想";
// Names the author of the tapped row, 作者101, where the row's own text names 作者102. Finding a field
// under this prompt already shows that the bar is addressed to the right person.
const char* const kReplyPrompt = "回复@作者101:";

class ReplyToAReplyTest : public ChatScreenFixture {
protected:
    void SetUp() override {
        ChatScreenFixture::SetUp();
        // ParentId 2 and Id 7 differ on purpose: a post that carried on the row's own parent would
        // send 2, and the parentId check would catch it.
        Value::Array page{Value::Dictionary{{"Id", kReplyId},
                                            {"UserId", "101"},
                                            {"UserName", "作者101"},
                                            {"Comment", "我也这么想"},
                                            {"CreateTime", "2016-03-01 09:00:00"},
                                            {"ParentId", 2},
                                            {"ReplyTo", "作者102"},
                                            {"ReplyToUserId", "102"}}};
        // The older rows go in behind the reply, which therefore stays first on the page.
        Value older = commentRows(1, 2);
        for (const Value& row : older.array()) page.push_back(row);
        answerCommentPages(server, {Value(page)}, 3);
        // Accepts any post with State 1 and an empty Error. Without a scripted success the bar
        // would not empty and the test's wait could not end.
        server.reply("/Index", "AddComment",
                     ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", 90}}));
    }

    // The resource's id 42 and attribute "class" are what the post must carry later as sourceId
    // and sourceAttribute.
    std::shared_ptr<UIViewController> openDiscussion() {
        auto resource = std::make_shared<DataListModel>();
        resource->resourceId = 42;
        resource->attribute = "class";
        auto discussion = create<DiscussViewModel>(
            app->services,
            Value::Dictionary{{"dataListModel", Value(resource)},
                              {"interactiveModel", Value(ViewInteractiveModel::initWithObject(resource))}});
        // Kept so that the test can wait for the comment list to finish its reload; every opener
        // sets it for its own screen.
        commentList = discussion->requestDataCommand;
        return std::make_shared<DiscussViewController>(discussion);
    }

    std::shared_ptr<UIViewController> openActivityThread() {
        // The item has to be stored first, because the next statement takes the front of the
        // user's stored items and an empty list has no front.
        storeActivityItem(kUserId, "李老师", "1700000000000");
        auto thread =
            create<CommunicateDetailViewModel>(app->services, Value(currentUserActivityItems().front()));
        commentList = thread->requestDataCommand;
        return std::make_shared<CommunicateDetailViewController>(thread);
    }

    // The page needs two scripted answers besides the comments: the video's details, which give a
    // cc_id, and the play information, which gives an address on the test server. Both are in
    // place before the view controller exists. The video's id "9" becomes the post's sourceId.
    std::shared_ptr<UIViewController> openVideo() {
        server.reply("/Index", "GetVideoDetailInfoByVideoId",
                     ScriptedReply::json(Value::Dictionary{
                         {"State", 1},
                         {"Error", ""},
                         {"Data", Value::Dictionary{{"data", Value::Dictionary{{"cc_id", "cc-9"}}}}}}));
        server.reply(
            SchoolServices::kPlayInfoPath, "",
            ScriptedReply::json(Value::Dictionary{
                {"status", 0}, {"statusinfo", ""}, {"url", server.url("/v.mp4")}, {"duration", 100}}));
        auto video = std::make_shared<MovieDetailModel>();
        video->videoId = "9";
        video->attribute = "class";
        video->lessViewCount = 5;
        auto page = create<MovieDetailViewModel>(
            app->services,
            Value::Dictionary{{"movieDetailModel", Value(video)},
                              {"interactiveModel", Value(std::make_shared<ViewInteractiveModel>())}});
        commentList = page->requestDataCommand;
        return std::make_shared<MovieDetailViewController>(page);
    }

    // The reply button of the row showing the reply, once a finger can reach it: the page's
    // loading overlay is gone.
    std::shared_ptr<UIButton> replyButtonOfTheReply() {
        std::shared_ptr<MovieDetailTableViewCell> row;
        // Each turn looks for the text and climbs its superviews to the nearest comment cell.
        // While the text is not on screen the climb does not start and the wait goes on. Once
        // found, the row is kept, so later turns only test whether its button can be reached.
        runUntil([&] {
            auto text = ScreenInspector::findViewWithText(kReplyShown);
            for (auto view = text; view && !row; view = view->superview())
                row = std::dynamic_pointer_cast<MovieDetailTableViewCell>(view);
            return row && ScreenInspector::isReachable(row->replyButton);
        });
        return row->replyButton;
    }

    // Picks the AddComment requests out of everything the server received, since opening a screen
    // and reloading its list send requests of their own.
    std::vector<RecordedRequest> posts() const {
        std::vector<RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.operation() == "AddComment") found.push_back(request);
        return found;
    }

    // The open screen's comment pages.
    std::shared_ptr<Command> commentList;
};

TEST_F(ReplyToAReplyTest, TheSchoolGetsTheRowRepliedToAsTheParentWithTheItemAndTheStudent) {
    struct Screen {
        const char* name;
        // Called inside the loop, not while the table is built, so commentList belongs to the
        // screen under test and not to the last one in the table.
        std::function<std::shared_ptr<UIViewController>()> open;
        const char* sourceId;
        const char* sourceType;
        const char* attribute;
    } screens[] = {
        {"comment screen", [this] { return openDiscussion(); }, "42", "1", "class"},
        {"activity thread", [this] { return openActivityThread(); }, "501", "1", "class"},
        {"video page", [this] { return openVideo(); }, "9", "2", "class"},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        // Drops the previous screen's requests; otherwise the second round would count two posts
        // and fail the check for exactly one.
        server.clearRequests();
        show(s.open());
        ASSERT_TRUE(ScreenInspector::tap(replyButtonOfTheReply()));
        auto field = std::dynamic_pointer_cast<UITextField>(ScreenInspector::fieldNamed(kReplyPrompt));
        // A missing prompt or a field of another type both end as null here, and the dump of the
        // screen tells which.
        ASSERT_TRUE(field) << ScreenInspector::describeScreen();
        ASSERT_TRUE(ScreenInspector::typeText(field, "说得对"));
        ASSERT_TRUE(ScreenInspector::pressReturn(field));
        // The bar empties once the school has taken the post, and page 1 comes again.
        runUntil([&] { return !posts().empty() && field->text().empty() && commentList->isEnabled(); });

        // Stops the test before front() would be called on an empty list, and also catches a post
        // sent twice.
        ASSERT_EQ(posts().size(), 1u);
        RecordedRequest post = posts().front();
        // Must be 7, the row tapped, and not 2, the comment that row answered.
        EXPECT_EQ(post.field("parentId"), std::to_string(kReplyId));
        EXPECT_EQ(post.field("comment"), "说得对");
        EXPECT_EQ(post.field("sourceId"), s.sourceId);
        EXPECT_EQ(post.field("sourceType"), s.sourceType);
        EXPECT_EQ(post.field("sourceAttribute"), s.attribute);
        EXPECT_EQ(post.field("userId"), kUserId);
        EXPECT_EQ(post.field("username"), kStudentName);
        EXPECT_EQ(post.field("usercode"), "S2016001");
        EXPECT_EQ(post.field("usertype"), "1");
        EXPECT_EQ(post.field("schoolId"), "12");
        // Taken off without animation, so the screen is gone before the next round shows its own.
        navigation()->popViewControllerAnimated(false);
    }
}

}  // namespace
