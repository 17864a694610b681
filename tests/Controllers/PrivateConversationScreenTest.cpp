#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Controllers/Chat/PrivateChatScreens.h"
#include "Controllers/Chat/PrivateConversationViewController.h"
#include "Controllers/GraffitiBoard/GraffitiBoardViewController.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Chat/ChatImagePicture.h"
#include "Platform/Graphics/CGImage.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Platform/ImageViewer/ImageViewer.h"
#include "Platform/UIKit/ListActions.h"
#include "Platform/UIKit/PhotoAlbum.h"
#include "Platform/UIKit/SystemAlert.h"
#include "Platform/UIKit/UIApplication.h"
#include "Utils/KAVONavigationControllerStack.h"
#include "View-Models/GraffitiBoard/GraffitiBoardViewModel.h"
#include "support/ChatScreenFixture.h"

namespace {

const char* const kTeacher = "rc40001";

// The student's chat with 李老师, who has sent a picture that lies in the chat's picture folder.
class PrivateConversationScreenTest : public ChatScreenFixture {
protected:
    void SetUp() override {
        ChatScreenFixture::SetUp();
        std::error_code error;
        ASSERT_TRUE(createPrivateDirectories(chatImageFolder(), error));
        picturePath = chatImageFolder() / "homework.png";
        CGImage pixels(4, 4, std::vector<uint32_t>(16, 0xff3366ccu));
        ASSERT_TRUE(writeFileAtomically(picturePath, UIImagePNGRepresentation(*UIImage::imageWithCGImage(
                                                         std::make_shared<CGImage>(pixels)))));
        ChatImageMessage picture;
        picture.imageUri = picturePath.string();
        receive(ChatConversationType::Private, kTeacher, ChatImageMessage::getObjectName(), picture.encode());
        screen = std::make_shared<PrivateConversationViewController>();
        screen->targetId = kTeacher;
        screen->setTitle("李老师");
        show(screen);
        conversation = navigation();
    }

    std::vector<std::string> latestObjectNames() const {
        std::vector<std::string> names;
        for (const auto& message :
             ChatClient::shared().getLatestMessages(ChatConversationType::Private, kTeacher, 10))
            names.push_back(message.objectName);
        return names;
    }

    // Taps the picture, holds it in the viewer and answers the alert with `choice`.
    std::shared_ptr<ImageViewer> holdPictureFor(const std::string& choice) {
        screen->conversationMessageTableView->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<ChatMessageCell>(
            screen->conversationMessageTableView->cellForRowAtIndexPath({0, 0}));
        EXPECT_TRUE(cell && ScreenInspector::tap(cell->messageContentView));
        auto viewer = std::dynamic_pointer_cast<ImageViewer>(conversation->presentedViewController());
        EXPECT_TRUE(viewer);
        if (!viewer) return nullptr;
        runUntil([&] { return viewer->currentImage() != nullptr; });
        EXPECT_TRUE(ScreenInspector::holdText(ImageViewer::kPictureText));
        auto alert = SystemAlert::topAlert();
        EXPECT_TRUE(alert);
        if (!alert) return viewer;
        EXPECT_EQ(alert->tag(), PrivateConversationViewController::kPictureActionsAlertTag);
        EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"取消", "保存图像", "编辑图像"}));
        EXPECT_TRUE(ScreenInspector::answerAlert(choice));
        return viewer;
    }

    // The drawing board once it has been presented over the conversation.
    std::shared_ptr<GraffitiBoardViewModel> presentedBoard() {
        runUntil([&] {
            return navigation() != conversation && navigation()->topViewController()->isViewLoaded();
        });
        auto board =
            std::dynamic_pointer_cast<GraffitiBoardViewController>(navigation()->topViewController());
        EXPECT_TRUE(board);
        return board ? std::dynamic_pointer_cast<GraffitiBoardViewModel>(board->viewModel()) : nullptr;
    }

    std::filesystem::path picturePath;
    std::shared_ptr<PrivateConversationViewController> screen;
    std::shared_ptr<UINavigationController> conversation;
};

}  // namespace

TEST_F(PrivateConversationScreenTest, TheBoardKeepsTheLibrarysItemsRestyledAndAddsTheDrawingBoard) {
    std::vector<std::pair<int, std::string>> items;
    for (const auto& item : screen->pluginBoardView->items()) items.emplace_back(item.tag, item.title);
    EXPECT_EQ(items, (std::vector<std::pair<int, std::string>>{
                         {1001, "相册"}, {1002, "照相"}, {1003, "位置"}, {101, "手绘"}}));
    EXPECT_EQ(screen->pluginBoardView->items()[3].imageName, "graffitiBoard_Msg.png");
    EXPECT_EQ(screen->settingButton->frame().size, CGSizeMake(50, 20));
}

