/*
 * Checks decoding and writing of JSON: which texts are accepted, what value each gives, and that
 * the written text agrees with nlohmann's. Decoded values are compared by writing them back as
 * compact JSON, so the decoding tests lean on the writer, which the encoding test checks against
 * the library. Small helpers build texts too long or too deep to spell out.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Platform/Foundation/Json.h"

namespace {

// `count` copies of `item`, comma-separated, inside `open` and `close`.
std::string repeated(const std::string& open, const std::string& item, size_t count,
                     const std::string& close) {
    std::string text = open;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += item;
    }
    return text + close;
}

// Depth 2 gives "[[]]": the innermost array is empty and counts as a level.
std::string nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Depth 2 gives {"a":{"a":1}}. Only the objects count towards the limit, not the number inside,
// since 256 of them still decode.
std::string nestedObjects(size_t depth) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += R"({"a":)";
    return text + "1" + std::string(depth, '}');
}

}  // namespace

TEST(JsonDecodingTest, DecodesEveryKindOfValueAndRefusesWhatIsNotJson) {
    struct Case {
        std::string text;
        std::optional<std::string> decoded;  // compact JSON of the value; none when the text is refused
    };
    // Keys come back sorted, and the last of two equal keys wins. An integer past int64_t turns
    // into a double, a number too large for a double into null, one too small into 0.0. Such a
    // number does not excuse bad syntax next to it: "[1e400,]" is still refused. Nesting is
    // accepted to 256 levels and refused at 257, for arrays and objects alike.
    const Case cases[] = {
        {R"( {"b":[1,-2,2.5,"x",null,true,false],"a":{}} )",
         R"({"a":{},"b":[1,-2,2.5,"x",null,true,false]})"},
        {R"({"k":1,"k":2})", R"({"k":2})"},
        {R"({"Data":[{"Id":1},{"Id":2,"Rows":[[],{}]}],"State":1})",
         R"({"Data":[{"Id":1},{"Id":2,"Rows":[[],{}]}],"State":1})"},
        {"9223372036854775807", "9223372036854775807"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"18446744073709551615", "1.8446744073709552e+19"},
        // A number no double holds costs only itself, as null does when written again.
        {R"({"a":1e400,"b":[-1e400,2],"c":"1e400","d":1e-400})",
         R"({"a":null,"b":[null,2],"c":"1e400","d":0.0})"},
        {"[1" + std::string(400, '0') + ",1.5E+999,true]", "[null,null,true]"},
        {"1e400", "null"},
        {"[1e400,]", std::nullopt},
        {"[1e400 1]", std::nullopt},
        {"[01]", std::nullopt},
        {R"("\u4e2d\ud83d\ude00\n")", "\"中😀\\n\""},
        {"null", "null"},
        {nested(256), nested(256)},
        {nestedObjects(256), nestedObjects(256)},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"{} {}", std::nullopt},
        {R"({"a":1,})", std::nullopt},
        {R"("\ud83d")", std::nullopt},
        {"\"\xff\"", std::nullopt},
        {nested(257), std::nullopt},
        {nestedObjects(257), std::nullopt},
    };
    for (const auto& c : cases) {
        // Cut short because the deepest texts run to over a thousand characters.
        SCOPED_TRACE(c.text.substr(0, 60));
        auto decoded = parseJson(c.text);
        if (!c.decoded) {
            EXPECT_FALSE(decoded);
            continue;
        }
        ASSERT_TRUE(decoded);
        EXPECT_EQ(toJsonString(*decoded), c.decoded);
    }
}

TEST(JsonEncodingTest, WritesWhatTheLibraryWritesOfTheSameDocument) {
    // Chosen for what needs care in writing: a control character and a quote in a key, an empty
    // key, a byte that is not UTF-8, negative zero and the largest int64_t.
    const Value cases[] = {
        Value::Dictionary{{"b", Value::Array{1, 2.5, "x", Value(), true, Value::Array{}}},
                          {"a", Value::Dictionary{{"\x01key\"", -7}, {"", Value::Dictionary{}}}}},
        Value::Array{std::string("bad \xff byte"), 1e300, -0.0, int64_t{9223372036854775807}},
        Value(std::string("\t\u4e2d")),
    };
    for (const Value& value : cases) {
        // Going through the pretty form checks both writers at once. The library throws on invalid
        // UTF-8 while parsing, so the pretty text must already have the bad byte replaced.
        nlohmann::json document = nlohmann::json::parse(toPrettyJsonString(value));
        EXPECT_EQ(toJsonString(value),
                  document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
}

// How fast long lists decode is engine_bench's to measure; here, that every row arrives.
TEST(JsonDecodingTest, LongListsOfRowsDecodeWhole) {
    const std::string rows[] = {R"({"ClassCode":"C1","ClassName":"一班","State":1})", "[]", "{}"};
    for (const auto& row : rows) {
        SCOPED_TRACE(row);
        auto decoded = parseJson(repeated(R"({"State":1,"Data":[)", row, 16000, "]}"));
        ASSERT_TRUE(decoded);
        const Value& data = (*decoded)["Data"];
        // The count shows that no row was lost, and the last row, compared below, that the end of
        // the list is intact.
        ASSERT_EQ(data.array().size(), 16000u);
        // Each row is already compact with its keys in sorted order, so it must come back letter
        // for letter.
        EXPECT_EQ(toJsonString(data.array().back()), row);
    }
}
