/*
 * Turns subject words, status keys and class names into labels, badge colours and image names by
 * scanning small constant tables from top to bottom. The lookups differ in their test: exact
 * compares the whole key, containedIn looks for a table word inside the text, and
 * subscribeImageName tests prefixes. A miss gives either a fixed default or nullopt, depending on
 * the function. The returned views point at string literals, so callers may keep them without
 * copying.
 */
#include "Utils/CourseVocabulary.h"

#include <span>

#include "Categories/StringUtil.h"

namespace CourseVocabulary {
namespace {

struct Entry {
    std::string_view from;
    std::string_view to;
};

constexpr std::string_view kClassSubject = "课";

constexpr struct {
    std::string_view key;
    HotBadge badge;
} kHotBadges[] = {
    {"close", {153, 153, 153, " 暂未开放 "}}, {"full", {211, 71, 56, " 报满 "}},
    {"new", {51, 153, 204, " 新开 "}},        {"hot", {51, 204, 153, " 热报 "}},
    {"busy", {255, 191, 0, " 名额紧张 "}},    {"remain", {250, 100, 136, " 剩余名额 "}},
};

constexpr Entry kSubjectNames[] = {
    {"数", "数学"}, {"语", "语文"}, {"英", "英语"}, {"政", "政治"}, {"史", "历史"},
    {"地", "地理"}, {"化", "化学"}, {"物", "物理"}, {"生", "生物"}, {"港", "港"},
    {"综", "文综"}, {"联", "联报"}, {"专", "专项"}, {"优", "优才"}, {"全", "全日制"},
};

// Combined offers first: a class of "联报" that names 数学 is a 联 class.
constexpr Entry kSubjectCharacters[] = {
    {"联报", "联"}, {"专项", "专"}, {"优才", "优"}, {"文综", "文"}, {"地理", "地"},
    {"历史", "史"}, {"政治", "政"}, {"数学", "数"}, {"语文", "语"}, {"英语", "英"},
    {"物理", "物"}, {"化学", "化"}, {"生物", "生"}, {"港", "港"},   {"全日制", "全"},
};

// Single subjects first, so the icon follows the subject while the character follows the offer.
constexpr Entry kCircleImages[] = {
    {"数学", "circle_10"}, {"语文", "circle_1"}, {"英语", "circle_3"},   {"政治", "circle_9"},
    {"历史", "circle_8"},  {"地理", "circle_7"}, {"化学", "circle_4"},   {"物理", "circle_2"},
    {"生物", "circle_5"},  {"文综", "circle_6"}, {"联报", "circle_2"},   {"专项", "circle_4"},
    {"优才", "circle_5"},  {"港", "circle_6"},   {"全日制", "circle_7"},
};

constexpr Entry kFilterImages[] = {
    {"全部", "all"},       {"数学", "maths"},         {"语文", "chinese"},   {"英语", "english"},
    {"政治", "political"}, {"历史", "history"},       {"地理", "geography"}, {"化学", "chemistry"},
    {"物理", "physics"},   {"生物", "biology"},       {"文综", "arts"},      {"联报", "science"},
    {"专项", "zhuan"},     {"优才", "you"},           {"港", "gang"},        {"其他", "classke"},
    {"全日制", "quan"},    {"订阅", "subcribe_logo"},
};

// These are prefixes, not whole subjects. Each is two characters long and none repeats, so the
// order of the rows does not affect the result.
constexpr Entry kSubscribeImages[] = {
    {"初化", "chuhua"},  {"初数", "chushu"},   {"初物", "chuwu"},  {"初英", "chuying"}, {"初语", "chuyu"},
    {"初住", "chuzhu"},  {"初专", "chuzhuan"}, {"高化", "gaohua"}, {"高数", "gaoshu"},  {"高物", "gaowu"},
    {"高英", "gaoying"}, {"高语", "gaoyu"},    {"高住", "gaozhu"}, {"生物", "shengwu"}, {"文综", "wenzong"},
    {"应试", "yingshi"}, {"优才", "youcai"},   {"自招", "zizhao"},
};

// The keys cover the characters that subjectCharacterOfClassName can return, except "课", which
// ends at the default in signUpImageName.
constexpr Entry kSignUpImages[] = {
    {"数", "sign_shu"},  {"语", "sign_yu"},    {"英", "sign_ying"}, {"政", "sign_zheng"}, {"史", "sign_shi"},
    {"地", "sign_di"},   {"化", "sign_hua"},   {"物", "sign_wu"},   {"生", "sign_sheng"}, {"文", "sign_wen"},
    {"联", "sign_lian"}, {"专", "sign_zhuan"}, {"优", "sign_you"},  {"港", "sign_gang"},  {"全", "sign_quan"},
};

// The predicate receives the entry's key, and the scan stops at the first one it accepts. An empty
// optional lets each caller choose its own default.
template <class Matches>
std::optional<std::string_view> firstMatch(std::span<const Entry> table, Matches matches) {
    for (const Entry& entry : table) {
        if (matches(entry.from)) return entry.to;
    }
    return std::nullopt;
}

std::optional<std::string_view> exact(std::span<const Entry> table, std::string_view key) {
    return firstMatch(table, [&](std::string_view from) { return from == key; });
}

// The order of the table decides, not the position in the text. For "数学联报班", kSubjectCharacters
// reaches "联报" first and gives "联", while kCircleImages reaches "数学" first and gives "circle_10".
// Moving a row can therefore change the result for names that hold two words.
std::optional<std::string_view> containedIn(std::span<const Entry> table, std::string_view text) {
    return firstMatch(table, [&](std::string_view word) { return myContainsString(text, word); });
}

}  // namespace

std::optional<HotBadge> hotBadge(std::string_view key) {
    for (const auto& row : kHotBadges) {
        if (row.key == key) return row.badge;
    }
    return std::nullopt;
}

std::string_view subjectName(std::string_view key) {
    return exact(kSubjectNames, key).value_or(kClassSubject);
}

std::string_view subjectCharacterOfClassName(std::string_view className) {
    return containedIn(kSubjectCharacters, className).value_or(kClassSubject);
}

std::string_view circleImageNameOfClassName(std::string_view className) {
    return containedIn(kCircleImages, className).value_or("circle_1");
}

std::optional<std::string_view> filterImageName(std::string_view subject) {
    return exact(kFilterImages, subject);
}

std::optional<std::string_view> subscribeImageName(std::string_view subject) {
    // Tested apart because the empty text starts with none of the prefixes and would otherwise
    // give nullopt.
    if (subject.empty()) return "tupian";
    // Text after the prefix is ignored: "初数" followed by anything still gives "chushu".
    return firstMatch(kSubscribeImages, [&](std::string_view prefix) { return subject.starts_with(prefix); });
}

std::string_view signUpImageName(std::string_view subjectCharacter) {
    return exact(kSignUpImages, subjectCharacter).value_or("sign_ke");
}

}  // namespace CourseVocabulary
