/*
 * Runs the resource list's view model against a scripted server and a local store. A test prepares
 * replies or stored rows, builds the list with makeList, then loads a page, runs a command or
 * fills from the store. It then compares what was requested, what is shown and what was stored.
 * Which scripted operation answers depends on the subject and the name filter in the request
 * model, so that choice is much of what is checked here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Records/HomePageRecord.h"
#include "View-Models/ResourceListFixture.h"
#include "support/TextLists.h"

namespace {

class DataViewModelTest : public ResourceListFixture {
protected:
    // Creates the user's summary record with nothing but its id, so a digest found there later was
    // written by the list.
    void storeSummary() {
        save([](Context& context) { HomePageRecord::createEntity(context)->myId = kUserId; });
    }
    static Value file(int64_t id, const std::string& name, const std::string& shareTime) {
        return Value::Dictionary{
            {"FileId", id}, {"FileName", name}, {"ShareTime", shareTime}, {"FileType", 1}};
    }
};

}  // namespace

TEST_F(DataViewModelTest, AnUnboundAccountListsFollowedFilesAndTheirFirstRowBecomesTheDigest) {
    signInAs({5, 0, "GUEST"});
    storeSummary();
    server.reply("/Subscrib", kSubscribed,
                 ScriptedReply::json(Value::Dictionary{
                     {"State", 1},
                     {"Data", Value::Array{file(601, "电磁感应", "2016-03-04 10:00:00"),
                                           file(602, "英语听说", "2016-03-03 10:00:00")}}}));
    auto list = makeList();
    load(*list, "1");

    ASSERT_TRUE(list->dataSource.get());
    ASSERT_EQ(list->dataSource.get()->size(), 2u);
    // The first index is the section and the second is the row.
    auto first = (*list->dataSource.get())[0][0].objectAs<DataWithNoBindModel>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->fileName, "电磁感应");
    auto request = requestsOf(kSubscribed).at(0);
    // The subject may be missing or empty here; value_or lets both pass.
    EXPECT_EQ(request.field("subject").value_or(""), "");
    EXPECT_EQ(request.field("isread"), "2");
    auto summary = HomePageRecord::findFirstByAttribute("myId", kUserId);
    EXPECT_EQ(summary->dataMessage, "电磁感应");
    EXPECT_EQ(summary->dataCount, "0");
    EXPECT_EQ(summary->dataTime, KAVOUtil::convertTimeFromString("2016-03-04 10:00:00")->timePoint());
    EXPECT_EQ(CacheInfoRecord::findFirstByAttribute("myId", kUserId)->dataCurrentTimeStamp, kNowStamp);

    // From here the same list carries a name filter, which makes the next load a search.
    list->requestModel->filename = "英语";
    load(*list, "1");
    EXPECT_EQ(HomePageRecord::findFirstByAttribute("myId", kUserId)->dataMessage, "电磁感应")
        << "a search never changes the digest";
}

TEST_F(DataViewModelTest, SubjectsGoAroundTheCacheAndSubscribedFilesPageOnTheirOwn) {
    // The three operations answer with 10, 2 and 1 rows, so the size of tempDataList tells which
    // one was used.
    answerPages({rows(range(100, 10))});
    answerResources(kPlain, rows({97, 95}));
    server.reply("/Subscrib", kSubscribed,
                 ScriptedReply::json(
                     Value::Dictionary{{"State", 1}, {"Data", Value::Array{file(601, "电磁感应", "")}}}));
    auto list = makeList();

    run(*list->selectSubjectCommand, "物理");
    EXPECT_EQ(list->tempDataList.size(), 2u);
    EXPECT_EQ(requestsOf(kPlain).at(0).field("subject"), "物理");
    EXPECT_EQ(shownIds(list->tempDataList), (Ids{97, 95}));
    EXPECT_EQ(DataListRecord::countOfEntities(), 0u) << "a filtered list is not stored";

    run(*list->selectSubjectCommand, "订阅");
    EXPECT_EQ(list->tempDataList.size(), 1u);
    EXPECT_EQ(requestsOf(kSubscribed).at(0).field("subject").value_or(""), "");
    // The script returns file 601 for page 2 as well, and the count still goes from 1 to 2: a
    // later page is appended without dropping repeated ids.
    load(*list, "2");
    ASSERT_EQ(requestsOf(kSubscribed).size(), 2u) << "load-more stays with the subscribed files";
    EXPECT_EQ(requestsOf(kSubscribed)[1].field("pageindex"), "2");
    EXPECT_EQ(list->tempDataList.size(), 2u);

    run(*list->selectSubjectCommand, "全部");
    EXPECT_EQ(list->tempDataList.size(), 10u);
    // The empty save changes nothing itself. It matters by its place: after the list's own writes
    // and before storedIds reads the store.
    save([](Context&) {});
    EXPECT_EQ(list->requestModel->subject, "");
    // One stamped request in the whole test: neither the subject filter nor the subscribed files
    // used that operation.
    ASSERT_EQ(requestsOf(kStamped).size(), 1u);
    EXPECT_EQ(shownIds(list->tempDataList), range(100, 10));
    EXPECT_EQ(storedIds(kNowStamp), range(100, 10));
}

TEST_F(DataViewModelTest, AFilteredFirstPageWithoutRowsLeavesNoDataSource) {
    answerResources(kPlain, Value::Array{});
    auto list = makeList();
    list->requestModel->filename = "不存在";
    load(*list, "1");

    EXPECT_FALSE(list->dataSource.get().has_value());
    EXPECT_EQ(list->haveNoMoreDataTip.get(), 1);
    EXPECT_EQ(shownMessage(), "") << "only later pages say there is no more";
}

TEST_F(DataViewModelTest, TheFirstFillShowsTheTenNewestStoredRowsOfAnyGeneration) {
    std::vector<int64_t> older, newer;
    // Ids 100 to 76 are split by parity, odd ones stamped "L" and even ones "C". The ten newest
    // therefore alternate between the two stamps, and a read limited to one of them would miss
    // half of the expected rows.
    for (int64_t id = 100; id > 75; --id) (id % 2 ? older : newer).push_back(id);
    storeRows(older, "L");
    storeRows(newer, "C");
    auto list = makeList();
    list->loadLocalData();

    ASSERT_TRUE(list->myDataSource.get());
    EXPECT_EQ(shownIds(list->myDataSource.get()->front()), range(100, 10));
    EXPECT_EQ(list->dataSource.get()->size(), 10u);
    // Stored rows reach the screen without entering tempDataList, which the page loads fill.
    EXPECT_TRUE(list->tempDataList.empty());
}

TEST_F(DataViewModelTest, EverySubjectRequestAppendsTheServersSubjects) {
    server.reply("/Index", "GetSubjectByStudent",
                 ScriptedReply::json(Value::Dictionary{
                     {"State", 1}, {"message", ""}, {"Data", Value::Array{"数学", "物理"}}}));
    auto list = makeList();
    run(*list->requestSubjectCommand, Value());
    run(*list->requestSubjectCommand, Value());

    // The empty first entry is there once, before the answers: 1 + 2 + 2 gives five entries, with
    // repeats kept.
    EXPECT_EQ(list->subjects, (std::vector<std::string>{"", "数学", "物理", "数学", "物理"}));
}
