#include <gtest/gtest.h>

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
        {Value("99999999999999999999"), INT64_MAX, "99999999999999999999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.integer(), c.integer) << c.text;
        EXPECT_EQ(c.value.string(), c.text);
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
