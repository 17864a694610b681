// Piped visits that reach, by what the screen shows, the controls a phone user taps without a
// text to name them: pictures, bar buttons that show only an image, an invisible button laid
// over a text, switches and a field's clear button; texts out of view; and the school's other
// apps, with and without them on the phone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/DataFile.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Graphics/ImageCoding.h"
#include "TerminalVisit.h"

namespace {

// Says that the phone has the apps of these URL schemes, beside the system's own.
void installApps(const std::filesystem::path& dataDirectory, const std::string& schemes) {
    std::filesystem::create_directories(dataDirectory);
    std::ofstream(dataDirectory / "InstalledAppSchemes.txt") << schemes;
}

// The part of the transcript after the echo of `command`, up to the next command.
std::string shownAfterCommand(const std::string& transcript, const std::string& command) {
    size_t from = 0;
    return shownAfter(transcript, from, command).value_or("");
}

}  // namespace

TEST_F(TerminalVisitTest, TheGuidePagesByItsPicturesAndItsEnterButtonLeadsToSignIn) {
    const std::vector<Step> steps = {
        {"", {"image \"guid1\"", "button image \"t.png\""}},
        {"next guid1", {"image \"guid2\"", "pages ○●○○"}},
        {"next guid2", {"image \"guid3\""}},
        {"prev guid3", {"image \"guid2\""}},
        {"next guid2", {"image \"guid3\""}},
        {"next guid3", {"image \"guid4\"\n  button image \"inter\"", "pages ○○○●"}},
        {"tap inter", {"field placeholder \"请输入手机号/邮箱\"", "field placeholder \"输入密码\""}},
    };

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    EXPECT_EQ(transcript.find("! "), std::string::npos) << transcript;
    EXPECT_EQ(shownAfterCommand(transcript, "next guid1").find("guid1"), std::string::npos)
        << "the first page has gone by";
}

TEST_F(TerminalVisitTest, ALessonBlockOpensByItsClassNameAndTheAvatarEnlargesByItsPicture) {
    const std::string portrait = schoolAddress + "/images/rc30001.png";
    const std::string portraitLine = "image \"" + portrait + "\"";
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"tab 课表", {"label \"高一数学提高班\"", "label \"班号:C1601\""}},
        {"tap 高一数学提高班", {"navigation bar \"高一数学提高班\"", "label \"课次 : 7,8\""}},
        {"back", {"navigation bar \"课表\""}},
        {"tab 我", {"label \"王小卡\""}},
        {"row 王小卡", {"navigation bar \"个人信息\"", portraitLine}},
        // The enlarged picture lies over the whole screen, outside the page.
        {"tap " + portrait, {"\n" + portraitLine + "\n"}},
        {"tap " + portrait, {"navigation bar \"个人信息\""}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    EXPECT_EQ(transcript.find("! "), std::string::npos) << transcript;
    size_t from = 0;
    shownAfter(transcript, from, "tap " + portrait);
    std::string closed = shownAfter(transcript, from, "tap " + portrait).value_or("");
    EXPECT_EQ(closed.find("\n" + portraitLine + "\n"), std::string::npos) << "a tap closes it\n" << closed;
}

TEST_F(TerminalVisitTest, TheShareButtonsOfTheDocumentAudioAndVideoPagesShareWithoutWeChatOnThePhone) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"row 资料", {"label \"函数的单调性讲义\""}},
        {"row 函数的单调性讲义", {"bar button image \"share\""}},
        {"tap share", {"button \"微信好友\" image \"微信\"", "button \"朋友圈\"", "button \"QQ好友\""}},
        {"tap 微信好友", {"alert\n  message \"微信客户端未安装，请确认\""}},
        {"alert 确定", {}},
        {"back", {"navigation bar \"资料\""}},
        {"row 英语听力练习一", {"navigation bar \"英语听力练习一\"", "bar button image \"share\""}},
        {"tap share", {"button \"微信好友\" image \"微信\""}},
        {"back", {"navigation bar \"资料\""}},
        {"back", {"label \"视频\""}},
        {"row 视频", {"navigation bar \"视频\""}},
        {"tap 筛选", {"\"订阅\""}},
        {"tap 订阅", {"label \"受力分析专题\""}},
        {"row 受力分析专题", {"bar button image \"share\"", "movie player"}},
        {"tap share", {"button \"微信好友\" image \"微信\""}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    EXPECT_EQ(transcript.find("! "), std::string::npos) << transcript;
}

