/*
 * Checks the fixed vocabularies that turn enrolment states, subject keys, class names and filter
 * texts into colours, labels, characters and image names. Each test is a table run through one or
 * more KAVOUtil functions, and the tests share no state. The tables are the record of which texts
 * are known and what an unknown one gives.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Utils/KAVOUtil.h"

namespace {

// A missing image becomes nullopt, so the tables can expect "no image" without touching a null
// pointer.
std::optional<std::string> nameOf(const UIImagePtr& image) {
    if (!image) return std::nullopt;
    return image->name();
}

}  // namespace

TEST(KAVOUtilVocabularyTest, EnrolmentStatusBadges) {
    // Keys must match exactly: "Hot" and "hot " are as unknown as the empty key and give neither
    // colour nor label. The spaces around each label belong to the result.
    struct Case {
        const char* key;
        std::optional<UIColor> color;
        std::optional<std::string> label;
    } cases[] = {
        {"close", UIColor::colorWithRGB255(153, 153, 153), " 暂未开放 "},
        {"full", UIColor::colorWithRGB255(211, 71, 56), " 报满 "},
        {"new", UIColor::colorWithRGB255(51, 153, 204), " 新开 "},
        {"hot", UIColor::colorWithRGB255(51, 204, 153), " 热报 "},
        {"busy", UIColor::colorWithRGB255(255, 191, 0), " 名额紧张 "},
        {"remain", UIColor::colorWithRGB255(250, 100, 136), " 剩余名额 "},
        {"Hot", std::nullopt, std::nullopt},
        {"hot ", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KAVOUtil::getHotColor(c.key), c.color) << c.key;
        EXPECT_EQ(KAVOUtil::getHotMessage(c.key), c.label) << c.key;
    }
    EXPECT_DOUBLE_EQ(KAVOUtil::getHotColor("hot")->green(), 204 / 255.0);
    EXPECT_DOUBLE_EQ(KAVOUtil::getHotColor("hot")->alpha(), 1.0);
}

TEST(KAVOUtilVocabularyTest, SubjectNamesByKey) {
    // The key is the short character, not the subject's name: "数" gives "数学", while "数学" itself is
    // unknown and gets the default "课".
    struct Case {
        const char* key;
        const char* name;
    } cases[] = {
        {"数", "数学"}, {"史", "历史"}, {"综", "文综"}, {"港", "港"}, {"全", "全日制"},
        {"优", "优才"}, {"文", "课"},   {"数学", "课"}, {"", "课"},
    };
    for (const auto& c : cases) EXPECT_EQ(KAVOUtil::getSubjectName(c.key), c.name) << c.key;
}

TEST(KAVOUtilVocabularyTest, ClassNamesGiveCharacterAndIconByTheirOwnWordOrder) {
    // When a name holds several known words, the order of the function's checks decides and not
    // the place in the name: "高一数学联报班" gives "联" and "历史地理" gives "地". A name without a known word
    // gets "课" and circle_1. Icons are shared, as "港" and "专" both have circle_6.
    struct Case {
        const char* className;
        const char* character;
        const char* icon;
    } cases[] = {
        {"", "课", "circle_1"},           {"高一数学联报班", "联", "circle_10"},
        {"英语全日制", "英", "circle_3"}, {"港澳冲刺", "港", "circle_6"},
        {"全日制", "全", "circle_7"},     {"文综专项", "专", "circle_6"},
        {"生物优才", "优", "circle_5"},   {"历史地理", "地", "circle_8"},
        {"初三化学", "化", "circle_4"},   {"钢琴", "课", "circle_1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KAVOUtil::returnSujectByClassName(c.className), c.character) << c.className;
        EXPECT_EQ(nameOf(KAVOUtil::returnImageByClassName(c.className)), c.icon) << c.className;
    }
}

TEST(KAVOUtilVocabularyTest, FilterSubscriptionAndSignUpIcons) {
    // The three lookups know different words. "生物" has a filter and a subscription icon but just
    // the default for signing up; "港" has no subscription icon; the empty text has one there and
    // none as a filter. Only the sign-up icon is expected for every text, with sign_ke as its
    // default.
    struct Case {
        const char* text;
        std::optional<std::string> filter;
        std::optional<std::string> subscribe;
        std::string signUp;
    } cases[] = {
        {"", std::nullopt, "tupian", "sign_ke"},
        {"全部", "all", std::nullopt, "sign_ke"},
        {"订阅", "subcribe_logo", std::nullopt, "sign_ke"},
        {"其他", "classke", std::nullopt, "sign_ke"},
        {"文综", "arts", "wenzong", "sign_ke"},
        {"生物", "biology", "shengwu", "sign_ke"},
        {"高数拔高", std::nullopt, "gaoshu", "sign_ke"},
        {"高一数学", std::nullopt, std::nullopt, "sign_ke"},
        {"初住宿班", std::nullopt, "chuzhu", "sign_ke"},
        {"自招", std::nullopt, "zizhao", "sign_ke"},
        {"数学 ", std::nullopt, std::nullopt, "sign_ke"},
        {"文", std::nullopt, std::nullopt, "sign_wen"},
        {"港", "gang", std::nullopt, "sign_gang"},
        {"全", std::nullopt, std::nullopt, "sign_quan"},
        {"综", std::nullopt, std::nullopt, "sign_ke"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nameOf(KAVOUtil::returnImageBySubject(c.text)), c.filter) << c.text;
        EXPECT_EQ(nameOf(KAVOUtil::returnImageBySubscribe(c.text)), c.subscribe) << c.text;
        EXPECT_EQ(nameOf(KAVOUtil::returnImageForSignUp(c.text)), c.signUp) << c.text;
    }
}
