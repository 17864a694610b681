/*
 * Turns replies with odd field values into comment and classmate models, inserts them in one save
 * and reads the rows back. Together the tests fix that a bad field costs only itself: the model is
 * still made, the good fields keep their values, and the bad one is stored as "" or 0. The fixture
 * opens the store with the merged model before each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Models/MyClassmate.h"
#include "Models/MyCommentModel.h"
#include "Models/Records/StoreModel.h"
#include "support/HostileNumbers.h"
#include "support/StoreFixture.h"

class ReplyRowsTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        openStore(mergedModel());
    }
};

// Whatever a reply holds under a key, the row is made: what no attribute can hold reads as empty.
TEST_F(ReplyRowsTest, RowsOfRepliesWithFieldsOfTheWrongTypeAreStillMade) {
    // The number 42 and the text "1" convert, to uid "42" and isRead 1. The arrays, the dictionary
    // and the null don't, and end as "" or 0 depending on the attribute's kind.
    auto comment = MyCommentModel::fromNotice(Value::Dictionary{{"uid", 42},
                                                                {"name", Value::Array{"x"}},
                                                                {"time", Value::Dictionary{{"a", 1}}},
                                                                {"filePath", nullptr},
                                                                {"commentType", Value::Array{}},
                                                                {"isRead", "1"}});
    auto classmate = MyClassmate::fromJson(Value::Dictionary{
        {"userId", 30011}, {"portrait", Value::Array{}}, {"schoolId", Value::Dictionary{}}, {"sex", "2"}});
    ASSERT_TRUE(comment && classmate);
    ASSERT_TRUE(save([&](Context& context) {
                    ASSERT_TRUE(comment->insertInto(context));
                    ASSERT_TRUE(classmate->insertInto(context));
                }).success);

    auto commentRow = MyCommentRecord::findFirstByAttribute("uid", "42");
    ASSERT_TRUE(commentRow);
    EXPECT_EQ(commentRow->name, "");
    EXPECT_EQ(commentRow->time, "");
    EXPECT_EQ(commentRow->filePath, "");
    EXPECT_EQ(commentRow->commentType, 0);
    EXPECT_EQ(commentRow->isRead, 1);
    auto classmateRow = MyClassmateRecord::findFirstByAttribute("userId", "30011");
    ASSERT_TRUE(classmateRow);
    EXPECT_EQ(classmateRow->portraitUrl, "");
    EXPECT_EQ(classmateRow->schoolId, 0);
    EXPECT_EQ(classmateRow->sex, 2);
}

// The activity feed sorts by `time` as text: a time that is no millisecond count within the
// clock's range is stored as none, so it lists after every real one rather than above them all.
TEST_F(ReplyRowsTest, AnActivityItemsTimeThatIsNoTimeIsStoredAsNoneAndListsLast) {
    std::vector<MyCommentModel> items;
    for (const HostileNumber& hostile : hostileNumbers()) {
        // The number's own JSON text serves as uid, so a failure below names the input that got
        // through.
        auto item =
            MyCommentModel::fromNotice(Value::Dictionary{{"uid", hostile.json}, {"time", hostile.value()}});
        ASSERT_TRUE(item);
        items.push_back(*item);
    }
    auto real = MyCommentModel::fromNotice(Value::Dictionary{{"uid", "real"}, {"time", "1700000000000"}});
    ASSERT_TRUE(real);
    items.push_back(*real);
    ASSERT_TRUE(save([&](Context& context) {
                    // A failed ASSERT ends only the lambda, so the size check on the feed is what
                    // stops the test if rows are missing.
                    for (const MyCommentModel& item : items) ASSERT_TRUE(item.insertInto(context));
                }).success);

    // In descending text order "" comes after any digits. Were a count such as "9999999999999999"
    // kept, it would list above "1700000000000", because '9' sorts after '1'.
    auto feed = MyCommentRecord::findAllSortedBy("time", false);
    ASSERT_EQ(feed.size(), items.size());
    EXPECT_EQ(feed.front()->uid, "real");
    EXPECT_EQ(feed.front()->time, "1700000000000");
    for (size_t i = 1; i < feed.size(); ++i) EXPECT_EQ(feed[i]->time, "") << feed[i]->uid;
}
