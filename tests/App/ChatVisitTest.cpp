#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TerminalVisit.h"
#include "support/ClosedPort.h"
#include "support/DemoSchool.h"

TEST_F(TerminalVisitTest, TheConversationsOfAnEarlierRunReadWithTheSchoolOutOfReach) {
    const std::vector<Step> online = signedIn({
        {"wait (群) 张小雨: @王小卡", {"label \"学习沟通\""}},
        {"row 学习沟通", {"navigation bar \"学习沟通\"", "label \"高一数学提高班\"", "label \"李老师\""}},
    });
    std::string transcript = visit(online);
    expectEachScreen(transcript, online);

    ClosedPort closed;
    std::filesystem::path offlineBundle = directory.path() / "offline-bundle";
    copyBundlePointingAt(bundle(), offlineBundle, closed.baseURL());
    const std::vector<Step> offline = {
        {"wait 学习", {"label \"(群) 张小雨: @王小卡 周六的作业发…\""}},
        {"row 学习沟通",
         {"navigation bar \"学习沟通\"", "label \"高一数学提高班\"\n    label \"[有人@我] \"",
          "label \"李老师\"\n    label \"明天上课记得带练习册\""}},
        {"row 高一数学提高班",
         {"navigation bar \"高一数学提高班\"", "message \"张小雨\": \"@王小卡 周六的作业发群里了\""}},
        {"back", {"navigation bar \"学习沟通\"", "label \"高一数学提高班\""}},
    };
    std::string offlineTranscript = visitWith(offlineBundle, offline);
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
