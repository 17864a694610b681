#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/TransitionsUnderWay.h"
#include "Utils/Chat/RongIMDataSource.h"
#include "support/ControlReach.h"
#include "support/DemoSchool.h"
#include "support/PipedSession.h"
#include "support/ShellFixture.h"

// Every screen the demo school can show, reached as a person reaches it, with every control it
// shows within a finger's reach.

namespace {

using namespace std::chrono_literals;

struct ScreenPath {
    const char* name;
    // Terminal commands from the guide of a fresh device.
    std::vector<std::string> commands;
    // What the screen lays over its controls on purpose and a person sees (the keyboard, a menu).
    std::vector<std::string> covers = {};
    // What a person does to close those covers; the screen under them is checked again after.
    std::vector<std::string> closing = {};
};

void PrintTo(const ScreenPath& path, std::ostream* out) {
    *out << path.name;
}

const std::vector<std::string> kSignIn = {
    "tap t.png", "type 请输入手机号/邮箱 13800138000", "type 输入密码 kavo2016", "tap 登录", "wait 学习",
};

// The commands of `then`, after signing in as the demo's bound student.
ScreenPath signedIn(const char* name, std::vector<std::string> then, std::vector<std::string> covers = {},
                    std::vector<std::string> closing = {}) {
    std::vector<std::string> commands = kSignIn;
    commands.insert(commands.end(), then.begin(), then.end());
    return {name, std::move(commands), std::move(covers), std::move(closing)};
}

std::vector<std::string> then(std::vector<std::string> first, const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

const std::vector<std::string> kResources = {"row 资料", "wait 函数的单调性讲义"};
const std::vector<std::string> kVideos = {"row 视频", "wait 集合与函数概念"};
const std::vector<std::string> kTests = {"row 测试", "wait 函数单元测试"};
const std::vector<std::string> kGroups = {"wait (群) 张小雨: @王小卡", "row 学习沟通"};
const std::vector<std::string> kGroup = then(kGroups, {"row 高一数学提高班"});
const std::vector<std::string> kMe = {"tab 我"};
const std::vector<std::string> kClasses = then(kMe, {"row 我的班级", "wait 上课地点：青石坊校区 301 教室"});
const std::vector<std::string> kClass = then(kClasses, {"row 高一数学提高班", "wait 高一数学提高班讲义"});
const std::vector<std::string> kCart = {"tap +", "tap 报班"};
const std::vector<std::string> kTimetable =
    then(kCart, {"tap 按条件选班", "tap 暑假", "tap 秋季", "tap 确定", "tap 未选择", "row 安平校区", "tap 搜索班级",
                 "wait 星期六"});
const std::vector<std::string> kTeacherChat = then(kGroups, {"wait 明天上课记得带练习册", "row 明天上课记得带练习册"});
const std::vector<std::string> kFeed = then(kGroups, {"wait 李老师回复了你的评论", "tap 李老师回复了你的评论"});

// The commands of `then`, after signing in as the demo's account without a student code.
ScreenPath signedInUnbound(const char* name, std::vector<std::string> then) {
    std::vector<std::string> commands = {"tap t.png", "type 请输入手机号/邮箱 13800138001", "type 输入密码 kavo2016",
                                         "tap 登录", "wait 学习", "tab 我", "row 13800138001"};
    commands.insert(commands.end(), then.begin(), then.end());
    return {name, std::move(commands)};
}

const std::vector<ScreenPath>& screens() {
    static const std::vector<ScreenPath> table = {
        {"guide", {}},
        {"sign-in", {"tap t.png"}},
        {"registration", {"tap t.png", "tap 注册"}},
        {"password reset", {"tap t.png", "tap 忘记密码"}},
        signedIn("study tab", {}),
        signedIn("study menu", {"tap +"}, {"PopView"}),
        signedIn("resource list", kResources),
        signedIn("resource subject menu", then(kResources, {"tap 筛选"}), {"PopView"}),
        signedIn("channel files of the resource list", then(kResources, {"tap 筛选", "tap 订阅", "wait 电磁感应易错题精讲"})),
        signedIn("resource page", then(kResources, {"row 函数的单调性讲义"})),
        signedIn("share sheet", then(kResources, {"row 函数的单调性讲义", "tap share"}), {"ShareView"}),
        signedIn("comments", then(kResources, {"tap 评论"}), {"keyboard"}, {"tap \"收藏 1  赞 5\""}),
        signedIn("audio page", then(kResources, {"row 英语听力练习一"})),
        signedIn("video list", kVideos),
        signedIn("video page", then(kVideos, {"row 集合与函数概念"})),
        signedIn("test list", kTests),
        signedIn("test page", then(kTests, {"row 函数单元测试"}), {"PopupBackdrop", "TestPopView"}),
        signedIn("exam", then(kTests, {"row 函数单元测试", "tap 开始测试"})),
        signedIn("exam paused", then(kTests, {"row 函数单元测试", "tap 开始测试", "tap 暂停"}), {"PopupBackdrop", "PausePopView"}),
        signedIn("exam hand-in", then(kTests, {"row 函数单元测试", "tap 开始测试", "tap A", "tap 下一题", "tap A",
                                               "tap 下一题", "tap B", "tap 交卷"}),
                 {"PopupBackdrop", "ContinuePopView"}),
        signedIn("system messages", {"wait 系统消息", "row 系统消息"}),
        signedIn("class groups", kGroups),
        signedIn("group conversation", kGroup),
        signedIn("group settings", then(kGroup, {"tap group_chat_icon.png"})),
        signedIn("group members", then(kGroup, {"tap group_chat_icon.png", "row 2.0"})),
        signedIn("mention picker", then(kGroup, {"type 输入消息 @"})),
        signedIn("teacher conversation", kTeacherChat),
        signedIn("private chat settings", then(kTeacherChat, {"tap 设置"})),
        signedIn("location picker", then(kTeacherChat, {"tap +", "tap 位置"})),
        signedIn("conversation extras", then(kTeacherChat, {"tap +"})),
        signedIn("drawing board", then(kTeacherChat, {"tap +", "tap 手绘"})),
        signedIn("activity feed", kFeed),
        signedIn("activity thread", then(kFeed, {"row 0"})),
        signedIn("schedule", {"tab 课表"}),
        signedIn("schedule month", {"tab 课表", "tap liebiao"}),
        signedIn("lesson", {"tab 课表", "tap 高一数学提高班"}),
        signedIn("me", kMe),
        signedIn("my info", then(kMe, {"row 王小卡"})),
        signedIn("my classes", kClasses),
        signedIn("class page", kClass),
        signedIn("class summary", then(kClass, {"tap ring"}), {"PullScrollView"}),
        signedIn("class teachers", then(kClass, {"tap ring", "tap 授课老师"})),
        signedIn("teacher from the class summary", then(kClass, {"tap ring", "tap 授课老师", "row 李老师"})),
        signedIn("my teachers", then(kMe, {"row 我的老师", "wait 李老师"})),
        signedIn("teacher from me", then(kMe, {"row 我的老师", "wait 李老师", "row 李老师"})),
        signedIn("private conversation", then(kMe, {"row 我的老师", "wait 李老师", "row 李老师", "tap 发起聊天"})),
        signedIn("classmates", then(kMe, {"row 我的同学"})),
        signedIn("favourites", then(kMe, {"row 我的收藏", "wait 受力分析专题"})),
        signedIn("my channels", then(kMe, {"row 我的订阅", "wait 物理名师订阅号"})),
        signedIn("channel page", then(kMe, {"row 我的订阅", "wait 物理名师订阅号", "row 物理名师订阅号"})),
        signedIn("channel search", then(kMe, {"row 我的订阅", "tap +"})),
        signedIn("my apps", then(kMe, {"row 我的应用"})),
        signedIn("settings", then(kMe, {"row 设置"})),
        signedIn("questions", then(kMe, {"row 设置", "row 常见问题"})),
        signedIn("about", then(kMe, {"row 设置", "row 关于卡沃课"})),
        signedIn("feedback", then(kMe, {"row 设置", "row 帮助反馈"})),
        signedIn("my orders", then(kMe, {"row 我的订单"})),
        signedInUnbound("my info without a student code", {}),
        signedInUnbound("binding", {"tap 绑定学员号"}),
        signedInUnbound("bound", {"tap 绑定学员号", "type 请输入学员号 S2016101", "type 请输入学员姓名 王小卡",
                                  "tap 立即绑定", "wait 进入首页"}),
        signedIn("sign-up cart", kCart),
        signedIn("terms", then(kCart, {"tap 按条件选班"})),
        signedIn("campuses", then(kCart, {"tap 按条件选班", "tap 未选择"})),
        signedIn("timetable search result", kTimetable),
        signedIn("classes of a subject", then(kTimetable, {"tap 数"})),
        signedIn("teachers for the cart", then(kCart, {"tap 按老师选班", "wait 王老师"})),
        signedIn("a teacher's classes for the cart", then(kCart, {"tap 按老师选班", "wait 王老师", "row 李老师"})),
        signedIn("scanner", then(kCart, {"tap 扫一扫"})),
        signedIn("cart page", then(kCart, {"type 请输入班级编号 C1701", "enter C1701", "wait 高一数学暑假班", "tap 确认报名",
                                         "wait 已加入报名"})),
    };
    return table;
}

// Buttons sized to their pictures need the pictures' sizes, as the app's own bundle gives them.
void withTheAppsPictures(const std::filesystem::path& bundle) {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KAVO_SOURCE_DIR) / "Resources")) {
        if (entry.path().extension() == ".png")
            std::filesystem::create_symlink(entry.path(), bundle / entry.path().filename());
    }
}

