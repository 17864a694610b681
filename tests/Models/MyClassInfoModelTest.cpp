#include <gtest/gtest.h>

#include "Models/MyClassInfoModel.h"
#include "Models/SessionKeychain.h"
#include "support/HomeFixture.h"

namespace {

class MyClassInfoModelTest : public HomeFixture {};

}  // namespace

TEST_F(MyClassInfoModelTest, AnOfferFollowsTheDictionarysRulesForMissingAndNullValues) {
    SessionKeychain::setUserId("u1");
    struct Case {
        const char* name;
        Value dictionary;
        std::string schoolId;
        Value classStatus;
        Value fee;
        std::string hot;
        int64_t memberCount;
    } cases[] = {
        {"all present",
         Value::Dictionary{{"SchoolId", 1},
                           {"ClassStatus", 2},
                           {"Fee", 1800},
                           {"Hot", "new"},
                           {"MemberCount", 5},
                           {"myId", "forged"}},
         "1", Value(2), Value(1800), "new", 5},
        {"nulls",
         Value::Dictionary{
             {"SchoolId", Value()}, {"ClassStatus", Value()}, {"Fee", Value()}, {"Hot", Value()}},
         "", Value(0), Value(0), "", 0},
        {"missing", Value::Dictionary{}, "", Value(), Value(), "other", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto offer = MyClassInfoModel::modelWithDictionary(c.dictionary);
        EXPECT_EQ(offer->schoolId, c.schoolId);
        EXPECT_EQ(offer->classStatus, c.classStatus);
        EXPECT_EQ(offer->fee, c.fee);
        EXPECT_EQ(offer->hot, c.hot);
        EXPECT_EQ(offer->memberCount.integer(), c.memberCount);
        EXPECT_EQ(offer->myId, "u1");
        EXPECT_FALSE(offer->isSelected);
        EXPECT_FALSE(offer->isEdit);
    }
}
