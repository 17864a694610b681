/*
 * These tests pin the sort order of people by the first letter of their name, for dynamic values
 * and for shared pointers to a model. Chinese names count by the initial of their romanised form,
 * and people with the same letter keep their input order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Categories/ArrayUtil.h"

namespace {

// A minimal model for the sort functions, which need its name; the id shows which person landed
// where.
struct Person {
    std::string name;
    int id;
};

std::vector<std::string> userNames(const Value::Array& users) {
    std::vector<std::string> names;
    for (const Value& user : users) names.push_back(user["name"].string());
    return names;
}

}  // namespace

TEST(ArrayUtilTest, UsersSortByFirstLetterKeepingTiesInOrder) {
    struct Case {
        const char* title;
        std::vector<std::string> names;
        std::vector<std::string> sorted;
    } cases[] = {
        {"Chinese initials", {"王五", "李雷", "安娜"}, {"安娜", "李雷", "王五"}},
        {"same letter keeps input order", {"周杰", "Zoe", "安娜", "张三"}, {"安娜", "周杰", "Zoe", "张三"}},
        {"Latin and Chinese together", {"bob", "陈晨", "Alice"}, {"Alice", "bob", "陈晨"}},
        {"empty", {}, {}},
    };
    for (const auto& c : cases) {
        Value::Array users;
        for (const auto& name : c.names) users.push_back(Value::Dictionary{{"name", name}});
        EXPECT_EQ(userNames(shortArrayForUser(users)), c.sorted) << c.title;
    }
}

TEST(ArrayUtilTest, UsersWithoutANameStayAndComeBeforeLetters) {
    // Three entries have no name to read: a dictionary with only an id, a null and a plain string.
    // They must survive, in this order, ahead of 王五.
    Value::Array users{Value::Dictionary{{"name", "王五"}}, Value::Dictionary{{"id", 7}}, Value(), "text"};
    Value::Array sorted = shortArrayForUser(users);
    ASSERT_EQ(sorted.size(), 4u);
    EXPECT_EQ(sorted[0]["id"].integer(), 7);
    EXPECT_TRUE(sorted[1].isNull());
    EXPECT_EQ(sorted[2].string(), "text");
    EXPECT_EQ(sorted[3]["name"].string(), "王五");
}

TEST(ArrayUtilTest, ModelsSortByTheirName) {
    std::vector<std::shared_ptr<Person>> people{std::make_shared<Person>(Person{"张三", 1}),
                                                std::make_shared<Person>(Person{"李雷", 2}),
                                                std::make_shared<Person>(Person{"张飞", 3})};
    std::vector<int> ids;
    for (const auto& person : shortArrayForTeachers(people)) ids.push_back(person->id);
    // 李雷 comes first under L. 张三 and 张飞 tie on Z and keep their input order, giving 2, 1, 3.
    EXPECT_EQ(ids, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(shortArrayForClassmates(people).front()->id, 2);
    EXPECT_EQ(shortArrayForSubcribe(people).back()->id, 3);
}
