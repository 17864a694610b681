#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Chat/ChatBuiltInContents.h"
#include "Platform/Chat/ChatRelay.h"
#include "Platform/Foundation/Date.h"
#include "TerminalVisit.h"
#include "support/DemoSchool.h"

TEST_F(TerminalVisitTest, TheConversationsOfAnEarlierRunReadWithTheSchoolOutOfReach) {
    const std::vector<Step> online = signedIn({
        {"wait (群) 张小雨: @王小卡", {"label \"学习沟通\""}},
        {"row 学习沟通", {"navigation bar \"学习沟通\"", "label \"高一数学提高班\"", "label \"李老师\""}},
    });
    std::string transcript = visit(online);
    expectEachScreen(transcript, online);

    const std::vector<Step> offline = {
        {"wait 学习", {"label \"(群) 张小雨: @王小卡 周六的作业发…\""}},
        {"row 学习沟通",
         {"navigation bar \"学习沟通\"", "label \"高一数学提高班\"\n    label \"[有人@我] \"",
          "label \"李老师\"\n    label \"明天上课记得带练习册\""}},
        {"row 高一数学提高班",
         {"navigation bar \"高一数学提高班\"", "message \"张小雨\": \"@王小卡 周六的作业发群里了\""}},
        {"back", {"navigation bar \"学习沟通\"", "label \"高一数学提高班\""}},
    };
    std::string offlineTranscript = visitWithoutSchool(offline);
    expectEachScreen(offlineTranscript, offline);
}

TEST_F(TerminalVisitTest, APictureSavedFromTheViewerIsOfferedByTheAlbum) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"row 学习沟通", {"navigation bar \"学习沟通\""}},
        {"wait 明天上课记得带练习册", {}},
        {"row 李老师", {"navigation bar \"李老师\""}},
        {"tap [图片]", {"image viewer"}},
        {"hold 图片", {"button \"保存图像\""}},
        {"alert 保存图像", {}},
        {"wait 保存图片成功", {}},
        {"alert 确定", {"image viewer"}},
        {"tap 图片", {"navigation bar \"李老师\""}},
        {"tap +", {"相册"}},
        {"tap 相册", {"相机胶卷 (1)", "IMG_0001.png"}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
}

TEST_F(TerminalVisitTest, AMessageWrittenWithoutTheSchoolFailsStaysFailedAndGoesOnceByATapOnItsMark) {
    const std::vector<Step> online = signedIn({
        {"wait (群) 张小雨: @王小卡", {"label \"学习沟通\""}},
        {"row 学习沟通", {"navigation bar \"学习沟通\"", "label \"李老师\""}},
        {"row 李老师", {"navigation bar \"李老师\"", "message \"李老师\": \"明天上课记得带练习册\""}},
    });
    std::string transcript = visit(online);
    expectEachScreen(transcript, online);

    const std::vector<Step> offline = {
        {"wait 学习", {}},
        {"row 学习沟通", {"navigation bar \"学习沟通\""}},
        {"row 李老师", {"navigation bar \"李老师\""}},
        {"type 输入消息 离线消息", {}},
        {"enter 离线消息", {"message \"王小卡\": \"离线消息\""}},
        {"wait 发送失败", {"message \"王小卡\": \"离线消息\"", "button \"发送失败\""}},
    };
    std::string offlineTranscript = visitWithoutSchool(offline);
    expectEachScreen(offlineTranscript, offline);

    // A classmate writes meanwhile; her message shows once the app is through to the school again.
    ChatTextMessage greeting("在吗");
    greeting.senderUserInfo = ChatUserInfo{"rc30002", "新同学", ""};
    ChatMessage written;
    written.targetId = "rc30001";
    written.objectName = ChatTextMessage::getObjectName();
    written.sentTime = static_cast<int64_t>(Date::now().timeIntervalSince1970() * 1000);
    ASSERT_TRUE(ChatRelay(schoolAddress).send("demo-token-30002", written, greeting.encode()));

    const std::vector<Step> back = {
        {"wait \"新同学: 在吗\"", {}},
        {"row 学习沟通", {"navigation bar \"学习沟通\""}},
        {"row 李老师",
         {"message \"王小卡\": \"离线消息\"", "button \"发送失败\"", "message \"李老师\": \"[续班提醒]\"",
          "message \"李老师\": \"明天上课记得带练习册\""}},
        {"tap 发送失败", {}},
        {"wait 收到：离线消息", {"message \"李老师\": \"收到：离线消息\""}},
        {"back", {"navigation bar \"学习沟通\""}},
        {"row 李老师", {"message \"王小卡\": \"离线消息\""}},
        {"end", {"message \"王小卡\": \"离线消息\"", "message \"李老师\": \"收到：离线消息\""}},
    };
    std::string backTranscript = visit(back);
    expectEachScreen(backTranscript, back);
    size_t from = 0;
    for (size_t i = 0; i + 1 < back.size(); ++i) shownAfter(backTranscript, from, back[i].command);
    auto reopened = shownAfter(backTranscript, from, back.back().command);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->find("发送失败"), std::string::npos) << *reopened;
    EXPECT_EQ(reopened->find("发送中"), std::string::npos) << *reopened;
    const std::string answer = "message \"李老师\": \"收到：离线消息\"";
    size_t first = reopened->find(answer);
    ASSERT_NE(first, std::string::npos) << *reopened;
    EXPECT_EQ(reopened->find(answer, first + 1), std::string::npos) << "sent twice:\n" << *reopened;
    EXPECT_EQ(backTranscript.find("message \"rc"), std::string::npos) << "a sender without a name:\n"
                                                                      << backTranscript;
}
