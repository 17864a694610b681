/*
 * Checks how reply dictionaries become class, class material, teacher and classmate models. Each
 * test builds a Value::Dictionary, converts it with JsonModel::modelOfClass or
 * MyClassmate::fromJson, and compares the fields with what the sent kind of value should give. The
 * conversions also draw on two pieces of shared state, the signed-in id in SessionKeychain and the
 * device's time zone, so a test that depends on one sets it before it builds a model.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Models/Classes/MyClassDownModel.h"
#include "Models/Classes/MyClassModel.h"
#include "Models/Items/MyClassDetailModel.h"
#include "Models/MyClassmate.h"
#include "Models/MyTeacher.h"
#include "Models/SessionKeychain.h"
#include "support/DeviceSettings.h"
#include "support/HomeFixture.h"
#include "support/HostileNumbers.h"
#include "support/ValuePrinting.h"

namespace {

using ClassModelsTest = HomeFixture;

// 2015-09-01 00:00 at +0800.
constexpr int64_t kFirstOfSeptember = 1441036800000;

}  // namespace

TEST_F(ClassModelsTest, MaterialNumbersReadFromTextOrNumberAndEmptyTextIsAbsent) {
    struct Case {
        Value sent;
        std::optional<int64_t> read;
    };
    // Empty text and null both read as absent, not as 0, so a caller can tell "not given" from a
    // real zero. Text and number forms of 1024 must end as the same integer.
    const std::vector<Case> cases = {
        {"", std::nullopt}, {Value(), std::nullopt}, {"1024", 1024}, {1024, 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(toJsonString(c.sent));
        // One value goes under four keys, so each row checks the conversion of all four fields.
        auto material = JsonModel::modelOfClass<MyClassDetailModel>(Value::Dictionary{
            {"FileType", c.sent}, {"FileId", c.sent}, {"LimitViewCount", c.sent}, {"DownLoadCount", c.sent}});
        EXPECT_EQ(material->fileType, c.read);
        EXPECT_EQ(material->fileId, c.read);
        EXPECT_EQ(material->limitViewCount, c.read);
        EXPECT_EQ(material->downLoadCount, c.read);
    }
    // Key matching is case-sensitive here: "ClassName" leaves itemClassName absent and only
    // "className" fills it. EndDate stays exactly the text that was sent, unlike the class models
    // below, which rewrite their days as 2016/07/09.
    auto named = JsonModel::modelOfClass<MyClassDetailModel>(
        Value::Dictionary{{"ClassName", "大写"}, {"EndDate", "2016-03-01 09:00:00"}});
    EXPECT_FALSE(named->itemClassName);
    EXPECT_EQ(named->endDate, "2016-03-01 09:00:00");
    EXPECT_EQ(
        JsonModel::modelOfClass<MyClassDetailModel>(Value::Dictionary{{"className", "小写"}})->itemClassName,
        "小写");
}

TEST_F(ClassModelsTest, PeopleTakeTheSignedInIdAndTheirOwnNullRules) {
    SessionKeychain::setUserId("20001");
    // The two nulls must end differently: userId becomes empty text while portraitUrl stays
    // absent. schoolId arrives as the text "12" and becomes the number 12.
    auto teacher = JsonModel::modelOfClass<MyTeacher>(Value::Dictionary{{"userId", Value()},
                                                                        {"portrait", Value()},
                                                                        {"schoolId", "12"},
                                                                        {"sex", "男"},
                                                                        {"status", 3},
                                                                        {"name", "李老师"}});
    EXPECT_EQ(teacher->myId, "20001");
    EXPECT_EQ(teacher->userId, "");
    EXPECT_FALSE(teacher->portraitUrl);
    EXPECT_EQ(teacher->schoolId, 12);
    EXPECT_EQ(teacher->sex, 0);
    EXPECT_EQ(teacher->status, 3);
    // Writing the teacher back gives empty text for userId, so the null that came in is not
    // restored by a round trip.
    EXPECT_EQ(JsonModel::JSONDictionaryFromModel(*teacher)["userId"], Value(""));

    // The sent myId "99999" must lose to the session's "20001". A null portrait reads as empty
    // text here, whereas the teacher above reports none.
    auto classmate = MyClassmate::fromJson(
        Value::Dictionary{{"myId", "99999"}, {"portrait", Value()}, {"schoolId", 12}, {"name", "张小雨"}});
    ASSERT_TRUE(classmate);
    EXPECT_EQ(classmate->properties["myId"], Value("20001"));
    EXPECT_EQ(classmate->portraitUrl(), "");
    EXPECT_EQ(classmate->properties["schoolId"], Value(12));
    // A single dictionary is not taken as a list of one; the result is empty.
    EXPECT_FALSE(MyClassmate::listFromJson(Value::Dictionary{{"name", "不是列表"}}));
}

TEST_F(ClassModelsTest, ClassDaysReadFromMillisecondsAsNumberOrDigitsInTheDevicesZone) {
    // The zone decides the day: 1441036800000 is 2015-08-31 16:00 in UTC, so "2015/09/01" comes
    // out only when the time is read at +0800. It has to be set before the models are built.
    ScopedDeviceSettings shanghai("Asia/Shanghai");
    struct Case {
        Value sent;
        std::optional<std::string> shown;
    };
    // A null, like text that is no number, reads as 0; a time past the clock's range, like a number
    // that fails Value's check, is no day at all.
    std::vector<Case> cases = {{kFirstOfSeptember, "2015/09/01"},
                               {std::to_string(kFirstOfSeptember), "2015/09/01"},
                               {Value(), "1970/01/01"},
                               {"七月", "1970/01/01"},
                               {-86400000, "1969/12/31"},
                               {int64_t{1} << 53, std::nullopt},
                               {std::numeric_limits<int64_t>::min(), std::nullopt},
                               {1e300, std::nullopt},
                               {std::numeric_limits<double>::infinity(), std::nullopt},
                               {std::nan(""), std::nullopt}};
    // These join the same table because they share one outcome, no day, and so run through both
    // date fields as well.
    for (const HostileNumber& hostile : hostileNumbers()) cases.push_back({hostile.value(), std::nullopt});
    for (const Case& c : cases) {
        SCOPED_TRACE(toJsonString(c.sent));
        auto schoolClass = JsonModel::modelOfClass<MyClassModel>(
            Value::Dictionary{{"beginDate", c.sent}, {"endDate", c.sent}});
        EXPECT_EQ(schoolClass->beginDate, c.shown);
        EXPECT_EQ(schoolClass->endDate, c.shown);
    }
}

TEST_F(ClassModelsTest, ATeachersClassKeepsItsStatusAsTextAndOnlyReadableDays) {
    // A day past the clock's range does not read either.
    for (const char* end : {"七月底", "99999-07-31 00:00:00", "1600-07-31 00:00:00"}) {
        SCOPED_TRACE(end);
        // ClassStatus 2 must come back as the text "2", and "2016-07-09 14:00:00" loses its time
        // to become "2016/07/09". This model takes its name from "ClassName", not from the
        // lower-case key that MyClassDetailModel reads.
        auto schoolClass =
            JsonModel::modelOfClass<MyClassForTeacher>(Value::Dictionary{{"ClassName", "高二数学预科班"},
                                                                         {"ClassStatus", 2},
                                                                         {"BeginDate", "2016-07-09 14:00:00"},
                                                                         {"EndDate", end}});
        EXPECT_EQ(schoolClass->itemClassName, "高二数学预科班");
        EXPECT_EQ(schoolClass->classStatus, "2");
        EXPECT_EQ(schoolClass->beginDate, "2016/07/09");
        EXPECT_FALSE(schoolClass->endDate);
    }
}
