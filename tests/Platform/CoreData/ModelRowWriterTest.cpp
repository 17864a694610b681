/*
 * Compares two ways of turning a reply model into a row: the direct writer, and the record mapper
 * fed with the model's dictionary. Each case fills one model, passes it through both and compares
 * the rows attribute by attribute, or expects that neither gives a row. The two must accept and
 * refuse the same input, so a change to the conversions of one has to be matched in the other.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/CoreData/ModelRowWriter.h"
#include "Platform/CoreData/NoteRecord.h"
#include "Platform/CoreData/RecordMapper.h"
#include "support/StoreFixture.h"

namespace {

// A reply model of notes: `count` arrives as text, `when` as seconds, `extra` has no column.
class NoteReplyModel : public JsonModel {
public:
    // Listed in another order than the entity's attributes, so a writer that paired them by
    // position would mix up the values. `price` has no property here and keeps its default.
    static const JsonModelMapping& mapping() {
        static const JsonModelMapping table(
            {MODEL_PROPERTY(NoteReplyModel, extra), MODEL_PROPERTY(NoteReplyModel, title),
             MODEL_PROPERTY(NoteReplyModel, count), MODEL_PROPERTY(NoteReplyModel, when),
             MODEL_PROPERTY(NoteReplyModel, myId)},
            {});
        return table;
    }

    std::optional<std::string> extra;
    std::optional<std::string> title;
    std::optional<std::string> count;
    std::optional<int64_t> when;
    std::optional<std::string> myId;
};

}  // namespace

class ModelRowWriterTest : public StoreFixture {};

// The writer is the fast way to what the record mapper stores of the model's dictionary: both
// must give the same row, or no row, for every model.
TEST_F(ModelRowWriterTest, MakesTheRowTheRecordMapperMakesOfTheModelsDictionary) {
    // `fits` says whether a row is expected at all. The values themselves are not spelled out; the
    // two rows are held against each other.
    struct Case {
        const char* name;
        std::optional<std::string> title;
        std::optional<std::string> count;
        std::optional<int64_t> when;
        bool fits;
    };
    // The limits come from int64_t: -9223372036854775808 is its least value and fits, while
    // 99999999999999999999.5 is above its greatest, 9223372036854775807. INT64_MAX seconds is
    // beyond what a date can hold, so one bad property refuses the whole row.
    const Case cases[] = {
        {"every property", "第一讲 讲义", "42", 1451606400, true},
        {"absent properties keep their defaults", std::nullopt, std::nullopt, std::nullopt, true},
        {"a number as decimal text", "t", "-7", 0, true},
        {"text that is no number", "t", "forty", 1, false},
        {"a fraction as decimal text", "t", "12.9", 0, true},
        {"the least whole number as decimal text", "t", "-9223372036854775808", 0, true},
        {"a number past a whole number's type as decimal text", "t", "99999999999999999999.5", 0, false},
        {"a time beyond any date", "t", "1", INT64_MAX, false},
    };
    openStore(noteModel());
    const EntityDescription& entity = NoteRecord::entityDescription();
    // One writer and one mapper serve all cases, so a refused model must leave nothing behind that
    // affects the next one.
    ModelRowWriter writer(NoteReplyModel::mapping(), entity);
    ModelRecordMapping mapper(entity);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NoteReplyModel model;
        model.myId = "u1";
        model.extra = "not stored";
        model.title = c.title;
        model.count = c.count;
        model.when = c.when;
        auto written = writer.rowOf(model);
        ASSERT_TRUE(save([&](Context& context) {
                        auto mapped =
                            mapper.insertModel(NoteReplyModel::mapping().dictionaryValue(model), context);
                        // A failed ASSERT leaves the block, not the test, but it is still recorded
                        // as a failure.
                        ASSERT_EQ(written != nullptr, c.fits) << c.name;
                        ASSERT_EQ(mapped != nullptr, c.fits) << c.name;
                        // Both pointers are null in this case and must not be dereferenced below.
                        if (!c.fits) return;
                        for (size_t i = 0; i < entity.attributes().size(); ++i)
                            EXPECT_EQ(entity.value(*written, i), entity.value(*mapped, i))
                                << entity.attributes()[i].name;
                    }).success);
    }
}
