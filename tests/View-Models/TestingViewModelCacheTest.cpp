/*
 * Checks how the test list divides its pages between the server and the rows stored on the device.
 * Stored rows carry the time stamp of their generation, and one CacheInfoRecord names the last and
 * the current stamp. A test stores rows and stamps, scripts server pages, then runs loadTests()
 * and follows listCache: its httpRequest flag tells whether the next page is asked of the server
 * or taken from the store. The order matters, because a page 1 answer is compared with what was
 * stored before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View-Models/ExamListFixture.h"
#include "support/TextLists.h"

namespace {

class TestingViewModelCacheTest : public ExamListFixture {};

}  // namespace

TEST_F(TestingViewModelCacheTest, AFirstRefreshStoresEveryTestAndMakesTheRecord) {
    answerExamPages({examRows(range(100, 10)), examRows(range(90, 3))});
    auto list = makeTestList();
    loadTests(*list, "1");

    // range() counts down from its first id, so range(100, 10) is 100 to 91 and range(90, 3) is 90
    // to 88.
    auto requests = requestsOf(kExamStamped);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].field("timestamp"), "2016-03-05 08:00:00.000");
    EXPECT_EQ(shownExamIds(*list), range(100, 10));
    auto record = CacheInfoRecord::findFirstByAttribute("myId", kUserId);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->examLastTimeStamp, "");
    EXPECT_EQ(record->examCurrentTimeStamp, kNowStamp);
    EXPECT_EQ(record->dataCurrentTimeStamp, "") << "the resource list's stamps are not the test list's";
    EXPECT_EQ(storedExamIds(kNowStamp), range(100, 10));
    EXPECT_TRUE(list->listCache->httpRequest);

    // The flag was left true, so page 2 goes to the server. Its three rows join the same
    // generation: 10 + 3 gives 100 down to 88.
    loadTests(*list, "2");
    EXPECT_EQ(requestsOf(kExamStamped).size(), 2u);
    EXPECT_EQ(storedExamIds(kNowStamp), range(100, 13));
}

TEST_F(TestingViewModelCacheTest, AnEmptyFirstAnswerReplacesTheListWithOneEmptySection) {
    storeExams(range(100, 4), "C");
    answerExamPages({Value::Array{}});
    auto list = makeTestList();
    // Fills the list with the four stored tests first, so the empty answer has something to
    // replace.
    list->loadLocalData();
    loadTests(*list, "1");

    ASSERT_TRUE(list->dataSource.get());
    // One section without rows, not an unset list and not zero sections; the uncached lists
    // publish zero sections in this case.
    ASSERT_EQ(list->dataSource.get()->size(), 1u);
    EXPECT_TRUE(list->dataSource.get()->front().empty());
    EXPECT_FALSE(CacheInfoRecord::findFirstByAttribute("myId", kUserId)) << "no record for an empty answer";
}

// All ten rows of the answer are already stored, so the refresh keeps stamp S0 instead of starting
// a generation at the present time. The five rows it did not confirm, 90 to 86, are left for page
// 2.
TEST_F(TestingViewModelCacheTest, NothingNewContinuesTheGenerationAndServesTheNextPageFromTheStore) {
    storeExamGenerations("", "S0");
    storeExams(range(100, 15), "S0");
    answerExamPages({examRows(range(100, 10))});
    auto list = makeTestList();
    loadTests(*list, "1");

    EXPECT_EQ(list->listCache->currentTimeStamp, "S0");
    EXPECT_FALSE(list->listCache->httpRequest);
    EXPECT_EQ(storedExamIds("S0"), range(100, 15)) << "confirmed in place";

    // The store has five rows, fewer than a full page. The list then restarts its paging from the
    // last test it showed, and the flag turns to the server.
    loadTests(*list, "2");
    EXPECT_EQ(requestsOf(kExamStamped).size(), 1u) << "served from the store";
    EXPECT_EQ(shownExamIds(*list), range(100, 15));
    EXPECT_EQ(list->currentPageIndex(), "1") << "re-anchored at the last served test";
    EXPECT_TRUE(list->listCache->httpRequest);

    // The screen raises the page before asking; the first request after a re-anchor is page 1.
    loadTests(*list, "2");
    auto requests = requestsOf(kExamStamped);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].field("pageindex"), "1");
    // Fifteen tests from 100 down end at 86, so the next request asks for page 1 counted from that
    // test's creation time. Keeping page 2 with the new stamp would skip ten tests.
    EXPECT_EQ(requests[1].field("timestamp"), createTimeOf(86) + ".000");
}

// Test 120 is not in the store, so a new generation begins: the current one becomes the last, and
// the former last one is removed with its rows.
TEST_F(TestingViewModelCacheTest, ANewTestOnTopRotatesTheGenerations) {
    storeExamGenerations("L", "C");
    storeExams({150, 149, 148}, "L");
    storeExams(range(100, 10), "C");
    answerExamPages({examRows({120, 100, 99, 98, 97, 96, 95, 94, 93, 92})});
    auto list = makeTestList();
    loadTests(*list, "1");

    auto record = CacheInfoRecord::findFirstByAttribute("myId", kUserId);
    EXPECT_EQ(record->examLastTimeStamp, "C");
    EXPECT_EQ(record->examCurrentTimeStamp, kNowStamp);
    EXPECT_TRUE(storedExamIds("L").empty()) << "the old last generation is deleted";
    EXPECT_EQ(storedExamIds(kNowStamp), (Ids{120, 100, 99, 98, 97, 96, 95, 94, 93, 92}));
    // The answer holds 100 to 92 of the stored 100 to 91, so 91 is the single row left under the
    // old stamp.
    EXPECT_EQ(storedExamIds("C"), Ids{91});
    // Thirteen stored rows, less the three of L, plus the new 120 make 11. Copying the nine known
    // rows would have given 20.
    EXPECT_EQ(ExamListRecord::countOfEntities(), 11u) << "moved, not copied";
}

TEST_F(TestingViewModelCacheTest, TwentyFiveStoredTestsComeFromServerStoreAndServerAgain) {
    storeExamGenerations("", "S0");
    storeExams(range(100, 25), "S0");
    answerExamPages({examRows(range(100, 10)), examRows(range(90, 10)), examRows(range(80, 10))});
    auto list = makeTestList();
    loadTests(*list, "1");
    EXPECT_FALSE(list->listCache->httpRequest);
    // 25 stored less the 10 confirmed by page 1.
    EXPECT_EQ(list->listCache->currentGenerationSize(), 15u);

    loadTests(*list, "2");
    EXPECT_EQ(requestsOf(kExamStamped).size(), 1u);
    // Page 2 takes a full ten rows, 90 to 81, and leaves 80 to 76. Because the page was full there
    // is no new anchor: the page number goes on to 3 under the old stamp.
    EXPECT_EQ(list->listCache->currentGenerationSize(), 5u);
    EXPECT_TRUE(list->listCache->httpRequest) << "9 or fewer left";
    EXPECT_EQ(shownExamIds(*list), range(100, 20));

    loadTests(*list, "3");
    auto requests = requestsOf(kExamStamped);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].field("pageindex"), "3");
    EXPECT_EQ(requests[1].field("timestamp"), requests[0].field("timestamp")) << "the same stamp";
    // Page 3 brings 80 to 71, which overlaps the five stored rows; they must appear once, for 30
    // rows in all.
    EXPECT_EQ(shownExamIds(*list), range(100, 30));
}

TEST_F(TestingViewModelCacheTest, AFourTestGenerationReAnchorsAtItsLastTest) {
    storeExamGenerations("", "S0");
    storeExams(range(100, 4), "S0");
    answerExamPages({Value::Array{}});
    auto list = makeTestList();
    // Makes the store answer page 1 as well, which the other tests ask of the server. It has four
    // rows, a short page.
    list->listCache->httpRequest = false;
    loadTests(*list, "1");

    EXPECT_EQ(shownExamIds(*list), range(100, 4));
    EXPECT_EQ(list->currentPageIndex(), "1");
    // The last of 100, 99, 98 and 97 sets the request stamp. The generation stamp checked next is
    // a separate value and stays S0.
    EXPECT_EQ(list->listCache->requestTimeStamp, KAVOUtil::getTimeStamp(createTimeOf(97)));
    EXPECT_EQ(list->listCache->currentTimeStamp, "S0") << "the stamp of the last served test";

    loadTests(*list, "2");
    EXPECT_EQ(requestsOf(kExamStamped).at(0).field("pageindex"), "1");
}

// With the server failing, a refresh fills up to ten rows from the current generation and then
// from the last one. For 3 and 20 that is 3 + 7, leaving 13; for 8 and 5 it is 8 + 2, leaving 3; 3
// and 5 can give no more than 8.
TEST_F(TestingViewModelCacheTest, OfflineRefreshesServeCurrentThenLastTests) {
    struct Case {
        const char* name;
        int64_t current;
        int64_t last;
        size_t shown;
        size_t lastLeft;
    };
    const std::vector<Case> cases = {
        {"3 current and 20 last", 3, 20, 10, 13},
        {"3 current and 5 last", 3, 5, 8, 0},
        {"8 current and 5 last", 8, 5, 10, 3},
        {"3 current and 7 last", 3, 7, 10, 0},
    };
    breakResources(kExamStamped);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears rows and stamps of the case before, which would otherwise add to the generations
        // counted here.
        save([](Context& context) {
            ExamListRecord::truncateAll(context);
            CacheInfoRecord::truncateAll(context);
        });
        storeExamGenerations("L", "C");
        storeExams(range(150, c.current), "C");
        storeExams(range(100, c.last), "L");
        auto list = makeTestList();
        loadTests(*list, "1");

        Ids expected = range(150, c.current);
        // The rows beyond the current generation have to be the newest of the last one: for the
        // first case 10 - 3 gives 100 to 94.
        Ids older = range(100, static_cast<int64_t>(c.shown) - c.current);
        expected.insert(expected.end(), older.begin(), older.end());
        EXPECT_EQ(shownExamIds(*list), expected);
        // The cache's count of unserved rows goes down, while the stored rows checked below keep
        // both their number and their stamp.
        EXPECT_EQ(list->listCache->lastGenerationSize(), c.lastLeft);
        EXPECT_EQ(storedExamIds("C"), range(150, c.current)) << "current tests keep their generation";
        EXPECT_EQ(storedExamIds("L").size(), static_cast<size_t>(c.last)) << "last tests are not re-stamped";
        EXPECT_EQ(shownMessage(), "");
    }
}

TEST_F(TestingViewModelCacheTest, AFailureOnALaterPageStepsBackAndChangesNothing) {
    storeExamGenerations("", "C");
    storeExams(range(150, 25), "C");
    answerExamPages({examRows(range(150, 10))});
    auto list = makeTestList();
    loadTests(*list, "1");
    // After page 1 fifteen rows are left and the flag is false; setting it sends the next page to
    // the broken server.
    list->listCache->httpRequest = true;
    breakResources(kExamStamped);

    loadTests(*list, "3");
    EXPECT_EQ(list->currentPageIndex(), "2");
    EXPECT_EQ(shownExamIds(*list), range(150, 10));
    // The failure switches the flag back, so the following page is looked for in the store.
    EXPECT_FALSE(list->listCache->httpRequest);
    EXPECT_EQ(shownMessage(), "");
}

TEST_F(TestingViewModelCacheTest, AFailureBeforeAnyRecordKeepsTheRefreshsOwnStamp) {
    breakResources(kExamStamped);
    auto list = makeTestList();
    loadTests(*list, "1");
    // With neither a record nor stored rows there is no earlier stamp to return to.
    EXPECT_EQ(list->listCache->currentTimeStamp, kNowStamp);
}

TEST_F(TestingViewModelCacheTest, ATestSentWithANumericIdMatchesItsStoredTextId) {
    storeExamGenerations("", "S0");
    storeExams(range(100, 12), "S0");
    Value::Array page;
    for (int64_t id : range(100, 10)) {
        Value row = examRow(id);
        // Replaces the id by its text form, such as "100", so that matching with the stored rows
        // has to bridge a difference of type.
        row.set("ExamId", std::to_string(id));
        page.push_back(row);
    }
    // The wrapping makes the ten rows a single page.
    answerExamPages({Value(page)});
    auto list = makeTestList();
    loadTests(*list, "1");

    EXPECT_FALSE(list->listCache->httpRequest) << "every text id matched its stored row";
    // Ids that failed to match would have been stored as further rows, raising the count above
    // twelve.
    EXPECT_EQ(ExamListRecord::countOfEntities(), 12u);
}
