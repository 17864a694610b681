/*
 * Types into a group chat's input box and checks that an "@" opens the member picker, while other
 * text does not. The scripted server supplies the members, and the row tapped in the picker comes
 * back to the input box as a name after the "@".
 */
#include <gtest/gtest.h>

#include "Controllers/Chat/ChatGroupViewController.h"
#include "Controllers/Chat/ChatRemindViewController.h"
#include "support/ChatScreenFixture.h"

namespace {

class ChatGroupMentionScreenTest : public ChatScreenFixture {
protected:
    void SetUp() override {
        ChatScreenFixture::SetUp();
        Value teacher = Value::Dictionary{
            {"userId", "40001"}, {"rongYunId", "rc40001"}, {"name", "李老师"}, {"code", "T1001"}, {"schoolId", 12}};
        // One teacher and no students leave a single person to choose, so the tap on the first row
        // can only mean 李老师.
        server.reply("/imserver/class/getallmember.do",
                     ScriptedReply::json(Value::Dictionary{
                         {"status", 1},
                         {"data", Value::Dictionary{{"teacherList", Value::Array{teacher}},
                                                    {"studentList", Value::Array{}}}}}));
    }
};

TEST_F(ChatGroupMentionScreenTest, TypingAnAtOpensThePickerAndTheChoiceIsWrittenAfterIt) {
    auto group = std::make_shared<ChatGroupViewController>(ChatConversationType::Group, "C1601");
    show(group);
    ASSERT_TRUE(ScreenInspector::typeText(group->inputTextView, "hello "));
    EXPECT_EQ(topScreen(), group) << "no picker without an \"@\"";

    ASSERT_TRUE(ScreenInspector::typeText(group->inputTextView, "@"));
    auto picker = std::dynamic_pointer_cast<ChatRemindViewController>(topScreen());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->viewModel()->classCode, "C1601");
    // The tap needs both a picker that has finished appearing and a section filled from the
    // server's answer.
    runUntil([&] {
        return picker->appearanceState() == UIViewController::AppearanceState::Appeared &&
               picker->tableView()->numberOfSections() == 1;
    });
    ASSERT_TRUE(picker->tableView()->tapRowAtIndexPath({0, 0}));

    // The typed "@" stays, and the choice adds the name and a space: "hello @" becomes "hello @李老师
    // ".
    runUntil([&] { return topScreen() == group && group->inputTextView->text() == "hello @李老师 "; });
    EXPECT_EQ(group->inputTextView->text(), "hello @李老师 ");
}

}  // namespace
