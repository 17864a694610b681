/*
 * Checks the POST request that opens the cart page: its form body, the order of the fields and the
 * key that signs them. The expected key is hashed with Sign::createMD5String from text written out
 * by hand, so the rule for cutting that text is checked apart from the code that applies it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Categories/Network/Sign.h"
#include "Models/EnrolmentSite.h"
#include "Platform/Foundation/Bundle.h"

namespace {

// The shared cart key of the repository's bundle.
constexpr const char* kCartSecret = "k4a5j9fh0815bgzq2h9s";

class EnrolmentSiteTest : public ::testing::Test {
protected:
    // The bundle holds the cart secret, so it is loaded before each test; without it the keys
    // could not match.
    void SetUp() override { Bundle::main().load(std::filesystem::path(KAVO_SOURCE_DIR) / "Resources"); }
};

}  // namespace

TEST_F(EnrolmentSiteTest, TheCartPageGetsTheCodesTheStudentAndAKeyInTheFormsOrder) {
    // The key text is the first three characters of the codes, the last three of the student code,
    // then the secret: "C123" and "S00456" give "C12" + "456". Shorter values go in whole, as "X1"
    // and "S9" do.
    struct Case {
        std::vector<std::string> codes;
        std::string student;
        std::string codesText;
        std::string keyText;
    } cases[] = {
        {{"C123"}, "S00456", "C123", std::string("C12456") + kCartSecret},
        {{"A100", "B200", "C300"}, "S00456", "A100,B200,C300", std::string("A10456") + kCartSecret},
        {{"X1"}, "S9", "X1", std::string("X1S9") + kCartSecret},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codesText);
        URLRequest request = EnrolmentSite::cartPageRequest(c.codes, "1", c.student, "KAVO", "iOS");
        std::string key = Sign::createMD5String(c.keyText, false);
        EXPECT_EQ(key.size(), 32u);
        EXPECT_EQ(request.httpMethod, "POST");
        EXPECT_TRUE(request.url.ends_with("/NrvB/Cart/AddClass"));
        EXPECT_EQ(request.httpBody, "classCodes=" + c.codesText + "&schoolId=1&studentCode=" + c.student +
                                        "&MartSource=KAVO&MartSourceExt=iOS&cartKey=" + key + "&IsApp=1");
    }
}

TEST_F(EnrolmentSiteTest, TheCartKeyCountsWholeCharactersNotBytes) {
    // "班班A1" gives "班班A" and "S0学生" gives "0学生". Cutting three bytes of UTF-8 would keep only the
    // first "班".
    EXPECT_EQ(EnrolmentSite::cartKey("班班A1", "S0学生"),
              Sign::createMD5String(std::string("班班A0学生") + kCartSecret, false));
}

TEST_F(EnrolmentSiteTest, FormValuesCannotBreakTheBodyAndNoCodesSendNothing) {
    // Escaping applies inside each code, so the comma between codes stays literal while "&", "=",
    // "+", "%" and the space are escaped. The space becomes %20, not "+".
    URLRequest request = EnrolmentSite::cartPageRequest({"C1&x=1", "C 2+%"}, "1", "S=1", "KAVO", "iOS");
    EXPECT_TRUE(
        request.httpBody.starts_with("classCodes=C1%26x%3D1,C%202%2B%25&schoolId=1&studentCode=S%3D1&"));
    EXPECT_EQ(EnrolmentSite::cartPageRequest({}, "1", "S00456", "KAVO", "iOS").httpBody, "");
}