TEST_F(PrivateConversationScreenTest, APlaceIsChosenInTheAppsPickerAndSentAsALocation) {
    screen->showPluginBoard(true);
    ASSERT_TRUE(ScreenInspector::tapText("位置"));
    runUntil(
        [&] { return conversation->topViewController()->className() == "LocationPickerViewController"; });
    auto picker = std::dynamic_pointer_cast<LocationPickerViewController>(conversation->topViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->preferredStatusBarStyle(), UIStatusBarStyle::LightContent);
    runUntil([&] { return picker->view()->window() != nullptr; });

    ASSERT_TRUE(ScreenInspector::pickRowShowing(ChatLocationPickerViewController::offeredPlace().name));
    runUntil([&] { return conversation->topViewController() == screen; });
    ASSERT_EQ(latestObjectNames().front(), "RC:LBSMsg");
    auto place = std::dynamic_pointer_cast<ChatLocationMessage>(
        ChatClient::shared().getLatestMessages(ChatConversationType::Private, kTeacher, 1).front().content);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->locationName, "人民广场");
    EXPECT_EQ(screen->conversationDataRepository.size(), 2u);
}

TEST_F(PrivateConversationScreenTest, TheDrawingBoardOpensBlankAndItsPictureIsSentOnTheMainLoop) {
    screen->showPluginBoard(true);
    ASSERT_TRUE(ScreenInspector::tapText("手绘"));
    auto board = presentedBoard();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->image.get(), nullptr);
    ASSERT_TRUE(board->block);

    auto drawn = std::make_shared<ChatImageMessage>();
    drawn->imageUri = picturePath.string();
    std::thread([&] { board->block(drawn); }).join();
    EXPECT_EQ(screen->conversationDataRepository.size(), 1u) << "not sent from the board's thread";
    runUntil([&] { return screen->conversationDataRepository.size() == 2; });
    EXPECT_EQ(latestObjectNames().front(), "RC:ImgMsg");
    EXPECT_EQ(ChatClient::shared()
                  .getLatestMessages(ChatConversationType::Private, kTeacher, 1)
                  .front()
                  .messageDirection,
              ChatMessageDirection::Send);
}

TEST_F(PrivateConversationScreenTest, SavingAHeldPictureTellsWhetherTheAlbumTookIt) {
    struct Case {
        const char* name;
        bool refuses;
        const char* told;
        size_t saved;
    };
    const Case cases[] = {
        {"taken", false, "保存图片成功", 1},
        {"refused", true, "保存图片失败", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhotoAlbum::reset();
        PhotoAlbum::setRefusesWrites(c.refuses);
        auto viewer = holdPictureFor("保存图像");
        runUntil([] { return SystemAlert::topAlert() != nullptr; });
        auto result = SystemAlert::topAlert();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->tag(), PrivateConversationViewController::kSaveResultAlertTag);
        EXPECT_EQ(result->title(), "");
        EXPECT_EQ(result->message(), c.told);
        EXPECT_EQ(result->buttonTitles(), std::vector<std::string>{"确定"});
        EXPECT_EQ(PhotoAlbum::savedCount(), c.saved);
        ASSERT_TRUE(ScreenInspector::answerAlert("确定"));
        EXPECT_EQ(conversation->presentedViewController(), viewer) << "the viewer stays open";
        conversation->dismissViewControllerAnimated(false, nullptr);
    }
}

TEST_F(PrivateConversationScreenTest, EditingAHeldPictureClosesTheViewerAndDrawsOnThePicture) {
    auto viewer = holdPictureFor("编辑图像");
    ASSERT_TRUE(viewer);
    auto picture = viewer->currentImage();
    auto board = presentedBoard();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->image.get(), picture);
    EXPECT_EQ(screen->currentImage, picture);
    EXPECT_FALSE(viewer->isViewLoaded() && viewer->view()->window()) << "the viewer is gone";
    EXPECT_FALSE(UIApplication::sharedApplication().isStatusBarHidden());
}

TEST_F(PrivateConversationScreenTest, CancellingTheHeldPicturesActionsLeavesTheViewerOpen) {
    auto viewer = holdPictureFor("取消");
    EXPECT_EQ(conversation->presentedViewController(), viewer);
    EXPECT_EQ(PhotoAlbum::savedCount(), 0u);
    EXPECT_EQ(SystemAlert::topAlert(), nullptr);
}

TEST_F(PrivateConversationScreenTest, TheViewerReadsOnlyPicturesTheChatWroteAndFetchesOnlyWebAddresses) {
    auto fifo = directory.path() / "pipe.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    auto outside = directory.path() / "private.png";
    ASSERT_TRUE(writeFileAtomically(outside, *readFile(picturePath)));
    std::filesystem::create_symlink(outside, chatImageFolder() / "link.png");
    const struct Case {
        std::string address;
        bool opens;
        bool fromDisk;
    } cases[] = {
        {picturePath.string(), true, true},
        {"file://" + picturePath.string(), true, true},
        {"http://127.0.0.1:1/picture.png", true, false},
        {"/dev/zero", false, false},
        {fifo.string(), false, false},
        {outside.string(), false, false},
        {(chatImageFolder() / "link.png").string(), false, false},
        {(chatImageFolder() / ".." / ".." / "private.png").string(), false, false},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        screen->imageViewer.reset();
        screen->showImage(c.address);
        EXPECT_EQ(screen->imageViewer != nullptr, c.opens);
        if (screen->imageViewer) {
            EXPECT_EQ(screen->imageViewer->currentImage() != nullptr, c.fromDisk);
            screen->imageViewer->dismissViewControllerAnimated(false);
            runUntil([&] { return !conversation->presentedViewController(); });
        }
    }
}
