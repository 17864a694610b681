/*
 * Drives the channel page's view model against scripted server replies and checks what it
 * publishes, asks for and leaves behind. A test scripts the file pages and cover lookups, builds a
 * page with makePage() and runs requestDataCommand through start() or load(). The file rows gather
 * in responses, cover answers settle in videoDetailDic, and dataSource holds the list given to the
 * screen. Page number and request share one requestModel, so a test can read there how a failed
 * page moved the number. Replies have to be scripted before the command runs, and before
 * makePage() where class codes matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "Models/Items/SubscribeDetailModel.h"
#include "Utils/KAVORouter.h"
#include "Utils/KAVOViewModelServicesImpl.h"
#include "View-Models/Subscribe/SubscribeDetailViewModel.h"
#include "View-Models/VideoDetailScript.h"
#include "support/HomeFixture.h"
#include "support/RecordedOperations.h"
#include "support/SignalRecorder.h"
#include "support/ValuePrinting.h"

namespace {

using Texts = std::vector<std::string>;

constexpr const char* kFileList = "GetSubscriberFileListBySubscriberCode";
constexpr const char* kChannelPageClassList = "/imserver/class/getmyclass.do";
constexpr const char* kChannel = "SUB-PHY";

// Wraps data in the State/Error/Data envelope. State 1 is an accepted answer; the cases below use
// state 0 with an error text for a refusal. A null Value as data stands for an answer without a
// payload.
ScriptedReply channelReply(const Value& data, int state = 1, const std::string& error = "") {
    return ScriptedReply::json(Value::Dictionary{{"State", state}, {"Error", error}, {"Data", data}});
}

// An HTML body with status 500 carries no envelope at all, so the view model has to take its
// transport failure path rather than read State and Error.
ScriptedReply broken() {
    return ScriptedReply::raw(500, "text/html", "<h1>Internal Server Error</h1>");
}

Value cover(const std::string& id) {
    return Value::Array{"http://img/" + id, "cc-" + id};
}

// Entry of an id that was answered without usable data for it. It is an array, unlike the bare
// text "1" that a failed lookup can leave.
const Value kUnknownVideo = Value::Array{"1", ""};

// Files `first` to `last` of the channel, as its file list gives them.
Value files(int first, int last) {
    // Both ends are included, so files(4, 5) gives two rows. FileId is a number here, while
    // lookups and videoDetailDic use the same id as text.
    Value::Array list;
    for (int id = first; id <= last; ++id)
        list.push_back(
            Value::Dictionary{{"FileId", id}, {"FileName", "文件" + std::to_string(id)}, {"FileType", 2}});
    return list;
}

// A signed-in student on the page of the channel kChannel. File pages and cover lookups come
// from a script; the cover of any id is known unless a test says otherwise.
class SubscribeDetailViewModelTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        signIn(kind);
        showMessages();
        covers.install();
    }

    // Serves pages[0] for pageindex 1, and so on; the pages are copied into the handler, so they
    // outlive the call. An index past the end gets an accepted answer with an empty array: with
    // two pages, page 3 gives 2 < 2, which is false. Page 0 also ends there, because the unsigned
    // subtraction wraps to a huge number. Calling this again replaces the script, which is how
    // tests change the channel between loads.
    void answerPages(std::vector<Value> pages) {
        server.reply("/Subscrib", kFileList, [pages](const RecordedRequest& request) {
            size_t page = std::stoul(request.field("pageindex").value_or("1"));
            return channelReply(page - 1 < pages.size() ? pages[page - 1] : Value(Value::Array{}));
        });
    }
    // Cover lookups of `id` get `reply`.
    void answerCover(const std::string& id, ScriptedReply reply) { covers.answer(id, std::move(reply)); }
    // The lookup of `id` is answered only once `release` is set.
    void holdCover(const std::string& id) { covers.hold(id); }

    std::shared_ptr<SubscribeDetailViewModel> makePage() {
        auto page = create<SubscribeDetailViewModel>(services);
        // The code goes into the file request as subScriberCode, so it has to be set before the
        // first execution.
        page->subscriberCode = kChannel;
        return page;
    }

    // Starts page `pageIndex` as the screen does; the recorder hears the execution's events.
    std::unique_ptr<SignalRecorder<Value>> start(SubscribeDetailViewModel& page,
                                                 const std::string& pageIndex) {
        // The number is written into the page's own request model, which the view model may change
        // afterwards; a later read of pageindex shows the number after any step back.
        page.requestModel->pageindex = pageIndex;
        return std::make_unique<SignalRecorder<Value>>(page.requestDataCommand->execute(page.requestModel));
    }
    // Runs page `pageIndex` to its end and gives the execution's events.
    Texts load(SubscribeDetailViewModel& page, const std::string& pageIndex) {
        auto execution = start(page, pageIndex);
        // The emptiness check comes first because back() on an empty vector is undefined. Waiting
        // for "completed" as the last event means the value event before it, if there is one, is
        // already recorded.
        runUntil([&] { return !execution->events().empty() && execution->events().back() == "completed"; });
        return execution->events();
    }

    std::vector<RecordedRequest> requestsOf(const std::string& operation) const {
        return recordedRequestsOf(server, operation);
    }
    Texts lookedUpIds() const {
        Texts ids;
        for (const auto& request : requestsOf(VideoDetailScript::kOperation))
            ids.push_back(request.field("videoId").value_or(""));
        // Sorted so that the comparison with idTexts() does not depend on the order in which the
        // lookups reached the server.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Sorts as text to match lookedUpIds(): for 1 to 10 the result is "1", "10", "2" and so on up
    // to "9", not numeric order.
    static Texts idTexts(int first, int last) {
        Texts ids;
        for (int id = first; id <= last; ++id) ids.push_back(std::to_string(id));
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // File ids of the rows the screen is given, in order.
    static std::vector<int64_t> shownIds(const SubscribeDetailViewModel& page) {
        std::vector<int64_t> ids;
        const auto& sections = page.dataSource.get();
        // No list published yet reads as no rows. A test that must tell this from an empty list
        // checks dataSource itself.
        if (!sections) return ids;
        for (const auto& section : *sections) {
            // Reads the first row of a section, as the page puts one file in a section; at()
            // throws if a section is empty. A row of another type or without an id becomes -1,
            // which can't equal an id from range().
            auto file = section.at(0).objectAs<SubscribeDetailModel>();
            ids.push_back(file && file->fileId ? *file->fileId : -1);
        }
        return ids;
    }
    static std::vector<int64_t> range(int64_t first, int64_t last) {
        std::vector<int64_t> ids;
        for (int64_t id = first; id <= last; ++id) ids.push_back(id);
        return ids;
    }
    // Counts entries still holding the empty text, the mark of a lookup that has no answer yet.
    // Settled entries are arrays or the text "1", so they don't count.
    static size_t pendingCount(const SubscribeDetailViewModel& page) {
        return std::count_if(page.videoDetailDic.begin(), page.videoDetailDic.end(),
                             [](const auto& entry) { return entry.second == Value(""); });
    }

    // The account SetUp() signs in. A test that needs another account type signs in again before
    // it makes its page.
    AccountKind kind;
    KAVOViewModelServicesPtr services = std::make_shared<KAVOViewModelServicesImpl>();
    // Has to be declared before covers: members are initialised in declaration order, and the
    // initialiser of covers takes this promise's future. The future can be taken once and the
    // promise set once, so a test can release its held lookups a single time; share() lets several
    // lookups wait on it.
    std::promise<void> release;
    VideoDetailScript covers{server, release.get_future().share()};
};

}  // namespace

// Holds back the last cover of page 2, so the state between the rows' arrival and the final
// publication can be inspected before the answer is released.
TEST_F(SubscribeDetailViewModelTest, ASecondPageLooksUpEveryFileSoFarAndShowsTheTwentyRowsTogether) {
    answerPages({files(1, 10), files(11, 20)});
    holdCover("20");
    auto page = makePage();
    std::vector<size_t> published;
    ScopedDisposable publications = page->dataSource.signal().subscribeNext(
        [&](const std::optional<KAVOSections>& sections) { published.push_back(rowCount(sections)); });

    EXPECT_EQ(load(*page, "1"), (Texts{"请求成功", "completed"}));
    auto request = requestsOf(kFileList).at(0);
    EXPECT_EQ(request.field("subScriberCode"), kChannel);
    EXPECT_EQ(request.field("userid"), kUserId);
    EXPECT_EQ(request.field("pageindex"), "1");
    EXPECT_EQ(request.field("pagesize"), "10");
    EXPECT_EQ(lookedUpIds(), idTexts(1, 10));
    EXPECT_EQ(shownIds(*page), range(1, 10));

    // Drops the ten lookups of page 1. Without this the count below would reach 20 after ten
    // lookups of page 2, and lookedUpIds() would hold ids twice.
    server.clearRequests();
    auto second = start(*page, "2");
    // Both conditions are needed: twenty requests show that all lookups went out, and one pending
    // entry shows that nineteen answers were taken in, leaving the held "20".
    runUntil(
        [&] { return requestsOf(VideoDetailScript::kOperation).size() == 20 && pendingCount(*page) == 1; });
    EXPECT_EQ(lookedUpIds(), idTexts(1, 20)) << "every file so far is looked up again";
    EXPECT_EQ(shownIds(*page), range(1, 10)) << "the previous list stays until the last answer";
    EXPECT_TRUE(second->events().empty());
    bool refused = false;
    // The error is expected during the subscribe call itself, since nothing runs the loop between
    // here and the check.
    page->requestDataCommand->execute(page->requestModel).subscribe({.error = [&](const Error&) {
        refused = true;
    }});
    EXPECT_TRUE(refused) << "one page at a time";

    release.set_value();
    runUntil([&] { return !second->events().empty() && second->events().back() == "completed"; });
    EXPECT_EQ(second->events(), (Texts{"请求成功", "completed"}));
    EXPECT_EQ(shownIds(*page), range(1, 20));
    // The leading 0 is the state before any load, when there is no list. Then come 10 and 20 rows,
    // with nothing published while "20" was held.
    EXPECT_EQ(published, (std::vector<size_t>{0, 10, 20})) << "no half page is ever shown";
    EXPECT_EQ(page->videoDetailDic.at("7"), cover("7"));
    EXPECT_EQ(page->responses.count(), 20u);
}

// Varies the answer for id "2" among three files while "1" and "3" get known covers. An answer
// that names another id stores that id's cover too, but "2" must still be settled, or the page
// would wait on it.
TEST_F(SubscribeDetailViewModelTest, EveryCoverAnswerSettlesTheIdItAskedFor) {
    struct Case {
        std::string name;
        ScriptedReply reply;
        Value entry;
        Texts outcome;
        // Entries of ids the reply names instead.
        std::map<std::string, Value> named = {};
    };
    const Value namingAnother = Value::Dictionary{
        {"data", Value::Dictionary{{"id", "99"}, {"cc_image_0", "http://img/99"}, {"cc_id", "cc-99"}}}};
    const std::vector<Case> cases = {
        {"known", VideoDetailScript::knownVideo("2"), cover("2"), {"请求成功", "completed"}},
        {"unknown to the service",
         channelReply(Value(), 0, "没有视频"),
         kUnknownVideo,
         {"请求成功", "completed"}},
        {"null payload", channelReply(Value()), kUnknownVideo, {"请求成功", "completed"}},
        {"no id",
         channelReply(Value::Dictionary{{"data", Value::Dictionary{{"cc_id", "x"}}}}),
         kUnknownVideo,
         {"请求成功", "completed"}},
        {"another id",
         channelReply(namingAnother),
         kUnknownVideo,
         {"请求成功", "completed"},
         {{"99", cover("99")}}},
        // Every listed file has its entry: the list shows at once and this one stays pending.
        {"transport failure", broken(), Value(""), {"请求失败", "completed"}},
    };
    answerPages({files(1, 3)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerCover("2", c.reply);
        auto page = makePage();
        EXPECT_EQ(load(*page, "1"), c.outcome);
        EXPECT_EQ(shownIds(*page), range(1, 3)) << "the page is published";
        // A failed lookup publishes the list at once, so the execution can complete while the
        // other two answers are still on their way. at() relies on load() having created the
        // entries.
        runUntil([&] {
            return page->videoDetailDic.at("1") != Value("") && page->videoDetailDic.at("3") != Value("");
        });
        EXPECT_EQ(page->videoDetailDic.at("2"), c.entry);
        EXPECT_EQ(page->videoDetailDic.at("3"), cover("3"));
        for (const auto& [id, entry] : c.named) EXPECT_EQ(page->videoDetailDic.at(id), entry);
    }
}

// Entries of earlier files stay in the dictionary after a refresh, so its size no longer equals
// the number of listed files. The page has to finish in that state too.
TEST_F(SubscribeDetailViewModelTest, AFailedLookupAfterARefreshThatShortenedTheListStillEndsThePage) {
    answerPages({files(1, 3)});
    auto page = makePage();
    load(*page, "1");

    answerPages({files(4, 5)});
    answerCover("5", broken());
    EXPECT_EQ(load(*page, "1"), (Texts{"请求失败", "completed"}));
    EXPECT_EQ(shownIds(*page), range(4, 5));
    // Five ids stand against two listed files here, and the failed one ends as the text "1". With
    // equal counts, as in the test above, it stays the empty text.
    EXPECT_EQ(page->videoDetailDic.at("5"), Value("1"));
    EXPECT_EQ(page->videoDetailDic.at("4"), cover("4"));
    EXPECT_EQ(page->videoDetailDic.size(), 5u) << "earlier ids are kept";

    // A third load would be refused if the failed one had left the command executing.
    answerPages({files(6, 6)});
    EXPECT_EQ(load(*page, "1"), (Texts{"请求成功", "completed"})) << "the command is free again";
    EXPECT_EQ(shownIds(*page), range(6, 6));
}

TEST_F(SubscribeDetailViewModelTest, EmptyAndFailedPagesKeepTheShownListAndStepThePageBack) {
    struct Case {
        std::string name;
        std::string pageIndex;
        ScriptedReply reply;
        std::string message;
        // Becomes 1 when an accepted answer brought no rows and 0 when the page was refused or
        // failed.
        std::optional<int> noMoreTip;
        // A refused or failed page 3 goes back to 2 and a failed page 1 stays at 1. An accepted
        // but empty page 2 keeps its number.
        std::string pageAfter;
        // An empty refresh clears the gathered rows although the screen keeps its ten; a failure
        // leaves both alone.
        size_t responsesAfter;
    };
    const std::vector<Case> cases = {
        {"refresh without files", "1", channelReply(Value::Array{}), "没有内容", 1, "1", 0},
        {"refresh with null rows", "1", channelReply(Value()), "没有内容", 1, "1", 0},
        {"past the last page", "2", channelReply(Value::Array{}), "没有更多内容", 1, "2", 10},
        {"refused at page 3", "3", channelReply(Value::Array{}, 0, "查询失败"), "查询失败", 0, "2", 10},
        {"transport failure at page 3", "3", broken(), "网络请求失败", 0, "2", 10},
        {"transport failure at page 1", "1", broken(), "网络请求失败", 0, "1", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Scripted again for each case, because the case before replaced the reply of the same
        // operation with its own.
        answerPages({files(1, 10)});
        auto page = makePage();
        load(*page, "1");
        // Clears message and requests left by the good load, so the checks below see the second
        // load alone. Its ten cover lookups would otherwise fail the last check.
        KAVOHudUtils::shareInstance().reset();
        server.reply("/Subscrib", kFileList, c.reply);
        server.clearRequests();

        // No value event precedes "completed": an empty or failed page still completes instead of
        // sending an error.
        EXPECT_EQ(load(*page, c.pageIndex), Texts{"completed"});
        EXPECT_EQ(shownMessage(), c.message);
        EXPECT_EQ(page->haveNoMoreDataTip.get(), c.noMoreTip);
        EXPECT_EQ(page->requestModel->pageindex, c.pageAfter);
        EXPECT_EQ(shownIds(*page), range(1, 10));
        EXPECT_EQ(page->responses.count(), c.responsesAfter);
        EXPECT_TRUE(requestsOf(VideoDetailScript::kOperation).empty());
    }
}

TEST_F(SubscribeDetailViewModelTest, AChannelWithoutFilesShowsNoList) {
    answerPages({});
    auto page = makePage();
    EXPECT_EQ(load(*page, "1"), Texts{"completed"});
    EXPECT_EQ(shownMessage(), "没有内容");
    EXPECT_EQ(page->haveNoMoreDataTip.get(), 1);
    // The list stays unset, which differs from a list with zero sections.
    EXPECT_FALSE(page->dataSource.get().has_value());
    EXPECT_EQ(page->title.get(), "订阅号");
    auto screen = KAVORouter::sharedInstance().viewControllerForViewModel(page);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->className(), "SubscribeDetailViewController");
}

TEST_F(SubscribeDetailViewModelTest, ClassCodesComeFromTheClassListUnlessTheAccountHasNoStudentCode) {
    struct Case {
        std::string name;
        int64_t accountType;
        ScriptedReply reply;
        Texts classNo;
        std::string logged;
    };
    // The class list answers with lower-case status, message and data, not with the envelope that
    // channelReply() builds.
    auto imReply = [](int status, const Value& data) {
        return ScriptedReply::json(
            Value::Dictionary{{"status", status}, {"message", "无班级"}, {"data", data}});
    };
    const std::vector<Case> cases = {
        {"bound",
         1,
         imReply(1, Value::Array{Value::Dictionary{{"code", "C01"}}, Value::Dictionary{{"code", 7}}}),
         {"C01", "7"},
         ""},
        {"refused", 1, imReply(0, Value()), {}, "无班级"},
        {"transport failure", 1, broken(), {}, "网络连接失败"},
        {"no student code", 5, imReply(1, Value::Array{Value::Dictionary{{"code", "C01"}}}), {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the account from SetUp() or the case before, so the one signed in next is the
        // sole account record.
        save([](Context& context) { AccountRecord::truncateAll(context); });
        signIn({.type = c.accountType});
        // Has to be in place before makePage(): the class list is requested without any command
        // being executed.
        server.reply(kChannelPageClassList, "", c.reply);
        server.clearRequests();
        logLines.clear();
        auto page = makePage();

        // Waits for the sign each case can give: the codes, or the logged text of a refusal or
        // failure. The account without a student code gives neither, so both waits are skipped.
        // The number 7 has to arrive as the text "7".
        if (!c.classNo.empty()) runUntil([&] { return page->classNo.size() == c.classNo.size(); });
        if (!c.logged.empty())
            runUntil([&] {
                return std::any_of(logLines.begin(), logLines.end(), [&](const std::string& line) {
                    return line.find(c.logged) != std::string::npos;
                });
            });
        EXPECT_EQ(page->classNo, c.classNo);
        if (c.accountType == 5) {
            // With nothing to wait for, a whole page load is run first, giving an unwanted class
            // request the time to show up among the recorded ones.
            answerPages({});
            load(*page, "1");
            for (const auto& request : server.requests()) EXPECT_NE(request.path, kChannelPageClassList);
        } else {
            EXPECT_EQ(server.requests().at(0).field("studentCode"), "S2016001");
        }
    }
}
