/*
 * Tests a discussion from its requests to the rows, counters and messages that result. The usual
 * course is to script the server, build the discussion for the current item, load a page or send a
 * post, and run the loop until a condition holds, since commands finish later than execute
 * returns. Comment pages also bring the service's total, which goes to the counters and to cached
 * test rows. The server and the message display outlive a single discussion, so tests that loop
 * over cases clear what the previous case left there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Models/Comment.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/ExamListModel.h"
#include "Models/Items/MyClassDetailModel.h"
#include "Models/Items/MyFileStore.h"
#include "Models/Records/ExamListRecord.h"
#include "View-Models/DiscussFixture.h"
#include "support/HostileNumbers.h"
#include "support/ValuePrinting.h"

namespace {

using Texts = std::vector<std::string>;

// Starts from the class resource 42. A test about another kind of item replaces item, while
// counters stay the ones made from that resource.
class DiscussViewModelTest : public DiscussFixture {
protected:
    void SetUp() override {
        DiscussFixture::SetUp();
        useResource();
    }

    // Asks for page `pageIndex` as the screen does and runs the request to its end.
    void load(DiscussViewModel& discussion, const std::string& pageIndex) {
        // The page travels in the request model, not as an argument of the command, so it must be
        // set before execute.
        discussion.discussRequestModel->pageIndex = pageIndex;
        discussion.requestDataCommand->execute();
        // Waiting for the command to stop covers failed requests too, where no new rows would ever
        // signal the end.
        runUntil([&] { return !executing(*discussion.requestDataCommand); });
    }

    // Ids in the order on screen, from the first section. Without a data source the list is empty,
    // but a row that is not a Comment with an id breaks the precondition of the dereferences.
    static Texts shownIds(const DiscussViewModel& discussion) {
        Texts ids;
        const auto& sections = discussion.dataSource.get();
        if (!sections) return ids;
        for (const Value& row : sections->at(0))
            ids.push_back(std::to_string(*row.objectAs<Comment>()->commentId));
        return ids;
    }

    // Keeps the order of the requests and any repeats, so a comparison shows both who was asked
    // for and how often.
    Texts portraitLookups() const {
        Texts ids;
        for (const auto& request : requestsOf("/API_User/avatar"))
            ids.push_back(*request.queryValue("userId"));
        return ids;
    }
};

}  // namespace

TEST_F(DiscussViewModelTest, EachKindOfItemAsksForTheCommentsOfItsOwnSource) {
    auto resource = std::make_shared<DataListModel>();
    resource->resourceId = 42;
    resource->attribute = "class";
    auto channelFile = std::make_shared<DataWithNoBindModel>();
    channelFile->fileId = 9;
    channelFile->fileType = 3;
    auto classFile = std::make_shared<MyClassDetailModel>();
    classFile->fileId = 5;
    classFile->fileType = 1;
    auto test = std::make_shared<ExamListModel>();
    test->examId = "E7";
    test->attribute = "subscription";
    auto favourite = std::make_shared<MyFileStore>();
    favourite->fileId = "8";
    favourite->attribute = "class";
    struct Case {
        const char* name;
        ObjectPtr item;
        int resourceType;
        Texts fields;  // sourceid, sourcetype, sourceattr
    };
    // resourceType is the view model's own number and differs from the sourcetype sent: a
    // favourite is 5 but asks as "1", a channel file is 4 but asks as "3". No attribute is set
    // above on the channel file or the class file, yet their requests must carry "subscription"
    // and "class".
    const std::vector<Case> cases = {
        {"a resource", resource, 1, {"42", "1", "class"}},
        {"a test", test, 3, {"E7", "3", "subscription"}},
        {"a channel file", channelFile, 4, {"9", "3", "subscription"}},
        {"a favourite counts as a resource", favourite, 5, {"8", "1", "class"}},
        {"a class file", classFile, 7, {"5", "1", "class"}},
    };
    answerPages({}, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves only this case's requests in the record, so the count of 1 and index 0 below
        // refer to it.
        server.clearRequests();
        item = c.item;
        auto discussion = makeDiscussion();
        EXPECT_EQ(discussion->resourceType, c.resourceType);
        load(*discussion, "1");
        auto requests = requestsOf(kCommentList);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ((Texts{*requests[0].field("sourceid"), *requests[0].field("sourcetype"),
                         *requests[0].field("sourceattr")}),
                  c.fields);
        EXPECT_EQ(requests[0].field("parentId"), "0");
        EXPECT_EQ(requests[0].field("pageindex"), "1");
        EXPECT_EQ(requests[0].field("pagesize"), "10");
    }
}

TEST_F(DiscussViewModelTest, EachAuthorsPortraitIsLookedUpOnceForTheLifeOfTheScreen) {
    // Takes the place of the fixture's avatar reply, so that author 102 fails while the others
    // still get a portrait.
    server.reply("/API_User/avatar", "", [](const RecordedRequest& request) {
        std::string id = request.queryValue("userId").value_or("");
        if (id == "102") return ScriptedReply::raw(404, "text/plain", "");
        return ScriptedReply::raw(200, "text/plain", "http://img/" + id);
    });
    answerPages({comments(1, 10), comments(11, 20)}, 20);
    auto discussion = makeDiscussion();
    load(*discussion, "1");
    // Ten rows have three authors, first met in the order 101, 102, 100, and lead to three
    // lookups.
    EXPECT_EQ(portraitLookups(), (Texts{"101", "102", "100"}));
    const auto& page = discussion->dataSource.get()->at(0);
    ASSERT_EQ(page.size(), 10u);
    EXPECT_EQ(page[0].objectAs<Comment>()->headerUrl, "http://img/101");
    EXPECT_EQ(page[1].objectAs<Comment>()->headerUrl, "") << "a failed lookup leaves the default portrait";
    // The failure is remembered as an empty entry. Because the key exists, page 2 does not ask for
    // 102 again.
    EXPECT_EQ(discussion->userPortraitDic.at("102"), "");

    load(*discussion, "2");
    EXPECT_EQ(portraitLookups().size(), 3u) << "the next page by the same authors, the failed one included";
    EXPECT_EQ(shownIds(*discussion).size(), 20u);
    EXPECT_EQ(shownIds(*discussion).back(), "20");
}

TEST_F(DiscussViewModelTest, AnAuthorIdAsANumberIsTheSameAuthorAndARowWithoutAnAuthorAsksNothing) {
    // Four rows: the author as text, the same author as a number, a null author, and a string that
    // is not a row at all.
    Value page = Value::Array{Value::Dictionary{{"Id", 1}, {"UserId", "101"}},
                              Value::Dictionary{{"Id", 2}, {"UserId", 101}},
                              Value::Dictionary{{"Id", 3}, {"UserId", Value()}}, Value("不是一行")};
    answerPages({page}, 4);
    auto discussion = makeDiscussion();
    load(*discussion, "1");
    EXPECT_EQ(portraitLookups(), (Texts{"101"}));
    Texts portraits;
    // Reads the raw responses because they keep all four entries; the null author and the string
    // both give an empty text here.
    for (const Value& row : discussion->responses.array()) portraits.push_back(row["HeaderUrl"].string());
    EXPECT_EQ(portraits, (Texts{"http://img/101", "http://img/101", "", ""}));
}

// A numeric author id that fails Value's check names no one: no portrait is looked up for it, least
// of all the user "0"'s. Text is an id as it is.
TEST_F(DiscussViewModelTest, AnAuthorIdThatFailsTheNumberCheckAsksNothing) {
    Value page = Value::Array{};
    Texts lookups;
    for (const HostileNumber& hostile : hostileNumbers()) {
        if (!hostile.value().isNumber()) continue;
        // The count is read before the row is added, so the ids run 1, 2, 3 and stay distinct.
        page.append(Value::Dictionary{{"Id", page.count() + 1}, {"UserId", hostile.value()}});
        // A non-zero `whole` is the id expected in a lookup, written as decimal text; zero means
        // that no request is expected. Since an author is looked up once, the non-zero numbers
        // must differ from each other for this list to match.
        if (hostile.whole) lookups.push_back(std::to_string(hostile.whole));
    }
    answerPages({page}, static_cast<int64_t>(page.count()));
    auto discussion = makeDiscussion();
    load(*discussion, "1");
    EXPECT_EQ(portraitLookups(), lookups);
    // A row whose author is not accepted is still kept as a comment.
    ASSERT_EQ(discussion->responses.count(), page.count());
}

TEST_F(DiscussViewModelTest, TheServicesTotalReachesTheCountersAndEveryCachedRowOfATest) {
    auto test = std::make_shared<ExamListModel>();
    test->examId = "E7";
    test->attribute = "class";
    item = test;
    // Two owners times two tests gives four cached rows, all starting at 3. This lets the test
    // show that the update selects by test id and not by owner.
    save([](Context& context) {
        for (const char* owner : {kUserId, "someone else"}) {
            for (const char* id : {"E7", "E8"}) {
                auto row = ExamListRecord::createEntity(context);
                row->myId = owner;
                row->examId = id;
                row->commentedCount = 3;
            }
        }
    });
    // The page has 10 rows but the total is 25, so a count taken from the rows would be noticed.
    answerPages({comments(1, 10)}, 25);
    auto discussion = makeDiscussion();
    load(*discussion, "1");
    EXPECT_EQ(counters->commentCount, 25);
    // Placed after the load and before the read, so that the row updates queued by the load come
    // first.
    save([](Context&) {});
    for (const auto& row : ExamListRecord::findAll()) {
        SCOPED_TRACE(row->myId + " " + row->examId);
        // Both E7 rows go from 3 to 25, also the one of "someone else"; both E8 rows stay at 3.
        EXPECT_EQ(row->commentedCount, row->examId == "E7" ? 25 : 3);
    }
}

TEST_F(DiscussViewModelTest, PagesPastTheEndAndFailedPagesKeepWhatIsShown) {
    // `page` is the index asked for after page 1 is on screen, `pageAfter` the index the request
    // model must hold when that load has ended.
    struct Case {
        const char* name;
        ScriptedReply reply;
        const char* page;
        const char* pageAfter;
        const char* message;
        int noMore;
    };
    auto list = [](const Value& rows) {
        return ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Data", rows}, {"DataCount", 20}});
    };
    // An answered page keeps its index even when it is empty. A failed or refused one goes back by
    // one, "3" to "2" or "2" to "1", so the same page can be asked for again, but never below "1".
    // The tip becomes 1 only for the answered, empty pages.
    const std::vector<Case> cases = {
        {"an empty page 3 ends the list", list(Value::Array{}), "3", "3", "没有更多内容", 1},
        {"a null page ends it too", list(Value()), "3", "3", "没有更多内容", 1},
        {"an empty first page says nothing", list(Value::Array{}), "1", "1", "", 1},
        {"a failed page 2 steps back", ScriptedReply::raw(500, "text/html", "<h1>down</h1>"), "2", "1",
         "网络连接失败", 0},
        {"a failed page 1 stays", ScriptedReply::raw(500, "text/html", "<h1>down</h1>"), "1", "1",
         "网络连接失败", 0},
        {"a refused page steps back with the service's words",
         ScriptedReply::json(Value::Dictionary{{"State", 0}, {"Error", "参数错误"}}), "3", "2", "参数错误",
         0},
        {"a refusal without words", ScriptedReply::json(Value::Dictionary{{"State", 0}}), "2", "1",
         "服务器异常", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The message display is shared by the whole process; without the reset, a case that
        // expects no message would read the previous one's.
        KAVOHudUtils::shareInstance().reset();
        // Also replaces the reply that the previous case left on this operation, so the first load
        // succeeds again.
        answerPages({comments(1, 10)}, 20);
        auto discussion = makeDiscussion();
        load(*discussion, "1");
        // Switched only after page 1 is shown, so there are ten rows that a bad reply could
        // wrongly remove.
        server.reply("/Index", kCommentList, c.reply);
        load(*discussion, c.page);
        EXPECT_EQ(discussion->discussRequestModel->pageIndex, c.pageAfter);
        EXPECT_EQ(shownMessage(), c.message);
        EXPECT_EQ(discussion->haveNoMoreDataTip.get(), c.noMore);
        EXPECT_EQ(shownIds(*discussion).size(), 10u) << "the rows shown stay";
    }
}

TEST_F(DiscussViewModelTest, APostCarriesTheAuthorAsTheAccountAllowsAndTheSourceOfTheItem) {
    // One row of the table: an account and the four author fields that a post from it must carry.
    struct Case {
        const char* name;
        AccountKind account;
        const char* studentName;
        const char* loginName;
        Texts expected;  // username, usertype, usercode, schoolId
    };
    // The name is the student's if there is one, otherwise the login. A phone number is masked in
    // the middle, 13812345678 to 138****5678, while an e-mail login goes out whole. An account
    // without a student code posts as "GUEST" with school "0".
    const std::vector<Case> cases = {
        {"a bound student by name",
         {1, 12, "S2016001"},
         "王小卡",
         "13812345678",
         {"王小卡", "1", "S2016001", "12"}},
        {"a bound student without a name",
         {1, 12, "S2016001"},
         "",
         "13812345678",
         {"138****5678", "1", "S2016001", "12"}},
        {"no student code", {5, 0, ""}, "", "13812345678", {"138****5678", "5", "GUEST", "0"}},
        {"an e-mail login", {5, 0, ""}, "", "kid@example.com", {"kid@example.com", "5", "GUEST", "0"}},
    };
    answerPages({comments(1, 3)}, 3);
    answerPosts(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        // Removes the account of the previous case, so the lookup by userId below cannot find an
        // old row.
        save([](Context& context) { AccountRecord::truncateAll(context); });
        signIn(c.account, c.loginName);
        std::string studentName = c.studentName;
        // The name is captured by value, so the change owns its text whenever the store runs it.
        save([studentName](Context& context) {
            if (auto account = AccountRecord::findFirstByAttribute("userId", kUserId, context))
                account->studentName = studentName;
        });
        auto discussion = makeDiscussion();
        discussion->sendCommentCommand->execute(
            Value::Dictionary{{"commentValue", " 好 "}, {"parentId", "9"}});
        // Only the request matters here, so the wait ends when it has been recorded and does not
        // look for the effects of its answer.
        runUntil([&] { return !requestsOf(kAddComment).empty(); });
        // A copy is needed: requestsOf returns a temporary vector, and a reference to its element
        // would dangle after this statement.
        const RecordedRequest post = requestsOf(kAddComment)[0];
        EXPECT_EQ((Texts{*post.field("username"), *post.field("usertype"), *post.field("usercode"),
                         *post.field("schoolId")}),
                  c.expected);
        EXPECT_EQ(post.field("userId"), kUserId);
        EXPECT_EQ(post.field("parentId"), "9");
        EXPECT_EQ(post.field("comment"), " 好 ") << "sent as typed";
        EXPECT_EQ(post.field("sourceId"), "42");
        EXPECT_EQ(post.field("sourceType"), "1");
        EXPECT_EQ(post.field("sourceAttribute"), "class");
    }
}

TEST_F(DiscussViewModelTest, ASuccessfulPostCountsAtOnceAndReloadsFromPageOneWithoutRepeats) {
    answerPages({comments(1, 10), comments(11, 15)}, 15);
    answerPosts(1);
    auto discussion = makeDiscussion();
    load(*discussion, "1");
    load(*discussion, "2");
    ASSERT_EQ(shownIds(*discussion).size(), 15u);
    // Drops the two page requests, so the first comment request found later is the reload.
    server.clearRequests();

    discussion->sendCommentCommand->execute(Value::Dictionary{{"commentValue", "好"}, {"parentId", "0"}});
    // 16 is a passing state, 15 plus the new comment, until the reload brings the scripted total
    // of 15 back. It is therefore awaited here and not checked after the reload.
    runUntil([&] { return counters->commentCount == 16; });
    // Both conditions are needed. Before the reload is sent the command is idle, so waiting for
    // idleness alone could end too early.
    runUntil(
        [&] { return !requestsOf(kCommentList).empty() && !executing(*discussion->requestDataCommand); });
    EXPECT_EQ(requestsOf(kCommentList)[0].field("pageindex"), "1");
    EXPECT_EQ(shownIds(*discussion), (Texts{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}))
        << "page 1 again, not page 2 appended twice";
    EXPECT_EQ(counters->commentCount, 15) << "then the service's own total";
}

TEST_F(DiscussViewModelTest, ARefusedOrFailedPostIsToldAndChangesNothing) {
    answerPages({comments(1, 3)}, 3);
    for (const FailedPost& c : failedPosts()) {
        SCOPED_TRACE(c.name);
        // The wait below ends at the first non-empty message, so one left from the previous case
        // would end it before this post was answered.
        KAVOHudUtils::shareInstance().reset();
        auto discussion = makeDiscussion();
        load(*discussion, "1");
        // Forgets the first load, so any comment request found at the end would be a reload.
        server.clearRequests();
        server.reply("/Index", kAddComment, c.reply);
        discussion->sendCommentCommand->execute(Value::Dictionary{{"commentValue", "好"}, {"parentId", "0"}});
        runUntil([&] { return !shownMessage().empty(); });
        EXPECT_EQ(shownMessage(), c.message);
        // Still the total from the first load: a post counts only once it has succeeded.
        EXPECT_EQ(counters->commentCount, 3);
        EXPECT_TRUE(requestsOf(kCommentList).empty()) << "nothing to reload";
    }
}

TEST_F(DiscussViewModelTest, FavouriteAndPraiseRequestsFollowTheKindAndTheirAnswersTheFlags) {
    // Both favourites carry a class code and a subscriber code, so the attribute alone decides
    // which one a request uses.
    auto favourite = [](const char* attribute) {
        auto file = std::make_shared<MyFileStore>();
        file->fileId = "8";
        file->attribute = attribute;
        file->classCode = "C1501";
        file->subscriberCode = "SUB-1";
        file->praiseCount = 2;
        return file;
    };
    auto classFavourite = favourite("class");
    auto channelFavourite = favourite("subscription");

    item = channelFavourite;
    EXPECT_EQ(makeDiscussion()->collectRequest()->code, "SUB-1");
    item = classFavourite;
    auto discussion = makeDiscussion();
    auto collect = discussion->collectRequest();
    EXPECT_EQ(collect->code, "C1501");
    EXPECT_EQ(collect->from, "class");
    EXPECT_EQ(collect->fileId, "8");
    EXPECT_EQ(collect->fileType, "1");
    // 1 asks to add, as the item is not yet a favourite; the praise request below follows the same
    // rule.
    EXPECT_EQ(collect->method, 1);

    auto praise = discussion->praiseRequest();
    EXPECT_EQ(praise->sourceid, "8");
    EXPECT_EQ(praise->sourcefiletype, "1");
    EXPECT_EQ(praise->attribute, "class");
    EXPECT_EQ(praise->method, 1);
    // The count goes from 2 to 3 in the item, and the counters take that 3. They were made from a
    // resource with 5 praises, so adding one to their own number would have given 6.
    EXPECT_TRUE(discussion->applyToggleAnswer(ItemToggle::Praise,
                                              Value::Dictionary{{"method", "praise"}, {"isSuccess", "1"}}));
    EXPECT_EQ(classFavourite->praiseCount, 3) << "a favourite keeps its praise count in praiseCount";
    EXPECT_EQ(classFavourite->hasPraised, 1);
    EXPECT_EQ(counters->praisedCount, 3);
    EXPECT_EQ(counters->hasPraised, 1);
    EXPECT_EQ(discussion->praiseRequest()->method, 0) << "praised: the next touch withdraws";

    // The result is the state after the answer, not whether the request succeeded: a withdrawal
    // with isSuccess "0" still returns true, and the counts stay at 3.
    EXPECT_TRUE(discussion->applyToggleAnswer(ItemToggle::Praise,
                                              Value::Dictionary{{"method", "cancel"}, {"isSuccess", "0"}}))
        << "a refused withdrawal stays praised";
    EXPECT_EQ(classFavourite->praiseCount, 3);
    EXPECT_EQ(counters->praisedCount, 3);
}
