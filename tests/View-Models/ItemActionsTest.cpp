/*
 * Tests the commands behind a row's praise, favourite and comment buttons, first on a bare view
 * model and at the end through a table cell. ItemActionsTest signs a user in, scripts the server's
 * envelopes and can store cached rows; run executes a command and turns the loop until it
 * completes, and the tests then compare replies, requests, shown message and cached flags. For
 * comments, KeepingServices holds on to the view models pushed so that their contents can be read.
 * The request models belong to the view model and are filled in place, so values set for one run
 * are still there for the next in the same test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Models/Items/DataListModel.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/MovieListModel.h"
#include "Models/Items/SubscribeDetailModel.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "Models/Records/DataListRecord.h"
#include "Models/Records/ExamListRecord.h"
#include "Models/Records/MovieListRecord.h"
#include "View-Models/Discuss/DiscussViewModel.h"
#include "View-Models/Movie/MovieDetailViewModel.h"
#include "Views/ListUniversalTableViewCell.h"
#include "support/HomeFixture.h"
#include "support/RecordingServices.h"

namespace {

// The cached rows of one item of each kind, for the signed-in user and for someone else.
struct CachedFlags {
    // Braces give the stored flag first: {0, 1} is praised but not a favourite.
    int64_t hasStored = 0;
    int64_t hasPraised = 0;
    bool operator==(const CachedFlags&) const = default;
};

// GoogleTest finds this through the type's own namespace; without it a failed comparison would
// show the raw bytes.
void PrintTo(const CachedFlags& flags, std::ostream* os) {
    *os << "{stored " << flags.hasStored << ", praised " << flags.hasPraised << "}";
}

// Keeps what it is asked to push while the test runs, so that the test can look at it.
class KeepingServices : public RecordingServices {
public:
    void pushViewModel(const KAVOViewModelPtr& viewModel, bool animated) override {
        // Kept as well as passed on: the base class's record says what kind was pushed, and this
        // list holds the object itself.
        if (keeping) pushed.push_back(viewModel);
        RecordingServices::pushViewModel(viewModel, animated);
    }
    // A view model kept holds the services object in turn: one pushed by a reply that comes after
    // the test would keep both for good.
    void stopKeeping() {
        keeping = false;
        pushed.clear();
    }

    std::vector<KAVOViewModelPtr> pushed;

private:
    bool keeping = true;
};

class ItemActionsTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        signIn({.type = 0, .schoolId = 12});
        showMessages();
    }

    void TearDown() override {
        // Comes before the base class's part, so that a push made during it is no longer kept.
        services->stopKeeping();
        HomeFixture::TearDown();
    }

    // Six rows: one resource, one video and one test for each of two owners, all with id 77. With
    // the second owner a test can tell whether a change found its row by id alone.
    void storeCachedRows(CachedFlags flags) {
        save([flags](Context& context) {
            for (const char* owner : {kUserId, "someone else"}) {
                auto data = DataListRecord::createEntity(context);
                data->myId = owner;
                data->resourceId = 77;
                auto movie = MovieListRecord::createEntity(context);
                movie->myId = owner;
                movie->videoId = "77";
                auto exam = ExamListRecord::createEntity(context);
                exam->myId = owner;
                exam->examId = "77";
                data->hasStored = movie->hasStored = exam->hasStored = flags.hasStored;
                data->hasPraised = movie->hasPraised = exam->hasPraised = flags.hasPraised;
            }
        });
    }

    // Type 1 is looked up among the resources, 2 among the videos and anything else among the
    // tests. The row is expected to be there, so storeCachedRows must have run first.
    static CachedFlags flagsOf(const std::string& fileType, const std::string& owner) {
        auto predicate = [](const char* key, const std::string& who) {
            return Predicate::predicateWithFormat(std::string(key) + " = %@ AND myId = %@", "77", who);
        };
        if (fileType == "1") {
            auto row = DataListRecord::findFirstWithPredicate(predicate("resourceId", owner));
            return {row->hasStored, row->hasPraised};
        }
        if (fileType == "2") {
            auto row = MovieListRecord::findFirstWithPredicate(predicate("videoId", owner));
            return {row->hasStored, row->hasPraised};
        }
        auto row = ExamListRecord::findFirstWithPredicate(predicate("examId", owner));
        return {row->hasStored, row->hasPraised};
    }

    void answerCourse(const std::string& operation, const Value& envelope) {
        server.reply("/Index", operation, ScriptedReply::json(envelope));
    }

    // Executes the command and runs the loop until it has completed; the replies it sent.
    std::vector<Value> run(Command& command, const Value& input) {
        // The subscriber shares the list, so it stays valid for a reply that comes after run has
        // returned.
        auto replies = std::make_shared<std::vector<Value>>();
        bool completed = false;
        command.execute(input).subscribe(
            {.next = [replies](const Value& reply) { replies->push_back(reply); },
             .completed = [&] { completed = true; }});
        runUntil([&] { return completed; });
        return *replies;
    }

    std::vector<RecordedRequest> requestsFor(const std::string& operation) const {
        std::vector<RecordedRequest> found;
        for (const auto& request : server.requests()) {
            if (request.operation() == operation) found.push_back(request);
        }
        return found;
    }

    // isSuccess is the service's state as text rather than a yes or no: 1 for done, a refusal's
    // own number such as 3, and 0 when no answer was had.
    static Value reply(const char* method, const char* code) {
        return Value::Dictionary{{"method", method}, {"isSuccess", code}};
    }

    // Has to stand before viewModel, which is created with it: members are initialized in the
    // order they are declared.
    std::shared_ptr<KeepingServices> services = std::make_shared<KeepingServices>();
    std::shared_ptr<KAVOViewModel> viewModel = create<KAVOViewModel>(services);
};

struct ToggleCase {
    const char* name;
    bool praise;
    // An empty method reaches the command as it is; for a favourite that means cancel.
    std::optional<int> method;
    std::string fileType;
    std::string operation;
    const char* methodWord;
    // The flags both owners' rows start with; the other owner's must still equal them at the end.
    CachedFlags before;
    CachedFlags after;
};

void PrintTo(const ToggleCase& c, std::ostream* os) {
    *os << c.name;
}

class ItemToggleTest : public ItemActionsTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ItemToggleTest, CallsTheServiceRepliesAndSetsTheCachedRowOfTheUser) {
    const auto& c = GetParam();
    storeCachedRows(c.before);
    answerCourse(c.operation, Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", Value()}});
    Value input;
    if (c.praise) {
        auto model = viewModel->praiseRequestModel;
        model->sourceid = "77";
        model->sourcefiletype = c.fileType;
        model->attribute = "class";
        model->method = c.method;
        input = model;
    } else {
        auto model = viewModel->collectRequestModel;
        model->code = "C2016";
        model->from = "class";
        model->fileId = "77";
        model->fileType = c.fileType;
        model->method = c.method;
        input = model;
    }

    auto replies = run(c.praise ? *viewModel->clickCommand : *viewModel->collectCommand, input);

    EXPECT_EQ(replies, std::vector<Value>{reply(c.methodWord, "1")});
    auto requests = requestsFor(c.operation);
    ASSERT_EQ(requests.size(), 1u);
    // This count covers other operations too, so with the one above it shows that the command made
    // this call and no other.
    EXPECT_EQ(server.requestCount(), 1u);
    // The row need not be written yet when the command completes, so it is waited for.
    runUntil([&] { return flagsOf(c.fileType, kUserId) == c.after; });
    EXPECT_EQ(flagsOf(c.fileType, "someone else"), c.before);
    EXPECT_EQ(shownMessage(), "");
}

// Method 1 adds in both kinds. A favourite is cancelled with 2 or with no method, a praise
// withdrawn with 0. Each case moves one flag and leaves the other: cancelling a favourite takes
// {1, 1} to {0, 1}, and the praise stays. The case's name becomes part of the test's name, where
// GoogleTest allows only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Toggles, ItemToggleTest,
    ::testing::Values(
        ToggleCase{"AddAResourceToFavourites", false, 1, "1", "AddFileStore", "collect", {0, 1}, {1, 1}},
        ToggleCase{"AddATestToFavourites", false, 1, "3", "AddFileStore", "collect", {0, 1}, {1, 1}},
        ToggleCase{"CancelAVideoFavourite", false, 2, "2", "DeleteFileStore", "cancel", {1, 1}, {0, 1}},
        ToggleCase{"NoMethodCancels", false, std::nullopt, "1", "DeleteFileStore", "cancel", {1, 0}, {0, 0}},
        ToggleCase{"PraiseAVideo", true, 1, "2", "AddPraise", "praise", {1, 0}, {1, 1}},
        ToggleCase{"WithdrawAVideoPraise", true, 0, "2", "DeletePraise", "cancel", {1, 1}, {1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemActionsTest, SendsTheItemAndTheAccountAsTheServiceNamesThem) {
    answerCourse("AddFileStore", Value::Dictionary{{"State", 1}});
    answerCourse("AddPraise", Value::Dictionary{{"State", 1}});
    auto collect = viewModel->collectRequestModel;
    collect->code = "C2016";
    collect->from = "subscription";
    collect->fileId = "88";
    collect->fileType = "2";
    collect->method = 1;
    run(*viewModel->collectCommand, collect);
    auto praise = viewModel->praiseRequestModel;
    praise->sourceid = "99";
    praise->sourcefiletype = "3";
    praise->attribute = "class";
    praise->method = 1;
    run(*viewModel->clickCommand, praise);

    auto added = requestsFor("AddFileStore");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].field("userid"), kUserId);
    EXPECT_EQ(added[0].field("code"), "C2016");
    EXPECT_EQ(added[0].field("from"), "subscription");
    // Spelled schoolid for a favourite and schoolId for a praise; the field names differ between
    // the two calls.
    EXPECT_EQ(added[0].field("schoolid"), "12");
    EXPECT_EQ(added[0].field("fileid"), "88");
    EXPECT_EQ(added[0].field("filetype"), "2");
    auto praised = requestsFor("AddPraise");
    ASSERT_EQ(praised.size(), 1u);
    EXPECT_EQ(praised[0].field("userid"), kUserId);
    EXPECT_EQ(praised[0].field("schoolId"), "12");
    EXPECT_EQ(praised[0].field("sourceid"), "99");
    // An account row without a kind praises as an unbound student; the client is left empty,
    // which the service takes as not sent.
    EXPECT_EQ(praised[0].field("usertype"), "5");
    EXPECT_EQ(praised[0].field("sourcefiletype"), "3");
    EXPECT_EQ(praised[0].field("attribute"), "class");
    EXPECT_EQ(praised[0].field("client"), std::nullopt);
}

TEST_F(ItemActionsTest, ARefusalRepliesItsCodeAndShowsItsMessageExceptForACancelledFavourite) {
    struct Case {
        const char* name;
        bool praise;
        int method;
        std::string operation;
        Value envelope;
        Value reply;
        std::string shown;
    };
    // isSuccess carries the state as sent, 2 or 3. Three of the four refusals show a message: the
    // reply's Error, or 服务器异常 when there is none. The refused cancel has an Error too, 未收藏, but
    // shows nothing.
    const std::vector<Case> cases = {
        {"cancel favourite", false, 2, "DeleteFileStore",
         Value::Dictionary{{"State", 2}, {"Error", "未收藏"}}, reply("cancel", "2"), ""},
        {"add favourite", false, 1, "AddFileStore", Value::Dictionary{{"State", 3}, {"Error", "已收藏"}},
         reply("collect", "3"), "已收藏"},
        {"praise", true, 1, "AddPraise", Value::Dictionary{{"State", 2}, {"Error", "已赞过"}},
         reply("praise", "2"), "已赞过"},
        {"praise without a message", true, 1, "AddPraise", Value::Dictionary{{"State", 2}},
         reply("praise", "2"), "服务器异常"},
    };
    storeCachedRows({0, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one message display; without the reset a text left by the case before
        // could be taken for this one's.
        KAVOHudUtils::shareInstance().reset();
        answerCourse(c.operation, c.envelope);
        Value input;
        if (c.praise) {
            viewModel->praiseRequestModel->sourceid = "77";
            viewModel->praiseRequestModel->sourcefiletype = "1";
            viewModel->praiseRequestModel->attribute = "class";
            viewModel->praiseRequestModel->method = c.method;
            input = viewModel->praiseRequestModel;
        } else {
            viewModel->collectRequestModel->code = "C2016";
            viewModel->collectRequestModel->from = "class";
            viewModel->collectRequestModel->fileId = "77";
            viewModel->collectRequestModel->fileType = "1";
            viewModel->collectRequestModel->method = c.method;
            input = viewModel->collectRequestModel;
        }
        auto replies = run(c.praise ? *viewModel->clickCommand : *viewModel->collectCommand, input);
        EXPECT_EQ(replies, std::vector<Value>{c.reply});
        EXPECT_EQ(shownMessage(), c.shown);
    }
    // Had a refused add or praise been written to the cache, one of these flags would now be 1.
    EXPECT_EQ(flagsOf("1", kUserId), (CachedFlags{0, 0}));
}

TEST_F(ItemActionsTest, WithoutAnAnswerOrAnAccountRowTheReplyIsZeroAndNothingChanges) {
    storeCachedRows({0, 0});
    // An HTTP error with an HTML body, so there is no envelope to take a state or a message from.
    server.setDefaultReply(ScriptedReply::raw(500, "text/html", "<h1>down</h1>"));
    viewModel->collectRequestModel->code = "C2016";
    viewModel->collectRequestModel->from = "class";
    viewModel->collectRequestModel->fileId = "77";
    viewModel->collectRequestModel->fileType = "1";
    viewModel->collectRequestModel->method = 1;
    EXPECT_EQ(run(*viewModel->collectCommand, viewModel->collectRequestModel),
              std::vector<Value>{reply("collect", "0")});
    EXPECT_EQ(server.requestCount(), 1u);

    save([](Context& context) { AccountRecord::truncateAll(context); });
    // The count starts again from zero, so that the check below is about the runs without an
    // account row only.
    server.clearRequests();
    viewModel->praiseRequestModel->sourceid = "77";
    viewModel->praiseRequestModel->sourcefiletype = "1";
    viewModel->praiseRequestModel->attribute = "class";
    viewModel->praiseRequestModel->method = 1;
    // The model is still filled in from the first half, so what stops the request is the missing
    // account row and not an empty field.
    EXPECT_EQ(run(*viewModel->collectCommand, viewModel->collectRequestModel),
              std::vector<Value>{reply("collect", "0")});
    EXPECT_EQ(run(*viewModel->clickCommand, viewModel->praiseRequestModel),
              std::vector<Value>{reply("praise", "0")});
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(shownMessage(), "");
    EXPECT_EQ(flagsOf("1", kUserId), (CachedFlags{0, 0}));
}

TEST_F(ItemActionsTest, ACommentOpensTheVideoPageForVideosAndTheCommentScreenForEverythingElse) {
    auto counters = std::make_shared<ViewInteractiveModel>();
    auto subscriptionFile = [](int64_t fileType) {
        auto file = std::make_shared<DataWithNoBindModel>();
        file->fileType = fileType;
        file->fileId = 41;
        file->fileName = "牛顿定律";
        file->fileUrl = "http://v.kavo.test/f1";
        file->keyColor = 3;
        file->keyWord = "物";
        file->commentedCount = 4;
        file->storedCount = 5;
        file->praisedCount = 6;
        file->hasPraised = 1;
        return file;
    };
    auto classVideo = std::make_shared<MovieListModel>();
    classVideo->videoId = "v9";
    classVideo->attribute = "class";
    classVideo->subject = "高一物理";
    classVideo->commentedCount = 7;
    struct Case {
        const char* name;
        ObjectPtr item;
        std::string opened;
    };
    // A subscription file is told apart by its type, 2 opening the video page and 1 the comment
    // screen. For the other three the kind of model decides, and no file type is set on them.
    const std::vector<Case> cases = {
        {"subscription video", subscriptionFile(2), "MovieDetailViewModel"},
        {"class video", classVideo, "MovieDetailViewModel"},
        {"subscription document", subscriptionFile(1), "DiscussViewModel"},
        {"class resource", std::make_shared<DataListModel>(), "DiscussViewModel"},
        {"account page file, whatever its type", std::make_shared<SubscribeDetailModel>(),
         "DiscussViewModel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the services object, so what the last case pushed has to go before this
        // one is checked.
        services->requests.clear();
        services->pushed.clear();
        Value input = Value::Dictionary{{"dataListModel", c.item}, {"interactiveModel", counters}};
        EXPECT_TRUE(run(*viewModel->commentCommand, input).empty());
        // The push is not made by the time the command completes: it follows in a later turn of
        // the loop, hence the wait on the next line.
        EXPECT_TRUE(services->requests.empty());
        runUntil([&] { return !services->requests.empty(); });
        ASSERT_EQ(services->labels(), std::vector<std::string>{"push " + c.opened});
        auto opened = services->pushed.at(0);
        ASSERT_TRUE(opened);
        if (auto discuss = std::dynamic_pointer_cast<DiscussViewModel>(opened)) {
            EXPECT_EQ(discuss->params(), input);
            EXPECT_EQ(discuss->dataListModel.object(), c.item);
            EXPECT_EQ(discuss->interactiveModel.object(), counters);
        }
        if (auto video = std::dynamic_pointer_cast<MovieDetailViewModel>(opened)) {
            EXPECT_EQ(video->interactiveModel, counters);
            ASSERT_TRUE(video->movieDetailModel);
        }
    }
}

TEST_F(ItemActionsTest, ASubscriptionVideoOpensWithoutAClass) {
    auto file = std::make_shared<DataWithNoBindModel>();
    file->fileType = 2;
    file->fileId = 41;
    file->fileName = "牛顿定律";
    file->fileUrl = "http://v.kavo.test/f1";
    file->keyColor = 3;
    file->keyWord = "物";
    file->viewCount = 8;
    file->commentedCount = 4;
    file->storedCount = 5;
    file->praisedCount = 6;
    file->hasPraised = 1;
    run(*viewModel->commentCommand,
        Value::Dictionary{{"dataListModel", file}, {"interactiveModel", Value()}});
    runUntil([&] { return !services->requests.empty(); });
    auto video = std::dynamic_pointer_cast<MovieDetailViewModel>(services->pushed.at(0));
    ASSERT_TRUE(video && video->movieDetailModel);
    // The video model holds the id and the colour as text, so the file's 41 becomes "41" and its 3
    // becomes "3".
    const MovieDetailModel& model = *video->movieDetailModel;
    EXPECT_EQ(model.videoId, "41");
    EXPECT_EQ(model.videoName, "牛顿定律");
    EXPECT_EQ(model.videoUrl, "http://v.kavo.test/f1");
    EXPECT_EQ(model.attribute, "subscription");
    EXPECT_EQ(model.itemClassName, "");
    EXPECT_EQ(model.keyColor, "3");
    EXPECT_EQ(model.keyWord, "物");
    // One list compares the view, comment, favourite and praise counts and then the two flags. The
    // counts all differ, 8, 4, 5 and 6, so that a swap would show. hasStored was not set on the
    // file and must come out as 0.
    EXPECT_EQ((std::vector<int64_t>{model.viewCount, model.commentCount, model.collectCount,
                                    model.praisedCount, model.hasPraised, model.hasStored}),
              (std::vector<int64_t>{8, 4, 5, 6, 1, 0}));
}

TEST_F(ItemActionsTest, ACommentOnSomethingThatIsNoDictionaryOpensNothing) {
    // A plain text that happens to equal a key the command takes from its dictionary.
    run(*viewModel->commentCommand, Value("dataListModel"));
    // A push would come only after the command has completed, so the loop gets another turn before
    // the list is checked.
    RunLoop::main().runOnce();
    EXPECT_TRUE(services->requests.empty());
}

TEST_F(ItemActionsTest, TheRowsButtonsFollowTheReplyAndNeverCountBelowZero) {
    struct Case {
        const char* name;
        bool praise;
        int64_t flagBefore;
        int64_t countBefore;
        std::string operation;
        int state;
        int64_t flagAfter;
        int64_t countAfter;
    };
    // A granted praise adds one, 3 to 4, and a withdrawal takes one away, 3 to 2. With flag 1 and
    // count 0 the flag still goes to 0, but the count stays at 0 instead of becoming -1. A refused
    // call, state 2 or 3, leaves both as they were.
    const std::vector<Case> cases = {
        {"praise", true, 0, 3, "AddPraise", 1, 1, 4},
        {"withdraw a praise", true, 1, 3, "DeletePraise", 1, 0, 2},
        {"withdraw a praise the count never held", true, 1, 0, "DeletePraise", 1, 0, 0},
        {"refused praise", true, 0, 3, "AddPraise", 2, 0, 3},
        {"add to favourites", false, 0, 5, "AddFileStore", 1, 1, 6},
        {"cancel a favourite the count never held", false, 1, 0, "DeleteFileStore", 1, 0, 0},
        {"refused favourite", false, 0, 5, "AddFileStore", 3, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerCourse(c.operation, Value::Dictionary{{"State", c.state}, {"Error", "不行"}});
        auto item = std::make_shared<DataListModel>();
        item->resourceId = 77;
        item->attribute = "class";
        (c.praise ? item->hasPraised : item->hasStored) = c.flagBefore;
        (c.praise ? item->praisedCount : item->storedCount) = c.countBefore;
        auto cell = std::make_shared<ListUniversalTableViewCell>(
            UITableViewCellStyle::Default, ListUniversalTableViewCell::kReuseIdentifier);
        cell->setMyViewModel(viewModel);
        cell->bindModel(Value(item));
        // The two buttons have types of their own; the casts to UIButton give the conditional one
        // common type to bind to.
        auto& button =
            c.praise ? static_cast<UIButton&>(*cell->clickBtn) : static_cast<UIButton&>(*cell->collectBtn);

        button.sendActionsForControlEvents(UIControlEventTouchUpInside);
        // The button is off from the tap until the reply has been handled, so a second tap cannot
        // send the request again. Its being enabled again then tells the test that the item can be
        // read.
        EXPECT_FALSE(button.isEnabled());
        runUntil([&] { return button.isEnabled(); });

        // The bound item itself is changed, not just what the button shows.
        EXPECT_EQ(c.praise ? item->hasPraised : item->hasStored, c.flagAfter);
        EXPECT_EQ(c.praise ? item->praisedCount : item->storedCount, c.countAfter);
        if (c.praise) {
            EXPECT_EQ(cell->clickBtn->isSelect(), c.flagAfter == 1);
            // The amount is compared as an unsigned number, where a count below zero would turn
            // into a huge one.
            EXPECT_EQ(cell->clickBtn->amount(), static_cast<uint64_t>(c.countAfter));
        } else {
            EXPECT_EQ(cell->collectBtn->isSelected(), c.flagAfter == 1);
        }
    }
}

}  // namespace
