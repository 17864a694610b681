/*
 * Checks how an exam row becomes an ExamListModel, first from a reply and then from the stored
 * cache. Replies pass through JsonModel::modelOfClass; stored rows are found as ExamListRecord and
 * turned back by the cache's roles. In both paths the owner is the user signed in at the time of
 * conversion, so the order of sign-in and conversion matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "View-Models/ExamListFixture.h"
#include "View-Models/Testing/ExamListCache.h"

namespace {

class ExamListModelTest : public ExamListFixture {};

}  // namespace

TEST_F(ExamListModelTest, IdsFlagsAndColoursBecomeTextWhateverKindTheyArriveAs) {
    struct Case {
        const char* name;
        Value sent;
        std::optional<std::string> read;
    };
    // Zero must survive as "0" while null gives no text, so the two stay distinct. A list has no
    // text form and also reads as absent.
    const std::vector<Case> cases = {
        {"a number", 3051, "3051"},
        {"a text", "3051", "3051"},
        {"zero", 0, "0"},
        {"null", Value(), std::nullopt},
        {"a list", Value::Array{1}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Value row = Value::Dictionary{{"ExamId", c.sent},   {"Id", c.sent},       {"IsRead", c.sent},
                                      {"SchoolId", c.sent}, {"KeyColor", c.sent}, {"SourceId", c.sent}};
        auto exam = JsonModel::modelOfClass<ExamListModel>(row);
        ASSERT_TRUE(exam);
        // Pointers to the six fields let one loop hold them all to the same expectation.
        for (const auto* field : {&exam->examId, &exam->examListId, &exam->isRead, &exam->schoolId,
                                  &exam->keyColor, &exam->sourceId})
            EXPECT_EQ(*field, c.read);
    }
}

TEST_F(ExamListModelTest, OtherKeysKeepTheirKindAndTheOwnerIsTheSignedInUser) {
    // examRow(7) supplies the name and creation time checked below; the four keys set here are the
    // ones whose kind the test controls. Counts stay numbers here, unlike the ids above.
    Value row = examRow(7);
    row.set("CommentedCount", 4);
    row.set("HasPraised", 1);
    row.set("KeyWord", "高数");
    row.set("ClassName", "高一数学");
    auto exam = JsonModel::modelOfClass<ExamListModel>(row);
    EXPECT_EQ(exam->myId, kUserId);
    EXPECT_EQ(exam->commentedCount, 4);
    EXPECT_EQ(exam->hasPraised, 1);
    EXPECT_EQ(exam->examName, "测试7");
    EXPECT_EQ(exam->classname, "高一数学");
    EXPECT_EQ(exam->keyWord, "高数");
    EXPECT_EQ(exam->createTime, createTimeOf(7));
    EXPECT_FALSE(exam->requestTimeStamp) << "never in replies";
}

TEST_F(ExamListModelTest, AStoredRowReadBackBelongsToWhoeverIsSignedInNow) {
    // The row is stored before the user changes, so the record keeps kUserId as its owner.
    // Switching first would leave nothing to tell the two owners apart.
    storeExams({42}, "C");
    SessionKeychain::setUserId("20999");
    auto stored = ExamListRecord::findFirstByAttribute("examId", "42");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->myId, kUserId);
    EXPECT_EQ(stored->isRead, "0");
    EXPECT_EQ(stored->requestTimeStamp, "C");

    // Conversion replaces the stored owner with "20999" but carries requestTimeStamp "C" over,
    // although a reply can never set that field.
    auto exam = std::dynamic_pointer_cast<ExamListModel>(examListCacheRoles().modelFromRow(*stored));
    ASSERT_TRUE(exam);
    EXPECT_EQ(exam->myId, "20999");
    EXPECT_EQ(exam->examId, "42");
    EXPECT_EQ(exam->sourceId, "5042");
    EXPECT_EQ(exam->requestTimeStamp, "C");
}
