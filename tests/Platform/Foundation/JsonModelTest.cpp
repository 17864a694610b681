/*
 * Checks how a model object is filled from decoded JSON through a table of properties, JSON keys
 * and transformers, and how it is turned back. One small model serves all the tests: single
 * dictionaries and lists go in, and JSON or a dictionary keyed by property name comes out. A
 * static counter on the model tells whether the transformer was called, so it has to be set to
 * zero before each build that checks it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/JsonModel.h"

namespace {

// A model with a text, a number, a transformed number and a property replies never carry.
class NoteModel : public JsonModel {
public:
    // The first list names the properties, the second gives their JSON keys. `owner` stands only
    // in the first, so it is missing from the JSON written but present in the property dictionary.
    // The table is built once, on the first call, and shared by all instances.
    static const JsonModelMapping& mapping() {
        static const JsonModelMapping table =
            JsonModelMapping({MODEL_PROPERTY(NoteModel, title), MODEL_PROPERTY(NoteModel, count),
                              MODEL_PROPERTY(NoteModel, flag), MODEL_PROPERTY(NoteModel, owner)},
                             {{"title", "Title"}, {"count", "Count"}, {"flag", "Flag"}})
                .transformer("flag",
                             {.forward = [](const Value& value) -> Value {
                                  // The -1 for null makes a call with a missing value visible in
                                  // the result; a number comes out ten times as large, so 2 gives
                                  // 20.
                                  ++transformerCalls;
                                  return value.isNull() ? Value(-1) : Value(value.integer() * 10);
                              },
                              .reverse = [](const Value& value) -> Value { return value.integer() / 10; }});
        return table;
    }

    std::optional<std::string> title;
    std::optional<int64_t> count;
    std::optional<int64_t> flag;
    std::optional<std::string> owner;

    // Static because the transformer captures nothing and belongs to the shared table, not to one
    // instance.
    static inline int transformerCalls = 0;

protected:
    // No JSON key leads to `owner`, so finding "built" in a model made from JSON proves that this
    // hook ran.
    void didBuild() override { owner = "built"; }
};

}  // namespace

TEST(JsonModelTest, KeysMapToPropertiesAndMissingOrUnfittingValuesStayAbsent) {
    struct Case {
        const char* name;
        Value json;
        std::optional<std::string> title;
        std::optional<int64_t> count;
        std::optional<int64_t> flag;
        // Expected calls of the forward transformer: 1 when the flag is null or a number that
        // fits, 0 when its key is absent or its number lies outside int64_t.
        int transformerCalls;
    };
    // In the last case the flag arrives as text and is still multiplied: 922337203685477580 times
    // 10 is 9223372036854775800, seven below the largest int64_t, so the transformer does not
    // overflow.
    const std::vector<Case> cases = {
        {"all keys", Value::Dictionary{{"Title", "函数"}, {"Count", 7}, {"Flag", 2}}, "函数", 7, 20, 1},
        {"no keys", Value::Dictionary{}, std::nullopt, std::nullopt, std::nullopt, 0},
        {"nulls: the transformer hears a missing value",
         Value::Dictionary{{"Title", nullptr}, {"Count", nullptr}, {"Flag", nullptr}}, std::nullopt,
         std::nullopt, -1, 1},
        {"number as text, text as number", Value::Dictionary{{"Title", 12}, {"Count", "34"}}, "12", 34,
         std::nullopt, 0},
        {"values the properties cannot hold",
         Value::Dictionary{{"Title", Value::Array{"a"}}, {"Count", "many"}, {"Flag", 1}}, std::nullopt,
         std::nullopt, 10, 1},
        // Not even the transformer sees one: it would make -1 of a missing value.
        {"numbers past a whole number: as if their keys were missing",
         Value::Dictionary{{"Title", 2.5}, {"Count", -1e308}, {"Flag", 1e308}}, "2.5", std::nullopt,
         std::nullopt, 0},
        {"whole numbers past int64_t",
         *parseJson(R"({"Count":9223372036854775808,"Flag":18446744073709551616})"), std::nullopt,
         std::nullopt, std::nullopt, 0},
        {"texts of them",
         Value::Dictionary{
             {"Title", "NaN"}, {"Count", "99999999999999999999"}, {"Flag", "-9223372036854775809"}},
         "NaN", std::nullopt, std::nullopt, 0},
        {"the ends of int64_t", Value::Dictionary{{"Count", INT64_MIN}, {"Flag", "922337203685477580"}},
         std::nullopt, INT64_MIN, 9223372036854775800, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter outlives each model, so without this a case would also count the calls of
        // those before it.
        NoteModel::transformerCalls = 0;
        auto note = JsonModel::modelOfClass<NoteModel>(c.json);
        ASSERT_TRUE(note);
        EXPECT_EQ(note->title, c.title);
        EXPECT_EQ(note->count, c.count);
        EXPECT_EQ(note->flag, c.flag);
        EXPECT_EQ(note->owner, "built") << "the hook runs after every build";
        EXPECT_EQ(NoteModel::transformerCalls, c.transformerCalls);
    }
}

// A number sent for a text field is kept as its plain decimal text, so that whoever reads that text
// as a number later reads the number the reply sent, or a missing one where the check fails: never
// the leading digit of "1e+308".
TEST(JsonModelTest, ANumberKeptInATextFieldKeepsItsMeaning) {
    struct Case {
        const char* json;
        // The fraction is dropped, so 2.75 gives 2 and -2.5e-7 gives 0. There is no value when the
        // number is outside int64_t, as 2 to the 64th is.
        std::optional<int64_t> whole;
        double number;
    } cases[] = {
        {"1e308", std::nullopt, 1e308},
        {"-1e308", std::nullopt, -1e308},
        {"18446744073709551616", std::nullopt, 0x1p64},
        {"1e15", 1000000000000000, 1e15},
        {"0.0001", 0, 0.0001},
        {"-2.5e-7", 0, -2.5e-7},
        {"2.75", 2, 2.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto note = JsonModel::modelOfClass<NoteModel>(Value::Dictionary{{"Title", *parseJson(c.json)}});
        ASSERT_TRUE(note && note->title);
        // Wraps the stored text again, so both checks below parse what the model kept, not the
        // number first decoded.
        Value kept(*note->title);
        EXPECT_EQ(kept.numberAs<int64_t>(), c.whole) << *note->title;
        EXPECT_EQ(kept.number(), c.number) << *note->title;
    }
}

TEST(JsonModelTest, ListsGiveOneModelPerDictionaryAndNothingForANonArray) {
    // The stray text sits between two dictionaries, to show that it is skipped without ending the
    // list or leaving an empty place in it.
    Value rows = Value::Array{Value::Dictionary{{"Title", "a"}}, "stray", Value::Dictionary{{"Title", "b"}}};
    auto notes = JsonModel::modelsOfClass<NoteModel>(rows);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0]->title, "a");
    EXPECT_EQ(notes[1]->title, "b");

    // A lone dictionary is not taken for a list of one, even though it would make a valid model by
    // itself.
    for (const Value& notAList : {Value(), Value("rows"), Value(Value::Dictionary{{"Title", "a"}})})
        EXPECT_TRUE(JsonModel::modelsOfClass<NoteModel>(notAList).empty());
    EXPECT_FALSE(JsonModel::modelOfClass<NoteModel>(Value("not a dictionary")));
}

TEST(JsonModelTest, AModelGoesBackToJsonAndToItsPropertyDictionary) {
    auto note = JsonModel::modelOfClass<NoteModel>(Value::Dictionary{{"Title", "函数"}, {"Flag", 3}});
    ASSERT_TRUE(note);

    // The flag went in as 3, is held as 30 and comes out as 3 again. `count` is absent and `owner`
    // has no key, so neither appears.
    EXPECT_EQ(JsonModel::JSONDictionaryFromModel(*note),
              (Value(Value::Dictionary{{"Title", "函数"}, {"Flag", 3}})))
        << "the reverse transformer applies; unmapped and absent properties are left out";
    // Keys are property names here and values are as held: the flag stays 30, and `owner` appears
    // because it needs no JSON key.
    Value properties = NoteModel::mapping().dictionaryValue(*note);
    EXPECT_EQ(properties, (Value(Value::Dictionary{{"title", "函数"}, {"flag", 30}, {"owner", "built"}})));

    auto again = JsonModel::modelWithDictionary<NoteModel>(properties);
    EXPECT_EQ(again->title, "函数");
    // The forward transformer would have made 300 of it.
    EXPECT_EQ(again->flag, 30) << "a property dictionary is taken as it is, without transformers";
    EXPECT_FALSE(again->count);
}