class EveryScreenReachTest : public ShellFixture, public ::testing::WithParamInterface<ScreenPath> {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        bundle = std::make_unique<FakeServerBundle>(server, true);
        withTheAppsPictures(bundle->path());
        DemoSchool::seed(server);
        // The app's chat data source is made once per process; the reset chat client forgot it.
        auto& chat = ChatClient::shared();
        auto source = RongIMDataSource::shareInstance();
        chat.setUserInfoDataSource(source);
        chat.setGroupInfoDataSource(source);
        chat.setReceiveMessageDelegate(source);
        chat.setGroupMemberInfoDataSource(source);
        delegate = launch();
    }

    void TearDown() override {
        RongIMDataSource::shareInstance()->setDelegate(nullptr);
        ShellFixture::TearDown();
    }

public:
    // As `kavo` settles between a person's commands.
    static constexpr TerminalSession::Timing kTiming{};

protected:
    std::shared_ptr<AppDelegate> delegate;
};

std::string scriptOf(const std::vector<std::string>& commands) {
    std::string script;
    for (const auto& command : commands) script += command + "\n";
    return script;
}

void expectEveryControlInReachAfter(const std::string& screen, const std::vector<std::string>& commands,
                                    const std::vector<std::string>& covers) {
    PipedVisit visit = runPipedSession(scriptOf(commands), EveryScreenReachTest::kTiming);

    ASSERT_EQ(visit.status, 0) << screen << " was not reached:\n" << visit.transcript;
    // A last wait for a text already shown goes on at once, maybe while its screen still slides in.
    ASSERT_TRUE(RunLoop::main().runUntil([] { return !screenTransitionUnderWay(); }, 5s));
    EXPECT_THAT(controlsOutOfReach(screen, covers), ::testing::IsEmpty())
        << screen << ", whose screen shows:\n" << ScreenInspector::describeScreen();
}

}  // namespace

TEST_P(EveryScreenReachTest, EveryShownControlSetsOffItsOwnAction) {
    const ScreenPath& path = GetParam();

    expectEveryControlInReachAfter(path.name, path.commands, path.covers);
    if (!path.closing.empty()) expectEveryControlInReachAfter(std::string(path.name) + ", closed", path.closing, {});
}

INSTANTIATE_TEST_SUITE_P(DemoSchool, EveryScreenReachTest, ::testing::ValuesIn(screens()),
                         [](const ::testing::TestParamInfo<ScreenPath>& info) {
                             std::string name;
                             for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });
