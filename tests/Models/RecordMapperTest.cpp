/*
 * Runs models through RecordMapper in both directions: a dictionary becomes a row inside a save,
 * and a fetched row becomes a dictionary again. The fixture opens a store with the whole merged
 * model before each test, since the rows are fetched from it. The tests cover plain conversion
 * between text and numbers, values an attribute can't hold, and transformers with excluded keys.
 * The date transformers depend on the process's time zone, which ZoneScope pins for the test that
 * uses them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "Models/Records/AccountRecord.h"
#include "Models/Records/DataListRecord.h"
#include "Models/Records/StoreModel.h"
#include "Platform/CoreData/RecordMapper.h"
#include "support/StoreFixture.h"

namespace {

// keyColor is given as a number and isRead as text, the reverse of their attributes' kinds, so
// rows made from this also show that the mapper converts both ways.
Value listModel(const std::string& myId, const std::string& stamp, int64_t resourceId,
                const std::string& createTime) {
    return Value::Dictionary{{"myId", myId},
                             {"requestTimeStamp", stamp},
                             {"resourceId", resourceId},
                             {"resourceName", "第" + std::to_string(resourceId) + "讲"},
                             {"createTime", createTime},
                             {"keyColor", 3},
                             {"isRead", "1"},
                             {"attribute", "class"}};
}

// Keeps the order of the rows, so a comparison checks the sort as well as the selection.
std::vector<int64_t> resourceIds(const DataListRecord::List& rows) {
    std::vector<int64_t> ids;
    for (const auto& row : rows) ids.push_back(row->resourceId);
    return ids;
}

// "yyyy-MM-dd HH:mm:ss" in the device's zone to seconds since 1970, and back.
Value secondsFromText(const Value& text) {
    std::tm local{};
    // Anything that is not text, or does not parse, gives a null Value instead of a wrong date.
    if (!text.isString() || !strptime(text.string().c_str(), "%Y-%m-%d %H:%M:%S", &local)) return {};
    // With -1 mktime works out from the zone whether summer time applies; the 0 left by the
    // initialiser would claim it doesn't and could shift the result by an hour.
    local.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&local));
}

Value textFromSeconds(const Value& seconds) {
    // Null passes through, so an unset date comes back as null instead of being formatted as a
    // real moment.
    if (seconds.isNull()) return {};
    std::time_t time = static_cast<std::time_t>(seconds.integer());
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    // strftime returns the number of characters written, which becomes the string's length: 19 for
    // a four-digit year, within the buffer's 32.
    return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local));
}

// Sets the device's zone for one test and puts the previous one back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        // Copied into a string, since the pointer from getenv may not survive the setenv below. An
        // empty optional records that TZ was not set at all.
        if (const char* previous = std::getenv("TZ")) previous_ = previous;
        setenv("TZ", zone, 1);
        // localtime_r need not reread TZ by itself, so the change is applied explicitly, here and
        // in the destructor.
        tzset();
    }
    ~ZoneScope() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            // A TZ holding empty text is not the same as no TZ, so a variable that was absent is
            // removed again.
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> previous_;
};

}  // namespace

class RecordMapperTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        openStore(mergedModel());
    }
};

TEST_F(RecordMapperTest, ModelsBecomeRowsOfOneGenerationAndComeBack) {
    RecordMapper<DataListRecord> mapper;
    ASSERT_TRUE(save([&](Context& context) {
                    mapper.managedObjectFromModel(listModel("u1", "1000", 7, "2016-03-01 08:00:00"), context);
                    mapper.managedObjectFromModel(listModel("u1", "1000", 8, "2016-03-02 08:00:00"), context);
                    mapper.managedObjectFromModel(listModel("u1", "2000", 9, "2016-03-03 08:00:00"), context);
                    mapper.managedObjectFromModel(listModel("u2", "1000", 10, "2016-03-04 08:00:00"),
                                                  context);
                }).success);

    // Ids 7 and 8 match both conditions; 9 has another stamp and 10 another user. Descending
    // createTime puts 8, of 2 March, before 7, of 1 March.
    auto generation = DataListRecord::findAllSortedBy(
        "createTime", false,
        Predicate::predicateWithFormat("requestTimeStamp = %@ AND myId = %@", "1000", "u1"));
    EXPECT_EQ(resourceIds(generation), (std::vector<int64_t>{8, 7}));

    const auto& row = generation.front();
    EXPECT_EQ(row->keyColor, "3");
    EXPECT_EQ(row->isRead, 1);
    Value model = mapper.modelFromManagedObject(*row);
    EXPECT_EQ(model["resourceId"], Value(8));
    EXPECT_EQ(model["resourceName"], Value("第8讲"));
    EXPECT_EQ(model["keyColor"], Value("3"));
    // The input has no subject: an unset text comes back as "" and keeps its key, which is why the
    // model has as many keys as the entity has attributes.
    EXPECT_EQ(model["subject"], Value(""));
    EXPECT_EQ(model.count(), DataListRecord::entityDescription().attributes().size());
}

TEST_F(RecordMapperTest, AValueThatDoesNotFitLeavesNoRow) {
    RecordMapper<DataListRecord> mapper;
    std::vector<bool> made;
    ASSERT_TRUE(save([&](Context& context) {
                    Value wrongNumber = listModel("u1", "1000", 7, "2016-03-01 08:00:00");
                    wrongNumber.set("resourceId", "seven");
                    Value wrongText = listModel("u1", "1000", 8, "2016-03-01 08:00:00");
                    wrongText.set("subject", Value::Array{"数学"});
                    // A refused model yields null without failing the save: "seven" is no integer
                    // and an array is no text. An empty createTime is still text, so the third
                    // model is accepted.
                    made.push_back(mapper.managedObjectFromModel(wrongNumber, context) != nullptr);
                    made.push_back(mapper.managedObjectFromModel(wrongText, context) != nullptr);
                    made.push_back(mapper.managedObjectFromModel(listModel("u1", "1000", 9, ""), context) !=
                                   nullptr);
                }).success);
    EXPECT_EQ(made, (std::vector<bool>{false, false, true}));
    // Fails if a refused model leaves a half-filled object behind in the context.
    EXPECT_EQ(resourceIds(DataListRecord::findAll()), std::vector<int64_t>{9});
}

TEST_F(RecordMapperTest, TransformersAndExcludedKeysShapeTheAccountRow) {
    // In POSIX notation the sign counts westward, so CST-8 is UTC+8 and 09:30 there is 01:30 UTC.
    // The scope opens before any date is converted, so both directions use the same zone.
    ZoneScope zone("CST-8");
    RecordMapper<AccountRecord> mapper;
    // Exclusion works both ways: realId stays empty in the row although the input has it, and its
    // key is absent from the model made from the row.
    mapper.excludingKeys({"realId", "portraitUrl"});
    mapper.transformer("bindDate", {secondsFromText, textFromSeconds});
    mapper.transformer("accessTokenExpireTime", {secondsFromText, textFromSeconds});

    Value account = Value::Dictionary{{"userId", "u1"},
                                      {"bindDate", "2016-03-01 09:30:00"},
                                      {"type", 5},
                                      {"schoolId", Value()},
                                      {"code", "GUEST"},
                                      {"realId", "should not be stored"},
                                      {"studentName", "138****5678"}};
    ASSERT_TRUE(save([&](Context& context) {
                    // A failed ASSERT leaves only this lambda, not the test, so the fetched row is
                    // checked for null again below.
                    ASSERT_NE(mapper.managedObjectFromModel(account, context), nullptr);
                }).success);

    auto row = AccountRecord::findFirstByAttribute("userId", "u1");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getBindDateStr(), "2016/03/01");
    EXPECT_FALSE(row->accessTokenExpireTime.has_value());
    EXPECT_EQ(row->type, 5);
    EXPECT_EQ(row->schoolId, 0);
    EXPECT_EQ(row->realId, "");

    Value back = mapper.modelFromManagedObject(*row);
    EXPECT_EQ(back["bindDate"], Value("2016-03-01 09:30:00"));
    EXPECT_TRUE(back["accessTokenExpireTime"].isNull());
    EXPECT_FALSE(back.contains("realId"));
    // AccountRecord has 18 attributes and two are excluded, which leaves 16; unset ones such as
    // accessTokenExpireTime still count.
    EXPECT_EQ(back.count(), 16u);
}
