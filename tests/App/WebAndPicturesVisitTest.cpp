/*
 * Each test writes a signed-in visit as a list of steps, pairing a command with the texts its
 * screen should show, plays the list through visit and compares the transcript with the same list.
 * Steps with empty braces only move the visit along and name no text. The visits cover enrolling
 * in a class, uploading an avatar and toggling the cart's exit alert.
 */
#include <filesystem>

#include "Platform/Foundation/DataFile.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Graphics/ImageCoding.h"
#include "TerminalVisit.h"

// Piped visits of the pages and pictures the app fetches from the demo school.

TEST_F(TerminalVisitTest, ThePostedCartEnrolsTheClassAndTheOrdersListIt) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {"navigation bar \"学习\""}},
        {"tap +", {}},
        {"tap 报班", {"navigation bar \"报班\""}},
        {"type 请输入班级编号 C1701", {"field \"C1701\""}},
        {"enter C1701", {}},
        {"wait 高一数学暑假班", {"label \"C1701\"", "button \"确认报名\""}},
        {"tap 确认报名", {}},
        {"wait 已加入报名", {"titled \"确认报名\"", "text \"C1701 高一数学暑假班 ¥1800\""}},
        {"tap back_tazu.png", {"确定要退出报名么？", "button \"我的订单\""}},
        {"tap 我的订单", {}},
        {"wait 待付款",
         {"navigation bar \"我的订单\"", "titled \"我的订单\"",
          "text \"C1701 高一数学暑假班 ¥1800 待付款\""}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
}

TEST_F(TerminalVisitTest, AnAvatarUploadedFromPhotosShowsByItsNewAddress) {
    auto photos = directory.path() / "data" / "Photos";
    std::error_code error;
    // The picture has to be on disk before the visit starts, because a later step taps it by its
    // file name, me.png. A failed write ends the test here instead of surfacing as a missing row.
    ASSERT_TRUE(makeDataDirectory(photos, error));
    ASSERT_TRUE(writeFileAtomically(photos / "me.png", UIImagePNGRepresentation(*UIImage::imageWithColor(
                                                           UIColor::redColor(), {120, 120}))));
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"tap 我", {"image \"" + schoolAddress + "/images/rc30001.png\""}},
        {"row 王小卡", {"navigation bar \"个人信息\""}},
        {"row 头像", {"button \"本地照片\""}},
        {"tap 本地照片", {"row 0\n    label \"me.png\""}},
        {"tap me.png", {}},
        {"wait /avatars/", {"image \"http://127.0.0.1:"}},
        {"back", {}},
        {"wait /avatars/", {"navigation bar \"我\"", "image \"http://127.0.0.1:"}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
}

TEST_F(TerminalVisitTest, TheCartLogoHidesTheExitAlertItShowed) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"tap +", {}},
        {"tap 报班", {}},
        {"type 请输入班级编号 C1701", {}},
        {"enter C1701", {}},
        {"wait 高一数学暑假班", {}},
        {"tap 确认报名", {}},
        {"wait 已加入报名", {}},
        {"tap back_tazu.png", {"确定要退出报名么？"}},
        {"tap back_tazu.png", {"image \"back_tazu.png\""}},
        {"tap back_tazu.png", {"确定要退出报名么？"}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    size_t from = 0;
    std::optional<std::string> hidden;
    // The same tap occurs three times, so the steps are walked in order and each result replaces
    // the last. Stopping one step before the end leaves the result for the second tap, the one
    // that closes the alert.
    for (size_t i = 0; i + 1 < steps.size(); ++i) hidden = shownAfter(transcript, from, steps[i].command);
    // Reading an empty optional would be undefined, so the test stops here if the second tap's
    // screen was not found.
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->find("确定要退出报名么？"), std::string::npos) << *hidden;
}
