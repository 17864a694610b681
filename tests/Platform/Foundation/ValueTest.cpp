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

// One check for every reader: a number that is not finite, or that the type it is read as cannot
// hold, reads as a missing one (0), never clamped, wrapped or infinite; numberAs tells it apart.
// Text keeps its leading-number rule: "1e400" is the whole number 1 and no double.
TEST(ValueTest, ANumberTheReadingTypeCannotHoldReadsAsMissing) {
    constexpr auto none = std::nullopt;
    struct Case {
        // The member as a reply carries it.
        const char* json;
        std::optional<int> asInt;
        std::optional<int64_t> asInteger;
        std::optional<float> asFloat;
        std::optional<double> asDouble;
        std::string text;
    } cases[] = {
        {"1e308", none, none, none, 1e308, "1e+308"},
        {"-1e308", none, none, none, -1e308, "-1e+308"},
        {R"("NaN")", 0, 0, none, none, "NaN"},
        {R"("Infinity")", 0, 0, none, none, "Infinity"},
        {R"("-Infinity")", 0, 0, none, none, "-Infinity"},
        {R"("1e400")", 1, 1, none, none, "1e400"},
        {R"("1e308")", 1, 1, none, 1e308, "1e308"},
        {"9223372036854775808", none, none, 0x1p63f, 0x1p63, "9223372036854775808"},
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
