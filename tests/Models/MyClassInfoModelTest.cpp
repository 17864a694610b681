/*
 * Checks the two steps a class offer goes through: being built from a dictionary, and being put in
 * the cart, which stores it as a MyClassRecord row. The tests run small tables of cases and pin
 * down how a null key, a missing key and a value that is no number differ. Both set the session's
 * user first, because the owner of the offer and of the row comes from there and not from the
 * dictionary.
 */
#include <gtest/gtest.h>

#include "Models/MyClassCart.h"
#include "Models/MyClassInfoModel.h"
#include "Models/Records/MyClassRecord.h"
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
        // classStatus and fee are compared as Values, so the table can tell a null result from a
        // zero; schoolId and hot are compared as text.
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
        // Null and missing part ways here: a null ClassStatus or Fee reads as 0 and a null Hot as
        // "", while absent keys leave both numbers null and make hot "other".
        auto offer = MyClassInfoModel::modelWithDictionary(c.dictionary);
        EXPECT_EQ(offer->schoolId, c.schoolId);
        EXPECT_EQ(offer->classStatus, c.classStatus);
        EXPECT_EQ(offer->fee, c.fee);
        EXPECT_EQ(offer->hot, c.hot);
        // Compared after integer(), so this fixes that an absent MemberCount reads as 0, not
        // whether it is held as null or as 0.
        EXPECT_EQ(offer->memberCount.integer(), c.memberCount);
        // The dictionary's own myId, "forged" in the first case, must lose to the session's user.
        EXPECT_EQ(offer->myId, "u1");
        EXPECT_FALSE(offer->isSelected);
        EXPECT_FALSE(offer->isEdit);
    }
}

TEST_F(MyClassInfoModelTest, TheCartStoresEveryAttributeOfAnOfferWithEmptyNumbersAsZero) {
    SessionKeychain::setUserId("u1");
    struct Case {
        const char* name;
        Value dictionary;
        double fee;
        int64_t classStatus;
        std::string hot;
    } cases[] = {
        {"full",
         Value::Dictionary{{"ClassCode", "C1701"},
                           {"ClassName", "高一数学"},
                           {"SchoolId", 12},
                           {"BeginDate", "2017-03-01"},
                           {"EndDate", "2017-06-30"},
                           {"Fee", 1800.5},
                           {"PrintAddress", "一号楼"},
                           {"PrintTime", "周六上午"},
                           {"ClassStatus", 2},
                           {"TeacherNames", "王老师"},
                           {"Hot", "new"},
                           {"MemberCount", 30},
                           {"NormalCount", 25}},
         1800.5, 2, "new"},
        {"empty numbers", Value::Dictionary{{"ClassCode", "C1702"}, {"Fee", "不是数字"}}, 0, 0, "other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool stored = false;
        MyClassCart::insert(MyClassInfoModel::modelWithDictionary(c.dictionary), [&] { stored = true; });
        // The insert reports through its callback, so the row is looked up only after the flag is
        // seen. The lambda holds `stored` by reference, so the wait also has to outlast the
        // callback.
        runUntil([&] { return stored; });
        // The cases have different class codes, so a row left by the first can't disturb the count
        // of the second.
        auto rows = MyClassRecord::findByAttribute("classcode", c.dictionary["ClassCode"].string());
        ASSERT_EQ(rows.size(), 1u);
        const MyClassRecord& row = *rows[0];
        EXPECT_EQ(row.myId, "u1");
        EXPECT_EQ(row.classname, c.dictionary["ClassName"].string());
        EXPECT_EQ(row.schoolId, c.dictionary["SchoolId"].string());
        EXPECT_EQ(row.beginDate, c.dictionary["BeginDate"].string());
        EXPECT_EQ(row.endDate, c.dictionary["EndDate"].string());
        // The second case has text for Fee and no ClassStatus at all; the row has plain numbers
        // for both, so each ends as 0.
        EXPECT_DOUBLE_EQ(row.fee, c.fee);
        EXPECT_EQ(row.printAddress, c.dictionary["PrintAddress"].string());
        EXPECT_EQ(row.printTime, c.dictionary["PrintTime"].string());
        EXPECT_EQ(row.classStatus, c.classStatus);
        EXPECT_EQ(row.teacherNames, c.dictionary["TeacherNames"].string());
        EXPECT_EQ(row.hot, c.hot);
        EXPECT_EQ(row.memberCount, c.dictionary["MemberCount"].integer());
        EXPECT_EQ(row.normalCount, c.dictionary["NormalCount"].integer());
    }
}
