#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <filesystem>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AppDelegate.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/BarButtonView.h"
#include "Platform/UIKit/ScreenDescription.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UIWindow.h"
#include "Platform/UIKit/TransitionsUnderWay.h"
#include "Utils/Chat/RongIMDataSource.h"
#include "support/ControlReach.h"
#include "demo-school/DemoSchool.h"
#include "demo-school/DemoSchoolClasses.h"
#include "demo-school/DemoSchoolRosters.h"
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
    // The screen a person must be on: its class, or the title its bar shows.
    std::string screen = {};
    // Every control a person comes to the screen for, by the start of its line on the screen or a
    // text or picture it shows (a control in a row adds "in row 0.0" to its line); one that shows
    // disabled (until they act, or as a count only) ends in " disabled" ("提交 disabled"); one named
    // twice is two alike. One missing, unseen or not as enabled as named fails the case.
    std::vector<std::string> finds = {};
    // Controls shown that do nothing on purpose, by the start of their line.
    std::vector<std::string> shownOnly = {};

    ScreenPath on(std::string shown, std::vector<std::string> controls) && {
        screen = std::move(shown);
        finds = std::move(controls);
        return std::move(*this);
    }
    // How a person leaves the screen when its bar shows no way back (a page's own back picture).
    std::vector<std::string> leaving = {};
    // What the screen takes away on purpose from the screen under it, by the start of its line (the
    // cart page empties the cart).
    std::vector<std::string> takenAway = {};

    ScreenPath showingOnly(std::vector<std::string> controls) && {
        shownOnly = std::move(controls);
        return std::move(*this);
    }
    ScreenPath leavingBy(std::vector<std::string> commands, std::vector<std::string> emptied = {}) && {
        leaving = std::move(commands);
        takenAway = std::move(emptied);
        return std::move(*this);
    }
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
const std::vector<std::string> kClass = then(kClasses, {"row 高一数学提高班", "wait 函数的单调性讲义"});
const std::vector<std::string> kCart = {"tap +", "tap 报班"};
const std::vector<std::string> kTimetable =
    then(kCart, {"tap 按条件选班", "tap 暑假", "tap 秋季", "tap 确定", "tap 初一", "tap 高一", "tap 确定", "tap 未选择",
                 "row 青石坊校区", "tap 搜索班级",
                 "wait " + DemoSchool::studentClasses()[0].timetableDay()});
const std::vector<std::string> kTeacherChat = then(kGroups, {"wait 明天上课记得带练习册", "row 明天上课记得带练习册"});
const std::vector<std::string> kFeed = then(kGroups, {"wait 李老师回复了你的评论", "tap 李老师回复了你的评论"});

// The commands of `then`, after signing in as the demo's account without a student code.
ScreenPath signedInUnbound(const char* name, std::vector<std::string> then) {
    std::vector<std::string> commands = {"tap t.png", "type 请输入手机号/邮箱 13800138001", "type 输入密码 kavo2016",
                                         "tap 登录", "wait 学习", "tab 我", "row 13800138001"};
    commands.insert(commands.end(), then.begin(), then.end());
    return {name, std::move(commands)};
}

// What a person comes to many screens for, named once.
const std::string kBack = "back button";
const std::vector<std::string> kTabs = {"tab \"学习\"", "tab \"课表\"", "tab \"我\""};
// A file row's comment, favourite and praise buttons.
const std::vector<std::string> kRowButtons = {"commentclick", "shoucangkong", "zannoclick"};
const std::vector<std::string> kShareSheet = {"微信好友", "朋友圈", "QQ好友", "cancle.png"};
// The picture the teacher sent is a bare view here: the tests load no pictures by address.
const std::vector<std::string> kTeacherChatFinds = {
    kBack, "设置", "高一数学暑假班", "UIView in row 1", "明天上课记得带练习册", "输入消息", "+"};
const std::vector<std::string> kGroupSettingFinds = {kBack, "查看全部成员（40）", "switch", "switch",
                                                     "清空聊天记录"};

// Every member of 高一数学提高班's group, as the demo school lists them: by the portrait that opens
// their page or a chat, and by their row in the list of all members.
std::vector<std::string> groupMembers() {
    std::vector<std::string> names = {"李老师"};
    for (const auto& student : DemoSchool::groupStudentsOf("C1601")) names.push_back(student.name);
    return names;
}

