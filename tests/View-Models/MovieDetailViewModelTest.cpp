/*
 * Drives the video page's view model against a scripted server: the player id lookup, the paged
 * comments with their authors' portraits, sending a comment and logging a view. A test scripts the
 * replies first, runs a command until it completes, then checks the model's fields, the counters
 * and the requests the server recorded. Scripting an operation again changes its answer for later
 * requests, which lets one test go from success to refusal on the same model.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Models/Records/MovieListRecord.h"
#include "Utils/KAVOViewModelServicesImpl.h"
#include "View-Models/Movie/MovieDetailViewModel.h"
#include "support/HomeFixture.h"
#include "support/RecordedOperations.h"

namespace {

Value commentRow(int64_t id, const Value& userId) {
    return Value::Dictionary{{"Id", id}, {"UserId", userId}, {"UserName", "王芳"}, {"Comment", "好"}};
}

// A state other than 1 makes a refusal with an error text. The count is sent as DataCount, which
// the comment counter takes whatever number of rows data holds.
ScriptedReply videoPageReply(const Value& data, int state = 1, int64_t count = 0) {
    return ScriptedReply::json(Value::Dictionary{
        {"State", state}, {"Error", state == 1 ? "" : "拒绝"}, {"Data", data}, {"DataCount", count}});
}

// The video page's view model against the fake school, for the signed-in student.
class MovieDetailViewModelTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        signIn(AccountKind{});
        auto video = std::make_shared<MovieDetailModel>();
        video->videoId = "9";
        video->attribute = "class";
        video->classVideoId = "CV9";
        counters->viewCount = 18;
        model = create<MovieDetailViewModel>(
            services, Value::Dictionary{{"movieDetailModel", video}, {"interactiveModel", Value(counters)}});
    }

    // Only completion sets done, so a refused or failed request must also end its command by
    // completing, or the wait is never met.
    void run(Command& command, const Value& input = Value()) {
        bool done = false;
        command.execute(input).subscribe({.completed = [&] { done = true; }});
        runUntil([&] { return done; });
    }
    // The index goes into the model's own request object, which is also the command's input, so a
    // test can read there where a failure moved it.
    void loadPage(const std::string& page) {
        model->discussRequestModel->pageIndex = page;
        run(*model->requestDataCommand, Value(model->discussRequestModel));
    }
    // A non-empty path replaces the operation as the thing compared, which is how the portrait
    // requests are counted.
    size_t countOf(const std::string& operation, const std::string& path = "") const {
        size_t count = 0;
        for (const auto& request : server.requests())
            count += (path.empty() ? request.operation() == operation : request.path == path) ? 1 : 0;
        return count;
    }
    std::vector<RecordedRequest> requestsOf(const std::string& operation) const {
        return recordedRequestsOf(server, operation);
    }

    KAVOViewModelServicesPtr services = std::make_shared<KAVOViewModelServicesImpl>();
    // Handed to the model by pointer, so the tests see its changes here.
    std::shared_ptr<ViewInteractiveModel> counters = std::make_shared<ViewInteractiveModel>();
    std::shared_ptr<MovieDetailViewModel> model;
};

TEST_F(MovieDetailViewModelTest, ThePlayerIdLookupKeepsTakesOrEmptiesTheId) {
    showMessages();
    struct Case {
        const char* name;
        ScriptedReply reply;
        std::string id;
        std::string message;
    } cases[] = {
        {"found", videoPageReply(Value::Dictionary{{"data", Value::Dictionary{{"cc_id", "cc-9"}}}}), "cc-9",
         ""},
        {"refused", videoPageReply(Value(), 0), "", ""},
        {"null payload", videoPageReply(Value()), "", ""},
        {"no answer", ScriptedReply::raw(502, "text/html", "down"), "preset", "网络连接失败"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        KAVOHudUtils::shareInstance().reset();
        server.reply("/Index", "GetVideoDetailInfoByVideoId", c.reply);
        // The preset id tells keeping from emptying: a refusal or null payload clears it, while
        // the 502 leaves it and shows a message.
        model->videoId = "preset";
        run(*model->requestVideoDetailInfoCommand);
        EXPECT_EQ(model->videoId, c.id);
        EXPECT_EQ(shownMessage(), c.message);
    }
}

TEST_F(MovieDetailViewModelTest, EachAuthorsPortraitIsAskedOnceAndAFirstPageReplacesEarlierOnes) {
    server.reply("/Index", "GetCommentList",
                 videoPageReply(Value::Array{commentRow(1, "301"), commentRow(2, "302"), commentRow(3, "301"),
                                             commentRow(4, 302)},
                                1, 14));
    loadPage("1");
    loadPage("2");
    // Two pages give eight rows but two authors, as "302" and the number 302 count as the same
    // one.
    EXPECT_EQ(countOf("", "/API_User/avatar"), 2u);
    EXPECT_EQ(model->dataSource.get()[0].count(), 8u);
    EXPECT_EQ(counters->commentCount, 14);
    loadPage("1");
    EXPECT_EQ(model->dataSource.get()[0].count(), 4u);
    EXPECT_EQ(countOf("", "/API_User/avatar"), 2u);
}

TEST_F(MovieDetailViewModelTest, AnEmptyPageEndsLoadingMoreUntilAPageWithRowsAndFailuresStepBack) {
    server.reply("/Index", "GetCommentList", videoPageReply(Value::Array{}));
    loadPage("2");
    EXPECT_EQ(model->haveNoMoreDataTip, 1);
    EXPECT_EQ(model->discussRequestModel->pageIndex, "2");
    server.reply("/Index", "GetCommentList", videoPageReply(Value::Array{commentRow(1, "301")}, 1, 1));
    loadPage("1");
    EXPECT_EQ(model->haveNoMoreDataTip, 0);
    server.reply("/Index", "GetCommentList", videoPageReply(Value(), 0));
    loadPage("3");
    // The refused page 3 steps back to 3 - 1 = 2 and keeps the loaded row; the empty page 2 above
    // was no failure and kept its index.
    EXPECT_EQ(model->discussRequestModel->pageIndex, "2");
    EXPECT_EQ(model->dataSource.get()[0].count(), 1u);
}

TEST_F(MovieDetailViewModelTest, ACommentSentFromALaterPageReloadsTheFirstPage) {
    server.reply("/Index", "GetCommentList", videoPageReply(Value::Array{commentRow(1, "301")}, 1, 21));
    server.reply("/Index", "AddComment", videoPageReply(Value(77)));
    loadPage("3");
    counters->commentCount = 21;
    model->sendCommentCommand->execute(Value::Dictionary{{"commentValue", "讲得好"}, {"parentId", "0"}});
    // The request count alone is not enough: it can reach 2 before the reply is handled, so the
    // wait also needs the command to be enabled again.
    runUntil([&] { return countOf("GetCommentList") == 2 && model->requestDataCommand->isEnabled(); });
    auto lists = requestsOf("GetCommentList");
    EXPECT_EQ(lists.back().field("pageindex"), "1");
    auto sent = requestsOf("AddComment");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("comment"), "讲得好");
    EXPECT_EQ(sent[0].field("usercode"), "S2016001");
    EXPECT_EQ(sent[0].field("username"), "138****5678");
    // Page 1 replaced the row of page 3; appending would have left two.
    EXPECT_EQ(model->dataSource.get()[0].count(), 1u);
}

TEST_F(MovieDetailViewModelTest, AnAcceptedViewLogMarksTheCountersAndTheStoredRow) {
    save([](Context& context) {
        auto row = MovieListRecord::createEntity(context);
        row->classVideoId = "CV9";
        row->myId = kUserId;
        row->viewCount = 18;
    });
    // The refusal still carries the id 8801, so the state must decide: the counters keep their 18
    // views and stay unread.
    server.reply("/ClassVideo", "AddViewHistory", videoPageReply(Value(8801), 0));
    run(*model->requestResourceReadCommand);
    EXPECT_FALSE(counters->isRead);
    EXPECT_EQ(counters->viewCount, 18);

    server.reply("/ClassVideo", "AddViewHistory", videoPageReply(Value(8801)));
    run(*model->requestResourceReadCommand);
    EXPECT_EQ(counters->isRead, 1);
    EXPECT_EQ(counters->viewCount, 19);
    EXPECT_EQ(model->viewHistoryId, "8801");
    auto sent = requestsOf("AddViewHistory").back();
    EXPECT_EQ(sent.field("studentCode"), "S2016001");
    EXPECT_EQ(sent.field("fromSource"), "kavo");
    // Polled rather than read once, so the test does not rely on the stored row being saved by the
    // time the command completes.
    runUntil([&] {
        auto row = MovieListRecord::findFirstByAttribute("classVideoId", "CV9");
        return row && row->isView == 1 && row->viewCount == 19;
    });
}

}  // namespace
