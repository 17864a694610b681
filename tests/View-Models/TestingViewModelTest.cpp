/*
 * Runs the test list through its sources and checks requests, rows, messages and the stored
 * digest. The account decides the mode when the list is made: class mode uses the cached, stamped
 * operation, and channel mode lists subscribed files. Within class mode, a subject or file name
 * switches to the uncached operation, and the subscribed choice to the channel files. Replies and
 * the sign-in therefore come before makeTestList(), and loadTests() or selectSubjectCommand then
 * drives the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Records/HomePageRecord.h"
#include "View-Models/ExamListFixture.h"
#include "support/TextLists.h"

namespace {

class TestingViewModelTest : public ExamListFixture {
protected:
    static constexpr const char* kClassList = "/imserver/class/getmyclass.do";

    // Stores the digest row of the signed-in user with just its key set, so the fields read back
    // later were written by the list.
    void storeSummary() {
        save([](Context& context) { HomePageRecord::createEntity(context)->myId = kUserId; });
    }
    static Value testFile(int64_t id, const std::string& name, const std::string& shareTime) {
        return Value::Dictionary{
            {"FileId", id}, {"FileName", name}, {"ShareTime", shareTime}, {"FileType", 3}};
    }
    // Gives the same rows for whatever page is asked. A test that wants other rows on page 2 has
    // to call this again between the loads.
    void answerFiles(const Value& data) {
        server.reply("/Subscrib", kSubscribed,
                     ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", data}}));
    }
    static std::vector<std::string> fileNames(const TestingViewModel& list) {
        std::vector<std::string> names;
        // An unset list counts as one without sections. The loop keeps the temporary from
        // value_or() alive to its end.
        for (const auto& section : list.dataSource.get().value_or(KAVOSections{})) {
            for (const Value& row : section) {
                auto file = row.objectAs<DataWithNoBindModel>();
                // A row of another model becomes a text no expected name equals, so a mix of class
                // tests and channel files fails the comparison. A file without a name gives an
                // empty text.
                names.push_back(file ? file->fileName.value_or("") : "not a channel file");
            }
        }
        return names;
    }
};

}  // namespace

TEST_F(TestingViewModelTest, AnUnboundAccountListsChannelTestsOnePerSectionAndWritesTheDigest) {
    // Replaces the fixture's account before the list is made, because the mode and the class-code
    // request depend on it.
    signInAs({5, 0, "GUEST"});
    storeSummary();
    answerFiles(Value::Array{testFile(701, "受力分析小测", "2016-03-04 10:00:00"),
                             testFile(702, "听力小测", "2016-03-03 10:00:00")});
    auto list = makeTestList();
    loadTests(*list, "1");

    EXPECT_EQ(list->state, TestingViewModel::kChannelMode);
    EXPECT_TRUE(list->classNo.empty());
    for (const auto& request : server.requests()) EXPECT_NE(request.path, kClassList) << "no class-code call";
    auto request = requestsOf(kSubscribed).at(0);
    EXPECT_EQ(request.field("fileType"), "3");
    EXPECT_EQ(request.field("showall"), "1");
    EXPECT_EQ(request.field("isread"), "2");
    EXPECT_EQ(request.field("pagesize"), "10");
    ASSERT_EQ(list->dataSource.get()->size(), 2u) << "one row per section";
    EXPECT_EQ(fileNames(*list), (std::vector<std::string>{"受力分析小测", "听力小测"}));

    auto summary = HomePageRecord::findFirstByAttribute("myId", kUserId);
    // The digest takes name and share time from the first row of the answer, file 701, and not
    // from the last.
    EXPECT_EQ(summary->examMessage, "受力分析小测");
    EXPECT_EQ(summary->examCount, "0");
    EXPECT_EQ(summary->examTime, KAVOUtil::convertTimeFromString("2016-03-04 10:00:00")->timePoint());
    // The refresh stamps the record in channel mode too, although the rows come from the
    // subscribed files.
    EXPECT_EQ(CacheInfoRecord::findFirstByAttribute("myId", kUserId)->examCurrentTimeStamp, kNowStamp);

    // Page 2 is added behind the two rows already shown, which gives three names.
    answerFiles(Value::Array{testFile(703, "第三个", "2016-03-01 10:00:00")});
    loadTests(*list, "2");
    EXPECT_EQ(fileNames(*list), (std::vector<std::string>{"受力分析小测", "听力小测", "第三个"}));
}

TEST_F(TestingViewModelTest, ABoundAccountAsksTenUnreadTestsNewestFirstAndCollectsItsClassCodes) {
    // Scripted before the list is made, since the class codes are fetched without a command. One
    // code is a number and one a text; both have to end as text.
    server.reply(
        kClassList,
        ScriptedReply::json(Value::Dictionary{
            {"status", 1},
            {"message", ""},
            {"data", Value::Array{Value::Dictionary{{"code", 1101}}, Value::Dictionary{{"code", "1102"}}}}}));
    answerExamPages({examRows(range(100, 10))});
    auto list = makeTestList();
    // The codes arrive on their own, apart from the test request, so they are awaited before the
    // load.
    runUntil([&] { return list->classNo.size() == 2; });
    loadTests(*list, "1");

    EXPECT_EQ(list->state, TestingViewModel::kClassMode);
    EXPECT_EQ(list->classNo, (std::vector<std::string>{"1101", "1102"}));
    EXPECT_EQ(list->title.get(), "测试");
    auto request = requestsOf(kExamStamped).at(0);
    for (const auto& [field, value] :
         std::vector<std::pair<std::string, std::string>>{{"schoolid", "12"},
                                                          {"studentcode", "S2016001"},
                                                          {"userId", kUserId},
                                                          {"pageindex", "1"},
                                                          {"pagesize", "10"},
                                                          {"filename", ""},
                                                          {"subject", ""},
                                                          {"isread", "2"},
                                                          {"orderbydatedes", "1"}})
        EXPECT_EQ(request.field(field).value_or(""), value) << field;
    EXPECT_EQ(list->dataSource.get()->size(), 1u) << "one section holds every row";
    EXPECT_EQ(shownExamIds(*list), range(100, 10));
}

TEST_F(TestingViewModelTest, SubjectChoicesSwitchBetweenTheFilteredTheSubscribedAndTheCachedList) {
    answerExamPages({examRows(range(100, 10))});
    answerExamPages({examRows({97, 95})}, kExamPlain);
    answerFiles(Value::Array{testFile(701, "受力分析小测", "2016-03-04 10:00:00")});
    auto list = makeTestList();
    loadTests(*list, "1");

    // A chosen subject leaves the cached list: the request goes to the plain operation and its two
    // rows replace the ten.
    run(*list->selectSubjectCommand, Value("物理"));
    EXPECT_EQ(requestsOf(kExamPlain).at(0).field("subject"), "物理");
    EXPECT_EQ(shownExamIds(*list), (Ids{97, 95}));
    EXPECT_EQ(list->currentSubject, "物理");

    run(*list->selectSubjectCommand, Value(TestingViewModel::kSubscribedSubject));
    auto subscribed = requestsOf(kSubscribed).at(0);
    EXPECT_EQ(subscribed.field("subject").value_or(""), "") << "the channel list has no subject";
    EXPECT_EQ(subscribed.field("fileType"), "3");
    EXPECT_EQ(fileNames(*list), std::vector<std::string>{"受力分析小测"});
    EXPECT_EQ(list->currentSubject, "订阅");

    run(*list->selectSubjectCommand, Value(TestingViewModel::kAllSubjects));
    EXPECT_EQ(list->currentSubject, "全部") << "kept as chosen";
    // The choice is kept for display while the request gets an empty subject. That empty subject
    // leads back to the stamped operation.
    EXPECT_EQ(list->examRequestModel->subject, "");
    auto stamped = requestsOf(kExamStamped);
    // One request comes from the first load and one from this choice. The earlier rows, if kept,
    // would have been followed by the same ten again.
    ASSERT_EQ(stamped.size(), 2u) << "a fresh cached refresh";
    EXPECT_EQ(stamped[1].field("pageindex"), "1");
    EXPECT_EQ(shownExamIds(*list), range(100, 10)) << "the rows shown before were cleared, not appended to";
}

TEST_F(TestingViewModelTest, EmptyPagesOfTheUncachedListsSayWhatTheyMean) {
    answerExamPages({Value::Array{}}, kExamPlain);
    auto list = makeTestList();
    // A file name is enough to select the uncached operation, even with no subject.
    list->examRequestModel->fileName = "不存在";
    loadTests(*list, "1");
    ASSERT_TRUE(list->dataSource.get());
    // The list is set but has zero sections, and the empty first page is reported by the tip
    // alone, without a message.
    EXPECT_TRUE(list->dataSource.get()->empty()) << "no section at all";
    EXPECT_EQ(list->haveNoMoreDataTip.get(), 1);
    EXPECT_EQ(shownMessage(), "");

    // The two scripted pages give rows first and nothing second. An empty later page shows a
    // message and keeps the rows, unlike an empty first page.
    answerExamPages({examRows({99, 98}), Value::Array{}}, kExamPlain);
    loadTests(*list, "1");
    loadTests(*list, "2");
    EXPECT_EQ(shownMessage(), "没有更多内容");
    EXPECT_EQ(list->haveNoMoreDataTip.get(), 1);
    EXPECT_EQ(shownExamIds(*list), (Ids{99, 98})) << "the rows stay";

    answerFiles(Value::Array{});
    // Clears the message of the step before, so the text checked next belongs to the channel list,
    // which does speak up on an empty first page.
    KAVOHudUtils::shareInstance().reset();
    run(*list->selectSubjectCommand, Value(TestingViewModel::kSubscribedSubject));
    EXPECT_EQ(shownMessage(), "没有内容");
}

TEST_F(TestingViewModelTest, AFailedUncachedPageStepsBackAndSaysSo) {
    server.reply("/Index", kExamPlain,
                 ScriptedReply::json(Value::Dictionary{{"State", 0}, {"Error", "查询失败"}}));
    auto list = makeTestList();
    list->examRequestModel->subject = "数学";
    // Page 3 is asked for directly; the step back is counted from the requested number, not from
    // the pages loaded. The message is the server's own error text.
    loadTests(*list, "3");
    EXPECT_EQ(list->currentPageIndex(), "2");
    EXPECT_EQ(shownMessage(), "查询失败");

    // A reply that can't be read brings the general network message instead, and page 1 has no
    // lower page to go back to.
    breakResources(kExamPlain);
    KAVOHudUtils::shareInstance().reset();
    loadTests(*list, "1");
    EXPECT_EQ(list->currentPageIndex(), "1") << "never below the first page";
    EXPECT_EQ(shownMessage(), "网络连接失败");
}

// Checks the fill from the store before any request: the newest ten tests over all stamps, without
// repeats, or no change at all if nothing is stored.
TEST_F(TestingViewModelTest, TheFirstFillShowsUpToTenNewestStoredTestsOrLeavesTheRows) {
    struct Case {
        const char* name;
        int64_t stored;
        Ids shown;
        // The newest stored tests stored again in a generation of no record.
        int64_t copies = 0;
    };
    const std::vector<Case> cases = {
        {"25 stored", 25, range(100, 10)},
        {"4 stored", 4, range(100, 4)},
        {"none stored", 0, Ids{-1}},
        {"25 stored, the newest 8 twice", 25, range(100, 10), 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save([](Context& context) { ExamListRecord::truncateAll(context); });
        std::vector<int64_t> older, newer;
        // Odd ids go to one generation and even ids to the other, so the newest ten, 100 to 91,
        // can be found only by merging both.
        for (int64_t id : range(100, c.stored)) (id % 2 ? older : newer).push_back(id);
        storeExams(older, "L");
        storeExams(newer, "C");
        // For the last case 100 to 93 are stored twice. Taking the ten newest rows without
        // removing repeats would show just 100 to 96, two of each.
        storeExams(range(100, c.copies), "copies");
        auto list = makeTestList();
        auto placeholder = std::make_shared<ExamListModel>();
        // One row without an id, which shownExamIds() reports as -1. With nothing stored it has to
        // survive the fill.
        list->dataSource.set(KAVOSections{{Value(ObjectPtr(placeholder))}});
        list->loadLocalData();

        EXPECT_EQ(shownExamIds(*list), c.shown);
        // The local rows are shown without entering tempDataList.
        EXPECT_TRUE(list->tempDataList.empty());
    }
}

TEST_F(TestingViewModelTest, PageNumbersAndTheSubjectResetFollowTheMode) {
    auto list = makeTestList();
    list->currentSubject = "物理";
    list->examRequestModel->subject = "物理";
    list->examRequestModel->fileName = "函数";
    // currentPageIndex() returns a reference into the request in use, so assigning to it sets the
    // page, which is kept as text.
    list->currentPageIndex() = "3";
    // In class mode this forgets the chosen subject and returns to page 1, but the subject and
    // file name of the request stay.
    list->resetPageIndex();
    EXPECT_FALSE(list->currentSubject);
    EXPECT_EQ(list->examRequestModel->subject, "物理");
    EXPECT_EQ(list->examRequestModel->fileName, "函数");
    EXPECT_EQ(list->currentPageIndex(), "1");
    // The number is already 1 and has to stay there. Two additions then lead to 3 and one
    // reduction to 2.
    list->reducePageIndex();
    EXPECT_EQ(list->currentPageIndex(), "1");
    list->addPageIndex();
    list->addPageIndex();
    EXPECT_EQ(list->currentPageIndex(), "3");
    list->reducePageIndex();
    EXPECT_EQ(list->currentPageIndex(), "2");

    // The sign-in comes before the second list, which takes channel mode from it.
    signInAs({5, 0, "GUEST"});
    auto channels = makeTestList();
    channels->currentSubject = "物理";
    channels->resetPageIndex();
    EXPECT_EQ(channels->currentSubject, "物理") << "only the class list forgets its subject";
}

TEST_F(TestingViewModelTest, SubjectsAreTheEmptyEntryFollowedByTheServersNames) {
    server.reply(
        "/Index", "GetSubjectByStudent",
        ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Data", Value::Array{"数学", "物理"}}}));
    auto list = makeTestList();
    run(*list->requestSubjectCommand, Value());
    // Run twice to show that the names are replaced: appending would give five or six entries
    // instead of three. The empty entry in front is added by the list and is not in the reply.
    run(*list->requestSubjectCommand, Value());
    EXPECT_EQ(list->subjects, (std::vector<std::string>{"", "数学", "物理"}));
    auto request = requestsOf("GetSubjectByStudent").at(0);
    EXPECT_EQ(request.field("studentcode"), "S2016001");
    EXPECT_EQ(request.field("schoolid"), "12");

    // A refused answer has no Data, and the three entries from before have to remain.
    server.reply("/Index", "GetSubjectByStudent", ScriptedReply::json(Value::Dictionary{{"State", 0}}));
    run(*list->requestSubjectCommand, Value());
    EXPECT_EQ(list->subjects.size(), 3u) << "a refusal keeps them";
}

TEST_F(TestingViewModelTest, TheFirstAnswerOfARefreshBecomesTheStudyHubsTestLine) {
    storeSummary();
    answerExamPages({examRows(range(100, 10)), examRows(range(90, 10))});
    auto list = makeTestList();
    loadTests(*list, "1");
    auto summary = HomePageRecord::findFirstByAttribute("myId", kUserId);
    EXPECT_EQ(summary->examMessage, "测试100");
    EXPECT_EQ(summary->examCount, "0");
    EXPECT_EQ(summary->examTime, KAVOUtil::convertTimeFromString(createTimeOf(100))->timePoint());

    // Overwrites the digest by hand, so that a second write would show: page 2 starts at test 90
    // and would replace this text with that test's name. The record is brought into the saving
    // context so the change belongs to this save.
    save([](Context& context) {
        HomePageRecord::findFirstByAttribute("myId", kUserId)->inContext(context)->examMessage = "读过";
    });
    loadTests(*list, "2");
    EXPECT_EQ(HomePageRecord::findFirstByAttribute("myId", kUserId)->examMessage, "读过")
        << "only a first answer";
}
