/*
 * Runs the favourites list's view model against a scripted school server and checks the rows it
 * lists, the requests it sends and the messages it shows. A test scripts its replies first, then
 * creates the view model and loads pages one by one; a load waits for its "completed" event, so
 * the checks after it see a settled list. Rows are compared by file name, in list order. Removals
 * touch two places, the school's store and the view model's deleteArr, and the paging tests check
 * how a later page brings the two back together.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Utils/KAVOHudUtils.h"
#include "View-Models/MyCollectionFixture.h"
#include "support/ValuePrinting.h"

namespace {

class MyCollectionViewModelTest : public MyCollectionFixture {
protected:
    // The page numbers of the favourites asked so far, in turn.
    std::vector<std::string> pagesAsked() {
        std::vector<std::string> pages;
        for (const auto& request : requestsTo("/Index")) {
            // The list, the detail lookups and the removals share the path "/Index", so the
            // operation has to pick out the page requests.
            if (request.operation() == kFavourites) pages.push_back(request.field("pageIndex").value_or(""));
        }
        return pages;
    }
};

}  // namespace

TEST_F(MyCollectionViewModelTest,
       APageAsksForEveryKindTenAtATimeAndShowsOnceEveryFavouritesDetailHasSettled) {
    answerPages({courseReply(favourites(1, 3))});
    // The detail of file 2 is refused while 1 and 3 get the default answer; the list must still
    // show three rows.
    answerDetail("2", courseReply(Value(), 0, "不是视频"));
    auto collection = create<MyCollectionViewModel>(app->services);

    EXPECT_EQ(collection->title.get(), "我的收藏");
    EXPECT_EQ(load(*collection, "1", "收藏"), (Texts{"请求成功", "completed"}));

    auto asked = requestsTo("/Index");
    // The iterator points into asked, which therefore has to stay a local that outlives the checks
    // below.
    auto page = std::find_if(asked.begin(), asked.end(),
                             [](const RecordedRequest& r) { return r.operation() == kFavourites; });
    ASSERT_NE(page, asked.end());
    for (const auto& [field, value] : std::vector<std::pair<std::string, std::string>>{{"userId", kUserId},
                                                                                       {"fileType", "0"},
                                                                                       {"name", "收藏"},
                                                                                       {"pageSize", "10"},
                                                                                       {"pageIndex", "1"}})
        EXPECT_EQ(page->field(field), value) << field;
    size_t lookups = std::count_if(asked.begin(), asked.end(),
                                   [](const RecordedRequest& r) { return r.operation() == kVideoDetail; });
    // The rows have type 1 and extension "pdf", so three lookups for three rows show that a detail
    // is asked for documents as well.
    EXPECT_EQ(lookups, 3u) << "documents are looked up too";
    EXPECT_EQ(namesOf(*collection), (Value::Array{"收藏1", "收藏2", "收藏3"}));
    // An answered detail is kept under its file id as image and cc_id; a refused one leaves the
    // plain string "1" there instead of an array.
    EXPECT_EQ(collection->videoDetailDic["1"], (Value::Array{"http://img/1", "cc-1"}));
    EXPECT_EQ(collection->videoDetailDic["2"], Value("1"));
}

// A lookup answered about another video, or failing while more ids are known than rows are
// listed, still settles: the list shows and the load ends.
TEST_F(MyCollectionViewModelTest, EveryRequestedDetailSettlesSoTheListAlwaysShows) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        Texts events;
        // Expected under id 2 after the search. The first load put that file's image and cc_id
        // there, so both cases also show that the second lookup replaces them.
        Value entry;
    };
    const std::vector<Case> cases = {
        {"reply about another id",
         courseReply(Value::Dictionary{
             {"data", Value::Dictionary{{"id", "77"}, {"cc_image_0", "http://img/77"}, {"cc_id", "cc-77"}}}}),
         {"请求成功", "completed"},
         Value::Array{"1", ""}},
        {"failure with stale ids", broken(), {"请求失败", "completed"}, Value("1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's special answer is still in the map, and the server's handler works
        // on its own copy of it, so clearing takes effect only with a new scriptDetails.
        details.clear();
        scriptDetails();
        answerPages({courseReply(favourites(1, 3))});
        auto collection = create<MyCollectionViewModel>(app->services);
        load(*collection, "1");
        // A search lists fewer favourites than the ids already looked up.
        answerPages({courseReply(favourites(2, 2))});
        answerDetail("2", c.reply);

        EXPECT_EQ(load(*collection, "1", "收藏2"), c.events);
        EXPECT_EQ(namesOf(*collection), Value::Array{"收藏2"});
        EXPECT_EQ(collection->videoDetailDic["2"], c.entry);
    }
}

TEST_F(MyCollectionViewModelTest, ALaterPageLeavesOutFavouritesRemovedMeanwhileAndARefreshKeepsThemForIt) {
    keepFavourites(1, 12);
    auto collection = create<MyCollectionViewModel>(app->services);
    load(*collection, "1");
    removeShown(*collection, "收藏2");
    removeShown(*collection, "收藏4");

    // The school now lists ten rows, 1, 3 and 5 to 12. The refresh must leave both removals in
    // deleteArr for the next page to deal with.
    load(*collection, "1");
    EXPECT_EQ(collection->deleteArr.size(), 2u) << "a first page merges nothing";

    // By position page 2 is now empty, as 11 and 12 have moved up to page 1; the load must still
    // end with the ten kept rows.
    load(*collection, "2");
    EXPECT_EQ(namesOf(*collection), namesFrom(1, 12, {2, 4}));
    EXPECT_TRUE(collection->deleteArr.empty());

    // Counted once deleteArr is empty, so the growth measured below belongs to page 3 alone.
    size_t asked = pagesAsked().size();
    EXPECT_EQ(load(*collection, "3"), Texts{"completed"});
    EXPECT_EQ(pagesAsked().size(), asked + 1) << "with nothing removed, the page asked alone";
    EXPECT_EQ(pagesAsked().back(), "3");
}

// However the school pages the favourites removed meanwhile, loading on to the end shows every
// favourite it still keeps once, in its order.
TEST_F(MyCollectionViewModelTest, LoadingOnAfterRemovalsShowsEveryFavouriteStillKeptOnce) {
    struct Removal {
        // Counted from the start of the list, not from the previous removal: {1, ...} then {2,
        // ...} loads page 1, removes, loads page 2 and removes again.
        int pagesLoaded;
        std::set<int> ids;
    };
    struct Case {
        const char* name;
        int count;
        std::vector<Removal> removals;
    };
    const std::vector<Case> cases = {
        {"two on the only page loaded", 12, {{1, {3, 7}}}},
        {"more than a page over two pages", 25, {{2, {1, 4, 9, 11, 12, 13, 14, 15, 16, 17, 18, 20}}}},
        {"some after each of two pages", 25, {{1, {2, 10}}, {2, {12, 19}}}},
        {"every favourite loaded", 14, {{1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}}},
    };
    // In the first case, Shifts leaves ten rows after 3 and 7 go, so 11 and 12 move to page 1 and
    // asking for page 2 alone would miss them. With KeepsPlaces they stay on page 2. With
    // StillLists page 1 goes on returning 3 and 7, which must not come back into the list.
    for (Paging paging : {Paging::Shifts, Paging::KeepsPlaces, Paging::StillLists}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", paging " + std::to_string(static_cast<int>(paging)));
            keepFavourites(1, c.count, paging);
            auto collection = create<MyCollectionViewModel>(app->services);
            std::set<int> removed;
            int page = 0;
            for (const Removal& removal : c.removals) {
                while (page < removal.pagesLoaded) load(*collection, std::to_string(++page));
                for (int id : removal.ids) removeShown(*collection, "收藏" + std::to_string(id));
                removed.insert(removal.ids.begin(), removal.ids.end());
            }
            // The bound of ten pages makes a list that never reports its end fail the checks below
            // instead of looping forever.
            while (collection->haveNoMoreDataTip.get().value_or(0) != 1 && page < 10)
                load(*collection, std::to_string(++page));

            EXPECT_EQ(namesOf(*collection), namesFrom(1, c.count, removed));
            EXPECT_TRUE(collection->deleteArr.empty());
        }
    }
}

TEST_F(MyCollectionViewModelTest, EmptyRefusedAndFailedPagesSaySoAndStepBack) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        std::string page;
        // The page index left after the load: a refused or failed page 3 goes back to 2, while an
        // empty page 2 stays at 2.
        std::string after;
        std::string message;
        Value::Array names;
        int noMore;
    };
    const std::vector<Case> cases = {
        {"empty first page", courseReply(Value::Array{}), "1", "1", "没有内容", {}, 1},
        {"empty later page", courseReply(Value()), "2", "2", "没有更多内容", {"收藏1"}, 1},
        {"refused page 3", courseReply(Value(), 0, "收藏已关闭"), "3", "2", "收藏已关闭", {"收藏1"}, 0},
        {"failed page 3", broken(), "3", "2", "", {"收藏1"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerPages({courseReply(favourites(1, 1))});
        auto collection = create<MyCollectionViewModel>(app->services);
        if (c.page != "1") load(*collection, "1");
        // The HUD is one shared instance, so it is reset to keep messages of an earlier case or of
        // the first load out of this check.
        KAVOHudUtils::shareInstance().reset();
        // answerPages picks a reply by page number, so the same reply fills three places to be
        // found at page 1, 2 or 3.
        answerPages({c.reply, c.reply, c.reply});

        EXPECT_EQ(load(*collection, c.page), Texts{"completed"});
        EXPECT_EQ(collection->requestModel->pageindex, c.after);
        EXPECT_EQ(shownMessage(), c.message);
        EXPECT_EQ(namesOf(*collection), c.names);
        EXPECT_EQ(collection->haveNoMoreDataTip.get().value_or(0), c.noMore);
    }
}

TEST_F(MyCollectionViewModelTest, TheStudentsClassCodesAreAskedOnlyWithAStudentCode) {
    server.reply(
        "/imserver/class/getmyclass.do", "",
        imReply(Value::Array{Value::Dictionary{{"code", "C1601"}}, Value::Dictionary{{"code", "C1602"}}}));
    auto collection = create<MyCollectionViewModel>(app->services);
    runUntil([&] { return collection->classNo.size() == 2; });
    EXPECT_EQ(collection->classNo, (std::vector<std::string>{"C1601", "C1602"}));
    EXPECT_EQ(requestsTo("/imserver/class/getmyclass.do")[0].field("studentCode"), kStudentCode);

    save([](Context& context) {
        AccountRecord::findFirstByAttribute("userId", kUserId, context)->type = AccountRecord::unboundType;
    });
    auto unbound = create<MyCollectionViewModel>(app->services);
    // A request that is not sent gives nothing to wait for, so a whole page load passes before the
    // count is checked; the one request counted is the first view model's.
    answerPages({courseReply(Value::Array{})});
    load(*unbound, "1");
    EXPECT_EQ(requestsTo("/imserver/class/getmyclass.do").size(), 1u);
    EXPECT_TRUE(unbound->classNo.empty());
}
