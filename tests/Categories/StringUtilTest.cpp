/*
 * Checks the text helpers behind names and logins: containment, pinyin readings with their index
 * letter, masking of login names, URL encoding, and the email and mobile checks. The index letter
 * comes from the same reading that serves as the sort key, so the two are tested side by side.
 */
#include <gtest/gtest.h>

#include <string>

#include "Categories/NSStringVerify.h"
#include "Categories/StringUtil.h"

// An empty part is never contained, not even in an empty text, which differs from
// std::string::find. The comparison respects case. A single space counts as existing text.
TEST(StringUtilTest, ContainmentAndPresence) {
    struct Case {
        const char* text;
        const char* part;
        bool contains;
    } cases[] = {
        {"高一数学联报", "联报", true}, {"高一数学", "英语", false}, {"abc", "", false}, {"", "", false},
        {"Alice", "alice", false},      {"a", "abc", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(myContainsString(c.text, c.part), c.contains) << c.text << " / " << c.part;

    EXPECT_FALSE(isExist(""));
    EXPECT_TRUE(isExist(" "));
}

// Chinese characters become capitalised syllables separated by spaces, and Latin words lose their
// accents and get a capital. A digit is not split from what follows, so 7号 gives 7hao. An empty
// name has an empty reading but the letter #.
TEST(StringUtilTest, PinyinAndFirstLetters) {
    struct Case {
        const char* name;
        const char* pinyin;
        const char* first;
    } cases[] = {
        {"张三", "Zhang San", "Z"},
        {"李雷", "Li Lei", "L"},
        {"安娜", "An Na", "A"},
        // 重 reads chóng in 重庆 and zhòng alone: the word's reading holds.
        {"重庆校区", "Chong Qing Xiao Qu", "C"},
        {"重", "Zhong", "Z"},
        {"重量", "Zhong Liang", "Z"},
        {"alice", "Alice", "A"},
        {"ÉMILE zola", "Emile Zola", "E"},
        {"李Lily", "Li Lily", "L"},
        {"7号", "7hao", "7"},
        {"#tag", "#tag", "#"},
        {"", "", "#"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getPinyin(c.name), c.pinyin) << c.name;
        EXPECT_EQ(firstCharactor(c.name), c.first) << c.name;
    }
}

TEST(StringUtilTest, AFirstLetterIsTheFirstCharacterAPersonSeesWhole) {
    struct Case {
        const char* title;
        std::string name;
        const char* first;
    } cases[] = {
        {"a flag of two code points", "🇨🇳校区", "🇨🇳"},
        {"a family joined by zero-width joiners", "👨\u200D👩\u200D👧校区", "👨\u200D👩\u200D👧"},
        {"a letter with a skin tone", "👍🏽好", "👍🏽"},
        {"an accent on its letter", "e\u0301cole", "E"},
        {"a right-to-left override before a Chinese name", "\u202E张三", "Z"},
        {"zero-width spaces, a byte-order mark and white space", "\u200B\uFEFF \u3000alice", "A"},
        {"a variation selector standing alone", "\uFE0F李", "L"},
        {"an accent standing alone", "\u0301张", "Z"},
        {"nothing visible", "\u202E\u200B ", "#"},
        {"a byte that is no UTF-8", "\xFF张", "\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(firstCharactor(c.name), c.first) << c.title;
}

// Invisible characters are dropped in front of the name but kept inside it. Without the first
// rule, a name with a hidden leading mark would sort apart from its letter.
TEST(StringUtilTest, TheSortKeyIsTheReadingTheLetterIsTakenFrom) {
    struct Case {
        const char* title;
        std::string name;
        const char* key;
        const char* first;
    } cases[] = {
        {"a zero-width space in front", "\u200B安康", "An Kang", "A"},
        {"a right-to-left override before a word", "\u202E重庆", "Chong Qing", "C"},
        {"white space and a lone accent in front", " \u0301alice smith", "Alice Smith", "A"},
        {"invisible marks inside stay", "安\u200B康", "An\u200Bkang", "A"},
        {"nothing visible", "\uFEFF\u200B", "", "#"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pinyinSortKey(c.name), c.key) << c.title;
        EXPECT_EQ(firstCharactor(c.name), c.first) << c.title;
    }
}

TEST(StringUtilTest, NoBindNameMasksTheMiddleOfALoginName) {
    // Three characters are kept, the next four are starred, and the rest follows: 13812345678 has
    // 5678 left, 1234567 has nothing. Shorter names still get four stars, an email address is
    // shown unmasked, and the count goes by characters, not bytes.
    struct Case {
        const char* loginName;
        const char* shown;
    } cases[] = {
        {"13812345678", "138****5678"}, {"stu@example.com", "stu@example.com"}, {"1234567", "123****"},
        {"12345", "123****"},           {"张三丰李四王五", "张三丰****"},       {"", "****"},
    };
    for (const auto& c : cases) EXPECT_EQ(noBindName(c.loginName), c.shown) << c.loginName;
}

TEST(StringUtilTest, URLEncodingKeepsURLCharacters) {
    // The percent sign is kept as well, so text that is already encoded is not encoded twice.
    EXPECT_EQ(URLEncodedString("http://a.cn/p?q=1&r=[x]#f~!$'()*+,;@_%"),
              "http://a.cn/p?q=1&r=[x]#f~!$'()*+,;@_%");
    EXPECT_EQ(URLEncodedString("a b\"<>\\^`{|}"), "a%20b%22%3C%3E%5C%5E%60%7B%7C%7D");
    EXPECT_EQ(URLEncodedString("数学"), "%E6%95%B0%E5%AD%A6");
}

TEST(StringVerifyTest, LoginNameChecksMatchTheWholeText) {
    const NSStringVerify& verify = NSStringVerify::sharedInstance();
    EXPECT_EQ(&verify, &NSStringVerify::sharedInstance());

    // isMobileNumber accepts more prefixes than isValidateMobile: 154 and 170 pass the first and
    // fail the second. For emails the last label may be a single letter or four, but the six of
    // museum are refused.
    struct Case {
        const char* text;
        bool email;
        bool mobileNumber;
        bool validateMobile;
    } cases[] = {
        {"13012345678", false, true, true},
        {"15912345678", false, true, true},
        {"15412345678", false, true, false},
        {"17012345678", false, true, false},
        {"18812345678", false, true, true},
        {"12012345678", false, false, false},
        {"1381234567", false, false, false},
        {"138123456789", false, false, false},
        {"+8613812345678", false, false, false},
        {"1381234567８", false, true, true},  // a full-width digit is a digit
        {"stu.dent+1@mail.example.cn", true, false, false},
        {"a@b.c", true, false, false},
        {"a@b.info", true, false, false},
        {"a@b.museum", false, false, false},
        {"a@localhost", false, false, false},
        {"a@b.c1", false, false, false},
        {" a@b.cn", false, false, false},
        {"李@b.cn", false, false, false},
        {"", false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(verify.isValidateEmail(c.text), c.email) << c.text;
        EXPECT_EQ(verify.isMobileNumber(c.text), c.mobileNumber) << c.text;
        EXPECT_EQ(verify.isValidateMobile(c.text), c.validateMobile) << c.text;
    }
}

TEST(StringVerifyTest, LongInputIsRejectedWithoutHarm) {
    const NSStringVerify& verify = NSStringVerify::sharedInstance();
    // 64 + 1 + 186 + 4 = 255 bytes. Dropping the first letter leaves 254, which is accepted, while
    // the full text is refused.
    std::string longest = std::string(64, 'a') + "@" + std::string(186, 'b') + ".com";
    ASSERT_EQ(longest.size(), 255u);
    EXPECT_TRUE(verify.isValidateEmail(longest.substr(1)));
    EXPECT_FALSE(verify.isValidateEmail(longest));

    // Input of this size must come back as a plain false, without a crash or an exception from the
    // matching.
    std::string longText(200000, 'a');
    EXPECT_FALSE(NSStringVerify::sharedInstance().isValidateEmail(longText + "@b"));
    EXPECT_FALSE(NSStringVerify::sharedInstance().isMobileNumber("1" + std::string(200000, '3')));
}