TEST_F(TerminalVisitTest, WithTheSchoolsOtherAppAndWeChatOnThePhoneTheyOpenInsteadOfTheirStorePages) {
    const std::vector<Step> without = signedIn({
        {"wait 学习", {}},
        {"tab 我", {}},
        {"row 我的应用",
         {"navigation bar \"我的应用\"", "label \"卡沃课教师版\"", "button image \"install.png\""}},
        {"tap install.png", {"phone: opened the store page https://"}},
    });
    std::string transcript = visit(without);
    expectEachScreen(transcript, without);

    installApps(directory.path() / "data", "weixin\nkavoteacher://\n");
    const std::vector<Step> with = {
        {"wait 学习", {}},
        {"tab 我", {}},
        {"row 我的应用", {"label \"卡沃课教师版\"", "button image \"input_app.png\""}},
        {"tap input_app.png", {"phone: opened the app of kavoteacher://"}},
        {"back", {"navigation bar \"我\""}},
        {"tab 学习", {}},
        {"row 资料", {"label \"函数的单调性讲义\""}},
        {"row 函数的单调性讲义", {}},
        {"tap share", {"微信好友"}},
        // Both ask the phone whether WeChat is there, and say what they handed to it.
        {"tap 朋友圈", {"phone: shared with the WeChat timeline: \"函数的单调性讲义\" "}},
        {"tap 微信好友", {"phone: sent to a WeChat friend: \"函数的单调性讲义\" "}},
    };
    std::string installed = visit(with);
    expectEachScreen(installed, with);
    EXPECT_EQ(installed.find("微信客户端未安装"), std::string::npos) << installed;
}

TEST_F(TerminalVisitTest, TheGroupSettingsSwitchesFlipByTheirRowsTextAndKeepTheirState) {
    const std::vector<Step> steps = signedIn({
        {"wait (群) 张小雨: @王小卡", {}},
        {"row 学习沟通", {}},
        {"row 高一数学提高班", {"navigation bar \"高一数学提高班\""}},
        // The switches lie below the portraits of the group's 40 members.
        {"tap group_chat_icon.png", {"navigation bar \"群聊详情\""}},
        {"end", {"label \"置顶聊天\"\n    switch off", "label \"消息免打扰\"\n    switch off"}},
        {"toggle 置顶聊天", {"label \"置顶聊天\"\n    switch on", "label \"消息免打扰\"\n    switch off"}},
        {"toggle 消息免打扰", {"label \"消息免打扰\"\n    switch on"}},
        {"back", {"navigation bar \"高一数学提高班\""}},
        {"tap group_chat_icon.png", {"navigation bar \"群聊详情\""}},
        {"end", {"label \"置顶聊天\"\n    switch on", "label \"消息免打扰\"\n    switch on"}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    EXPECT_EQ(transcript.find("! "), std::string::npos) << transcript;
}

TEST_F(TerminalVisitTest, AnAfternoonLessonTheClassCodesClearButtonAndTheAvatarByItsAddressAreReached) {
    auto photos = directory.path() / "data" / "Photos";
    std::error_code error;
    ASSERT_TRUE(makeDataDirectory(photos, error));
    ASSERT_TRUE(writeFileAtomically(photos / "me.png", UIImagePNGRepresentation(*UIImage::imageWithColor(
                                                           UIColor::redColor(), {120, 120}))));
    // The demo school's afternoon lesson is three days from today, or before it late in the month.
    auto today = Calendar::currentCalendar().components(Date::now()).day.value_or(1);
    bool later = today + 3 <= Calendar::currentCalendar().numberOfDaysInMonth(Date::now());
    std::string turn = later ? "next 07:00" : "prev 07:00";
    std::string avatar = schoolAddress + "/avatars/rc30001-1.png";
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"tab 课表", {"label \"07:00\""}},
        {turn, {}},
        {turn, {}},
        {turn, {}},
        // Below the hours the page shows: scrolled to as a person would.
        {"tap 高一物理同步班", {"navigation bar \"高一物理同步班\"", "label \"开始时间 : PM 14:00\""}},
        {"back", {"label \"高一物理同步班\""}},
        {"tab 学习", {}},
        {"tap +", {"label \"报班\""}},
        {"tap 报班", {"button \"扫一扫\""}},
        {"type 请输入班级编号 C1702", {"field \"C1702\" clear-button editing"}},
        {"tap clear-button", {"field placeholder \"请输入班级编号\" editing\nbutton \"扫一扫\""}},
        {"back", {}},
        {"tab 我", {"label \"王小卡\""}},
        {"tap 王小卡", {"navigation bar \"个人信息\""}},
        {"row 头像", {"button \"本地照片\""}},
        {"tap 本地照片", {"row 0\n    label \"me.png\""}},
        {"tap me.png", {}},
        {"wait /avatars/", {"image \"" + avatar + "\""}},
        // The enlarged copy lies over the whole screen and shows the same address.
        {"tap " + avatar, {"\nimage \"" + avatar + "\"\n"}},
        {"tap " + avatar, {"navigation bar \"个人信息\""}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    EXPECT_EQ(transcript.find("! "), std::string::npos) << transcript;
}
