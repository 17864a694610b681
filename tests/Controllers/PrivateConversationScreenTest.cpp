/*
 * Drives the private chat screen as a person would, through its plugin board, picture viewer,
 * alerts, pickers and text field, and compares what shows with what the chat client holds and what
 * lies on disk. The fixture receives one picture before it shows the screen, so message counts
 * start at 1 and the picture is row 0. Results that arrive later are awaited by running the main
 * loop until a condition holds. The chat client, image loader, camera switch and alerts are shared
 * by the whole process, so tests set them up for themselves and close what they open before the
 * next step.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Controllers/Chat/PrivateChatScreens.h"
#include "Controllers/Chat/PrivateConversationViewController.h"
#include "Controllers/GraffitiBoard/GraffitiBoardViewController.h"
#include "Platform/Chat/ChatImagePicture.h"
#include "Platform/Foundation/DataFile.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Graphics/CGImage.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Platform/ImageViewer/ImageViewer.h"
#include "Platform/UIKit/AssetPickerController.h"
#include "Platform/UIKit/ListActions.h"
#include "Platform/UIKit/PhotoAlbum.h"
#include "Platform/UIKit/SystemAlert.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIImagePickerController.h"
#include "Utils/KAVONavigationControllerStack.h"
#include "Utils/PictureLoading.h"
#include "View-Models/GraffitiBoard/GraffitiBoardViewModel.h"
#include "support/ChatScreenFixture.h"
#include "support/ComponentReset.h"
#include "support/ExifJpeg.h"
#include "support/PictureCorpus.h"
#include "support/Pixels.h"
#include "support/ReadFile.h"

namespace {

// Used both as the target of received messages and as the screen's target, so that the two meet in
// one conversation.
const char* const kTeacher = "rc40001";

// The student's chat with 李老师, who has sent a picture that lies in the chat's picture folder.
class PrivateConversationScreenTest : public ChatScreenFixture {
protected:
    // The order matters: the folder before the file, the file before the message that names it,
    // and the message before the screen, which then opens with the picture in its list.
    void SetUp() override {
        ChatScreenFixture::SetUp();
        std::error_code error;
        ASSERT_TRUE(makeDataDirectory(chatImageFolder(), error));
        picturePath = chatImageFolder() / "homework.png";
        // Sixteen pixels of one colour with alpha in the top byte: 0xff3366cc is read back in a
        // later test as red 0x33, green 0x66, blue 0xcc and alpha 255.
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
        // Kept because navigation() gives another controller once the drawing board is presented,
        // while the tests still have to ask this one what it presents.
        conversation = navigation();
    }

    // The image loader is static, so one set by a test would otherwise stay in place for the next.
    void TearDown() override {
        UIImageView::setImageLoader(nullptr);
        ChatScreenFixture::TearDown();
    }

    // The newest message comes first, so the tests take front() for the one just sent. At most ten
    // are asked for.
    std::vector<std::string> latestObjectNames() const {
        std::vector<std::string> names;
        for (const auto& message :
             ChatClient::shared().getLatestMessages(ChatConversationType::Private, kTeacher, 10))
            names.push_back(message.objectName);
        return names;
    }

    // Taps the picture, holds it in the viewer and answers the alert with `choice`.
    std::shared_ptr<ImageViewer> holdPictureFor(const std::string& choice) {
        // In UIKit a table hands out cells only for rows it has laid out, so the layout is forced
        // before row 0 is asked for.
        screen->conversationMessageTableView->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<ChatMessageCell>(
            screen->conversationMessageTableView->cellForRowAtIndexPath({0, 0}));
        EXPECT_TRUE(cell && ScreenInspector::tap(cell->messageContentView));
        auto viewer = std::dynamic_pointer_cast<ImageViewer>(conversation->presentedViewController());
        EXPECT_TRUE(viewer);
        // The fatal assertions of GoogleTest need a function returning void, so this helper
        // records the failure and leaves by hand before a null pointer is used.
        if (!viewer) return nullptr;
        // The picture may arrive after the viewer opens. Holding waits for it, since the actions
        // work on the current image.
        runUntil([&] { return viewer->currentImage() != nullptr; });
        EXPECT_TRUE(ScreenInspector::holdText(ImageViewer::kPictureText));
        auto alert = SystemAlert::topAlert();
        EXPECT_TRUE(alert);
        // The viewer is open even if no alert came, so it is still returned and the caller can go
        // on to check it.
        if (!alert) return viewer;
        EXPECT_EQ(alert->tag(), PrivateConversationViewController::kPictureActionsAlertTag);
        EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"取消", "保存图像", "编辑图像"}));
        EXPECT_TRUE(ScreenInspector::answerAlert(choice));
        return viewer;
    }

    // Opens 相册 from the board and runs until its picker shows.
    void openAlbum() {
        // A failed ASSERT leaves this helper but not the test that called it. The cancel button,
        // 取消, serves as the sign that the picker is showing.
        screen->showPluginBoard(true);
        ASSERT_TRUE(ScreenInspector::tapText("相册"));
        runUntil([] { return ScreenInspector::findViewWithText("取消") != nullptr; });
    }

    void runUntilThePickerHasGone() {
        // The picker may be presented by the navigation controller or by the screen itself, so
        // both have to be free of it.
        runUntil(
            [&] { return !conversation->presentedViewController() && !screen->presentedViewController(); });
    }

    // Taps `name` in the picker that 相册 opens, which then closes.
    void sendFromAlbum(const std::string& name) {
        // Returns once the picker has closed, so a caller can look for the new message or an alert
        // straight away.
        openAlbum();
        ASSERT_TRUE(ScreenInspector::tapText(name));
        runUntilThePickerHasGone();
    }

    // Whether the picker that 相册 opens lists `name`; it is given up again.
    bool albumOffers(const std::string& name) {
        openAlbum();
        // Scrolls while it searches, as a name further down the list may have no row on screen.
        // The picker is cancelled whatever the result, so that no picture is sent.
        bool offered = ScreenInspector::scrollToRowShowing(name);
        EXPECT_TRUE(ScreenInspector::tapText("取消"));
        runUntilThePickerHasGone();
        return offered;
    }

    // The drawing board once it has been presented over the conversation.
    std::shared_ptr<GraffitiBoardViewModel> presentedBoard() {
        // The board comes in a navigation controller of its own, so navigation() no longer being
        // the conversation's is the sign that it was presented. Its view must be loaded too before
        // the board is examined.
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
    // Tags and titles are compared in order. The app's own item, 101, comes after the three with
    // tags 1001 to 1003, which makes it index 3 below.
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
    // Being on top of the stack is not enough: a row can be picked once the picker's view is in
    // the window.
    runUntil([&] { return picker->view()->window() != nullptr; });

    ASSERT_TRUE(ScreenInspector::pickRowShowing(ChatLocationPickerViewController::offeredPlace().name));
    runUntil([&] { return conversation->topViewController() == screen; });
    ASSERT_EQ(latestObjectNames().front(), "RC:LBSMsg");
    auto place = std::dynamic_pointer_cast<ChatLocationMessage>(
        ChatClient::shared().getLatestMessages(ChatConversationType::Private, kTeacher, 1).front().content);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->locationName, "人民广场");
    // The picture from set-up and the location.
    EXPECT_EQ(screen->conversationDataRepository.size(), 2u);
}

TEST_F(PrivateConversationScreenTest, TheDrawingBoardOpensBlankAndItsPictureIsSentOnTheMainLoop) {
    screen->showPluginBoard(true);
    ASSERT_TRUE(ScreenInspector::tapText("手绘"));
    auto board = presentedBoard();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->image.get(), nullptr);
    // The callback through which the board hands back the finished picture. It is asserted because
    // calling an empty std::function throws.
    ASSERT_TRUE(board->block);

    auto drawn = std::make_shared<ChatImageMessage>();
    drawn->imageUri = picturePath.string();
    // The callback runs on a second thread and has returned by the time join() does. The main loop
    // has not run since, so the count is still 1; the message is added once the loop runs, and the
    // count becomes 2.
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

TEST_F(PrivateConversationScreenTest, ASavedPictureJoinsTheAlbumBesideItsPicturesOrTheSaveSaysItFailed) {
    // The album's place directly under the data root. Depending on the case it is missing, a
    // folder, a link to a folder or a plain file.
    const auto photos = UIImagePickerController::photosDirectory();
    const std::string earlier = "an earlier picture";
    const struct Case {
        const char* name;
        // Lays out what the device has in place of its photo folder.
        std::function<void()> prepare;
        const char* told;
        // The file the picture is saved as; none when it is not saved.
        const char* savedAs;
        // Where the earlier picture lies under the data root, to be left as it is; none without one.
        const char* earlierAt;
    } cases[] = {
        {"into an empty album", [] {}, "保存图片成功", "IMG_0001.png", nullptr},
        {"beside the pictures there",
         [&] {
             std::error_code error;
             ASSERT_TRUE(makeDataDirectory(photos, error));
             ASSERT_TRUE(writeFileAtomically(photos / "IMG_0001.png", earlier));
             // The link points to a file that does not exist, so a check that follows links would
             // take IMG_0002.png for free. The save has to go on to IMG_0003.png, and
             // elsewhere.png must not come into being.
             std::filesystem::create_symlink(directory.path() / "elsewhere.png", photos / "IMG_0002.png");
         },
         "保存图片成功", "IMG_0003.png", "Photos/IMG_0001.png"},
        // A person may keep the album in a pictures folder of their own, as the data folder may be.
        {"into a pictures folder the album links to",
         [&] {
             std::filesystem::remove_all(directory.path() / "Pictures");
             std::filesystem::create_directories(directory.path() / "Pictures");
             ASSERT_TRUE(writeFileAtomically(directory.path() / "Pictures" / "IMG_0001.png", earlier));
             // Here the album itself is a link and saving through it is right. The folder behind
             // it already has IMG_0001.png, so the new picture becomes IMG_0002.png.
             std::filesystem::create_directory_symlink(directory.path() / "Pictures", photos);
         },
         "保存图片成功", "IMG_0002.png", "Photos/IMG_0001.png"},
        {"the album is a file", [&] { ASSERT_TRUE(writeFileAtomically(photos, earlier)); }, "保存图片失败",
         nullptr, "Photos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes whatever the previous case left at this path. For a link, remove_all deletes the
        // link and not the folder it points to.
        std::filesystem::remove_all(photos);
        // An ASSERT that fails inside the lambda ends the lambda only; the case would still run
        // on.
        c.prepare();
        auto viewer = holdPictureFor("保存图像");
        // The question has been answered and is gone by now, so the next alert to show is the one
        // about the result.
        runUntil([] { return SystemAlert::topAlert() != nullptr; });
        auto result = SystemAlert::topAlert();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->tag(), PrivateConversationViewController::kSaveResultAlertTag);
        EXPECT_EQ(result->title(), "");
        EXPECT_EQ(result->message(), c.told);
        EXPECT_EQ(result->buttonTitles(), std::vector<std::string>{"确定"});
        ASSERT_TRUE(ScreenInspector::answerAlert("确定"));
        EXPECT_EQ(conversation->presentedViewController(), viewer) << "the viewer stays open";
        // Saving leaves the viewer open, and the next case has to tap the picture in the message
        // list beneath it.
        conversation->dismissViewControllerAnimated(false, nullptr);

        if (c.savedAs) {
            auto saved = readFile(photos / c.savedAs);
            ASSERT_TRUE(saved);
            auto picture = imageWithPNGData(*saved);
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->size(), (CGSize{4, 4}));
            EXPECT_TRUE(albumOffers(c.savedAs)) << "offered next time";
        }
        // exists() follows links, so this is true just when something was written to the target of
        // the dangling link.
        EXPECT_FALSE(std::filesystem::exists(directory.path() / "elsewhere.png")) << "written through a link";
        if (c.earlierAt) {
            // The parent of the album path is the data root, from which earlierAt is counted. In
            // the last case that is the album path itself, whose file must not give way to a
            // folder.
            EXPECT_EQ(readFile(photos.parent_path() / c.earlierAt), earlier) << "overwritten";
        }
    }
}

TEST_F(PrivateConversationScreenTest, EditingAHeldPictureClosesTheViewerAndDrawsOnThePicture) {
    auto viewer = holdPictureFor("编辑图像");
    ASSERT_TRUE(viewer);
    // Taken before the viewer closes. The board and the screen are then compared with it by
    // pointer, so they must hold the same image object.
    auto picture = viewer->currentImage();
    auto board = presentedBoard();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->image.get(), picture);
    EXPECT_EQ(screen->currentImage, picture);
    // isViewLoaded() is asked first because, in UIKit, asking for the view of a controller without
    // one loads it.
    EXPECT_FALSE(viewer->isViewLoaded() && viewer->view()->window()) << "the viewer is gone";
    EXPECT_FALSE(UIApplication::sharedApplication().isStatusBarHidden());
}

TEST_F(PrivateConversationScreenTest, APictureAtAnAddressShowsAtTheScreensSizeAndIsSavedAndDrawnOnWhole) {
    constexpr size_t kWidth = 1600, kHeight = 1200;
    server.reply(
        "/pictures/large.png",
        ScriptedReply::raw(200, "image/png",
                           UIImagePNGRepresentation(*UIImage::imageWithCGImage(std::make_shared<CGImage>(
                               kWidth, kHeight, std::vector<uint32_t>(kWidth * kHeight, 0xff3366ccu))))));
    const std::string address = server.url("/pictures/large.png");
    // The picture is at a web address, so a loader has to be in place before the viewer is opened.
    UIImageView::setImageLoader(PictureLoading::loader());
    for (const std::string choice : {"保存图像", "编辑图像"}) {
        SCOPED_TRACE(choice);
        screen->showImage(address);
        auto viewer = screen->imageViewer;
        ASSERT_TRUE(viewer);
        // An image object may be there before it has pixels, so the wait asks for both.
        runUntil([&] { return viewer->currentImage() && viewer->currentImage()->cgImage(); });
        // The screen's 1136 pixels down, the picture's shape kept.
        auto shown = viewer->currentImage()->cgImage();
        EXPECT_EQ(shown->width(), 1136u);
        // The longer side goes from 1600 to 1136 pixels and the other keeps the proportion: 1200 ×
        // 1136 / 1600 = 852.
        EXPECT_EQ(shown->height(), 852u);
        ASSERT_TRUE(ScreenInspector::holdText(ImageViewer::kPictureText));
        ASSERT_TRUE(ScreenInspector::answerAlert(choice));

        // Filled from the saved file in one round and from the board in the other, so that the
        // same size check at the end covers both.
        std::shared_ptr<UIImage> taken;
        if (choice == "保存图像") {
            runUntil([] { return SystemAlert::topAlert() != nullptr; });
            auto result = SystemAlert::topAlert();
            ASSERT_TRUE(result);
            EXPECT_EQ(result->message(), "保存图片成功");
            ASSERT_TRUE(ScreenInspector::answerAlert("确定"));
            // Closes the viewer, which saving leaves open, so that the next round can present its
            // own.
            conversation->dismissViewControllerAnimated(false, nullptr);
            // The album is empty when the test starts and one round of the two saves, so the first
            // number is the one used.
            auto saved = readFile(UIImagePickerController::photosDirectory() / "IMG_0001.png");
            ASSERT_TRUE(saved);
            taken = imageWithPNGData(*saved);
        } else {
            auto board = presentedBoard();
            ASSERT_TRUE(board);
            taken = board->image.get();
        }
        ASSERT_TRUE(taken && taken->cgImage());
        // Both actions must take the picture as fetched, 1600 × 1200, and not the 1136 × 852 copy
        // that the viewer shows.
        EXPECT_EQ(taken->cgImage()->width(), kWidth);
        EXPECT_EQ(taken->cgImage()->height(), kHeight);
    }
}

TEST_F(PrivateConversationScreenTest, CancellingTheHeldPicturesActionsLeavesTheViewerOpen) {
    auto viewer = holdPictureFor("取消");
    EXPECT_EQ(conversation->presentedViewController(), viewer);
    // Cancelling must not even create the album folder.
    EXPECT_FALSE(std::filesystem::exists(UIImagePickerController::photosDirectory()));
    EXPECT_EQ(SystemAlert::topAlert(), nullptr);
}

TEST_F(PrivateConversationScreenTest, TheViewerReadsOnlyPicturesTheChatWroteAndFetchesOnlyWebAddresses) {
    auto fifo = directory.path() / "pipe.png";
    // Opening a pipe for reading waits until someone writes to it, so the address has to be turned
    // down before the file is opened, or the test would hang here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    auto outside = directory.path() / "private.png";
    // A valid picture in the wrong place: it has to be refused for where it lies, as its content
    // would decode.
    ASSERT_TRUE(writeFileAtomically(outside, *readFile(picturePath)));
    // The name is inside the chat's folder but the file is not, so checking the path's text alone
    // would let it through.
    std::filesystem::create_symlink(outside, chatImageFolder() / "link.png");
    const struct Case {
        std::string address;
        bool opens;
        // Whether the picture is there as soon as showImage returns. A web address opens the
        // viewer too, but with no picture yet.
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
        // Named as kept, or by an earlier data folder's path: only a file of the folder as it is now.
        {"/elsewhere/Library/Caches/ChatImages/link.png", false, false},
        {"/elsewhere/Library/Caches/Images/homework.png", false, false},
        {"ChatImages/homework.png", false, false},
        {"homework.png", false, false},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // Emptied first, so that a viewer from the previous address is not taken for the answer to
        // this one.
        screen->imageViewer.reset();
        screen->showImage(c.address);
        EXPECT_EQ(screen->imageViewer != nullptr, c.opens);
        if (screen->imageViewer) {
            EXPECT_EQ(screen->imageViewer->currentImage() != nullptr, c.fromDisk);
            screen->imageViewer->dismissViewControllerAnimated(false);
            // The viewer has to be gone before the next address can present another from the same
            // conversation.
            runUntil([&] { return !conversation->presentedViewController(); });
        }
    }
}

TEST_F(PrivateConversationScreenTest, APictureNamedByThePathOfAnEarlierDataFolderShowsFromTheOneItIsInNow) {
    // Earlier versions named a kept picture by its absolute path, here that of a data folder since
    // moved; the app names it within the data folder.
    const std::string earlier = "/home/student/.local/share/kavo/Library/Caches/ChatImages/homework.png";
    // The same picture named in three ways: by the old absolute path, by that path as a file URL,
    // and relative to the data folder.
    const std::string addresses[] = {earlier, "file://" + earlier, "Library/Caches/ChatImages/homework.png"};
    UIImageView::setImageLoader(PictureLoading::loader());
    int n = 0;
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        // The targets are rc41001, rc41002 and rc41003, so the addresses get a conversation each
        // and the picture is row 0 in all three.
        const std::string target = "rc4100" + std::to_string(++n);
        ChatImageMessage picture;
        picture.imageUri = address;
        // The address goes into both fields, so it has to be resolved whichever of the two a view
        // reads.
        picture.thumbnail = address;
        receive(ChatConversationType::Private, target, ChatImageMessage::getObjectName(), picture.encode());
        auto shown = std::make_shared<PrivateConversationViewController>();
        shown->targetId = target;
        show(shown);
        shown->conversationMessageTableView->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<ChatDefaultMessageCell>(
            shown->conversationMessageTableView->cellForRowAtIndexPath({0, 0}));
        ASSERT_TRUE(cell);
        runUntil([&] { return cell->pictureView->image() && cell->pictureView->image()->cgImage(); });
        auto image = cell->pictureView->image();
        ASSERT_TRUE(image && image->cgImage()) << "the kept picture in the message list";
        // The colour written in set-up, which shows that homework.png itself was loaded and not
        // some placeholder.
        EXPECT_EQ(image->cgImage()->pixelAt(0, 0), (Pixel{0x33, 0x66, 0xcc, 255}));

        shown->showImage(address);
        ASSERT_TRUE(shown->imageViewer);
        // Checked without running the loop: a kept picture is read from disk before showImage
        // returns.
        EXPECT_TRUE(shown->imageViewer->currentImage()) << "the kept picture in the viewer";
        shown->imageViewer->dismissViewControllerAnimated(false);
        runUntil([&] { return !navigation()->presentedViewController(); });
        // Takes the screen off again, so the next address is shown from the same starting point.
        navigation()->popViewControllerAnimated(false);
    }
}

TEST_F(PrivateConversationScreenTest, TheAlbumAndTheCameraSendThePictureChosenAndNothingElse) {
    auto& chat = ChatClient::shared();
    // Connected, so that what is sent is kept on disk for the next run.
    chat.scriptConnect("t", ChatConnectOutcome::connected(kUserId));
    // Atomic, so that the callback may set it from another thread while the main loop keeps
    // reading it.
    std::atomic<bool> connected = false;
    chat.connectWithToken("t", [&](const std::string&) { connected = true; }, {}, {});
    runUntil([&] { return connected.load(); });
    std::error_code error;
    ASSERT_TRUE(makeDataDirectory(UIImagePickerController::photosDirectory(), error));
    CGImage pixels(8, 6, std::vector<uint32_t>(48, 0xff22aa44u));
    ASSERT_TRUE(writeFileAtomically(
        UIImagePickerController::photosDirectory() / "beach.png",
        UIImagePNGRepresentation(*UIImage::imageWithCGImage(std::make_shared<CGImage>(pixels)))));
    // Past the limits of a photo: refused from its header.
    ASSERT_TRUE(writeFileAtomically(UIImagePickerController::photosDirectory() / "huge.png",
                                    pictureCorpusFile("png_claims_20000_square")));

    const struct Case {
        const char* name;
        const char* item;
        bool camera;
        // The picture tapped in the picker, or "取消"; none when no picker opens.
        const char* choice;
        bool sent;
        // What an alert says; none when none shows.
        const char* told;
    } cases[] = {
        {"album", "相册", false, "beach.png", true, nullptr},
        {"album given up", "相册", false, "取消", false, nullptr},
        {"album past the limits", "相册", false, "huge.png", false, "图片无法读取，未发送"},
        {"no camera", "照相", false, nullptr, false, "你没有摄像头"},
        {"camera given up", "照相", true, "取消", false, nullptr},
        {"camera", "照相", true, "beach.png", true, nullptr},
    };
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A process-wide switch, set for every case so that none depends on the one before.
        UIImagePickerController::setCameraAvailable(c.camera);
        screen->showPluginBoard(true);
        ASSERT_TRUE(ScreenInspector::tapText(c.item));
        // Without a camera no picker opens, so there is nothing to tap and the alert is looked for
        // at once.
        if (c.choice) {
            runUntil([&] { return ScreenInspector::findViewWithText(c.choice) != nullptr; });
            ASSERT_TRUE(ScreenInspector::tapText(c.choice));
            runUntil([&] {
                return !conversation->presentedViewController() && !screen->presentedViewController();
            });
        }
        auto alert = ScreenInspector::visibleAlert();
        // One comparison covers both outcomes: a missing alert reads as an empty message, and so
        // does a case that expects none.
        EXPECT_EQ(alert ? alert->message() : "", c.told ? c.told : "");
        if (alert) {
            EXPECT_EQ(alert->title(), "提示");
            ASSERT_TRUE(ScreenInspector::answerAlert("确定"));
        }
        if (c.sent) ++sent;
        // The received picture plus those sent so far: 2 from the first case on and 3 after the
        // last. A refused or cancelled choice must add nothing.
        ASSERT_EQ(screen->conversationDataRepository.size(), 1 + sent);
        if (c.sent) {
            // The screen's list has the newest message last, while the client's getLatestMessages
            // gives it first.
            const ChatMessage& shown = screen->conversationDataRepository.back()->message;
            EXPECT_EQ(shown.objectName, "RC:ImgMsg");
            EXPECT_EQ(shown.messageDirection, ChatMessageDirection::Send);
        }
    }
    waitFor("[图片]");

    // The next run reads what was sent, each picture kept where the chat keeps its own.
    resetComponents();
    chat.scriptConnect("t", ChatConnectOutcome::connected(kUserId));
    // Lowered again, or the wait below would end at once on the value left by the first
    // connection.
    connected = false;
    chat.connectWithToken("t", [&](const std::string&) { connected = true; }, {}, {});
    runUntil([&] { return connected.load(); });
    auto kept = chat.getLatestMessages(ChatConversationType::Private, kTeacher, 10);
    // The two sent pictures. The one received in set-up came before the connection and is not
    // among the messages read back.
    ASSERT_EQ(kept.size(), sent);
    for (size_t i = 0; i < sent; ++i) {
        auto picture = std::dynamic_pointer_cast<ChatImageMessage>(kept[i].content);
        ASSERT_TRUE(picture);
        EXPECT_EQ(kept[i].messageDirection, ChatMessageDirection::Send);
        // The stored address must lead to a file in the chat's own folder, not to the picture in
        // the album.
        EXPECT_TRUE(ownChatPictureFile(picture->imageUri)) << picture->imageUri;
        EXPECT_EQ(kept[i].content->conversationDigest(), "[图片]");
    }
}

namespace {

// A picture of `width` × `height` pixels in one colour, as PNG bytes.
std::string pngOfSize(size_t width, size_t height) {
    auto pixels =
        std::make_shared<CGImage>(width, height, std::vector<uint32_t>(width * height, 0xff2266aau));
    return UIImagePNGRepresentation(*UIImage::imageWithCGImage(pixels));
}

// An address that is not one of the chat's own pictures, or bytes that do not decode, give 0 × 0.
// That matches none of the expected sizes, so the comparison fails instead of a null pointer being
// used.
CGSize sizeOfPictureFile(const std::string& address) {
    auto bytes = readFile(ownChatPictureFile(address).value_or(""));
    auto picture = bytes ? imageWithPNGData(*bytes) : nullptr;
    return picture ? picture->size() : CGSize{0, 0};
}

}  // namespace

TEST_F(PrivateConversationScreenTest, APictureIsSentScaledForTheScreenWithAThumbnailAndThePickedOneKept) {
    std::error_code error;
    ASSERT_TRUE(makeDataDirectory(UIImagePickerController::photosDirectory(), error));
    // The screen is 640 × 1136 pixels; the message list shows 240 pixels square.
    const struct Case {
        const char* name;
        std::string original;
        // Fits the screen either way round, with the shorter side up to 640 and the longer up to
        // 1136. 1280 × 1440 is halved to 640 × 720; 2400 × 300 is held by its length and becomes
        // 1136 × 142; an upright 960 × 1280 becomes 640 × 853. A picture that already fits is not
        // enlarged.
        CGSize sent;
        // The longer side is brought down to 240: 1440 to 240 is a sixth, which takes 1280 to 213.
        // The 8 × 6 picture stays as it is.
        CGSize thumbnail;
    } cases[] = {
        {"tall.png", pngOfSize(1280, 1440), {640, 720}, {213, 240}},
        {"wide.png", pngOfSize(2400, 300), {1136, 142}, {240, 30}},
        {"small.png", pngOfSize(8, 6), {8, 6}, {8, 6}},
        // Stored as the camera lay, 1280 × 960, and upright 960 × 1280.
        {"portrait.jpg",
         withExif(jpegOf(CGImage(1280, 960, std::vector<uint32_t>(1280 * 960, 0xff2266aau))),
                  exifTiff({{.value = 6}})),
         {640, 853},
         {180, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = UIImagePickerController::photosDirectory() / c.name;
        ASSERT_TRUE(writeFileAtomically(file, c.original));
        // The list grows from case to case, so the count is compared with the one just before
        // sending.
        size_t before = screen->conversationDataRepository.size();
        sendFromAlbum(c.name);
        EXPECT_FALSE(ScreenInspector::visibleAlert());
        ASSERT_EQ(screen->conversationDataRepository.size(), before + 1);
        auto sent = std::dynamic_pointer_cast<ChatImageMessage>(
            screen->conversationDataRepository.back()->message.content);
        ASSERT_TRUE(sent);
        EXPECT_EQ(sizeOfPictureFile(sent->imageUri), c.sent);
        EXPECT_EQ(sizeOfPictureFile(sent->thumbnail), c.thumbnail);
        EXPECT_TRUE(ownChatPictureFile(sent->thumbnail)) << "kept where the chat keeps its own";
        // Compared byte for byte: scaling and turning must work on a copy and leave the album's
        // file alone.
        EXPECT_EQ(readFile(file), c.original) << "the picked picture is the person's";
    }
}

TEST_F(PrivateConversationScreenTest, APictureTheStorageRefusesIsNotSentAndSaysItCouldNotBeStored) {
    std::error_code error;
    ASSERT_TRUE(makeDataDirectory(UIImagePickerController::photosDirectory(), error));
    ASSERT_TRUE(
        writeFileAtomically(UIImagePickerController::photosDirectory() / "beach.png", pngOfSize(8, 6)));
    const auto folder = chatImageFolder();
    struct Case {
        const char* name;
        // Makes the storage refuse the picture until the returned undoing runs.
        std::function<std::function<void()>()> refuse;
    };
    std::vector<Case> cases = {
        {"the picture folder is a file",
         [&] {
             // The folder is set aside with its picture inside, and a file takes its name, so that
             // nothing can be created under that path.
             std::filesystem::rename(folder, directory.path() / "pictures");
             EXPECT_TRUE(writeFileAtomically(folder, "not a folder"));
             // The file has to go first, since a folder cannot be renamed onto an existing file.
             return [&] {
                 std::filesystem::remove(folder);
                 std::filesystem::rename(directory.path() / "pictures", folder);
             };
         }},
        // Past the limit a write fails as on a full disk.
        {"the disk is full",
         [] {
             rlimit before{};
             ::getrlimit(RLIMIT_FSIZE, &before);
             rlimit full = before;
             // The soft limit alone is lowered, to 16 bytes for a file. The hard limit stays, so
             // the process may raise the soft one again afterwards.
             full.rlim_cur = 16;
             // The system answers a write past the limit with this signal, which by default ends
             // the process. Ignored, it lets the write fail with an error that the app can report.
             auto signal = std::signal(SIGXFSZ, SIG_IGN);
             ::setrlimit(RLIMIT_FSIZE, &full);
             // Copied, not referenced, because these locals are gone by the time the undoing runs.
             return [before, signal] {
                 ::setrlimit(RLIMIT_FSIZE, &before);
                 // The limit is lifted before the signal gets its old handling back, so that no
                 // write can end the process in between.
                 std::signal(SIGXFSZ, signal);
             };
         }},
    };
    // Root is not held back by folder permissions, so the picture would be stored and this case
    // would fail for it.
    if (::geteuid() != 0) {
        cases.push_back({"the picture folder is read-only", [&] {
                             // Without the write permission the files in the folder can still be
                             // listed and opened, but none can be added.
                             std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                                                      std::filesystem::perms::owner_exec);
                             return [&] {
                                 std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
                             };
                         }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The picker is opened while the storage still works, so that the refusal meets the
        // sending of the picture and not the opening of the album.
        openAlbum();
        auto undo = c.refuse();
        bool tapped = ScreenInspector::tapText("beach.png");
        // Undone before the assertion, because leaving the test early would keep the file limit or
        // the changed folder in force. It also means that the picture is stored, or refused,
        // within the tap itself.
        undo();
        ASSERT_TRUE(tapped);
        runUntilThePickerHasGone();
        auto alert = ScreenInspector::visibleAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "提示");
        EXPECT_EQ(alert->message(), "图片无法保存，未发送");
        ASSERT_TRUE(ScreenInspector::answerAlert("确定"));
        EXPECT_EQ(screen->conversationDataRepository.size(), 1u) << "shown as if sent";
        EXPECT_EQ(latestObjectNames(), std::vector<std::string>{"RC:ImgMsg"});
        std::vector<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            kept.push_back(entry.path().filename());
        // Lists everything in the folder, so a half-written or temporary file would show up beside
        // the picture from set-up.
        EXPECT_EQ(kept, std::vector<std::string>{"homework.png"}) << "no part of the picture is left";
    }
}

TEST_F(PrivateConversationScreenTest, AMessageLargerThanTheServiceTakesIsRefusedBeforeItShows) {
    // The character takes three bytes in UTF-8, so the loop stops at 68267 of them, 204801 bytes,
    // the first size not below 200 × 1024.
    std::string text;
    while (text.size() < 200 * 1024) text += "长";
    ASSERT_TRUE(ScreenInspector::typeText(screen->inputTextView, text));
    ASSERT_TRUE(ScreenInspector::pressReturn(screen->inputTextView));
    auto alert = ScreenInspector::visibleAlert();
    ASSERT_TRUE(alert) << "refused without a word";
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "消息过长，无法发送");
    ASSERT_TRUE(ScreenInspector::answerAlert("确定"));
    EXPECT_EQ(screen->conversationDataRepository.size(), 1u) << "shown as if sent";
    // The client must not have stored the message either: the picture from set-up is still the
    // only one.
    EXPECT_EQ(latestObjectNames(), std::vector<std::string>{"RC:ImgMsg"});
    EXPECT_EQ(screen->inputTextView->text(), text) << "kept to be shortened";

    // Shortened to what the service takes, it goes.
    screen->inputTextView->setText(text.substr(0, 120 * 1024));
    // The cut is at 122880 bytes, which is exactly 40960 characters of three bytes, so no
    // character is split and the text stays valid UTF-8.
    ASSERT_TRUE(ScreenInspector::pressReturn(screen->inputTextView));
    EXPECT_FALSE(ScreenInspector::visibleAlert());
    EXPECT_EQ(screen->conversationDataRepository.size(), 2u);
    EXPECT_EQ(latestObjectNames().front(), "RC:TxtMsg");
    // The field is emptied once the message is taken, in contrast to the refusal above.
    EXPECT_EQ(screen->inputTextView->text(), "");
}

TEST_F(PrivateConversationScreenTest, AMessageThatCouldNotBeSentSaysSoAndATapOnItsMarkSendsItAgain) {
    // A relay that is configured but was never reached takes nothing.
    auto& chat = ChatClient::shared();
    chat.setRelayURL("http://127.0.0.1:9");
    ASSERT_TRUE(ScreenInspector::typeText(screen->inputTextView, "离线消息"));
    ASSERT_TRUE(ScreenInspector::pressReturn(screen->inputTextView));
    waitFor(ChatMessageCell::kFailedText);
    // Index 0 is the newest message, here the text just typed.
    EXPECT_EQ(chat.getLatestMessages(ChatConversationType::Private, kTeacher, 1)[0].sentStatus,
              ChatSentStatus::Failed);
    // The received picture has no mark.
    std::string screenText = ScreenInspector::describeScreen();
    // The first and the last find agree, so the label occurs no more than once on the screen. The
    // whole screen is printed if they do not.
    EXPECT_EQ(screenText.find("button \"发送"), screenText.rfind("button \"发送")) << screenText;

    // The setting has to change before the tap, or the second try would meet the same failure as
    // the first.
    chat.setRelayURL("");
    ASSERT_TRUE(ScreenInspector::tapText(ChatMessageCell::kFailedText));
    runUntil([&] {
        return chat.getLatestMessages(ChatConversationType::Private, kTeacher, 1)[0].sentStatus ==
               ChatSentStatus::Sent;
    });
    // The client's status can change before the screen has redrawn, so the row's own mark is
    // awaited separately.
    runUntil([&] { return !ScreenInspector::findViewWithText(ChatMessageCell::kSendingText); });
    EXPECT_FALSE(ScreenInspector::findViewWithText(ChatMessageCell::kFailedText));
    // The picture and the one text. Sending it as a new message would make three, both here and in
    // the client.
    EXPECT_EQ(screen->conversationDataRepository.size(), 2u) << "sent again as a new message";
    EXPECT_EQ(chat.getLatestMessages(ChatConversationType::Private, kTeacher, 10).size(), 2u);
}

namespace {

// Names 李老师 by his chat id, after a first answer without a name, as the app's source does.
class TeacherNames : public ChatUserInfoDataSource {
public:
    // The completion is called twice for the teacher, first with no value and then with the name,
    // so a caller that stops listening after the first answer leaves him unnamed.
    void getUserInfo(const std::string& userId, ChatUserInfoCompletion completion) override {
        ++asked;
        completion(std::nullopt);
        // Other ids get the empty answer alone.
        if (userId == "u9") completion(ChatUserInfo{userId, "李老师", ""});
    }
    // Atomic, so that the source may be asked on one thread while the test reads the count on
    // another.
    std::atomic<int> asked = 0;
};

}  // namespace

TEST_F(PrivateConversationScreenTest, ASenderWithoutANameIsAskedAfterOnceAndNamedWhenTheSourceAnswers) {
    auto names = std::make_shared<TeacherNames>();
    // Set after the picture was received and shown, so its row was made without a name and has to
    // be named later.
    ChatClient::shared().setUserInfoDataSource(names);
    // Received before the second screen is made, so that it opens with two messages from the same
    // unnamed sender.
    receiveText(ChatConversationType::Private, kTeacher, "明天上课记得带练习册");
    auto reopened = std::make_shared<PrivateConversationViewController>();
    reopened->targetId = kTeacher;
    show(reopened);
    // The answer may come before or after the text's row is made; both rows are named in the end.
    runUntil([&] {
        std::string shown = ScreenInspector::describeScreen();
        return shown.find("message \"李老师\": \"明天上课记得带练习册\"") != std::string::npos &&
               shown.find("message \"李老师\": \"[图片]\"") != std::string::npos;
    });
    std::string shown = ScreenInspector::describeScreen();
    // While he has no name a row may show his id in its place; once he is named, none may still do
    // so.
    EXPECT_EQ(shown.find("message \"u9\""), std::string::npos) << shown;
    EXPECT_EQ(names->asked.load(), 1) << "asked once for both of his messages";
}
