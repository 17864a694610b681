/*
 * Checks the signatures for course, account, exam and avatar requests against digests that are
 * either written out or computed by the reference code. The signing tests take their keys from the
 * bundle that SigningTest loads, so changing a key there changes the expected values here. The
 * digest functions need no key and are tested without the fixture.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "Categories/Network/Sign.h"
#include "Platform/Foundation/Json.h"
#include "SigningBundle.h"
#include "demo-school/ReferenceCrypto.h"

TEST_F(SigningTest, CourseSignatureSignsSortedNonEmptyFieldsWithTheKey) {
    // signedText is what goes into the MD5, sent is what goes out. Names are sorted in their
    // original case, so ClassCode precedes appid, and lower-cased afterwards; key2 precedes key10
    // because 2 is less than 10. The fields sent keep their case.
    struct Case {
        const char* name;
        Fields fields;
        std::string signedText;
        Fields sent;
    } cases[] = {
        {"empty field dropped, values lower-cased",
         {{"method", "GetCommentList"}, {"appid", "5004"}, {"parentId", ""}},
         "appid=5004&method=getcommentlist&appkey=course_key#5004ab",
         {{"method", "GetCommentList"}, {"appid", "5004"}}},
        {"upper case before lower, digit runs by value",
         {{"appid", "5004"}, {"ClassCode", "C1"}, {"key10", "x"}, {"key2", "Y"}},
         "classcode=c1&appid=5004&key2=y&key10=x&appkey=course_key#5004ab",
         {{"appid", "5004"}, {"ClassCode", "C1"}, {"key10", "x"}, {"key2", "Y"}}},
        {"non-ASCII capitals lower-cased",
         {{"comment", "ÄBC"}},
         "comment=äbc&appkey=course_key#5004ab",
         {{"comment", "ÄBC"}}},
        {"no field left", {{"parentId", ""}}, "&appkey=course_key#5004ab", {}},
    };
    for (const auto& c : cases) {
        Fields expected = c.sent;
        expected["sign"] = reference::md5UpperHex(c.signedText);
        EXPECT_EQ(Sign::creatParametersSignDictionary(c.fields), expected) << c.name;
    }
    // A literal digest, so that an error shared by the reference code and Sign would still be
    // noticed.
    EXPECT_EQ(Sign::creatParametersSignDictionary(cases[0].fields)["sign"],
              "20DE84F303734DCA8B9985052FA3A6AF");
}

TEST_F(SigningTest, AccountSignatureSignsTheGuidLowerCasedAndSendsItAsMade) {
    std::string guid = Sign::createUUIDString();
    // The form of a random UUID: the third group starts with 4, the fourth with 8, 9, A or B.
    EXPECT_TRUE(std::regex_match(
        guid, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")))
        << guid;
    EXPECT_NE(Sign::createUUIDString(), guid);

    std::string fixedGuid = "0F8FAD5B-D9CB-469F-A165-70867728950E";
    std::string sign = Sign::accountSignature("CheckLoginV3App", fixedGuid, {"Student01", "Pa55word"});
    EXPECT_EQ(sign, "F1AEB95EB93076240BFC028FB71E00F2");
    // The same GUID in lower case must give the same signature, since it is lower-cased before
    // signing.
    EXPECT_EQ(Sign::accountSignature("CheckLoginV3App", "0f8fad5b-d9cb-469f-a165-70867728950e",
                                     {"Student01", "Pa55word"}),
              sign);
    EXPECT_NE(Sign::accountSignature("CheckLoginV3App", fixedGuid, {"Student01", "Pa55word2"}), sign);
}

TEST_F(SigningTest, ExamSignatureMovesMethodAndSignIntoTheURL) {
    // UserId is a number here; it appears without quotes in the JSON and as plain 42 at the end of
    // the signed text.
    Value userInfo =
        Value::Dictionary{{"ClassNo", "3"}, {"UserCode", "S1"}, {"UserId", 42}, {"UserName", "李雷"}};
    auto paper = Sign::creatMyParametersSignDictionary("Exam_Paper", userInfo);
    EXPECT_EQ(paper.URL, std::string(personalURL) +
                             "/exam/ApiMobile?Method=Exam_Paper&Sign=" + "4795FDA8F43EB1275FEC2E1F32F2F87F");
    EXPECT_EQ(paper.parameters,
              (Fields{{"UserInfo", R"({"ClassNo":"3","UserCode":"S1","UserId":42,"UserName":"李雷"})"}}));

    Value batch = Value::Array{Value::Dictionary{{"answer", "A"}, {"score", 2}}};
    auto answers = Sign::creatMyParametersSignDictionary("Exam_myPaper", userInfo, batch);
    // The signed text is the method, the exam key and the user ID, joined without separators and
    // lower-cased. The batch data is sent but does not enter the signature.
    EXPECT_EQ(answers.URL, std::string(personalURL) + "/exam/ApiMobile?Method=Exam_myPaper&Sign=" +
                               reference::md5UpperHex("exam_mypaperexamkey$2024abcd!42"));
    EXPECT_EQ(answers.parameters.at("BatchData"), R"([{"answer":"A","score":2}])");
    EXPECT_EQ(answers.parameters.at("UserInfo"), paper.parameters.at("UserInfo"));
    EXPECT_EQ(answers.parameters.size(), 2u);

    // Only the name differs, so the URL with its signature must stay the same.
    Value otherName = userInfo;
    otherName.set("UserName", "韩梅梅");
    EXPECT_EQ(Sign::creatMyParametersSignDictionary("Exam_Paper", otherName).URL, paper.URL);
}

TEST_F(SigningTest, AvatarSignatureAddsSignOverTheUserId) {
    Fields signedFields = Sign::createUploadHeaderImageDictionary({{"userId", "42"}});
    EXPECT_EQ(signedFields, (Fields{{"userId", "42"}, {"sign", "41EFCEDCF13A121887127F513756D8D3"}}));
}

TEST(SignDigestTest, DigestsWriteHexOfTheTextUpToItsFirstZeroByte) {
    // The length 7 in the second row is needed: without it the string would already end at the
    // zero byte and the row would only repeat the first.
    struct Case {
        std::string text;
        std::string md5;
        std::string sha1;
    } cases[] = {
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {std::string("abc\0def", 7), "900150983cd24fb0d6963f7d28e17f72",
         "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"密码", "a8105204604a0b11e916f3879aae3b0b", "c839a8ff17885af0b098662ccc3ac5e3111b3b3b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sign::createMD5String(c.text, false), c.md5);
        std::string upper = c.md5;
        // std::toupper is defined for unsigned char values, hence the cast.
        for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(Sign::createMD5String(c.text, true), upper);
        EXPECT_EQ(Sign::sha1(c.text), c.sha1);
    }
}
