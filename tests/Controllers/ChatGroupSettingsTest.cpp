/*
 * Drives the group settings screen against a scripted server and the shared chat client: the
 * portrait header, the full member list, the screens a member opens, the two switches and the
 * clearing of history. Most tests go through showSettings(), which scripts the member answer,
 * shows the screen and returns once the members have arrived. The switch tests also wait for the
 * client's answers, because a switch can be changed again by an answer that comes after the tap.
 */
#include <gtest/gtest.h>

#include "Controllers/Chat/ChatGroupSettingViewController.h"
#include "Controllers/Chat/ChatGroupViewController.h"
#include "Controllers/BaseClass/KAVOViewController.h"
#include "Controllers/Chat/PrivateConversationViewController.h"
#include "Controllers/Chat/ShowGroupMemberViewController.h"
#include "Controllers/MyTeachers/MyTeacherDetailViewController.h"
#include "Models/MyTeacher.h"
#include "Platform/UIKit/SystemAlert.h"
#include "support/ChatScreenFixture.h"

namespace {

// Given to the first student in members(), which makes that entry the user's own.
const char* const kOwnUserId = "20001";

// A class whose first member is its teacher; then `students` students, the second one muted.
Value members(size_t students) {
    Value::Array teachers{Value::Dictionary{{"userId", "40001"}, {"rongYunId", "rc40001"}, {"name", "李老师"},
                                            {"code", "T1001"}, {"schoolId", 12}}};
    Value::Array list;
    for (size_t i = 0; i < students; ++i) {
        // Student 0 gets the user's own id and the later ones "31", "32" and so on. With the
        // teacher in front, index 1 of the screen's array is the user and index 2 is 学生1 with id
        // "31".
        list.push_back(Value::Dictionary{{"userId", i == 0 ? std::string(kOwnUserId) : "3" + std::to_string(i)},
                                         {"name", "学生" + std::to_string(i)},
                                         {"expiryDate", i == 1 ? Value("2016-09-01") : Value(nullptr)},
                                         {"isBind", "1"}});
    }
    return Value::Dictionary{{"teacherList", teachers}, {"studentList", list}};
}

class ChatGroupSettingsTest : public ChatScreenFixture {
protected:
    void TearDown() override {
        // The main screen is shared between tests, so a size set by one of them is undone here;
        // TearDown() runs even when a failed assertion ended the test early.
        UIScreen::mainScreen().reset();
        ChatScreenFixture::TearDown();
    }

    // The chat client answers in order on its own thread, and the screen takes each answer on the
    // main loop: once a later question is answered there, every earlier answer has arrived.
    void settleClient() {
        // Shared with the callbacks, so that one running after this function has returned still
        // writes to a live flag.
        auto answered = std::make_shared<bool>(false);
        auto done = [answered](int) { dispatchMain([answered] { *answered = true; }); };
        // The same callback is passed twice, so whichever of the two is called ends the wait.
        ChatClient::shared().getConversationNotificationStatus(ChatConversationType::Group, "C1601", done, done);
        runUntil([&] { return *answered; });
    }

    // The teacher from members() is added to `students`, so showSettings(36) gives a screen with
    // 37 members. The server's answer must be scripted before the screen is shown, since showing
    // it starts the request.
    std::shared_ptr<ChatGroupSettingViewController> showSettings(size_t students) {
        server.reply("/imserver/class/getmember.do",
                     ScriptedReply::json(Value::Dictionary{{"status", 1}, {"data", members(students)}}));
        auto settings = std::make_shared<ChatGroupSettingViewController>();
        settings->classCode = "C1601";
        show(settings);
        runUntil([&] { return settings->userArray.size() == students + 1; });
        settings->tableView->layoutIfNeeded();
        return settings;
    }
};

TEST_F(ChatGroupSettingsTest, TheHeaderGrowsByRowsOfPortraitsUpToTenRows) {
    // The expected heights are multiples of 110 points. Seven members take two rows at four or
    // five to a row, which gives 220. Sixty stop at ten rows, 1100 points, where the 414 by 736
    // screen holds 50 portraits and the 375 by 667 one holds 40.
    struct Case {
        CGSize screen;
        size_t members;
        CGFloat height;
        int items;
    };
    const Case cases[] = {
        {{320, 568}, 7, 220, 7},  {{414, 736}, 7, 220, 7},     {{414, 736}, 60, 1100, 50},
        {{375, 667}, 60, 1100, 40}, {{320, 568}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.height) + " points, " + std::to_string(c.members) + " members");
        // The size has to be set before the height is computed and the screen is built, as both
        // depend on it.
        UIScreen::mainScreen().setSize(c.screen);
        EXPECT_EQ(ChatGroupSettingViewController::headerHeightForMembers(c.members), c.height);
        // Without members only the height is checked; `c.members - 1` is unsigned and would wrap
        // around to a huge count.
        if (c.members == 0) continue;
        auto settings = showSettings(c.members - 1);
        EXPECT_EQ(settings->tableView->rectForRowAtIndexPath({0, 0}).size.height, c.height);
        auto header = std::dynamic_pointer_cast<GroupHeadImageCell>(settings->tableView->cellForRowAtIndexPath({0, 0}));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->headImageCollectionView->numberOfItemsInSection(0), c.items);
        navigation()->popToRootViewControllerAnimated(false);
    }
}

