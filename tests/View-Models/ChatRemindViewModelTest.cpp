/*
 * Checks that a class's member list is split into teachers, bound students and unbound students,
 * and that the picker screen hands back the name of a tapped row. The first two tests call
 * dataSourceWithData directly with hand-built payloads and then read titleIndexs, which the same
 * call fills in step with the sections. The last two go through the scripted server, so they have
 * to wait on the run loop before looking at the table or the message overlay.
 */
#include <gtest/gtest.h>

#include "Controllers/Chat/ChatRemindViewController.h"
#include "Models/Chat/CarryingStatusUserInfo.h"
#include "support/ChatScreenFixture.h"

namespace {

// An expiry of std::nullopt leaves the expiryDate key out, while a null Value keeps the key with a
// null in it. The two give different session statuses, so they must not be merged.
Value student(const char* userId, const char* name, Value bound, std::optional<Value> expiry) {
    Value::Dictionary entry{{"userId", userId}, {"name", name}, {"code", "S1"}, {"schoolId", 12}, {"isBind", bound}};
    if (expiry) entry["expiryDate"] = *expiry;
    return entry;
}

Value teacherRow(const char* userId, const char* chatId, const char* name) {
    return Value::Dictionary{{"userId", userId}, {"rongYunId", chatId}, {"name", name}, {"code", "T1"}, {"schoolId", 12}};
}

class ChatRemindViewModelTest : public ChatScreenFixture {
protected:
    std::shared_ptr<ChatRemindViewModel> picker() { return create<ChatRemindViewModel>(app->services, Value("C1601")); }

    static std::vector<std::string> names(const std::vector<Value>& rows) {
        std::vector<std::string> found;
        for (const Value& row : rows) found.push_back(row.objectAs<CarryingStatusUserInfo>()->userInfo.name);
        return found;
    }
};

TEST_F(ChatRemindViewModelTest, MembersFallIntoTeachersBoundAndUnboundWithoutTheUserHimself) {
    auto model = picker();
    // The user appears in both lists under his own userId and must vanish from both. isBind comes
    // as the string "1" or "0" and once as the number 0, which has to count as unbound too.
    Value payload = Value::Dictionary{
        {"teacherList",
         Value::Array{teacherRow("40001", "rc40001", "李老师"), teacherRow(kUserId, "rc-me", "我自己")}},
        {"studentList",
         Value::Array{student("30011", "张小雨", "1", nullptr), student(kUserId, "王小卡", "1", nullptr),
                      student("30012", "陈一鸣", "1", Value("2016-09-01")),
                      student("30013", "刘文字", "0", nullptr),
                      student("30014", "赵数字", 0, std::nullopt)}}};
    auto sections = model->dataSourceWithData(payload);
    EXPECT_EQ(model->titleIndexs, (std::vector<std::string>{"教师", "绑定学员", "未绑定学员"}));
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(names(sections[0]), (std::vector<std::string>{"李老师"}));
    EXPECT_EQ(names(sections[1]), (std::vector<std::string>{"张小雨", "陈一鸣"}));
    EXPECT_EQ(names(sections[2]), (std::vector<std::string>{"刘文字", "赵数字"}));

    auto teacherRecord = sections[0][0].objectAs<CarryingStatusUserInfo>();
    // A teacher's record takes its id from rongYunId, not from the userId "40001".
    EXPECT_EQ(teacherRecord->userInfo.userId, "rc40001");
    EXPECT_TRUE(teacherRecord->isAdmin);
    auto muted = sections[1][1].objectAs<CarryingStatusUserInfo>();
    // Status 0 needs an expiryDate that is present and null. A date gives 1, and so does an entry
    // without the key, as the last unbound student shows.
    EXPECT_EQ(sections[1][0].objectAs<CarryingStatusUserInfo>()->userSessionStatus, 0);
    EXPECT_EQ(muted->userSessionStatus, 1);
    EXPECT_EQ(sections[2][1].objectAs<CarryingStatusUserInfo>()->userSessionStatus, 1);
    EXPECT_EQ(sections[2][0].objectAs<CarryingStatusUserInfo>()->userBoundStatus, 1);
}

TEST_F(ChatRemindViewModelTest, OnlyNonEmptySectionsAreMade) {
    auto model = picker();
    EXPECT_TRUE(model->dataSourceWithData(Value::Dictionary{}).empty());
    // The only teacher is the user himself, so that section ends up empty and its title is dropped
    // with it.
    auto onlyBound = model->dataSourceWithData(
        Value::Dictionary{{"teacherList", Value::Array{teacherRow(kUserId, "rc-me", "我自己")}},
                          {"studentList", Value::Array{student("30011", "张小雨", "1", nullptr)}}});
    EXPECT_EQ(model->titleIndexs, (std::vector<std::string>{"绑定学员"}));
    EXPECT_EQ(onlyBound.size(), 1u);
}

TEST_F(ChatRemindViewModelTest, ABoundMemberIsHandedBackAndAnUnboundOneCannotBeChosen) {
    server.reply(
        "/imserver/class/getallmember.do",
        ScriptedReply::json(Value::Dictionary{
            {"status", 1},
            {"data",
             Value::Dictionary{{"teacherList", Value::Array{teacherRow("40001", "rc40001", "李老师")}},
                               {"studentList", Value::Array{student("30013", "刘文字", "0", nullptr)}}}}}));
    // A plain screen goes underneath first, because the test ends by waiting for the picker to
    // leave the top.
    show(std::make_shared<UIViewController>());
    auto screen = std::make_shared<ChatRemindViewController>(picker());
    std::vector<std::string> chosen;
    screen->returnName([&](const std::string& name) { chosen.push_back(name); });
    show(screen);
    // With no bound student in the reply, the unbound section moves up to index 1, right behind
    // the teachers.
    runUntil([&] { return screen->tableView()->numberOfSections() == 2; });
    EXPECT_EQ(screen->tableView()->rectForHeaderInSection(0).size.height, 30);
    EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath({0, 0}).size.height, 50);
    auto unbound = screen->tableView()->cellForRowAtIndexPath({1, 0});
    ASSERT_TRUE(unbound);
    EXPECT_EQ(unbound->contentView()->backgroundColor(), UIColor::colorWithRed(0.92, 0.92, 0.92, 1));
    // A tap on the unbound row must not reach the callback; the teacher tapped next is then the
    // sole name in chosen.
    screen->tableView()->tapRowAtIndexPath({1, 0});
    EXPECT_TRUE(chosen.empty());
    screen->tableView()->tapRowAtIndexPath({0, 0});
    EXPECT_EQ(chosen, (std::vector<std::string>{"李老师"}));
    runUntil([&] { return topScreen() != screen; });
}

TEST_F(ChatRemindViewModelTest, AFailedRequestSaysSoAndLeavesTheListEmpty) {
    server.reply("/imserver/class/getallmember.do",
                 ScriptedReply::json(Value::Dictionary{{"status", 0}, {"message", "班级不存在"}}));
    auto model = picker();
    bool done = false;
    // Only completion sets done, so a refusal with status 0 has to complete the command rather
    // than end it with an error.
    model->requestDataCommand->execute().subscribe({.completed = [&] { done = true; }});
    runUntil([&] { return done; });
    EXPECT_EQ(rowCount(model->dataSource.get()), 0u);
    EXPECT_EQ(shownMessage(), "班级不存在");
}

}  // namespace
