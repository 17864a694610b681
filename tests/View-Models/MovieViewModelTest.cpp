/*
 * Drives the paged video list of MovieViewModel against a scripted server and a local store, then
 * checks what was shown, stored and requested. A page from the network looks up a thumbnail per
 * video in videoDetailDic and is published through dataSource once those lookups have settled.
 * Unfiltered pages carry a timestamp and are cached in MovieListRecord under a generation stamp
 * that CacheInfoRecord tracks; filtered and channel pages bypass that cache. Replies and stored
 * rows must be in place before a load, since it reads both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Records/HomePageRecord.h"
#include "View-Models/MovieListFixture.h"
#include "demo-school/SchoolServices.h"

namespace {

// Wraps a payload in the lookup's reply envelope. State 1 accepts and 0 refuses; the error text is
// sent either way, so State alone separates the two.
ScriptedReply detailReply(const Value& payload, int state = 1) {
    return ScriptedReply::json(Value::Dictionary{{"State", state}, {"Error", "查询失败"}, {"Data", payload}});
}

Value channelVideos(const std::vector<int64_t>& fileIds) {
    Value::Array files;
    for (int64_t id : fileIds)
        files.push_back(Value::Dictionary{{"FileId", id},
                                          {"FileName", "订阅视频" + std::to_string(id)},
                                          {"FileType", 2},
                                          {"ShareTime", "2016-03-01 10:00:00"}});
    return files;
}

class MovieViewModelTest : public MovieListFixture {
protected:
    // Counts the lookups still open: an entry keeps its placeholder value until an answer or a
    // failure replaces it. Polling this lets a test stop when just the held video is unanswered.
    size_t pendingCount(const MovieViewModel& list) const {
        const auto& entries = list.videoDetailDic().dictionary();
        return static_cast<size_t>(std::count_if(entries.begin(), entries.end(),
                                                 [](const auto& e) { return e.second == Value(""); }));
    }
    void storeDigestRow() {
        save([](Context& context) { HomePageRecord::createEntity(context)->myId = kUserId; });
    }
};

}  // namespace

TEST_F(MovieViewModelTest, APageShowsOnlyOnceTheLastOfItsTenThumbnailLookupsHasAnswered) {
    answerVideoPages({videoRows(range(100, 10))});
    holdDetail(videoId(95));
    auto list = makeVideoList();
    std::vector<size_t> published;
    // Subscribing before the load records the state at that time first, a row count of 0; the full
    // page then adds 10. A page shown in parts would leave further numbers between them.
    ScopedDisposable publications = list->dataSource.signal().subscribeNext(
        [&](const std::optional<KAVOSections>& sections) { published.push_back(rowCount(sections)); });

    auto execution = start(*list->requestDataCommand, *list, "1");
    // Both conditions are needed: ten requests alone would not show that nine answers have been
    // handled, and the emptiness checks below would then prove nothing.
    runUntil([&] { return requestsOf(kDetail).size() == 10 && pendingCount(*list) == 1; });
    EXPECT_TRUE(execution->events().empty());
    EXPECT_TRUE(shownVideos(*list).empty()) << "nine answers show nothing";
    EXPECT_EQ(list->videoDetailDic()[videoId(96)], thumbnail(videoId(96)));

    release.set_value();
    runUntil([&] { return !execution->events().empty() && execution->events().back() == "completed"; });
    save([](Context&) {});
    EXPECT_EQ(execution->events(), (Texts{"请求成功", "completed"}));
    EXPECT_EQ(shownVideos(*list), range(100, 10));
    EXPECT_EQ(published, (std::vector<size_t>{0, 10})) << "no part of the page was ever shown";
    auto request = requestsOf(kVideoStamped).at(0);
    EXPECT_EQ(request.field("timestamp"), "2016-03-05 08:00:00.000");
    EXPECT_EQ(request.field("isview"), "2");
    EXPECT_EQ(request.field("pagesize"), "10");
    // Index 5 is the held video, since the rows count down from 100 and 100 - 5 = 95. Its model
    // must carry the late answer.
    auto fifth = std::dynamic_pointer_cast<MovieListModel>(list->tempDataList.at(5));
    EXPECT_EQ(fifth->imageUrl, thumbnail(videoId(95))[0].string());
    EXPECT_EQ(fifth->ccId, thumbnail(videoId(95))[1].string());
    auto stored = MovieListRecord::findFirstByAttribute("videoId", videoId(95));
    ASSERT_TRUE(stored) << "the page joined the cache with its thumbnails";
    EXPECT_EQ(stored->ccId, "cc-V95");
}

// A lookup that brings no usable thumbnail must still count as settled, or the page would wait for
// video 95 for ever.
TEST_F(MovieViewModelTest, AFailedOrStrayThumbnailAnswerSettlesItsVideoAndThePageStillShows) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        Texts events;
    };
    // Only the transport failure changes the recorded text to 请求失败. The other five replies arrive
    // over a working connection, so the load reports success even when State is 0 or the payload
    // lacks video 95.
    const Case cases[] = {
        {"transport failure",
         ScriptedReply::raw(500, "text/html", "<h1>Internal Server Error</h1>"),
         {"请求失败", "completed"}},
        {"refused", detailReply(Value::Dictionary{}, 0), {"请求成功", "completed"}},
        {"null payload", detailReply(Value()), {"请求成功", "completed"}},
        {"no id",
         detailReply(Value::Dictionary{{"data", Value::Dictionary{{"cc_id", "x"}}}}),
         {"请求成功", "completed"}},
        {"no thumbnail key",
         detailReply(Value::Dictionary{{"data", Value::Dictionary{{"id", "V95"}, {"cc_id", "x"}}}}),
         {"请求成功", "completed"}},
        {"another video's answer",
         detailReply(Value::Dictionary{
             {"data", Value::Dictionary{{"id", "V7"}, {"cc_image_0", "http://img/V7"}, {"cc_id", "cc-V7"}}}}),
         {"请求成功", "completed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerVideoPages({videoRows(range(100, 10))}, kVideoPlain);
        answerDetail(videoId(95), c.reply);
        auto list = makeVideoList();
        // A filename turns the load into a search, which goes out as kVideoPlain, the operation
        // scripted above. Searches are not cached, so one case leaves no stored rows for the next.
        list->requestModel->filename = "视频";

        EXPECT_EQ(loadVideos(*list, "1"), c.events);
        EXPECT_EQ(shownVideos(*list), range(100, 10));
        EXPECT_EQ(list->videoDetailDic()[videoId(95)], (Value::Array{"1", ""}));
        auto fifth = std::dynamic_pointer_cast<MovieListModel>(list->tempDataList.at(5));
        EXPECT_EQ(fifth->imageUrl, "1");
        EXPECT_EQ(fifth->ccId, "");
        // The stray answer is filed under the id it names, V7, and also settles V95, whose lookup
        // it replied to.
        if (std::string(c.name) == "another video's answer") {
            EXPECT_EQ(list->videoDetailDic()["V7"], thumbnail("V7"));
        }
    }
}

// Two routes lead to the subscribed files: choosing 订阅 as the subject, and being signed in with an
// unbound account. Both are loaded before the store is checked, so the final expectations cover
// them together.
TEST_F(MovieViewModelTest, ChannelVideosAndTheUnboundAccountsListAreNeverCached) {
    server.reply("/Subscrib", SchoolServices::kSubscribedFiles,
                 ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Data", channelVideos({41, 42})}}));
    auto list = makeVideoList();
    auto execution =
        std::make_unique<SignalRecorder<Value>>(list->selectSubjectCommand->execute(Value("订阅")));
    runUntil([&] { return !execution->events().empty() && execution->events().back() == "completed"; });
    save([](Context&) {});

    EXPECT_EQ(execution->events(), (Texts{"请求成功", "completed"}));
    auto request = requestsOf(SchoolServices::kSubscribedFiles).at(0);
    EXPECT_EQ(request.field("fileType"), "2");
    EXPECT_EQ(request.field("showall"), "1");
    EXPECT_EQ(request.field("isread"), "2");
    EXPECT_EQ(request.field("subject").value_or(""), "");
    ASSERT_EQ(list->tempDataList.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<DataWithNoBindModel>(list->tempDataList[0]));
    EXPECT_EQ(list->videoDetailDic()["41"], thumbnail("41"));

    signInAs({5, 0, "GUEST"});
    auto unbound = makeVideoList();
    unbound->requestModel->subject = "高物";
    EXPECT_EQ(loadVideos(*unbound, "1"), (Texts{"请求成功", "completed"}));
    EXPECT_EQ(requestsOf(SchoolServices::kSubscribedFiles).back().field("subject"), "高物");
    ASSERT_TRUE(unbound->dataSource.get());
    EXPECT_EQ(unbound->dataSource.get()->size(), 2u);

    EXPECT_EQ(MovieListRecord::countOfEntities(), 0u);
    EXPECT_FALSE(CacheInfoRecord::findFirstByAttribute("myId", kUserId));
    EXPECT_TRUE(requestsOf(kVideoStamped).empty());
}

TEST_F(MovieViewModelTest, TheUnboundAccountsFailedPageStepsBackAndItsSecondPageLooksUpEveryFileAgain) {
    signInAs({5, 0, "GUEST"});
    server.reply("/Subscrib", SchoolServices::kSubscribedFiles, [](const RecordedRequest& request) {
        bool first = request.field("pageindex") == "1";
        return ScriptedReply::json(Value::Dictionary{
            {"State", 1},
            {"Data", channelVideos(first ? std::vector<int64_t>{41, 42} : std::vector<int64_t>{43})}});
    });
    auto list = makeVideoList();
    loadVideos(*list, "1");
    // Forgets the lookups of page one, so the 3 counted next belong to the second load: 41 and 42
    // again, plus 43.
    server.clearRequests();
    EXPECT_EQ(loadVideos(*list, "2"), (Texts{"请求成功", "completed"}));
    EXPECT_EQ(requestsOf(kDetail).size(), 3u) << "the first page's files are looked up again";
    EXPECT_EQ(list->dataSource.get()->size(), 3u);

    server.reply("/Subscrib", SchoolServices::kSubscribedFiles, ScriptedReply::raw(500, "text/html", "down"));
    loadVideos(*list, "3");
    EXPECT_EQ(list->requestModel->pageindex, "2") << "load-more asks for page 3 again";
    EXPECT_EQ(shownMessage(), "网络连接失败");
}

TEST_F(MovieViewModelTest, AllAfterASubjectClearsItAndStartsAFreshCachedListing) {
    answerVideoPages({videoRows({100, 97})}, kVideoPlain);
    answerVideoPages({videoRows(range(100, 10))});
    auto list = makeVideoList();
    auto subject =
        std::make_unique<SignalRecorder<Value>>(list->selectSubjectCommand->execute(Value("数学")));
    runUntil([&] { return !subject->events().empty() && subject->events().back() == "completed"; });
    EXPECT_EQ(requestsOf(kVideoPlain).at(0).field("subject"), "数学");
    EXPECT_TRUE(list->isSearch);
    EXPECT_EQ(shownVideos(*list), (Ids{100, 97}));
    EXPECT_EQ(MovieListRecord::countOfEntities(), 0u) << "a filtered page is never stored";

    // Moves the clock so the new listing's stamp differs from the starting one. The request then
    // carries 08:00:05.000, and the rows are stored under 1457136005000, the same moment in
    // milliseconds at UTC+8.
    RunLoop::main().advance(std::chrono::seconds(5));
    auto all = std::make_unique<SignalRecorder<Value>>(list->selectSubjectCommand->execute(Value("全部")));
    runUntil([&] { return !all->events().empty() && all->events().back() == "completed"; });
    save([](Context&) {});
    EXPECT_EQ(list->requestModel->subject, "");
    EXPECT_FALSE(list->isSearch);
    auto request = requestsOf(kVideoStamped).at(0);
    EXPECT_EQ(request.field("pageindex"), "1");
    EXPECT_EQ(request.field("timestamp"), "2016-03-05 08:00:05.000") << "a new listing, stamped now";
    EXPECT_EQ(shownVideos(*list), range(100, 10)) << "the filtered rows are gone";
    EXPECT_EQ(storedVideos("1457136005000"), range(100, 10));
}

TEST_F(MovieViewModelTest, FirstUseCreatesTheRecordWithTheListingsStampAndKeepsAskingTheNetwork) {
    answerVideoPages({videoRows(range(100, 10)), videoRows(range(90, 3))});
    auto list = makeVideoList();
    loadVideos(*list, "1");

    auto record = CacheInfoRecord::findFirstByAttribute("myId", kUserId);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->videoLastTimeStamp, "");
    EXPECT_EQ(record->videoCurrentTimeStamp, kNowStamp);
    EXPECT_EQ(record->dataCurrentTimeStamp, "") << "the resource list's stamps are not the video list's";
    EXPECT_EQ(storedVideos(kNowStamp), range(100, 10));
    // While this flag is set, further pages are asked from the server, so page two sends a second
    // request and 10 + 3 rows are shown.
    EXPECT_TRUE(list->listCache->httpRequest);

    loadVideos(*list, "2");
    EXPECT_EQ(requestsOf(kVideoStamped).size(), 2u);
    EXPECT_EQ(shownVideos(*list).size(), 13u);
}

// The server's newest video, 100, is also the newest stored one, so generation S0 stays current
// instead of giving way to one stamped now.
TEST_F(MovieViewModelTest, AnUnchangedNewestVideoKeepsTheGenerationAndPageTwoComesFromTheDevice) {
    storeVideoGenerations("", "S0");
    storeVideos(range(100, 15), "S0");
    answerVideoPages({videoRows(range(100, 10))});
    auto list = makeVideoList();
    loadVideos(*list, "1");
    EXPECT_EQ(list->listCache->currentTimeStamp, "S0");
    EXPECT_EQ(storedVideos("S0"), range(100, 15)) << "confirmed in place, nothing inserted";
    // With the flag cleared, page two is read from the store: 15 rows less the 10 shown leave 90
    // to 86.
    EXPECT_FALSE(list->listCache->httpRequest);

    server.clearRequests();
    EXPECT_EQ(loadVideos(*list, "2"), Texts{"completed"});
    EXPECT_TRUE(server.requests().empty()) << "neither the page nor its thumbnails were asked for";
    EXPECT_EQ(shownVideos(*list), range(100, 15));
    EXPECT_EQ(list->videoDetailDic()[videoId(86)], thumbnail(videoId(86))) << "the stored thumbnail";
}

// Video 120 is newer than the stored 100, so the stamps shift: C becomes the previous generation,
// the new listing's stamp becomes current, and the rows of L, previous until now, are deleted.
TEST_F(MovieViewModelTest, ANewNewestVideoRotatesTheGenerationsAndDeletesTheOldPreviousRows) {
    storeVideoGenerations("L", "C");
    storeVideos({150, 149, 148}, "L");
    storeVideos(range(100, 10), "C");
    answerVideoPages({videoRows({120, 100, 99, 98, 97, 96, 95, 94, 93, 92})});
    auto list = makeVideoList();
    loadVideos(*list, "1");

    auto record = CacheInfoRecord::findFirstByAttribute("myId", kUserId);
    EXPECT_EQ(record->videoLastTimeStamp, "C");
    EXPECT_EQ(record->videoCurrentTimeStamp, kNowStamp);
    EXPECT_TRUE(storedVideos("L").empty());
    EXPECT_EQ(storedVideos(kNowStamp), (Ids{120, 100, 99, 98, 97, 96, 95, 94, 93, 92}));
    // Videos 100 to 92 came back in the new page and moved to its stamp. Video 91 was not in it
    // and stays under C.
    EXPECT_EQ(storedVideos("C"), (Ids{91}));
}

TEST_F(MovieViewModelTest, OfflineTwentyFiveStoredVideosShowTenTenNothingThenTheLastFive) {
    storeVideoGenerations("", "S0");
    storeVideos(range(100, 25), "S0");
    breakVideos();
    auto list = makeVideoList();

    // The steps share one list and must run in this order. `requests` is a running total, so an
    // unchanged number means that the load sent nothing.
    struct Step {
        const char* page;
        size_t shown;
        std::string pageAfter;
        size_t requests;
    };
    // The first try at page three asks the server, fails, shows nothing new and steps back to 2.
    // The second try sends no request, shows the 5 rows left of 25 and sets the index to 1.
    const Step steps[] = {
        {"1", 10, "1", 1},
        {"2", 20, "2", 1},
        {"3", 20, "2", 2},
        {"3", 25, "1", 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("page ") + step.page + " for " + std::to_string(step.shown));
        loadVideos(*list, step.page);
        EXPECT_EQ(shownVideos(*list), range(100, static_cast<int64_t>(step.shown)));
        EXPECT_EQ(list->requestModel->pageindex, step.pageAfter);
        EXPECT_EQ(requestsOf(kVideoStamped).size(), step.requests);
    }
    EXPECT_EQ(shownMessage(), "") << "the device stands in without a word";
}

TEST_F(MovieViewModelTest, OfflineTheCurrentGenerationIsToppedUpFromThePreviousOne) {
    struct Case {
        int64_t previous;
        size_t shown;
        size_t previousLeft;
    };
    // The current generation has 3 rows, so a page of ten needs 7 more. With 5 previous rows it
    // shows 3 + 5 = 8 and leaves 0; with 12 it shows 10 and leaves 12 - 7 = 5.
    const Case cases[] = {{5, 8, 0}, {12, 10, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.previous) + " previous rows");
        // Both cases use the same user and stamps, so rows left by the first would be counted in
        // the second.
        save([](Context& context) {
            MovieListRecord::truncateAll(context);
            CacheInfoRecord::truncateAll(context);
        });
        storeVideoGenerations("L", "C");
        storeVideos(range(150, 3), "C");
        storeVideos(range(100, c.previous), "L");
        breakVideos();
        auto list = makeVideoList();
        loadVideos(*list, "1");

        Ids expected = range(150, 3);
        Ids previous = range(100, static_cast<int64_t>(c.shown) - 3);
        expected.insert(expected.end(), previous.begin(), previous.end());
        EXPECT_EQ(shownVideos(*list), expected);
        // This counts the previous rows not yet shown, whereas the store still holds all of them:
        // topping up reads rows without moving them to the current stamp.
        EXPECT_EQ(list->listCache->lastGenerationSize(), c.previousLeft);
        EXPECT_EQ(storedVideos("L").size(), static_cast<size_t>(c.previous))
            << "the previous rows keep their stamp";
    }
}

TEST_F(MovieViewModelTest, AGenerationOfTenReanchorsAndTheNextRequestIsPageOneAtItsLastVideo) {
    storeVideoGenerations("", "S0");
    storeVideos(range(100, 20), "S0");
    answerVideoPages({videoRows(range(100, 10))});
    auto list = makeVideoList();
    loadVideos(*list, "1");
    loadVideos(*list, "2");
    EXPECT_EQ(shownVideos(*list), range(100, 20));
    // Page two used up the stored generation, down to video 81, so the index returns to 1 for a
    // listing that starts from there.
    EXPECT_EQ(list->requestModel->pageindex, "1");

    // Asks for page 2, yet the request goes out as page 1 with the creation time of video 81 as
    // its stamp.
    loadVideos(*list, "2");
    auto requests = requestsOf(kVideoStamped);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].field("pageindex"), "1");
    EXPECT_EQ(requests[1].field("timestamp"), createTimeOf(81) + ".000");
}

TEST_F(MovieViewModelTest, OnlyAFreshUnfilteredFirstPageWritesTheStudyHubsDigest) {
    storeDigestRow();
    // The loads return different newest videos, 80 for the search, 100 for page one and 90 for
    // page two, so the digest text tells which load wrote it.
    answerVideoPages({videoRows({100}), videoRows({90})});
    answerVideoPages({videoRows({80})}, kVideoPlain);
    auto list = makeVideoList();
    list->requestModel->filename = "视频";
    loadVideos(*list, "1");
    EXPECT_EQ(HomePageRecord::findFirstByAttribute("myId", kUserId)->videoMessage, "") << "a search";

    list->requestModel->filename = "";
    loadVideos(*list, "1");
    loadVideos(*list, "2");
    auto digest = HomePageRecord::findFirstByAttribute("myId", kUserId);
    EXPECT_EQ(digest->videoMessage, "视频100");
    EXPECT_EQ(digest->videoCount, "0");
    ASSERT_TRUE(digest->videoTime);
    EXPECT_EQ(*digest->videoTime, KAVOUtil::convertTimeFromString(createTimeOf(100))->timePoint());
    EXPECT_EQ(digest->dataMessage, "");
}

TEST_F(MovieViewModelTest, ASearchPageWithoutRowsShowsNothingOnPageOneAndSaysSoLater) {
    answerVideoPages({Value::Array{}}, kVideoPlain);
    auto list = makeVideoList();
    list->requestModel->filename = "没有";
    EXPECT_EQ(loadVideos(*list, "1"), Texts{"completed"});
    // An empty first page publishes nothing, so dataSource stays without a value rather than
    // holding an empty list.
    EXPECT_FALSE(list->dataSource.get().has_value());
    EXPECT_EQ(list->haveNoMoreDataTip.get(), 0) << "the empty list's text says it, not the footer";
    EXPECT_EQ(shownMessage(), "");

    loadVideos(*list, "3");
    EXPECT_EQ(shownMessage(), "没有更多内容");
    EXPECT_EQ(list->haveNoMoreDataTip.get(), 1);

    // Clears the message of the previous load, so the text checked last must come from the
    // failure.
    KAVOHudUtils::shareInstance().reset();
    server.reply("/Index", kVideoPlain, ScriptedReply::raw(500, "text/html", "down"));
    loadVideos(*list, "3");
    EXPECT_EQ(list->requestModel->pageindex, "2");
    EXPECT_EQ(shownMessage(), "网络连接失败");
}