TEST_F(ChatGroupSettingsTest, AllMembersAreOfferedFromThirtySevenOnAndListedTeachersFirst) {
    // 35 students and the teacher make 36 members, one short of the row that offers them all.
    auto small = showSettings(35);
    EXPECT_EQ(small->tableView->numberOfRowsInSection(0), 1);
    navigation()->popToRootViewControllerAnimated(false);

    auto settings = showSettings(36);
    ASSERT_EQ(settings->tableView->numberOfRowsInSection(0), 2);
    // The portraits fill the first row and push this one down the table, so it is scrolled to the
    // top before its text and cell are looked up.
    settings->tableView->scrollToRowAtIndexPath({0, 1}, UITableViewScrollPosition::Top, false);
    settings->tableView->layoutIfNeeded();
    ASSERT_TRUE(ScreenInspector::findViewWithText("查看全部成员（37）"));
    auto row = std::dynamic_pointer_cast<UTConversationSettingPushCell>(settings->tableView->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(row && row->touchBtn->tap());
    auto list = std::dynamic_pointer_cast<ShowGroupMemberViewController>(topScreen());
    ASSERT_TRUE(list);
    runUntil([&] { return list->isViewLoaded() && list->view()->window(); });
    EXPECT_EQ(list->tableView->numberOfRowsInSection(0), 37);
    EXPECT_EQ(list->userArray.front()->userInfo.name, "李老师");
    EXPECT_EQ(list->tableView->rectForRowAtIndexPath({0, 0}).size.height, 68);

    // Row 1 is the user's own entry: it brings up a message and the list stays on top. Row 2 is
    // another student and opens a private chat.
    list->tableView->tapRowAtIndexPath({0, 1});
    EXPECT_TRUE(ScreenInspector::findViewWithText("你打算和自己说什么悄悄话？"));
    EXPECT_EQ(topScreen(), list);
    list->tableView->tapRowAtIndexPath({0, 2});
    runUntil([&] { return topScreen()->className() == "PrivateConversationViewController"; });
}

TEST_F(ChatGroupSettingsTest, PortraitsShowTheMutedAndOpenATeachersDetailOrAChat) {
    auto settings = showSettings(2);
    auto header = std::dynamic_pointer_cast<GroupHeadImageCell>(settings->tableView->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(header);
    header->headImageCollectionView->layoutIfNeeded();
    // The three portraits are the teacher, the user and 学生1, and of these only 学生1 has an
    // expiryDate, so only the last is shaded.
    std::vector<bool> shaded;
    for (int i = 0; i < 3; ++i) {
        auto item = std::dynamic_pointer_cast<HeadImageItem>(header->headImageCollectionView->cellForItemAtIndexPath({0, i}));
        ASSERT_TRUE(item);
        shaded.push_back(!item->disabledShadeImageView->isHidden());
    }
    EXPECT_EQ(shaded, (std::vector<bool>{false, false, true}));

    // The block is called directly with a member, which tests where it leads without a tap on the
    // portrait. Index 0 is the teacher, and the detail screen must receive the teacher's code,
    // school and chat id from the member entry.
    header->willChatWithUserBlock(settings->userArray[0]);
    ASSERT_EQ(topScreen()->className(), "MyTeacherDetailViewController");
    auto detail = std::dynamic_pointer_cast<KAVOViewController>(topScreen());
    const Value& params = detail->viewModel()->params();
    EXPECT_EQ(params["flag"].integer(), 1);
    auto teacher = params["teacher"].objectAs<MyTeacher>();
    ASSERT_TRUE(teacher);
    EXPECT_EQ(teacher->rongYunId, "rc40001");
    EXPECT_EQ(teacher->code, "T1001");
    EXPECT_EQ(teacher->schoolId, 12);
    navigation()->popViewControllerAnimated(false);

    // The entry of 学生1 has no rongYunId, and the chat is expected to use the userId "31" as its
    // target.
    header->willChatWithUserBlock(settings->userArray[2]);
    auto chat = std::dynamic_pointer_cast<PrivateConversationViewController>(topScreen());
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->targetId, "31");
    EXPECT_EQ(chat->title(), "学生1");
}

TEST_F(ChatGroupSettingsTest, ATeachersPortraitAndHisRowInTheMemberListOpenHisNameAndClasses) {
    const std::string teacherClasses = "GetClassListFilterByTeacherCode";
    // Only a request with classstatus "2" gets a class, any other an empty list. The detail screen
    // must therefore show the class and hide its "no classes" label even though other statuses
    // come back empty.
    server.reply("/Class", teacherClasses, [](const RecordedRequest& request) {
        Value classes = Value::Array{};
        if (request.field("classstatus") == "2")
            classes = Value::Array{Value::Dictionary{{"ClassName", "高一数学提高班"}, {"ClassCode", "C1601"}}};
        return ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", classes}});
    });
    auto settings = showSettings(1);
    auto header = std::dynamic_pointer_cast<GroupHeadImageCell>(settings->tableView->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(header);
    auto list = std::make_shared<ShowGroupMemberViewController>();
    // The list gets the members already loaded by the settings screen, so both openers start from
    // the same teacher.
    list->userArray = settings->userArray;

    const std::vector<std::pair<const char*, std::function<void()>>> openers = {
        {"the portrait", [&] { header->willChatWithUserBlock(settings->userArray[0]); }},
        {"the member list's row",
         [&] {
             show(list);
             list->tableView->tapRowAtIndexPath({0, 0});
         }},
    };
    for (const auto& [name, open] : openers) {
        SCOPED_TRACE(name);
        // Forgets the requests of the previous opener, so that those checked below belong to this
        // one.
        server.clearRequests();
        open();
        auto detail = std::dynamic_pointer_cast<MyTeacherDetailViewController>(topScreen());
        ASSERT_TRUE(detail);
        runUntil([&] { return detail->myTableView->numberOfSections() == 1; });
        EXPECT_EQ(detail->teacherNameLabel->text(), "李老师");
        EXPECT_TRUE(ScreenInspector::findViewWithText("高一数学提高班"));
        EXPECT_TRUE(detail->backGroundLabelView->isHidden()) << "no \"暂无班级\"";
        // The settings screen asks for its members again each time it shows, in among these.
        std::vector<RecordedRequest> asked;
        for (const auto& request : server.requests())
            if (request.operation() == teacherClasses) asked.push_back(request);
        // Without this the loop below would pass when nothing had been asked.
        ASSERT_FALSE(asked.empty());
        for (const auto& request : asked) {
            EXPECT_EQ(request.field("teachercode"), "T1001");
            EXPECT_EQ(request.field("schoolid"), "12");
        }
        navigation()->popViewControllerAnimated(false);
    }
}

TEST_F(ChatGroupSettingsTest, ARefusedChangePutsEitherSwitchBack) {
    struct Case {
        const char* name;
        // Row within section 1 of the table: 0 is pinning, 1 is do not disturb.
        int row;
        bool conversationExists;
        bool on;
    };
    // The client refuses both changes for a conversation it does not have.
    const Case cases[] = {
        {"pinning an unknown conversation", 0, false, false},
        {"do not disturb for an unknown conversation", 1, false, false},
        {"pinning", 0, true, true},
        {"do not disturb", 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The conversation made here stays in the client for the cases after it, so those that
        // need an unknown one come first in the table.
        if (c.conversationExists) receiveText(ChatConversationType::Group, "C1601", "大家好");
        auto settings = showSettings(1);
        // Looked up again at each use, because the table may have replaced the cell since the last
        // one.
        auto swich = [&] {
            auto row = std::dynamic_pointer_cast<UTConversationSettingSwichCell>(
                settings->tableView->cellForRowAtIndexPath({1, c.row}));
            return row ? row->swich : nullptr;
        };
        // The screen's own first reading has to arrive before the tap, or it could overwrite the
        // switch afterwards. The second wait, after the tap, lets the client accept or refuse the
        // change.
        settleClient();
        ASSERT_TRUE(swich());
        ASSERT_FALSE(swich()->isOn());
        ASSERT_TRUE(swich()->tap());
        settleClient();
        EXPECT_EQ(swich()->isOn(), c.on);
        auto conversation = ChatClient::shared().getConversation(ChatConversationType::Group, "C1601");
        // Pinning can also be read from the client. For an unknown conversation the pointer is
        // null, which counts as not pinned and matches the expected false.
        if (c.row == 0) {
            EXPECT_EQ(conversation && conversation->isTop, c.on);
        }
        navigation()->popToRootViewControllerAnimated(false);
    }
}

TEST_F(ChatGroupSettingsTest, TheDoNotDisturbSwitchFollowsTheClientsAnswer) {
    receiveText(ChatConversationType::Group, "C1601", "大家好");
    struct Case {
        const char* name;
        // Each case fills the outer optional, so `*c.answer` is an inner one: a status number, or
        // no value for the refused change.
        std::optional<std::optional<int>> answer;
        bool on;
    };
    const Case cases[] = {
        {"status 0 back", std::optional<int>(0), true},
        {"status 1 back", std::optional<int>(1), false},
        {"a refused change", std::optional<int>(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Notifying at first; the screen has read that once the client answers a later read.
        ChatClient::shared().scriptNotificationStatus(1);
        auto settings = showSettings(1);
        bool read = false;
        ChatClient::shared().getConversationNotificationStatus(
            ChatConversationType::Group, "C1601", [&read](int) { dispatchMain([&read] { read = true; }); }, {});
        runUntil([&] { return read; });
        // Scripted only after the first reading, so that the screen starts from status 1 with the
        // switch off and the new answer meets the change made by the tap.
        ChatClient::shared().scriptNotificationStatus(*c.answer);
        auto swich = [&] {
            auto row = std::dynamic_pointer_cast<UTConversationSettingSwichCell>(
                settings->tableView->cellForRowAtIndexPath({1, 1}));
            return row ? row->swich : nullptr;
        };
        ASSERT_TRUE(swich());
        EXPECT_FALSE(swich()->isOn());
        ASSERT_TRUE(swich()->tap());
        // The switch turns on at once, before any answer. Then status 0 leaves it on, while status
        // 1 or a refusal turns it off again, and the screen's own flag must agree with it.
        EXPECT_TRUE(swich()->isOn());
        runUntil([&] { return settings->switchNewMessageNotify() == c.on && swich()->isOn() == c.on; });
        navigation()->popToRootViewControllerAnimated(false);
    }
}

TEST_F(ChatGroupSettingsTest, ClearingTheHistoryEmptiesTheGroupsMessages) {
    receiveText(ChatConversationType::Group, "C1601", "大家好");
    // Needed by the settings screen that the group's icon opens further down.
    server.reply("/imserver/class/getmember.do", ScriptedReply::json(Value::Dictionary{{"status", 1}, {"data", members(1)}}));
    auto group = std::make_shared<ChatGroupViewController>(ChatConversationType::Group, "C1601");
    show(group);
    ASSERT_EQ(group->conversationDataRepository.size(), 1u);
    ASSERT_TRUE(ScreenInspector::tapText("group_chat_icon.png"));
    auto settings = std::dynamic_pointer_cast<ChatGroupSettingViewController>(topScreen());
    ASSERT_TRUE(settings);
    runUntil([&] { return settings->isViewLoaded() && settings->view()->window(); });

    ASSERT_TRUE(ScreenInspector::tapText("清空聊天记录"));
    // Cancelling must leave the message in place; the same button is then tapped again and
    // confirmed.
    ASSERT_TRUE(ScreenInspector::answerAlert("取消"));
    EXPECT_EQ(group->conversationDataRepository.size(), 1u);

    ASSERT_TRUE(ScreenInspector::tapText("清空聊天记录"));
    ASSERT_TRUE(ScreenInspector::answerAlert("确定"));
    EXPECT_TRUE(ScreenInspector::findViewWithText("清除聊天信息成功"));
    // The group's screen, still beneath the settings, keeps its own list of messages, so that list
    // and the client's store are checked separately.
    EXPECT_TRUE(group->conversationDataRepository.empty());
    EXPECT_TRUE(ChatClient::shared().getLatestMessages(ChatConversationType::Group, "C1601", 10).empty());
}

}  // namespace
