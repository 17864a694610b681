/*
 * Exercises the pieces of UI that the platform supplies ready-made: alert controllers, two photo
 * pickers, toasts and a text view with a hint. The picker tests point the data root at a temporary
 * folder, fill its photo folder, and only then present a picker and tap a file by name, because
 * the files have to exist before they can be offered. What was picked comes back through small
 * recording delegates. Timed behaviour is checked by advancing the main run loop by hand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "Platform/Foundation/FileLocations.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Platform/TextViewPlaceholder/PlaceholderTextView.h"
#include "Platform/Toast/Toast.h"
#include "Platform/UIKit/AssetPickerController.h"
#include "Platform/UIKit/ListActions.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UIAlertController.h"
#include "Platform/UIKit/UIImagePickerController.h"
#include "Platform/UIKit/UIWindow.h"
#include "UIKitTestSupport.h"
#include "demo-school/TemporaryDirectory.h"
#include "support/ExifJpeg.h"
#include "support/Pixels.h"

using namespace std::chrono_literals;

namespace {

// A screen shown in a window, with its lifecycle written down.
struct Shown {
    // The log is emptied once the window is up, so whatever a test finds in it was caused by the
    // test's own steps. It is declared first because the screen is given its address.
    Shown() : screen(std::make_shared<RecordingScreen>("A", &log)), window(std::make_shared<UIWindow>()) {
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        log.clear();
    }
    std::vector<std::string> log;
    std::shared_ptr<RecordingScreen> screen;
    std::shared_ptr<UIWindow> window;
};

// Keeps each result and counts cancels, but does not dismiss the picker. The picker therefore
// stays up after a pick, and a test can go on to cancel it.
class PickerDelegate : public UIImagePickerControllerDelegate {
public:
    void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController&,
                                                            const Value& info) override {
        picked.push_back(info);
    }
    void imagePickerControllerDidCancel(UIImagePickerController&) override { ++cancels; }
    std::vector<Value> picked;
    int cancels = 0;
};

class AlbumDelegate : public AssetPickerControllerDelegate {
public:
    void assetPickerControllerDidFinishPickingAssets(AssetPickerController&,
                                                     const std::vector<PhotoAsset>& assets) override {
        // Keeps the bare file name, so comparisons do not depend on where the temporary folder
        // lies.
        for (const auto& asset : assets) picked.push_back(asset.file.filename().string());
    }
    std::vector<std::string> picked;
};

}  // namespace

class SystemPickersTest : public UIKitTest {};

TEST_F(SystemPickersTest, AnAlertControllerIsAnsweredLikeAnAlertAndRunsItsHandlerOnceItHasGone) {
    Shown shown;
    std::vector<std::string> handled;
    auto alert = UIAlertController::alertControllerWithTitle("退出", "是否确认退出当前账号？",
                                                             UIAlertControllerStyle::Alert);
    alert->addAction(
        UIAlertAction::actionWithTitle("确定", UIAlertActionStyle::Destructive,
                                       [&](const auto& action) { handled.push_back(action->title()); }));
    alert->addAction(UIAlertAction::actionWithTitle("取消", UIAlertActionStyle::Cancel));
    // Presented with animation, so the run loop is moved on before the screen is examined.
    shown.screen->presentViewController(alert, true);
    RunLoop::main().advance(1s);

    // An alert leaves the presenting screen in its window, so the screen must get no lifecycle
    // calls; the same is checked again after the alert has gone.
    EXPECT_TRUE(shown.log.empty()) << "the screen behind stays on screen";
    EXPECT_EQ(shown.screen->view()->window(), shown.window);
    std::string screen = ScreenInspector::describeScreen();
    // Looks for the alert's section alone, so the screen behind may add lines of its own. The
    // buttons appear in the order the actions were added.
    EXPECT_NE(
        screen.find(
            "alert \"退出\"\n  message \"是否确认退出当前账号？\"\n  button \"确定\"\n  button \"取消\""),
        std::string::npos)
        << screen;

    ASSERT_TRUE(ScreenInspector::answerAlert("确定"));
    // Answering only begins the dismissal. The handler runs after the run loop has moved on, which
    // lets it present something else once the alert is out of the way.
    EXPECT_TRUE(handled.empty()) << "the handler waits for the alert to go";
    RunLoop::main().advance(1s);
    EXPECT_EQ(handled, std::vector<std::string>{"确定"});
    EXPECT_EQ(shown.screen->presentedViewController(), nullptr);
    EXPECT_FALSE(ScreenInspector::visibleAlert());
    EXPECT_TRUE(shown.log.empty());
}

TEST_F(SystemPickersTest, ASheetPutsItsCancelActionLastAndRecordsItsAnchor) {
    Shown shown;
    auto sheet = UIAlertController::alertControllerWithTitle("", "", UIAlertControllerStyle::ActionSheet);
    // Added first on purpose: the button titles below must still list it last, which makes its
    // index 1.
    sheet->addAction(UIAlertAction::actionWithTitle("取消", UIAlertActionStyle::Cancel));
    sheet->addAction(UIAlertAction::actionWithTitle("拍照", UIAlertActionStyle::Default));
    sheet->popoverPresentationController().sourceView = shown.screen->view();
    sheet->popoverPresentationController().sourceRect = CGRectMake(0, 0, 10, 20);
    shown.screen->presentViewController(sheet, false);

    auto buttons = ScreenInspector::visibleAlert();
    ASSERT_TRUE(buttons);
    EXPECT_EQ(buttons->buttonTitles(), (std::vector<std::string>{"拍照", "取消"}));
    EXPECT_EQ(buttons->cancelButtonIndex(), 1);
    // The anchor view is held weakly and has to be locked before use, so the sheet does not keep
    // it alive.
    EXPECT_EQ(sheet->popoverPresentationController().sourceView.lock(), shown.screen->view());
    EXPECT_EQ(sheet->popoverPresentationController().sourceRect, CGRectMake(0, 0, 10, 20));

    ASSERT_TRUE(ScreenInspector::answerAlert("取消"));
    RunLoop::main().advance(1s);
    EXPECT_EQ(shown.screen->presentedViewController(), nullptr);
}

// The photo folder may be a person's own pictures folder elsewhere, as the data folder may be; a
// picture in it that is a link leads out of it and is not offered.
TEST_F(SystemPickersTest, ThePickerOffersThePicturesOfThePhotosFolder) {
    // Both passes use the same files and expectations; they differ only in whether Photos is a
    // real folder or a link to one elsewhere.
    for (bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "a link to a pictures folder" : "a folder");
        TemporaryDirectory device;
        TemporaryDirectory pictures;
        // Set afresh in each pass, since each has a temporary folder of its own.
        FileLocations::setDataRoot(device.path());
        const std::filesystem::path photos = device.path() / "Photos";
        if (linked) {
            std::filesystem::create_directory_symlink(pictures.path(), photos);
        } else {
            std::filesystem::create_directories(photos);
        }
        // The sides differ, so a picture with width and height swapped would fail the size check.
        const std::string png = UIImagePNGRepresentation(*UIImage::imageWithColor(UIColor::redColor(), {3, 2}));
        // Written through the Photos path, so in the linked pass the file lands in the other
        // folder.
        std::ofstream(photos / "beach.png", std::ios::binary) << png;
        std::ofstream(photos / "notes.txt") << "not a picture";
        // A valid picture, so only its being reached by a link can keep it out of the list. It
        // lies in the data root, beside the photo folder and not in it.
        std::ofstream(device.path() / "private.png", std::ios::binary) << png;
        std::filesystem::create_symlink(device.path() / "private.png", photos / "private.png");

        // Created after the files are written, so the picker finds them all when it is presented.
        Shown shown;
        auto delegate = std::make_shared<PickerDelegate>();
        auto picker = std::make_shared<UIImagePickerController>();
        picker->setDelegate(delegate);
        shown.screen->presentViewController(picker, false);

        EXPECT_FALSE(ScreenInspector::findViewWithText("notes.txt"));
        EXPECT_FALSE(ScreenInspector::findViewWithText("private.png"));
        ASSERT_TRUE(ScreenInspector::tapText("beach.png"));
        ASSERT_EQ(delegate->picked.size(), 1u);
        const Value& info = delegate->picked[0];
        EXPECT_EQ(info[UIImagePickerControllerMediaType].string(), "public.image");
        auto original = info[UIImagePickerControllerOriginalImage].objectAs<UIImage>();
        ASSERT_TRUE(original);
        EXPECT_EQ(original->size(), (CGSize{3, 2}));

        // The picker is still up after the pick, so it can be cancelled as well; the delegate then
        // holds one picture and one cancel.
        ASSERT_TRUE(ScreenInspector::tapText("取消"));
        EXPECT_EQ(delegate->cancels, 1);
        // In the linked pass this shows that opening the picker did not replace the link with a
        // folder.
        EXPECT_EQ(std::filesystem::is_symlink(photos), linked) << "the folder a person chose is kept";
    }
}

TEST_F(SystemPickersTest, EveryPictureOfALargeAlbumIsReachableInBothPickers) {
    TemporaryDirectory device;
    FileLocations::setDataRoot(device.path());
    const auto photos = UIImagePickerController::photosDirectory();
    std::filesystem::create_directories(photos);
    constexpr int kPictures = 5000;
    // Encoded once and written for each file, which keeps the setup of 5000 pictures cheap.
    const std::string dot = UIImagePNGRepresentation(*UIImage::imageWithColor(UIColor::redColor(), {1, 1}));
    char name[16];
    for (int i = 0; i < kPictures; ++i) {
        // Four digits with leading zeros make the order by name the same as the order by number. A
        // name takes 9 characters and a terminator, which fits in the 16.
        std::snprintf(name, sizeof name, "p%04d.png", i);
        std::ofstream(photos / name, std::ios::binary) << dot;
    }
    // The pictures tapped, each of its own width so that the one handed over is known.
    const struct Case {
        // In name order these are the first, the twenty-first and the last picture. The rest are
        // one pixel wide, so a width of 2, 3 or 4 identifies the picture.
        const char* name;
        CGFloat width;
    } cases[] = {{"p0000.png", 2}, {"p0020.png", 3}, {"p4999.png", 4}};
    for (const Case& c : cases) {
        // Overwrites three of the files already there, so the total stays at 5000.
        std::ofstream(photos / c.name, std::ios::binary)
            << UIImagePNGRepresentation(*UIImage::imageWithColor(UIColor::blueColor(), {c.width, 1}));
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Each picker gets a screen and window of its own, and the inner block ends the first
            // pair before the second is made.
            Shown shown;
            auto delegate = std::make_shared<AlbumDelegate>();
            auto picker = std::make_shared<AssetPickerController>();
            picker->setDelegate(delegate);
            shown.screen->presentViewController(picker, false);
            EXPECT_TRUE(ScreenInspector::findViewWithText("相机胶卷 (5000)"));
            auto list = ScreenInspector::frontTableView();
            ASSERT_TRUE(list);
            // The list counts all its rows at 44 points each, 220000 in total, so the last picture
            // is within its scrolling range.
            EXPECT_EQ(list->contentSize().height, kPictures * 44);
            // The tap goes by name alone; for the last picture the inspector has to reach a row
            // far beyond the first screenful.
            ASSERT_TRUE(ScreenInspector::tapText(c.name));
            EXPECT_EQ(delegate->picked, std::vector<std::string>{c.name});
        }
        {
            Shown shown;
            auto delegate = std::make_shared<PickerDelegate>();
            auto picker = std::make_shared<UIImagePickerController>();
            picker->setDelegate(delegate);
            shown.screen->presentViewController(picker, false);
            ASSERT_TRUE(ScreenInspector::tapText(c.name));
            ASSERT_EQ(delegate->picked.size(), 1u);
            auto picture = delegate->picked[0][UIImagePickerControllerOriginalImage].objectAs<UIImage>();
            ASSERT_TRUE(picture);
            // This delegate receives an image and no file name, so the width tells which picture
            // was handed over.
            EXPECT_EQ(picture->size(), (CGSize{c.width, 1}));
        }
    }
}

namespace {

// A photo of 48 × 32 pixels as a camera stores it, a colour in each quarter: red, green above;
// blue, white below. Quarters of whole blocks keep their colours through the JPEG.
CGImage storedQuarters() {
    constexpr size_t kWidth = 48, kHeight = 32;
    // Each word holds alpha in its top byte, then red, green and blue, so 0xffff0000 is opaque
    // red.
    const uint32_t quarters[2][2] = {{0xffff0000u, 0xff00ff00u}, {0xff0000ffu, 0xffffffffu}};
    std::vector<uint32_t> words(kWidth * kHeight);
    // Integer division picks the quarter: rows 0 to 15 give 0 and 16 to 31 give 1, while columns
    // change over at 24.
    for (size_t y = 0; y < kHeight; ++y)
        for (size_t x = 0; x < kWidth; ++x) words[y * kWidth + x] = quarters[y * 2 / kHeight][x * 2 / kWidth];
    return CGImage(kWidth, kHeight, std::move(words));
}

// The plain colour of the picture's corner quarter, seen a few pixels in from the corner.
Pixel cornerColour(const CGImage& image, bool right, bool bottom) {
    // Both choices lie four pixels in from their edge: for a width of 48 they are 4 and 43. That
    // keeps the sample away from the borders between quarters.
    size_t x = right ? image.width() - 5 : 4;
    size_t y = bottom ? image.height() - 5 : 4;
    Pixel seen = image.pixelAt(x, y);
    for (Pixel plain : {kRed, kGreen, kBlue, kWhite}) {
        // JPEG does not keep values exactly, so each channel may be off by up to 23. Anything that
        // near a plain colour is returned as that colour, and callers can compare for equality.
        auto near = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) < 24; };
        if (near(seen.red, plain.red) && near(seen.green, plain.green) && near(seen.blue, plain.blue))
            return plain;
    }
    // No plain colour matched, so the pixel itself is returned, and a failing check then prints
    // what was really there.
    return seen;
}

}  // namespace

TEST_F(SystemPickersTest, APhotoIsTurnedAsItsOrientationTagSaysAndOneWithoutASensibleTagIsKeptAsStored) {
    TemporaryDirectory device;
    FileLocations::setDataRoot(device.path());
    const auto photos = UIImagePickerController::photosDirectory();
    std::filesystem::create_directories(photos);
    const std::string jpeg = jpegOf(storedQuarters());
    auto tagged = [&](uint16_t value) { return withExif(jpeg, exifTiff({{.value = value}})); };
    // Tags 5 to 8 swap the sides, so 48 by 32 becomes 32 by 48. With 6 the picture turns a quarter
    // clockwise: the stored bottom left, blue, moves to the top left, and red moves to the top
    // right. Values 0 and 9 lie outside the range 1 to 8, and the last case stores 6 in a field of
    // the wrong type; these three keep the stored layout.
    const struct Case {
        const char* name;
        std::string bytes;
        CGSize size;
        // The colours of the upright picture's corners: top left, top right, bottom left, bottom right.
        Pixel corners[4];
    } cases[] = {
        {"no tag", jpeg, {48, 32}, {kRed, kGreen, kBlue, kWhite}},
        {"1 up", tagged(1), {48, 32}, {kRed, kGreen, kBlue, kWhite}},
        {"2 mirrored", tagged(2), {48, 32}, {kGreen, kRed, kWhite, kBlue}},
        {"3 upside down", tagged(3), {48, 32}, {kWhite, kBlue, kGreen, kRed}},
        {"4 upside down mirrored", tagged(4), {48, 32}, {kBlue, kWhite, kRed, kGreen}},
        {"5 left mirrored", tagged(5), {32, 48}, {kRed, kBlue, kGreen, kWhite}},
        {"6 right", tagged(6), {32, 48}, {kBlue, kRed, kWhite, kGreen}},
        {"6 right, little-endian",
         withExif(jpeg, exifTiff({{.value = 6}}, false)),
         {32, 48},
         {kBlue, kRed, kWhite, kGreen}},
        {"7 right mirrored", tagged(7), {32, 48}, {kWhite, kGreen, kBlue, kRed}},
        {"8 left", tagged(8), {32, 48}, {kGreen, kWhite, kRed, kBlue}},
        {"0", tagged(0), {48, 32}, {kRed, kGreen, kBlue, kWhite}},
        {"9", tagged(9), {48, 32}, {kRed, kGreen, kBlue, kWhite}},
        {"6 as a long",
         withExif(jpeg, exifTiff({{.type = 4, .value = 6}})),
         {48, 32},
         {kRed, kGreen, kBlue, kWhite}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name becomes the file name. Files from earlier cases stay in the folder, so
        // the tap has to pick the right one by its full name.
        const auto file = photos / (std::string(c.name) + ".jpg");
        std::ofstream(file, std::ios::binary) << c.bytes;
        Shown shown;
        auto delegate = std::make_shared<PickerDelegate>();
        auto picker = std::make_shared<UIImagePickerController>();
        picker->setDelegate(delegate);
        shown.screen->presentViewController(picker, false);
        ASSERT_TRUE(ScreenInspector::tapText(file.filename().string()));
        ASSERT_EQ(delegate->picked.size(), 1u);
        // The same file is read by two routes, the image picker's result and the asset's
        // full-screen image, and both have to agree.
        for (const auto& picture :
             {delegate->picked[0][UIImagePickerControllerOriginalImage].objectAs<UIImage>(),
              PhotoAsset{file}.fullScreenImage()}) {
            ASSERT_TRUE(picture && picture->cgImage());
            EXPECT_EQ(picture->size(), c.size);
            // The pixels themselves are turned, so the image must report Up; a leftover
            // orientation would make whoever draws it turn it a second time.
            EXPECT_EQ(picture->imageOrientation(), UIImageOrientation::Up) << "turned in its pixels";
            const CGImage& pixels = *picture->cgImage();
            // The four calls follow the order of the table: top left, top right, bottom left,
            // bottom right.
            EXPECT_EQ(cornerColour(pixels, false, false), c.corners[0]);
            EXPECT_EQ(cornerColour(pixels, true, false), c.corners[1]);
            EXPECT_EQ(cornerColour(pixels, false, true), c.corners[2]);
            EXPECT_EQ(cornerColour(pixels, true, true), c.corners[3]);
        }
    }
}

TEST_F(SystemPickersTest, TheCameraIsTheDevicesAndTheLibraryIsAlwaysThere) {
    EXPECT_FALSE(UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType::Camera));
    EXPECT_TRUE(
        UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType::PhotoLibrary));
    // The setting is static and outlives the test, so it is put back at the end. The checks
    // between are EXPECT, which lets that last line run even when one fails.
    UIImagePickerController::setCameraAvailable(true);
    EXPECT_TRUE(UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType::Camera));
    UIImagePickerController::setCameraAvailable(false);
}

TEST_F(SystemPickersTest, AToastShowsItsTextForItsTimeAndANewOneTakesItsPlace) {
    auto view = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
    auto first = makeToast(view, "第一条", 2.0, ToastPosition::Bottom);
    ASSERT_TRUE(first);
    // The toast may touch the bottom area but has to start inside the view, which is 568 points
    // high.
    EXPECT_LT(first->frame().origin.y, 568);
    EXPECT_GT(CGRectGetMaxY(first->frame()), 500) << "at the bottom";
    auto second = makeToast(view, "反馈提交成功!", 2.0, ToastPosition::Bottom);
    // The first toast goes at once, without waiting for its time or for the run loop.
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(second->superview(), view);
    // At 1.9 of its 2 seconds the toast is still up; another 200 ms brings it to 2.1, and it has
    // gone.
    RunLoop::main().advance(1900ms);
    EXPECT_EQ(second->superview(), view);
    RunLoop::main().advance(200ms);
    EXPECT_EQ(second->superview(), nullptr);
    // An empty text yields no toast, so callers must be ready for a null result.
    EXPECT_FALSE(makeToast(view, "", 2.0, ToastPosition::Bottom));
}

TEST_F(SystemPickersTest, ATextViewShowsItsHintOnlyWhileEmpty) {
    auto hint = std::make_shared<PlaceholderTextView>(CGRectMake(0, 0, 300, 100));
    hint->setPlaceholder("请填写建议");
    // The view describes itself directly into this object, so it needs no window or screen around
    // it.
    ScreenDescription empty;
    hint->describe(empty);
    EXPECT_EQ(empty.text(), "text view placeholder \"请填写建议\"\n");
    EXPECT_EQ(hint->inputPlaceholder(), "请填写建议");
    hint->setText("太慢了");
    EXPECT_FALSE(hint->isShowingPlaceholder());
    // A fresh description, so its text covers the typed state alone. The entry has changed its
    // form as well: the word placeholder has gone and the typed text stands in its place.
    ScreenDescription typed;
    hint->describe(typed);
    EXPECT_EQ(typed.text(), "text view \"太慢了\"\n");
}
