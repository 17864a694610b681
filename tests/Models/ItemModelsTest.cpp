/*
 * Checks the item models for resources, subscribed files, channel page files, favourites and
 * channels: which reply keys they take and how each turns null, empty text, digits and missing
 * keys into fields. The results then feed ViewInteractiveModel, which gathers the counters of
 * whatever kind of item it is given. The StoredResourceModelTest cases add the signed-in user, and
 * one of them sends a resource through its stored record and back. A last test covers the
 * arithmetic for moving a count by one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Models/Items/DataListModel.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/ExamListModel.h"
#include "Models/Items/MovieListModel.h"
#include "Models/Items/MyClassDetailModel.h"
#include "Models/Items/MyFileStore.h"
#include "Models/Items/MySubscribeModel.h"
#include "Models/Items/SearchSubscribeModel.h"
#include "Models/Items/SubscribeDetailModel.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "Models/Records/DataListRecord.h"
#include "Platform/CoreData/RecordMapper.h"
#include "View-Models/Data/ResourceListCache.h"
#include "support/HomeFixture.h"

namespace {

using Number = std::optional<int64_t>;

// Holds the 25 keys that a resource takes from a reply, plus MyId and RequestTimeStamp, which a
// reply must not be able to set. Those two carry values that would be noticed if they got through.
Value resourceRow() {
    return Value::Dictionary{{"Attribute", "class"},
                             {"ClassCode", "C1601"},
                             {"ClassName", "高一数学提高班"},
                             {"CreateTime", "2016-03-05 08:00:00"},
                             {"KeyColor", "1"},
                             {"KeyWord", "数学"},
                             {"ResourceExtension", "pdf"},
                             {"ResourceName", "函数讲义"},
                             {"ResourcePreviewUrl", "http://p/501"},
                             {"ResourceTypeName", "讲义"},
                             {"ResourceUrl", "http://f/501.pdf"},
                             {"Subject", "数学"},
                             {"CommentedCount", 2},
                             {"DownLoadCount", 12},
                             {"HasPraised", 1},
                             {"HasStored", 0},
                             {"Id", 9501},
                             {"IsRead", 1},
                             {"PraisedCount", 5},
                             {"ResourceId", 501},
                             {"ResourceType", 1},
                             {"SchoolId", 1},
                             {"SourceId", 7501},
                             {"StoredCount", 3},
                             {"ViewCount", 40},
                             {"MyId", "someone else"},
                             {"RequestTimeStamp", "1"}};
}

}  // namespace

TEST(ItemModelsTest, AResourceTakesItsTwentyFiveReplyKeysAndConvertsItsCounts) {
    auto resource = JsonModel::modelOfClass<DataListModel>(resourceRow());
    ASSERT_TRUE(resource);
    // There are 27 properties but only 25 reply keys; myId and requestTimeStamp are properties
    // too, yet neither is filled from the reply. A new reply field changes both numbers.
    EXPECT_EQ(DataListModel::mapping().keyPaths().size(), 25u);
    EXPECT_EQ(DataListModel::mapping().properties().size(), 27u);
    EXPECT_EQ(resource->resourceName, "函数讲义");
    EXPECT_EQ(resource->classcode, "C1601");
    EXPECT_EQ(resource->resourceId, 501);
    EXPECT_EQ(resource->id, 9501);
    EXPECT_EQ(resource->sourceId, 7501);
    EXPECT_FALSE(resource->requestTimeStamp) << "replies never carry the generation";

    struct Case {
        const char* name;
        Value reply;
        Number commentedCount;
        Number hasPraised;
    };
    // Null and a missing key differ: null is converted to 0, while a missing key leaves the field
    // absent. Empty text splits the two fields, giving 0 for the comment count but no value for
    // the praise flag.
    const std::vector<Case> cases = {
        {"numbers stay", Value::Dictionary{{"CommentedCount", 7}, {"HasPraised", 1}}, 7, 1},
        {"nulls give 0", Value::Dictionary{{"CommentedCount", nullptr}, {"HasPraised", nullptr}}, 0, 0},
        {"empty texts", Value::Dictionary{{"CommentedCount", ""}, {"HasPraised", ""}}, 0, std::nullopt},
        {"digit texts", Value::Dictionary{{"CommentedCount", "7"}, {"HasPraised", "1"}}, 7, 1},
        {"missing keys", Value::Dictionary{}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = JsonModel::modelOfClass<DataListModel>(c.reply);
        EXPECT_EQ(model->commentedCount, c.commentedCount);
        EXPECT_EQ(model->hasPraised, c.hasPraised);
    }
    // Only empty text is tried for these two counts, as it is the input on which fields disagree;
    // like the comment count, they must give 0.
    for (const char* key : {"PraisedCount", "StoredCount"}) {
        auto model = JsonModel::modelOfClass<DataListModel>(Value::Dictionary{{key, ""}});
        // The key picks the field to compare, so each pass looks at the count it has sent.
        EXPECT_EQ(key == std::string("PraisedCount") ? model->praisedCount : model->storedCount, 0) << key;
    }
}

TEST(ItemModelsTest, ASubscribedFileTakesItsTypeAndIdAsIntegersUnlessEmpty) {
    struct Case {
        const char* name;
        Value value;
        Number expected;
    };
    // Null is absent for these two fields, not 0 as for a resource's counts, so an unknown type
    // cannot pass for type 0.
    const std::vector<Case> cases = {
        {"number", 2, 2},
        {"digit text", "57", 57},
        {"empty text", "", std::nullopt},
        {"null", nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = JsonModel::modelOfClass<DataWithNoBindModel>(
            Value::Dictionary{{"FileType", c.value}, {"FileId", c.value}});
        EXPECT_EQ(file->fileType, c.expected);
        EXPECT_EQ(file->fileId, c.expected);
    }
    EXPECT_EQ(DataWithNoBindModel::mapping().keyPaths().size(), 26u);
    // Sending an unrelated key shows that keyColor has no default of its own.
    auto file = JsonModel::modelOfClass<DataWithNoBindModel>(Value::Dictionary{{"FileName", "牛顿定律"}});
    EXPECT_FALSE(file->keyColor) << "no badge colour without the key";
}

TEST(ItemModelsTest, AChannelPageFileReadsPraiseAsAnIntegerAndNeverItsChannelCode) {
    EXPECT_EQ(SubscribeDetailModel::mapping().keyPaths().size(), 31u);
    // Booleans become 1 and 0, and empty text becomes absent, so "not praised" and "not told" stay
    // apart.
    for (const auto& [praised, expected] :
         std::vector<std::pair<Value, Number>>{{true, 1}, {false, 0}, {"", std::nullopt}}) {
        // SubscribeCode is sent on purpose: the model must leave subscribeCode absent even when
        // the reply carries the key.
        auto file = JsonModel::modelOfClass<SubscribeDetailModel>(
            Value::Dictionary{{"HasPraised", praised}, {"SubscribeCode", "SUB01"}, {"ClassName", "高一"}});
        EXPECT_EQ(file->hasPraised, expected) << praised.string();
        EXPECT_FALSE(file->subscribeCode);
        EXPECT_FALSE(file->subScriberFileId);
        EXPECT_EQ(file->itemClassName, "高一");
    }
}

TEST(ItemModelsTest, CountersFollowTheItemsClassAndAbsentIsNotZero) {
    // The plain counts all differ, so a counter read from the wrong key shows up as a wrong
    // number. IsView and IsRead are both sent because the item classes do not share one key for
    // the read flag: the favourite below gets it from IsView, the tests from IsRead.
    Value counts = Value::Dictionary{{"CommentedCount", 1}, {"StoredCount", 2}, {"PraisedCount", 3},
                                     {"HasPraised", 1},     {"HasStored", 0},   {"LimitViewCount", 8},
                                     {"ViewCount", 9},      {"IsView", 1},      {"IsRead", 1}};
    using Counters = std::vector<Number>;
    // Puts the eight counters in a fixed order, which the expected lists below must follow:
    // comments, favourites, praises, praised, stored, view limit, views, read.
    auto read = [](const ViewInteractiveModel& c) {
        return Counters{c.commentCount, c.collectCount,   c.praisedCount, c.hasPraised,
                        c.hasStored,    c.limitViewCount, c.viewCount,    c.isRead};
    };
    struct Case {
        const char* name;
        ObjectPtr item;
        Counters expected;
    };
    // Absent counters differ by item class. An empty resource leaves all eight absent; an empty
    // test gives 0 for praised, stored and read; an empty class material gives 0 for praised and
    // stored but leaves read absent. The favourite sends no HasStored and still shows 0.
    // Counters(8, std::nullopt) needs its parentheses: with braces it would be a list of two
    // elements, 8 and nothing.
    const std::vector<Case> cases = {
        {"subscribed file", JsonModel::modelOfClass<DataWithNoBindModel>(counts), {1, 2, 3, 1, 0, 8, 9, 1}},
        {"channel page file",
         JsonModel::modelOfClass<SubscribeDetailModel>(counts),
         {1, 2, 3, 1, 0, 8, 9, 1}},
        {"resource: its views are not counted",
         JsonModel::modelOfClass<DataListModel>(counts),
         {1, 2, 3, 1, 0, std::nullopt, std::nullopt, 1}},
        {"resource without counters", JsonModel::modelOfClass<DataListModel>(Value::Dictionary{}),
         Counters(8, std::nullopt)},
        {"another object", std::make_shared<Object>(), Counters(8, std::nullopt)},
        {"none", nullptr, Counters(8, std::nullopt)},
        {"favourite: praise under its own name, no view limit",
         JsonModel::modelOfClass<MyFileStore>(Value::Dictionary{{"CommentedCount", 1},
                                                                {"StoredCount", 2},
                                                                {"PraiseCount", 3},
                                                                {"HasPraised", 1},
                                                                {"LimitViewCount", 8},
                                                                {"ViewCount", 9},
                                                                {"IsView", 1}}),
         {1, 2, 3, 1, 0, std::nullopt, 9, 1}},
        {"class material", JsonModel::modelOfClass<MyClassDetailModel>(counts), {1, 2, 3, 1, 0, 8, 9, 1}},
        {"video", JsonModel::modelOfClass<MovieListModel>(counts), {1, 2, 3, 1, 0, 8, 9, 1}},
        {"test: views are not counted, its done text becomes a number",
         JsonModel::modelOfClass<ExamListModel>(counts),
         {1, 2, 3, 1, 0, std::nullopt, std::nullopt, 1}},
        {"test not done",
         JsonModel::modelOfClass<ExamListModel>(Value::Dictionary{{"IsRead", "0"}}),
         {std::nullopt, std::nullopt, std::nullopt, 0, 0, std::nullopt, std::nullopt, 0}},
        {"test with an empty done text",
         JsonModel::modelOfClass<ExamListModel>(Value::Dictionary{{"IsRead", ""}}),
         {std::nullopt, std::nullopt, std::nullopt, 0, 0, std::nullopt, std::nullopt, 0}},
        {"test without flags",
         JsonModel::modelOfClass<ExamListModel>(Value::Dictionary{}),
         {std::nullopt, std::nullopt, std::nullopt, 0, 0, std::nullopt, std::nullopt, 0}},
        {"class material without flags",
         JsonModel::modelOfClass<MyClassDetailModel>(Value::Dictionary{}),
         {std::nullopt, std::nullopt, std::nullopt, 0, 0, std::nullopt, std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Null and an unrelated object are passed in as well, so initWithObject must hand back a
        // model for them too, or the dereference here would fail.
        EXPECT_EQ(read(*ViewInteractiveModel::initWithObject(c.item)), c.expected);
    }
}

// Cases that store rows or switch the signed-in user run on HomeFixture, unlike the plain TEST
// cases above, which do neither.
class StoredResourceModelTest : public HomeFixture {};

TEST_F(StoredResourceModelTest, ARowReadBackBelongsToWhoeverIsSignedInNow) {
    // The owner is given while the model is built, so the user is set first. The row's own MyId,
    // "someone else", is ignored.
    SessionKeychain::setUserId("owner");
    auto resource = JsonModel::modelOfClass<DataListModel>(resourceRow());
    ASSERT_EQ(resource->myId, "owner");
    // Set by hand because conversion leaves it absent; the test needs a value here to see it
    // survive storage.
    resource->requestTimeStamp = "1457136000000";
    auto roles = resourceListCacheRoles();
    // newRowOfModel alone does not add a stored row. The values are copied into an object inserted
    // in the saving context, and findAll then gives exactly one row, not two.
    auto row = roles.newRowOfModel(*resource);
    ASSERT_TRUE(row);
    save([row](Context& context) {
        DataListRecord::entityDescription().copyValues(*row, *context.insertNewObject(DataListRecord::entityDescription()));
    });

    // The user changes between saving and reading, which separates the two owners: the record
    // still says "owner", while the model made from it says "another".
    SessionKeychain::setUserId("another");
    auto rows = DataListRecord::findAll();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->myId, "owner");
    // modelFromRow returns a more general type, so the cast also checks that the row became a
    // DataListModel. A wrong type gives null and stops the test at the assertion.
    auto back = std::dynamic_pointer_cast<DataListModel>(roles.modelFromRow(*rows[0]));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->myId, "another");
    EXPECT_EQ(back->requestTimeStamp, "1457136000000");
    // Reads one value through the mapping and not the field, to show that a restored model can
    // still be written out under its property names.
    EXPECT_EQ(DataListModel::mapping().dictionaryValue(*back)["resourceName"], Value("函数讲义"));
    EXPECT_EQ(back->resourceId, 501);
    EXPECT_EQ(back->hasPraised, 1);
}

TEST_F(StoredResourceModelTest, AFavouriteBelongsToTheSignedInUserAndReadsItsTypeAndCountFromText) {
    SessionKeychain::setUserId("42");
    EXPECT_EQ(MyFileStore::mapping().keyPaths().size(), 28u);
    struct Case {
        const char* name;
        Value fileType;
        // The outer optional tells whether the key is sent at all, while a Value inside it may
        // itself be null. The "null count" row therefore sends StoredCount as null, and "no count"
        // leaves the key out.
        std::optional<Value> storedCount;
        Number expectedType;
        Number expectedCount;
    };
    // Both a null and a missing count end as 0 for a favourite. That differs from a resource,
    // where a missing count stays absent.
    const std::vector<Case> cases = {
        {"text", "2", "7", 2, 7},
        {"numbers", 3, 4, 3, 4},
        {"null count", 1, nullptr, 1, 0},
        {"no count", 1, std::nullopt, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Value::Dictionary reply{{"FileType", c.fileType}, {"FileId", 41}, {"ClassName", "高一物理"}};
        if (c.storedCount) reply["StoredCount"] = *c.storedCount;
        auto entry = JsonModel::modelOfClass<MyFileStore>(reply);
        EXPECT_EQ(entry->fileType, c.expectedType);
        EXPECT_EQ(entry->storedCount, c.expectedCount);
        EXPECT_EQ(entry->myId, "42");
        // fileId goes the other way from the type: the number 41 is kept as the text "41".
        EXPECT_EQ(entry->fileId, "41");
        EXPECT_EQ(entry->itemClassName, "高一物理");
    }
}

TEST(ItemModelsTest, AFollowedChannelTakesItsSixteenKeysWithItsDescriptionAndANullAttentionAsEmpty) {
    EXPECT_EQ(MySubscribeModel::mapping().keyPaths().size(), 16u);
    // Both "Description" and "Desc" are sent to prove which one fills desc: the field carries the
    // short name, but the key it reads is the long one.
    auto channel = JsonModel::modelOfClass<MySubscribeModel>(Value::Dictionary{{"AttentionNum", nullptr},
                                                                               {"Description", "力学名师"},
                                                                               {"Desc", "ignored"},
                                                                               {"FansNum", 12},
                                                                               {"Code", "SUB01"}});
    EXPECT_EQ(channel->attentionNum, "");
    EXPECT_EQ(channel->desc, "力学名师");
    EXPECT_EQ(channel->fansNum, 12);
    EXPECT_EQ(channel->code, "SUB01");
    // Null gives an empty text, but a missing key gives no value, so the two cases remain
    // distinct.
    EXPECT_FALSE(JsonModel::modelOfClass<MySubscribeModel>(Value::Dictionary{})->attentionNum);
}

TEST(ItemModelsTest, ASearchedChannelHasTheFollowedChannelsKeysButAUserTypeNumber) {
    // Comparing the key paths themselves, not just their number, means that a key added to one
    // channel model must be added to the other.
    EXPECT_EQ(SearchSubscribeModel::mapping().keyPaths(), MySubscribeModel::mapping().keyPaths());
    Value reply =
        Value::Dictionary{{"UserType", 2}, {"AttentionNum", nullptr}, {"HasSubscribed", 1}, {"Name", "物理"}};
    // The same reply goes to both models, so the difference in userType, text "2" against number
    // 2, can come only from the models.
    auto followed = JsonModel::modelOfClass<MySubscribeModel>(reply);
    auto searched = JsonModel::modelOfClass<SearchSubscribeModel>(reply);
    EXPECT_EQ(followed->userType, "2");
    EXPECT_EQ(searched->userType, 2);
    EXPECT_EQ(searched->attentionNum, "");
    EXPECT_EQ(searched->hasSubscribed, 1);
    EXPECT_EQ(searched->name, "物理");
    EXPECT_EQ(searched->className(), "SearchSubscribeModel");
    EXPECT_EQ(followed->className(), "MySubscribeModel");
}

// A praise or favourite moves a reply's count by one: never below 0, never past int64_t.
TEST(ItemModelsTest, ACountMovedByOneStopsAtZeroAndAtTheLargestCount) {
    // INT64_MAX + 1 and INT64_MIN - 1 do not fit in int64_t, and signed overflow is undefined in
    // C++, so the limits have to be decided without computing those sums. INT64_MIN + 1 does fit
    // but is still negative and therefore gives 0. The INT32_MAX row gives 2147483648, which shows
    // that the count is not narrowed to 32 bits on the way.
    const struct Case {
        int64_t count, step, moved;
    } cases[] = {
        {INT64_MAX, 1, INT64_MAX},
        {INT64_MAX, -1, INT64_MAX - 1},
        {INT64_MIN, -1, 0},
        {INT64_MIN, 1, 0},
        {-INT64_MAX, -1, 0},
        {INT32_MAX, 1, int64_t{INT32_MAX} + 1},
        {0, -1, 0},
        {3, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " " + std::to_string(c.step));
        EXPECT_EQ(countAfterStep(c.count, c.step), c.moved);
    }
}
