#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/Value.h"

TEST(ValueTest, MissingMembersAndOtherKindsReadAsEmpty) {
    Value v = Value::Dictionary{{"State", 1}, {"Data", Value::Array{"a", "b"}}, {"Null", nullptr}};
    EXPECT_EQ(v["Data"][1].string(), "b");
    EXPECT_TRUE(v["Missing"]["deeper"][3].isNull());
    EXPECT_EQ(v["Missing"].string(), "");
    EXPECT_EQ(v["Null"].integer(), 0);
    EXPECT_EQ(v["Data"]["key"].count(), 0u);
    EXPECT_EQ(v["State"][0].string(), "");
    EXPECT_EQ(Value("x").array().size(), 0u);
}

TEST(ValueTest, NumbersAndTextConvertAsTheOriginalReadsThem) {
    struct Case {
        Value value;
        int64_t integer;
        std::string text;
    } cases[] = {
        {Value(42), 42, "42"},
        {Value("17"), 17, "17"},
        {Value(" -3abc"), -3, " -3abc"},
        {Value("x"), 0, "x"},
        {Value(2.75), 2, "2.75"},
        {Value(true), 1, "1"},
        {Value(3.0), 3, "3"},
        {Value(), 0, ""},
        {Value("99999999999999999999"), 0, "99999999999999999999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.integer(), c.integer) << c.text;
        EXPECT_EQ(c.value.string(), c.text);
    }
}

// 1e308 as plain decimal text: the double's exact value.
const std::string k1e308 =
    "100000000000000001097906362944045541740492309677311846336810682903157585404911491537163328978494688"
    "899061249669721172515611590283743140088328307009198146046031271664502933027185697489699588559043338"
    "384466165001178426897626212945177628091195786707458122783970171784415105291802893207873272974885715"
    "430223118336";

// One check for every reader: a number that is not finite, or that the type it is read as cannot
// hold, reads as a missing one (0), never clamped, wrapped or infinite; numberAs tells it apart.
// Text keeps its leading-number rule: "1e400" is the whole number 1 and no double.
TEST(ValueTest, ANumberTheReadingTypeCannotHoldReadsAsMissing) {
    constexpr auto none = std::nullopt;
    struct Case {
        // The member as a reply carries it.
        std::string json;
        std::optional<int> asInt;
        std::optional<int64_t> asInteger;
        std::optional<float> asFloat;
        std::optional<double> asDouble;
        std::string text;
    } cases[] = {
        {"1e308", none, none, none, 1e308, k1e308},
        {"-1e308", none, none, none, -1e308, "-" + k1e308},
        {R"("NaN")", 0, 0, none, none, "NaN"},
        {R"("Infinity")", 0, 0, none, none, "Infinity"},
        {R"("-Infinity")", 0, 0, none, none, "-Infinity"},
        {R"("1e400")", 1, 1, none, none, "1e400"},
        {R"("1e308")", 1, 1, none, 1e308, "1e308"},
        // Past the double's range: infinite, so missing to every reader.
        {"1e400", none, none, none, none, ""},
        {"-1e400", none, none, none, none, ""},
        {"1" + std::string(400, '0'), none, none, none, none, ""},
        // Below it: 0.
        {"1e-400", 0, 0, 0, 0, "0"},
        {"9223372036854775808", none, none, 0x1p63f, 0x1p63, "9223372036854775808"},
        // Read as the nearest double, -2^63, which no int64_t holds for it.
        {"-9223372036854775809", none, none, -0x1p63f, -0x1p63, "-9223372036854775808"},
        {"18446744073709551616", none, none, 0x1p64f, 0x1p64, "18446744073709551616"},
        {R"("99999999999999999999")", none, none, 1e20f, 1e20, "99999999999999999999"},
        {"9223372036854775807", none, INT64_MAX, 0x1p63f, 0x1p63, "9223372036854775807"},
        {R"("-9223372036854775808")", none, INT64_MIN, -0x1p63f, -0x1p63, "-9223372036854775808"},
        {"2147483648", none, 2147483648, 0x1p31f, 0x1p31, "2147483648"},
        {"-2147483648", INT32_MIN, INT32_MIN, -0x1p31f, -0x1p31, "-2147483648"},
        {"2147483647.5", INT32_MAX, INT32_MAX, 0x1p31f, 2147483647.5, "2147483647.5"},
        {"-2.75", -2, -2, -2.75f, -2.75, "-2.75"},
        {R"(" 12.5abc")", 12, 12, 12.5f, 12.5, " 12.5abc"},
        {"true", 1, 1, 1, 1, "1"},
        {"null", 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto parsed = parseJson(c.json);
        ASSERT_TRUE(parsed);
        const Value& value = *parsed;
        EXPECT_EQ(value.numberAs<int>(), c.asInt);
        EXPECT_EQ(value.numberAs<int64_t>(), c.asInteger);
        EXPECT_EQ(value.numberAs<float>(), c.asFloat);
        EXPECT_EQ(value.numberAs<double>(), c.asDouble);
        EXPECT_EQ(value.intValue(), c.asInt.value_or(0));
        EXPECT_EQ(value.integer(), c.asInteger.value_or(0));
        EXPECT_EQ(value.number(), c.asDouble.value_or(0));
        EXPECT_EQ(value.string(), c.text);
    }
    // What no reply can carry but code may make.
    for (double notFinite : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        SCOPED_TRACE(notFinite);
        EXPECT_EQ(Value(notFinite).numberAs<double>(), std::nullopt);
        EXPECT_EQ(Value(notFinite).numberAs<int64_t>(), std::nullopt);
        EXPECT_EQ(Value(notFinite).string(), "");
    }
}

// Text that must be the number and nothing else (a stored row's number, a model's whole number, a
// millisecond time) is read through the same check.
TEST(ValueTest, WholeTextIsTheNumberAloneAndPassesTheSameCheck) {
    constexpr auto none = std::nullopt;
    constexpr auto whole = Value::NumberText::whole;
    struct Case {
        std::string text;
        std::optional<int> asInt;
        std::optional<int64_t> asInteger;
        std::optional<double> asDouble;
    } cases[] = {
        {"12", 12, 12, 12},
        {"-3", -3, -3, -3},
        {"2.5", none, none, 2.5},
        {"12abc", none, none, none},
        {" 12", none, none, none},
        {"12 ", none, none, none},
        {"+12", none, none, none},
        {"1e5", none, none, none},
        {"", none, none, none},
        {"-", none, none, none},
        {"NaN", none, none, none},
        {"inf", none, none, none},
        {"2147483648", none, 2147483648, 0x1p31},
        {"9223372036854775807", none, INT64_MAX, 0x1p63},
        {"9223372036854775808", none, none, 0x1p63},
        {"1" + std::string(400, '0'), none, none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Value text(c.text);
        EXPECT_EQ(text.numberAs<int>(whole), c.asInt);
        EXPECT_EQ(text.numberAs<int64_t>(whole), c.asInteger);
        EXPECT_EQ(text.numberAs<double>(whole), c.asDouble);
    }
    // Only text tells the two readings apart.
    EXPECT_EQ(Value(2.75).numberAs<int64_t>(whole), 2);
    EXPECT_EQ(Value(1e308).numberAs<int64_t>(whole), none);
    EXPECT_EQ(Value().numberAs<int>(whole), 0);
}

// A number kept as its text, as a text field keeps one a reply sent, reads back by either reading as
// the number it was, and fails the check where the number would: "1e+15" would read as the whole
// number 1, "1e-04" as 1.
TEST(ValueTest, ANumbersTextReadsBackAsThatNumber) {
    for (double number : {1e15, 1e21, 1e308, -1e308, 0x1p63, 0.0001, -2.5e-7, 5e-324, 123.456, -7.0}) {
        SCOPED_TRACE(number);
        Value text(Value(number).string());
        EXPECT_EQ(text.numberAs<double>(), number);
        EXPECT_EQ(text.numberAs<double>(Value::NumberText::whole), number);
        EXPECT_EQ(text.numberAs<int64_t>(), Value(number).numberAs<int64_t>());
        EXPECT_EQ(text.numberAs<int>(), Value(number).numberAs<int>());
    }
}

TEST(ValueTest, CopiesAreIndependent) {
    Value a = Value::Dictionary{{"k", 1}};
    Value b = a;
    b.set("k", 2);
    b.set("new", "x");
    EXPECT_EQ(a["k"].integer(), 1);
    EXPECT_FALSE(a.contains("new"));
    EXPECT_EQ(b["k"].integer(), 2);

    Value list;
    list.append(1);
    Value copy = list;
    list.append(2);
    EXPECT_EQ(copy.count(), 1u);
    EXPECT_EQ(list.count(), 2u);
}

TEST(JsonTest, RoundTripAndRejection) {
    auto v = parseJson(R"({"a":[1,2.5,"x",null,true],"b":{"c":-7}})");
    ASSERT_TRUE(v);
    EXPECT_EQ((*v)["a"][1].number(), 2.5);
    EXPECT_TRUE((*v)["a"][3].isNull());
    EXPECT_EQ((*v)["b"]["c"].integer(), -7);
    EXPECT_EQ(toJsonString(*v), R"({"a":[1,2.5,"x",null,true],"b":{"c":-7}})");

    for (const char* bad : {"", "{", "not json", "{\"a\":}", "[1,]"}) EXPECT_FALSE(parseJson(bad)) << bad;
    EXPECT_FALSE(parseJson(std::string(100000, '[')));
}
