/*
 * Pins the exact bytes of the two kinds of request body, URL-encoded forms and multipart forms.
 * Whole strings are compared, so a change in order, escaping or line ends shows up.
 */
#include <gtest/gtest.h>

#include "Platform/Http/FormEncoding.h"
#include "Platform/Http/MultipartFormData.h"

TEST(FormEncodingTest, PercentEncodesAllButLettersDigitsAndSixMarks) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    // Encoding goes byte by byte over the UTF-8 text, so one Chinese character becomes three
    // escapes, and a space becomes %20, not a plus sign. The string with a zero byte is given its
    // length, or it would end at once.
    const Case cases[] = {
        {"AZaz09-._~/?", "AZaz09-._~/?"},
        {"a b", "a%20b"},
        {"+&=%#", "%2B%26%3D%25%23"},
        {"中文", "%E4%B8%AD%E6%96%87"},
        {std::string("\0\x7f\xff", 3), "%00%7F%FF"},
        {"{\"k\":[1]}", "%7B%22k%22%3A%5B1%5D%7D"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(percentEncode(c.text), c.encoded) << c.text;
}

TEST(FormEncodingTest, BodyJoinsPairsInAscendingByteOrderOfKey) {
    // Sorting uses the raw keys: "Sign" comes before "a b" because capitals have lower byte
    // values, and "a b" before "appid" because a space is lower than p. The Chinese key starts
    // with byte E4 and goes last; sorted by its escaped form, it would go first.
    HttpFields fields{{"中", "1"}, {"appid", "5004"}, {"Sign", "x"}, {"a b", ""}, {"Z", "z z"}};
    EXPECT_EQ(formURLEncodedBody(fields), "Sign=x&Z=z%20z&a%20b=&appid=5004&%E4%B8%AD=1");
    EXPECT_EQ(formURLEncodedBody({}), "");
}

TEST(MultipartFormDataTest, WritesPartsInOrderAndEndsWithTheClosingBoundary) {
    // The explicit length keeps the final zero byte, which the body must carry unchanged.
    const std::string png("\x89PNG\r\n\0", 7);
    MultipartFormData form("AaB03x");
    form.addText("userId", "42");
    form.addText("sign", "签");
    form.addFile("file1", "file1.png", "image/png", png);

    EXPECT_EQ(form.contentType(), "multipart/form-data; boundary=AaB03x");
    EXPECT_EQ(form.body(),
              "--AaB03x\r\n"
              "Content-Disposition: form-data; name=\"userId\"\r\n\r\n"
              "42\r\n"
              "--AaB03x\r\n"
              "Content-Disposition: form-data; name=\"sign\"\r\n\r\n"
              "签\r\n"
              "--AaB03x\r\n"
              "Content-Disposition: form-data; name=\"file1\"; filename=\"file1.png\"\r\n"
              "Content-Type: image/png\r\n\r\n" +
                  png + "\r\n--AaB03x--");
}