// Whom the student can name in the group: every member but herself.
std::vector<std::string> othersInGroup() {
    std::vector<std::string> names = groupMembers();
    std::erase(names, "王小卡");
    return names;
}

const std::vector<ScreenPath>& screens() {
    static const std::vector<ScreenPath> table = {
        // The guide's dots only tell the page.
        ScreenPath{"guide", {}}.on("GuidePageViewController", {"t.png", "inter"}).showingOnly({"pages"}),
        ScreenPath{"sign-in", {"tap t.png"}}.on(
            "LoginViewController",
            {"请输入手机号/邮箱", "输入密码", "xianshimima1", "登录 disabled", "注册", "忘记密码"}),
        ScreenPath{"registration", {"tap t.png", "tap 注册"}}.on(
            "RegistViewController", {kBack, "输入手机号", "获取验证码 disabled", "输入验证码", "输入密码",
                                     "xianshimima1", "立即注册 disabled", "已有账号，去登录"}),
        // The field being written shows two clear buttons: its own and the form's "cha" beside it.
        ScreenPath{"registration, writing", {"tap t.png", "tap 注册", "type 输入手机号 138"}, {"keyboard"}}
            .on("RegistViewController",
                {kBack, "138", "clear-button", "cha", "获取验证码 disabled", "输入验证码", "输入密码",
                 "xianshimima1", "立即注册 disabled", "已有账号，去登录"}),
        ScreenPath{"sign-in, writing", {"tap t.png", "type 请输入手机号/邮箱 138"}, {"keyboard"}}.on(
            "LoginViewController", {"138", "cha", "输入密码", "xianshimima1", "登录 disabled"}),
        ScreenPath{"password reset", {"tap t.png", "tap 忘记密码"}}.on(
            "ResetPwdViewController", {kBack, "输入手机号", "获取验证码 disabled", "输入验证码", "输入密码",
                                       "xianshimima1", "确认修改 disabled"}),
        ScreenPath{"binding after registration",
                   {"tap t.png", "tap 注册", "type 输入手机号 13900139000", "tap 获取验证码",
                    "type 输入验证码 12345", "type 输入密码 newpass1", "tap 立即注册", "wait 跳过"}}
            .on("LeadBindViewController",
                {"取消", "跳过", "请输入学员姓名", "请输入学员号", "立即绑定 disabled"}),
        signedIn("study tab", {})
            .on("StudyViewController", then({"+", "系统消息", "资料", "测试", "视频", "学习沟通"}, kTabs)),
        signedIn("study menu", {"tap +"}, {"PopView"}, {"tap ×"})
            .on("StudyViewController", {"×", "订阅", "报班"}),
        signedIn("channels from the study menu", {"tap +", "tap 订阅"})
            .on("SearchSubscribeViewController",
                {kBack, "搜索", "物理名师订阅号", "concerned", "add_concern"}),
        signedIn("resource list", kResources)
            .on("DataListViewController", then({kBack, "筛选", "搜索", "函数的单调性讲义"}, kRowButtons)),
        signedIn("resource search, writing", then(kResources, {"tap 搜索", "type 搜索 函数"}),
                 {"keyboard", "SearchView"})
            .on("DataListViewController", {"函数", "clear-button", "取消"}),
        signedIn("resource subject menu", then(kResources, {"tap 筛选"}), {"PopView"}, {"tap 筛选"})
            .on("DataListViewController", {"筛选", "全部", "数学", "物理", "英语", "订阅"}),
        signedIn("channel files of the resource list",
                 then(kResources, {"tap 筛选", "tap 订阅", "wait 电磁感应易错题精讲"}))
            .on("DataListViewController",
                then({kBack, "筛选", "搜索", "英语听说第一讲", "电磁感应易错题精讲"}, kRowButtons)),
        signedIn("resource page", then(kResources, {"row 函数的单调性讲义"}))
            .on("DataDetailViewController", then({kBack, "share"}, kRowButtons)),
        signedIn("share sheet", then(kResources, {"row 函数的单调性讲义", "tap share"}), {"ShareView"},
                 {"tap cancle.png"})
            .on("DataDetailViewController", kShareSheet),
        signedIn("comments", then(kResources, {"tap 评论"}), {"keyboard"}, {"tap \"收藏 1  赞 5\""})
            .on("DiscussViewController", {kBack, "field", "fasong disabled"}),
        signedIn("audio page", then(kResources, {"row 英语听力练习一"}))
            .on("AudioViewController", {kBack, "share", "slider", "Aback", "ApauseR", "Aspeed",
                                        "Baicommentclick", "Baishoucangkong", "Baizannoclick"}),
        signedIn("audio share sheet", then(kResources, {"row 英语听力练习一", "tap share"}), {"ShareView"},
                 {"tap cancle.png"})
            .on("AudioViewController", kShareSheet),
        // A video row's comment count only tells: comments are written on the video's page.
        signedIn("video list", kVideos)
            .on("MovieListViewController",
                {kBack, "筛选", "搜索", "集合与函数概念", "commentclick disabled", "zannoclick"}),
        signedIn("video page", then(kVideos, {"row 集合与函数概念"}))
            .on("MovieDetailViewController", {kBack, "commentclick", "zannoclick", "回复", "movie player",
                                              "MoviePause", "slider", "Movieall"}),
        signedIn("test list", kTests)
            .on("TestingViewController", then({kBack, "筛选", "搜索", "函数单元测试"}, kRowButtons)),
        signedIn("test report", then(kTests, {"row 英语期中测试"})).on("ExamReportViewController", {kBack}),
        signedIn("overdue test", then(kTests, {"row 集合测验"}), {"PopupBackdrop", "OverduePopView"},
                 {"tap 确定"})
            .on("TestingViewController", {"确定"}),
        signedIn("report not yet out", then(kTests, {"row 力学小测"}), {"PopupBackdrop", "WaitReportPopView"},
                 {"tap 确定"})
            .on("TestingViewController", {"确定"}),
        signedIn("test page", then(kTests, {"row 函数单元测试"}), {"PopupBackdrop", "TestPopView"},
                 {"tap 取消"})
            .on("TestingViewController", {"取消", "开始测试"}),
        signedIn("exam", then(kTests, {"row 函数单元测试", "tap 开始测试"}))
            .on("ExamViewController", {kBack, "暂停", "A", "B", "下一题", "交卷"}),
        signedIn("exam paused", then(kTests, {"row 函数单元测试", "tap 开始测试", "tap 暂停"}),
                 {"PopupBackdrop", "PausePopView"}, {"tap 继续"})
            .on("ExamViewController", {"继续"}),
        signedIn("exam hand-in",
                 then(kTests, {"row 函数单元测试", "tap 开始测试", "tap A", "tap 下一题", "tap A",
                               "tap 下一题", "tap B", "tap 交卷"}),
                 {"PopupBackdrop", "ContinuePopView"}, {"tap 继续答题"})
            .on("ExamViewController", {"继续答题", "确定交卷"}),
        signedIn("system messages", {"wait 本周六青石坊校区开放日", "row 系统消息"})
            .on("SystemConversationViewController", {kBack, "本周六青石坊校区开放日"}),
        signedIn("class groups", kGroups)
            .on("ChatListViewController",
                {kBack, "icon_add_msg", "动态", "高一数学提高班", "李老师", "系统通知"}),
        signedIn("system notice", then(kGroups, {"row 系统通知"}))
            .on("ChatSystemViewController", {kBack, "新版本已发布"}),
        signedIn("conversation list menu", then(kGroups, {"tap icon_add_msg"}), {"PopMenu"})
            .on("ChatListViewController", {"我的同学", "我的老师"}),
        signedIn("group conversation", kGroup)
            .on("ChatGroupViewController", {kBack, "group_chat_icon.png", "输入消息", "+"}),
        signedIn("group conversation, writing", then(kGroup, {"type 输入消息 你好"}), {"keyboard"})
            .on("ChatGroupViewController", {kBack, "group_chat_icon.png", "你好", "+"}),
        // Pinning and muting, each by its row's switch.
        signedIn("group settings", then(kGroup, {"tap group_chat_icon.png"}))
            .on("ChatGroupSettingViewController", then({"李老师"}, kGroupSettingFinds)),
        // A person scrolls the portraits to the last.
        signedIn("group members", then(kGroup, {"tap group_chat_icon.png", "end"}))
            .on("ChatGroupSettingViewController", then(groupMembers(), kGroupSettingFinds)),
        signedIn("group member list",
                 then(kGroup, {"tap group_chat_icon.png", "end", "tap 查看全部成员（40）"}))
            .on("ShowGroupMemberViewController", then({kBack}, groupMembers())),
        signedIn("mention picker", then(kGroup, {"type 输入消息 @"}))
            .on("ChatRemindViewController", then({kBack}, othersInGroup())),
        signedIn("teacher conversation", kTeacherChat)
            .on("PrivateConversationViewController", kTeacherChatFinds),
        signedIn("teacher conversation, writing", then(kTeacherChat, {"type 输入消息 你好"}), {"keyboard"})
            .on("PrivateConversationViewController", {kBack, "设置", "你好", "+"}),
        signedIn("private chat settings", then(kTeacherChat, {"tap 设置"}))
            .on("PrivateSettingViewController", {kBack, "清空聊天记录"}),
        signedIn("class reminder from a private chat", then(kTeacherChat, {"tap 高一数学暑假班"}))
            .on("ClassRemindSendedViewController",
                {kBack, "高一数学暑假班", "button image \"button_radio\"", "全选", "加入报班"}),
        signedIn("chat picture viewer", then(kTeacherChat, {"tap [图片]"})).on("ImageViewer", {"image"}),
        signedIn("location picker", then(kTeacherChat, {"tap +", "tap 位置"}))
            .on("LocationPickerViewController", {kBack, "人民广场"}),
        signedIn("conversation extras", then(kTeacherChat, {"tap +"}))
            .on("PrivateConversationViewController",
                {kBack, "设置", "输入消息", "+", "相册", "照相", "位置", "手绘"}),
        signedIn("conversation album", then(kTeacherChat, {"tap +", "tap 相册"}))
            .on("AssetPickerController", {"取消"}),
        signedIn("drawing board", then(kTeacherChat, {"tap +", "tap 手绘"}))
            .on("GraffitiBoardViewController",
                {"取消", "发送", "notundo.png disabled", "pen_select.png", "pict.png", "eraser.png"}),
        signedIn("drawing board's pens", then(kTeacherChat, {"tap +", "tap 手绘", "tap pen_select.png"}))
            .on("GraffitiBoardViewController",
                {"typePoint.png", "typeLine.png", "typeRectangle.png", "typeEllipse.png", "#e53d3b",
                 "#ef963a", "#eee835", "#86e43c", "#5fdddf", "#3977e2", "#982de2", "#000000", "#999999",
                 "#cccccc", "slider"}),
        signedIn("activity feed", kFeed).on("CommunicateViewController", {kBack, "清空", "李老师"}),
        signedIn("activity thread", then(kFeed, {"row 0"}))
            .on("CommunicateDetailViewController", {kBack, "回复", "field", "fasong disabled"}),
        // Today's day in the week strip, and a lesson block.
        signedIn("schedule", {"tab 课表"})
            .on("CalendarViewController", then({"jin", "liebiao", "redCircle", "班号:C1601"}, kTabs)),
        signedIn("schedule month", {"tab 课表", "tap liebiao"})
            .on("CalendarViewController", then({"jin", "yue", "day"}, kTabs)),
        signedIn("lesson", {"tab 课表", "tap 高一数学提高班"})
            .on("CalendarDetailViewController", {kBack, "map"}),
        signedIn("me", kMe).on("MyViewController",
                               then({"王小卡", "我的班级", "我的订阅", "我的老师", "我的同学", "我的收藏",
                                     "我的订单", "我的应用", "设置"},
                                    kTabs)),
        signedIn("my info", then(kMe, {"row 王小卡"}))
            .on("MyInfoViewController", {kBack, "头像", "touxiang", "如需解绑，请拨打400-6060-100咨询电话"}),
        signedIn("avatar sheet", then(kMe, {"row 王小卡", "row 头像"}), {"action sheet"}, {"alert 取消"})
            .on("UIAlertController", {"拍照", "本地照片", "取消"}),
        // The enlarged picture, over the row's own.
        signedIn("enlarged avatar", then(kMe, {"row 王小卡", "tap touxiang"}), {"AvatarBrowser"},
                 {"tap touxiang"})
            .on("MyInfoViewController", {"touxiang", "touxiang"}),
        signedIn("my classes", kClasses)
            .on("MyClassViewController", {kBack, "上课中", "未开课", "已结课", "高一数学提高班"}),
        signedIn("classes not started", then(kClasses, {"tap 未开课", "wait 高一化学先修班"}))
            .on("MyClassViewController", {kBack, "上课中", "已结课", "高一化学先修班"}),
        signedIn("classes finished", then(kClasses, {"tap 已结课", "wait 初三英语冲刺班"}))
            .on("MyClassViewController", {kBack, "上课中", "未开课", "初三英语冲刺班"}),
        signedIn("class page", kClass)
            .on("MyClassDetailViewController",
                then({kBack, "ring", "搜索", "函数的单调性讲义"}, kRowButtons)),
        signedIn("class summary", then(kClass, {"tap ring"}), {"PullScrollView"}, {"tap ring"})
            .on("MyClassDetailViewController", {"ring", "map", "授课老师", "同班同学"}),
        signedIn("class teachers", then(kClass, {"tap ring", "tap 授课老师"}), {"PullScrollView"})
            .on("MyTeachersViewController", {kBack, "李老师"}),
        signedIn("teacher from the class summary", then(kClass, {"tap ring", "tap 授课老师", "row 李老师"}),
                 {"PullScrollView"})
            .on("MyTeacherDetailViewController", {kBack, "未开课", "上课中", "发起聊天"}),
        signedIn("my teachers", then(kMe, {"row 我的老师", "wait 李老师"}))
            .on("MyTeachersViewController", {kBack, "李老师"}),
        signedIn("teacher from me", then(kMe, {"row 我的老师", "wait 李老师", "row 李老师"}))
            .on("MyTeacherDetailViewController", {kBack, "未开课", "上课中", "发起聊天"}),
        // The teacher's messages come from the chat, which may answer after the conversation opens.
        signedIn("private conversation", then(kMe, {"row 我的老师", "wait 李老师", "row 李老师",
                                                    "tap 发起聊天", "wait 明天上课记得带练习册"}))
            .on("PrivateConversationViewController", kTeacherChatFinds),
        signedIn("private conversation from the chat list's menu",
                 then(kGroups, {"tap icon_add_msg", "tap 我的老师", "row 李老师", "tap 发起聊天"}))
            .on("PrivateConversationViewController", kTeacherChatFinds),
        signedIn("group conversation after a teacher's page",
                 then(kGroup, {"tap group_chat_icon.png", "tap 李老师", "back", "back"}))
            .on("ChatGroupViewController", {kBack, "group_chat_icon.png", "输入消息", "+"}),
        signedIn("classmates", then(kMe, {"row 我的同学"}))
            .on("MyClassmatesViewController", {kBack, "搜索", "陈一鸣"}),
        signedIn("favourites", then(kMe, {"row 我的收藏", "wait 受力分析专题"}))
            .on("MyCollectionViewController", {kBack, "搜索", "指数函数练习卷", "受力分析专题"}),
        signedIn("video share sheet",
                 then(kMe, {"row 我的收藏", "wait 受力分析专题", "row 受力分析专题", "tap share"}),
                 {"ShareView"}, {"tap cancle.png"})
            .on("MovieDetailViewController", kShareSheet),
        signedIn("my channels", then(kMe, {"row 我的订阅", "wait 物理名师订阅号"}))
            .on("MySubscribeViewController", {kBack, "+", "物理名师订阅号"}),
        signedIn("channel page", then(kMe, {"row 我的订阅", "wait 物理名师订阅号", "row 物理名师订阅号"}))
            .on("SubscribeDetailViewController",
                then({kBack, "xiaRefresh", "受力分析专题", "commentclick disabled"}, kRowButtons)),
        signedIn("channel search", then(kMe, {"row 我的订阅", "tap +"}))
            .on("SearchSubscribeViewController",
                {kBack, "搜索", "物理名师订阅号", "concerned", "add_concern"}),
        signedIn("my apps", then(kMe, {"row 我的应用"}))
            .on("MyAppStoreViewController", {kBack, "卡沃课教师版", "install.png"}),
        signedIn("settings", then(kMe, {"row 设置"}))
            .on("SettingsViewController",
                {kBack, "常见问题", "关于卡沃课", "帮助反馈", "欢迎页", "退出登录"}),
        signedIn("sign-out alert", then(kMe, {"row 设置", "tap 退出登录"}), {"alert"}, {"alert 取消"})
            .on("UIAlertController", {"确定", "取消"}),
        signedIn("guide from the settings", then(kMe, {"row 设置", "row 欢迎页"}))
            .on("GuidePageViewController", {"t.png", "inter"})
            .showingOnly({"pages"}),
        signedIn("questions", then(kMe, {"row 设置", "row 常见问题"})).on("FAQViewController", {kBack}),
        signedIn("about", then(kMe, {"row 设置", "row 关于卡沃课"})).on("AboutViewController", {kBack}),
        signedIn("feedback", then(kMe, {"row 设置", "row 帮助反馈"}))
            .on("FeedbackViewController",
                {kBack, "请填写建议，咨询热线400-6060-100或联系授课老师", "提交 disabled"}),
        signedIn("feedback, writing",
                 then(kMe, {"row 设置", "row 帮助反馈",
                            "type \"请填写建议，咨询热线400-6060-100或联系授课老师\" 好"}),
                 {"keyboard"})
            .on("FeedbackViewController", {kBack, "好", "提交"}),
        signedIn("my orders", then(kMe, {"row 我的订单"})).on("MyOrderCenterViewController", {kBack}),
        signedInUnbound("my info without a student code", {})
            .on("MyInfoViewController", {kBack, "头像", "touxiang", "绑定学员号"}),
        signedInUnbound("binding", {"tap 绑定学员号"})
            .on("BindStudentCodeViewController", {kBack, "请输入学员号", "请输入学员姓名",
                                                  "立即绑定 disabled", "如有疑问，请拨打400-6060-100"}),
        signedInUnbound("binding failure",
                        {"tap 绑定学员号", "type 请输入学员号 S2016999", "type 请输入学员姓名 王小卡",
                         "tap 立即绑定", "wait 学员号与姓名不匹配"})
            .on("BindStudentCodeFailedViewController", {"重新绑定"}),
        signedInUnbound("bound", {"tap 绑定学员号", "type 请输入学员号 S2016101",
                                  "type 请输入学员姓名 王小卡", "tap 立即绑定", "wait 进入首页"})
            .on("BindStudentCodeSuccessViewController", {"进入首页"}),
        signedIn("sign-up cart", kCart)
            .on("ClassSignUpViewController", {kBack, "请输入班级编号", "扫一扫", "按老师选班", "按条件选班"}),
        signedIn("sign-up cart, writing", then(kCart, {"type 请输入班级编号 C17"}), {"keyboard"})
            .on("ClassSignUpViewController", {kBack, "C17", "clear-button", "按老师选班", "按条件选班"}),
        signedIn("sign-up cart with a class",
                 then(kCart, {"type 请输入班级编号 C1701", "enter C1701", "wait 高一数学暑假班"}))
            .on("ClassSignUpViewController",
                {kBack, "C1701", "按老师选班", "按条件选班", "编辑", "高一数学暑假班", "确认报名"}),
        signedIn("sign-up cart after a class is deleted",
                 then(kTeacherChat, {"tap 高一数学暑假班", "tap 加入报班", "wait 确认报名", "tap 编辑", "end",
                                     "tap delete_class"}))
            .on("ClassSignUpViewController", {kBack, "请输入班级编号", "扫一扫", "按老师选班", "按条件选班",
                                              "编辑", "高一数学暑假班", "delete_class", "确认报名"}),
        signedIn("terms", then(kCart, {"tap 按条件选班"}))
            .on("QueryTermsChooseViewController", {kBack, "暑假", "年级", "未选择", "搜索班级 disabled"}),
        signedIn("grade picker", then(kCart, {"tap 按条件选班", "tap 年级"}), {"CustomWindow"}, {"tap 取消"})
            .on("QueryTermsChooseViewController", {"取消", "确定", "初二"}),
        signedIn("campuses", then(kCart, {"tap 按条件选班", "tap 未选择"}))
            .on("AddressAreaChooseViewController", {kBack, "搜索", "安平校区"}),
        signedIn("timetable search result", kTimetable)
            .on("QueryClassResultViewController", {kBack, "确定", "物", "数"}),
        signedIn("classes of a subject", then(kTimetable, {"tap 数"}))
            .on("ClassListViewController", {"取消", "高一数学提高班"}),
        signedIn("teachers for the cart", then(kCart, {"tap 按老师选班", "wait 王老师"}))
            .on("MyTeacherListViewController", {kBack, "李老师", "王老师"}),
        signedIn("a teacher's classes for the cart",
                 then(kCart, {"tap 按老师选班", "wait 王老师", "row 李老师"}))
            .on("MyTeacherClassViewController",
                {kBack, "未开课", "开课中", "高二数学预科班", "button_unselected", "确定 disabled"}),
        signedIn("a teacher's classes under way for the cart",
                 then(kCart, {"tap 按老师选班", "wait 王老师", "row 李老师", "tap 开课中"}))
            .on("MyTeacherClassViewController",
                {kBack, "未开课", "开课中", "高一数学提高班", "button_unselected", "确定 disabled"}),
        signedIn("scanner", then(kCart, {"tap 扫一扫"})).on("ScanCodeViewController", {kBack, "相册"}),
        signedIn("cart page", then(kCart, {"type 请输入班级编号 C1701", "enter C1701", "wait 高一数学暑假班",
                                           "tap 确认报名", "wait 已加入报名"}))
            .on("PayViewController", {"back_tazu.png"})
            .leavingBy({"tap back_tazu.png", "tap 退出"},
                       {"button \"编辑\"", "button \"确认报名\"", "row 0"}),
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

// Whether `control`, a line of the screen, is the one a person looks for as `wanted`: its line,
// or a text or picture it shows.
bool isShownAs(const std::string& control, const std::string& wanted) {
    return control == wanted || control.starts_with(wanted + " ") || control.find('"' + wanted + '"') != std::string::npos;
}

// A control a person comes for that shows disabled until they have done something (a button
// that takes what they write), as a case names it.
constexpr std::string_view kDisabled = " disabled";

// Whether the screen shows `control` disabled, in view.
bool showsDisabled(const std::string& control) {
    for (const auto& view : ScreenInspector::findViewsWithText(control)) {
        ScreenDescription own;
        view->describe(own);
        if (!own.lines().empty() && (own.lines().front().text + " ").find(" disabled ") != std::string::npos &&
            ScreenInspector::isReachable(view))
            return true;
    }
    return false;
}

// What of `wanted` is not among `reached`; one wanted twice is two controls alike (the switches of
// two rows).
std::vector<std::string> missing(const std::vector<std::string>& wanted,
                                 const std::vector<std::string>& reached) {
    std::vector<std::string> absent;
    std::map<std::string, long> asked;
    for (const auto& want : wanted) {
        long times = ++asked[want];
        if (want.ends_with(kDisabled)) {
            if (!showsDisabled(want.substr(0, want.size() - kDisabled.size()))) absent.push_back(want);
        } else if (std::count_if(reached.begin(), reached.end(),
                                 [&](const std::string& c) { return isShownAs(c, want); }) < times) {
            absent.push_back(want);
        }
    }
    return absent;
}

// The controls each screen showed when a person last saw it on top, to find them again on coming
// back: what a person did there (a code typed that hides the scan button) stays as they left it.
class ScreenMemory {
public:
    void remember() {
        auto screen = shownScreen();
        if (screen) seen_[screen.get()] = {screen, shownControls()};
    }
    // What of the screen's last sight a sweep of it did not reach: the same view where it still
    // shows, else one shown alike (a row made anew).
    std::vector<std::string> missingFrom(const std::shared_ptr<UIViewController>& screen, const ReachReport& report) const {
        std::vector<std::string> absent;
        auto found = seen_.find(screen.get());
        if (found == seen_.end() || found->second.first.lock() != screen) return absent;
        for (const auto& control : found->second.second) {
            auto view = control.view.lock();
            bool reached = view && view->window() ? report.reachedViews.count(view.get()) > 0
                                                  : missing({control.line}, report.reached).empty();
            if (!reached) absent.push_back(control.line);
        }
        return absent;
    }

private:
    std::map<const UIViewController*, std::pair<std::weak_ptr<UIViewController>, std::vector<ShownControl>>> seen_;
};

// Runs a person's commands one by one, remembering each screen as it was last seen.
::testing::AssertionResult runCommands(const std::vector<std::string>& commands, ScreenMemory& memory) {
    for (const auto& command : commands) {
        PipedVisit visit = runPipedSession(command + "\n", EveryScreenReachTest::kTiming);
        if (visit.status != 0) return ::testing::AssertionFailure() << "\"" << command << "\" failed:\n" << visit.transcript;
        // A last wait for a text already shown goes on at once, maybe while its screen still slides in.
        if (!RunLoop::main().runUntil([] { return !screenTransitionUnderWay(); }, 30s))
            return ::testing::AssertionFailure() << "\"" << command << "\" left a screen sliding";
        memory.remember();
    }
    return ::testing::AssertionSuccess();
}

std::string linesOf(const std::vector<std::string>& texts) {
    std::string joined;
    for (const auto& text : texts) joined += "  " + text + "\n";
    return joined;
}

ReachReport expectEveryControlInReach(const ReachCase& check, const std::vector<std::string>& finds = {}) {
    ReachReport report = sweepReach(check);
    EXPECT_TRUE(report.faults.empty()) << "fault:\n" << linesOf(report.faults) << check.screen << ", whose screen shows:\n"
                                       << ScreenInspector::describeScreen();
    auto absent = missing(finds, report.named);
    EXPECT_TRUE(absent.empty()) << "missing:\n" << linesOf(absent) << check.screen << " reaches only:\n"
                                << linesOf(report.named) << "and shows:\n" << ScreenInspector::describeScreen();
    return report;
}

// How many screens a person goes back through after each case: enough to come back past a
// screen that changed the bars to the one that showed it.
constexpr int kScreensBack = 3;

// Whether the screen on top was pushed onto a stack, so a person expects a way back from it.
bool isPushed(const std::shared_ptr<UIViewController>& screen) {
    auto stack = screen ? screen->navigationController() : nullptr;
    return stack && stack->viewControllers().size() > 1 && stack->topViewController() == screen;
}

// A person's way back from the screen on top: `leaving` when given, else the back button, else
// the item at the left of its bar (a "返回" of its own). False when none shows or takes the
// screen away.
bool goesBack(const std::vector<std::string>& leaving = {}) {
    auto screen = shownScreen();
    if (!leaving.empty()) {
        ScreenMemory unused;
        if (!runCommands(leaving, unused)) return false;
    } else if (!ScreenInspector::goBack()) {
        auto left = screen ? screen->navigationItem()->leftBarButtonItem() : nullptr;
        std::shared_ptr<UIView> button;
        for (const auto& window : UIWindow::visibleWindows()) {
            window->forEachVisibleView([&](const std::shared_ptr<UIView>& view) {
                auto bar = std::dynamic_pointer_cast<BarButtonView>(view);
                if (left && bar && bar->item() == left) button = view;
                return !button;
            });
        }
        if (!button || !ScreenInspector::tap(button)) return false;
    }
    if (!RunLoop::main().runUntil([] { return !screenTransitionUnderWay(); }, 30s)) return false;
    return shownScreen() != screen;
}

}  // namespace

TEST_P(EveryScreenReachTest, EveryShownControlSetsOffItsOwnAction) {
    const ScreenPath& path = GetParam();
    ScreenMemory memory;

    ASSERT_TRUE(runCommands(path.commands, memory)) << path.name << " was not reached";
    auto names = shownScreenNames();
    EXPECT_THAT(names, ::testing::Contains(path.screen)) << "elsewhere: " << path.name << " is not the screen on top:\n"
                                                         << ScreenInspector::describeScreen();
    expectEveryControlInReach({path.name, path.covers, path.shownOnly}, path.finds);
    if (!path.closing.empty()) {
        ASSERT_TRUE(runCommands(path.closing, memory)) << path.name << " was not closed";
        expectEveryControlInReach({std::string(path.name) + ", closed", {}, path.shownOnly});
    }
    // Every screen a person goes back to shows what it showed, within reach, whatever the screens
    // after it did to the bars.
    // A screen pushed on a stack is one a person can leave, once nothing covers it on purpose.
    bool pushed = isPushed(shownScreen()) && (path.covers.empty() || !path.closing.empty());
    for (int back = 1; back <= kScreensBack; ++back) {
        if (!goesBack(back == 1 ? path.leaving : std::vector<std::string>{})) {
            EXPECT_FALSE(pushed && back == 1) << path.name << " shows no way back that takes it away:\n"
                                              << ScreenInspector::describeScreen();
            break;
        }
        auto screen = shownScreen();
        std::string name = std::string(path.name) + ", " + std::to_string(back) + " back on " +
                           (screen ? screen->className() : "no screen");
        ReachReport report = expectEveryControlInReach({name, path.covers, path.shownOnly});
        auto absent = memory.missingFrom(screen, report);
        std::erase_if(absent, [&](const std::string& line) {
            return back == 1 && std::any_of(path.takenAway.begin(), path.takenAway.end(),
                                            [&](const std::string& gone) { return line.starts_with(gone); });
        });
        EXPECT_TRUE(absent.empty()) << "gone:\n" << linesOf(absent) << name << " no longer reaches what it showed first; it shows:\n"
                                    << ScreenInspector::describeScreen();
    }
}

INSTANTIATE_TEST_SUITE_P(DemoSchool, EveryScreenReachTest, ::testing::ValuesIn(screens()),
                         [](const ::testing::TestParamInfo<ScreenPath>& info) {
                             std::string name;
                             for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });
