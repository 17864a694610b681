/*
 * Checks the video models: how a reply row becomes a MovieListModel, how a tapped row becomes the
 * MovieDetailModel of the video page, and how a video survives being stored. The page model can
 * start from two kinds of row, a class video or a channel's file, whose keys differ, so the tests
 * compare both against one set of fields. The signed-in id is shared state and is set before a
 * conversion whose owner is checked.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/MovieDetailModel.h"
#include "Models/Items/MovieListModel.h"
#include "Models/Items/SubscribeDetailModel.h"
#include "Models/Records/MovieListRecord.h"
#include "Models/SessionKeychain.h"
#include "Platform/CoreData/RecordMapper.h"
#include "View-Models/Movie/MovieListCache.h"
#include "support/HomeFixture.h"

namespace {

// Holds the 25 keys a video takes from a reply, plus ImageUrl, CcId and RequestTimeStamp, which
// must be ignored. The tests below rely on these numbers, for instance a limit of 6 with 2 views
// used.
Value videoRow() {
    return Value::Dictionary{{"Attribute", "class"},
                             {"ClassCode", "C1601"},
                             {"ClassName", "高一数学提高班"},
                             {"CreateTime", "2016-03-05 08:00:00"},
                             {"KeyColor", "2"},
                             {"KeyWord", "数学"},
                             {"CourseCode", "KC1601"},
                             {"CourseName", "高一数学"},
                             {"VideoUrl", "http://v/701"},
                             {"VideoName", "集合与函数概念"},
                             {"Subject", "数学"},
                             {"VideoId", 701},
                             {"ClassVideoId", "CV701"},
                             {"CommentedCount", 2},
                             {"HasPraised", 1},
                             {"HasStored", 0},
                             {"Id", 9701},
                             {"IsView", 1},
                             {"PraisedCount", 5},
                             {"LimitViewCount", 6},
                             {"MyViewCount", 2},
                             {"OutOfCount", 0},
                             {"SchoolId", 1},
                             {"StoredCount", 4},
                             {"ViewCount", 18},
                             {"ImageUrl", "http://not-from-replies"},
                             {"CcId", "not-from-replies"},
                             {"RequestTimeStamp", "1"}};
}

}  // namespace

TEST(MovieItemModelsTest, AVideoTakesItsTwentyFiveReplyKeysAndConvertsItsThreeCounts) {
    SessionKeychain::setUserId("20001");
    auto video = JsonModel::modelOfClass<MovieListModel>(videoRow());
    ASSERT_TRUE(video);
    EXPECT_EQ(MovieListModel::mapping().keyPaths().size(), 25u);
    // The 29 properties are the 25 filled from replies and four others: myId, which comes from the
    // session, and imageUrl, ccId and requestTimeStamp, which stay absent after a conversion.
    EXPECT_EQ(MovieListModel::mapping().properties().size(), 29u);
    EXPECT_EQ(video->videoId, "701") << "an id sent as a number is still its text";
    EXPECT_EQ(video->videoName, "集合与函数概念");
    EXPECT_EQ(video->classVideoId, "CV701");
    EXPECT_EQ(video->limitViewCount, 6);
    EXPECT_EQ(video->myId, "20001");
    EXPECT_FALSE(video->imageUrl);
    EXPECT_FALSE(video->ccId);
    EXPECT_FALSE(video->requestTimeStamp);

    struct Case {
        const char* name;
        Value count;
        std::optional<int64_t> converted;
    };
    // These counts read the digits at the start of a text, so "12次" gives 12, and a text without
    // any gives 0. Null and empty text also give 0, which leaves a missing key, tried after the
    // loop, as the one way to get no value.
    const std::vector<Case> cases = {
        {"null", Value(), 0},           {"empty text", "", 0}, {"digits", "12", 12},
        {"leading digits", "12次", 12}, {"number", 7, 7},      {"no digits", "多", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = JsonModel::modelOfClass<MovieListModel>(Value::Dictionary{
            {"CommentedCount", c.count}, {"PraisedCount", c.count}, {"StoredCount", c.count}});
        EXPECT_EQ(model->commentedCount, c.converted);
        EXPECT_EQ(model->praisedCount, c.converted);
        EXPECT_EQ(model->storedCount, c.converted);
    }
    auto bare = JsonModel::modelOfClass<MovieListModel>(Value::Dictionary{});
    EXPECT_FALSE(bare->praisedCount) << "an absent key is not converted";
}

TEST(MovieItemModelsTest, TheVideoPageModelFollowsTheTappedRowsKind) {
    auto classRow = JsonModel::modelOfClass<MovieListModel>(videoRow());
    // The channel file names things differently from a class row: FileId, FileName and FileUrl
    // stand where the class row has VideoId, VideoName and VideoUrl. FileType 2 matters, because a
    // file of type 1 gives no page model at the end of this test.
    auto channelFile =
        JsonModel::modelOfClass<DataWithNoBindModel>(Value::Dictionary{{"FileId", 41},
                                                                       {"FileName", "受力分析专题"},
                                                                       {"FileUrl", "http://v/41"},
                                                                       {"FileType", 2},
                                                                       {"KeyColor", 3},
                                                                       {"KeyWord", "高物"},
                                                                       {"Name", "物理名师订阅号"},
                                                                       {"SubscribCode", "SUB01"},
                                                                       {"SubScriberFileId", 2041},
                                                                       {"ViewCount", 30},
                                                                       {"LimitViewCount", 10},
                                                                       {"CommentedCount", 1},
                                                                       {"StoredCount", 2},
                                                                       {"PraisedCount", 4},
                                                                       {"HasStored", 1},
                                                                       {"HasPraised", 0}});
    struct Expected {
        std::string videoId, videoName, videoUrl, attribute, keyColor, keyWord, className, classVideoId,
            subscribCode, classCode, fileId;
        std::vector<int64_t> counts;  // view, comment, collect, praise, praised, stored
        // For the class row this equals LimitViewCount less MyViewCount, 6 - 2 = 4. The channel
        // file sends no MyViewCount, so its whole limit of 10 remains.
        std::optional<int64_t> lessViewCount;
    };
    struct Case {
        const char* name;
        Value item;
        Expected expected;
    };
    // Some fields change their source with the kind of row. classVideoId is "CV701" from
    // ClassVideoId for a class row but "2041" from SubScriberFileId for a channel file;
    // subscribCode takes the class code "C1601" in the first case and "SUB01" in the second. The
    // channel row sends no Attribute, so "subscription" is supplied by the conversion, and its
    // classCode and fileId stay empty.
    const Case cases[] = {
        {"class row",
         classRow,
         {"701",
          "集合与函数概念",
          "http://v/701",
          "class",
          "2",
          "数学",
          "高一数学提高班",
          "CV701",
          "C1601",
          "C1601",
          "701",
          {18, 2, 4, 5, 1, 0},
          4}},
        {"channel file",
         channelFile,
         {"41",
          "受力分析专题",
          "http://v/41",
          "subscription",
          "3",
          "高物",
          "物理名师订阅号",
          "2041",
          "SUB01",
          "",
          "",
          {30, 1, 2, 4, 0, 1},
          10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = MovieDetailModel::withItem(c.item);
        ASSERT_TRUE(model);
        const Expected& e = c.expected;
        // All texts are compared as one list, so a failure prints every field and shows at once
        // when two have been swapped. Both lists must keep the same order.
        EXPECT_EQ(
            (std::vector<std::string>{model->videoId, model->videoName, model->videoUrl, model->attribute,
                                      model->keyColor, model->keyWord, model->itemClassName,
                                      model->classVideoId, model->subscribCode, model->classCode,
                                      model->fileId}),
            (std::vector<std::string>{e.videoId, e.videoName, e.videoUrl, e.attribute, e.keyColor, e.keyWord,
                                      e.className, e.classVideoId, e.subscribCode, e.classCode, e.fileId}));
        // The third and the last entry are easy to mix up: collectCount is how often the video was
        // stored by anyone, here 4 from StoredCount, while hasStored is the flag from HasStored.
        EXPECT_EQ((std::vector<int64_t>{model->viewCount, model->commentCount, model->collectCount,
                                        model->praisedCount, model->hasPraised, model->hasStored}),
                  e.counts);
        EXPECT_EQ(model->lessViewCount, e.lessViewCount);
    }

    // No model at all is the answer for a row that has no video page, so a caller has to test the
    // result before using it.
    auto document = JsonModel::modelOfClass<DataWithNoBindModel>(Value::Dictionary{{"FileType", 1}});
    EXPECT_FALSE(MovieDetailModel::withItem(document)) << "a channel's document is no video";
    EXPECT_FALSE(MovieDetailModel::withItem(std::make_shared<SubscribeDetailModel>()));
}

class StoredVideoModelTest : public HomeFixture {};

TEST_F(StoredVideoModelTest, ARowReadBackBelongsToWhoeverIsSignedInNowAndNothingStopsAVideoStoredTwice) {
    SessionKeychain::setUserId("owner");
    auto video = JsonModel::modelOfClass<MovieListModel>(videoRow());
    video->requestTimeStamp = "1457136000000";
    // A reply cannot fill these two or requestTimeStamp, so they are set by hand; otherwise the
    // checks after reading back would only compare absent values.
    video->imageUrl = "http://img/701";
    video->ccId = "cc-701";
    auto roles = movieListCacheRoles();
    auto row = roles.newRowOfModel(*video);
    ASSERT_TRUE(row);
    // The same row is saved twice, each time into a newly inserted object. Nothing in the record
    // rejects the second, so code that stores videos must itself avoid duplicates.
    for (int i = 0; i < 2; ++i) {
        save([row](Context& context) {
            MovieListRecord::entityDescription().copyValues(*row, *context.insertNewObject(MovieListRecord::entityDescription()));
        });
    }

    SessionKeychain::setUserId("another");
    auto rows = MovieListRecord::findAll();
    ASSERT_EQ(rows.size(), 2u);
    // Both rows were copied from the same source, so it does not matter which of them findAll
    // returns first.
    EXPECT_EQ(rows[0]->myId, "owner");
    auto back = std::dynamic_pointer_cast<MovieListModel>(roles.modelFromRow(*rows[0]));
    ASSERT_TRUE(back);
    // The owner follows the session at reading time, while the fields set by hand before saving
    // come back unchanged.
    EXPECT_EQ(back->myId, "another");
    EXPECT_EQ(back->requestTimeStamp, "1457136000000");
    EXPECT_EQ(back->imageUrl, "http://img/701");
    EXPECT_EQ(back->ccId, "cc-701");
    EXPECT_EQ(back->commentedCount, 2);
}
