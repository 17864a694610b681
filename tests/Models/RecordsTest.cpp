/*
 * Checks the record entities at three levels: their descriptions, their storage, and the day text
 * AccountRecord makes from its bind date. The first test compares attribute counts and selected
 * kinds without opening a store. The second opens one with the merged model, saves one object of
 * every entity and counts the rows through the main context. The last runs once per pair of zone
 * and moment, with the device settings replaced for the length of each run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>

#include "Models/Records/AccountRecord.h"
#include "Models/Records/DataListRecord.h"
#include "Models/Records/ExamListRecord.h"
#include "Models/Records/HomePageRecord.h"
#include "Models/Records/MovieListRecord.h"
#include "Models/Records/MyClassRecord.h"
#include "Models/Records/MyTeacherRecord.h"
#include "Models/Records/StoreModel.h"
#include "Models/Records/UserAnswerRecord.h"
#include "support/DeviceSettings.h"
#include "support/StoreFixture.h"

using namespace std::chrono_literals;

struct EntityShape {
    const EntityDescription* entity;
    // The exact number, so an attribute added or dropped fails the test even if `kinds` doesn't
    // name it.
    size_t attributeCount;
    // Attributes whose kind matters to their readers.
    std::map<std::string, AttributeKind> kinds;
};

TEST(RecordsTest, EntitiesHaveTheirAttributesWithTheirKinds) {
    // One name can have different kinds: isRead is an integer in DataListRecord and text in
    // ExamListRecord, so a type can't be carried over from one entity to another.
    const std::vector<EntityShape> shapes = {
        {&AccountRecord::entityDescription(),
         18,
         {{"userId", AttributeKind::Text},
          {"type", AttributeKind::Integer},
          {"bindDate", AttributeKind::Date}}},
        {&HomePageRecord::entityDescription(),
         16,
         {{"dataCount", AttributeKind::Text}, {"dataTime", AttributeKind::Date}}},
        {&DataListRecord::entityDescription(),
         27,
         {{"isRead", AttributeKind::Integer},
          {"resourceId", AttributeKind::Integer},
          {"createTime", AttributeKind::Text}}},
        {&MovieListRecord::entityDescription(),
         29,
         {{"videoId", AttributeKind::Text}, {"isView", AttributeKind::Integer}}},
        {&ExamListRecord::entityDescription(),
         22,
         {{"isRead", AttributeKind::Text},
          {"schoolId", AttributeKind::Text},
          {"sourceId", AttributeKind::Text},
          {"examId", AttributeKind::Text}}},
        {&MyClassRecord::entityDescription(),
         14,
         {{"fee", AttributeKind::Double}, {"schoolId", AttributeKind::Text}}},
        {&MyTeacherRecord::entityDescription(), 13, {{"topFlag", AttributeKind::Integer}}},
        {&UserAnswerRecord::entityDescription(), 11, {{"user_id", AttributeKind::Text}}},
    };
    for (const EntityShape& shape : shapes) {
        SCOPED_TRACE(shape.entity->name());
        EXPECT_EQ(shape.entity->attributes().size(), shape.attributeCount);
        for (const auto& [name, kind] : shape.kinds) {
            auto index = shape.entity->indexOfAttribute(name);
            // Has to stop the test, since the next line dereferences the index.
            ASSERT_TRUE(index.has_value()) << name;
            EXPECT_EQ(shape.entity->attributes()[*index].kind, kind) << name;
        }
    }
    // The table above describes eight entities; this total also notices when one without a shape
    // here is added or dropped.
    EXPECT_EQ(mergedModel().size(), 11u);
}

class RecordStoreTest : public StoreFixture {};

TEST_F(RecordStoreTest, EveryEntityOfTheAppKeepsItsRows) {
    openStore(mergedModel());
    ASSERT_TRUE(CoreDataStack::isOpen());
    EXPECT_EQ(CoreDataStack::storePath().filename(), kStoreName);
    ASSERT_TRUE(save([](Context& context) {
                    // No attribute is filled in, so the save has to accept rows that hold nothing
                    // but their initial values.
                    for (const EntityDescription* entity : mergedModel()) context.insertNewObject(*entity);
                }).success);
    for (const EntityDescription* entity : mergedModel()) {
        EXPECT_EQ(Context::main().count(*entity, nullptr), 1u) << entity->name();
    }
}

struct BindDateCase {
    // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
    // or underscores, as GoogleTest requires.
    const char* name;
    const char* zone;
    // Empty for an account without a bind date, whose day text is "" and not some default day.
    std::optional<Clock::TimePoint> bindDate;
    const char* expected;
};

// GoogleTest finds this through argument-dependent lookup and shows the case's name; without it a
// failure would print the struct's raw bytes.
void PrintTo(const BindDateCase& c, std::ostream* os) {
    *os << c.name;
}

class BindDateTest : public ::testing::TestWithParam<BindDateCase> {
protected:
    // The zone is in place before the test body creates its AccountRecord, whose formatter has to
    // work in it.
    void SetUp() override { device_ = std::make_unique<ScopedDeviceSettings>(GetParam().zone); }
    void TearDown() override { device_.reset(); }

private:
    std::unique_ptr<ScopedDeviceSettings> device_;
};

// 2016-03-01 09:30:00 in a UTC+8 zone is 01:30 UTC; 2016-02-29 17:00 UTC is already March there.
const Clock::TimePoint kMarchFirstMorningChina = Clock::TimePoint(1456795800s);
// Used in two cases: eight hours ahead it is 01:00 on 1 March, giving "2016/03/01", while in UTC
// the same instant gives "2016/02/29". A day computed without the zone would fail one of them.
const Clock::TimePoint kLeapDayEveningUtc = Clock::TimePoint(1456765200s);

TEST_P(BindDateTest, IsTheDayInTheDevicesZone) {
    AccountRecord account;
    account.bindDate = GetParam().bindDate;
    EXPECT_EQ(account.getBindDateStr(), GetParam().expected);
    EXPECT_EQ(account.dateFormatter().dateFormat(), "yyyy/MM/dd");
}

INSTANTIATE_TEST_SUITE_P(
    Zones, BindDateTest,
    ::testing::Values(BindDateCase{"ChinaMorning", "Asia/Shanghai", kMarchFirstMorningChina, "2016/03/01"},
                      BindDateCase{"ChinaLeapDayEveningUtc", "Asia/Shanghai", kLeapDayEveningUtc,
                                   "2016/03/01"},
                      BindDateCase{"UtcLeapDayEvening", "UTC", kLeapDayEveningUtc, "2016/02/29"},
                      BindDateCase{"NoBindDate", "Asia/Shanghai", std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });
