/*
 * Drives the drawing board through its own controls: the board is presented over a plain first
 * screen, strokes and taps go in as touches, and the results are read from brushes, button images,
 * pixels of the sent picture and folders on disk. A test that needs a board calls open() first,
 * because it fills the board and surface that the other helpers use. Sent messages arrive in sent
 * through the block that open() installs, and sendTheOnePicture() turns one back into pixels. The
 * button status, the camera switch and the snapshot store are shared objects that outlive a single
 * board.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "Categories/ColorUtil.h"
#include "Controllers/GraffitiBoard/GraffitiBoardViewController.h"
#include "Platform/Chat/ChatImagePicture.h"
#include "Platform/Foundation/DirectoryWalk.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Platform/Graphics/UIGraphics.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Utils/Chat/ChatImageMessageBlock.h"
#include "Views/GraffitiBoard/GraffitiBoardButtonManage.h"
#include "Views/GraffitiBoard/ImageManger.h"
#include "Views/GraffitiBoard/KeptSnapshots.h"
#include "Views/GraffitiBoard/LostSnapshots.h"
#include "Views/GraffitiBoard/PencilBrush.h"
#include "Views/GraffitiBoard/ShapeBrushes.h"
#include "demo-school/TemporaryDirectory.h"
#include "support/HostileFiles.h"
#include "support/Pixels.h"
#include "support/ShellFixture.h"
#include "support/ReadFile.h"

namespace {

// Makes a picture of one flat colour at scale 1, so its size in points is also its size in pixels:
// {200, 100} gives 200 x 100 pixels. The image has to be read before the context is ended, because
// it is taken from the current one.
UIImagePtr filled(CGSize size, const UIColor& color) {
    UIGraphicsBeginImageContextWithOptions(size, false, 1);
    UIGraphicsGetCurrentContext()->fillRect({{0, 0}, size}, color);
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

// The board presented over a plain first screen, as a chat presents it.
class GraffitiBoardScreenTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Leaves a status other than 0 on the shared object before any board exists, so the
        // opening test's expectation of 0 proves that opening a board resets it.
        GraffitiBoardButtonManage::shareManage().setStatus(2);
        app = installDelegate(std::make_shared<UIViewController>());
    }

    void TearDown() override {
        board.reset();
        // The camera switch and the status outlive a test, so both are put back before the next
        // one starts; the camera test turns the switch on.
        UIImagePickerController::setCameraAvailable(false);
        GraffitiBoardButtonManage::shareManage().setStatus(0);
        ShellFixture::TearDown();
    }

    // Presents a board, waits until it is the top screen and keeps it with its surface. Without
    // withBlock the model's block stays empty, and without an image the board starts on a blank
    // page. The image is set before presenting, so the board finds it when it loads. A failed
    // assertion ends only this helper, not the test that called it.
    void open(const UIImagePtr& image = nullptr, bool withBlock = true) {
        model = create<GraffitiBoardViewModel>(app->services);
        if (withBlock) {
            model->block = [this](const std::shared_ptr<ChatImageMessage>& message) {
                sent.push_back(message);
            };
        }
        if (image) model->image.set(image);
        app->services->presentViewModel(model, false, [] {});
        runUntil([&] { return boardOnTop() != nullptr; });
        board = boardOnTop();
        ASSERT_TRUE(board);
        surface = board->paintingView->paintingView;
    }

    // Null when the stack has no navigation controller or when its top screen is of another class;
    // both the wait in open() and closed() rest on this.
    std::shared_ptr<GraffitiBoardViewController> boardOnTop() const {
        auto navigation = app->navigationControllerStack->topNavigationController();
        return navigation
                   ? std::dynamic_pointer_cast<GraffitiBoardViewController>(navigation->topViewController())
                   : nullptr;
    }

    bool closed() const { return boardOnTop() == nullptr; }
    // What the board presents over itself (a picker), if anything.
    std::shared_ptr<UIViewController> presented() const {
        // A picker may be presented by the navigation controller that holds the board, so that one
        // is asked first, and the board itself only when it has none.
        auto navigation = board->navigationController();
        return navigation ? navigation->presentedViewController() : board->presentedViewController();
    }

    // Draws one bent stroke through three fixed points of the surface. They are converted to
    // window coordinates at the time of drawing, so the stroke meets the same surface points
    // wherever layout has put the surface.
    void stroke() {
        // Where the surface is shown once it has been centred.
        board->view()->window()->layoutNow();
        std::vector<CGPoint> points;
        for (CGPoint p : {CGPointMake(100, 250), CGPointMake(160, 280), CGPointMake(220, 300)})
            points.push_back(surface->convertPointToView(p, nullptr));
        ASSERT_TRUE(ScreenInspector::drawStroke(points));
    }

    // A straight stroke across the board at height `y` of the surface.
    void strokeAcross(CGFloat y) {
        // Layout has to be finished before the conversion, or the points would be worked out from
        // an earlier position of the surface.
        board->view()->window()->layoutNow();
        ASSERT_TRUE(ScreenInspector::drawStroke(
            {surface->convertPointToView({60, y}, nullptr), surface->convertPointToView({260, y}, nullptr)}));
    }
    // Sends the board and decodes the one picture it sent; null when it sent none or nothing readable.
    std::shared_ptr<UIImage> sendTheOnePicture() {
        if (!ScreenInspector::tapText("发送")) return nullptr;
        runUntil([&] { return closed(); });
        // The helper does not empty sent, so a test that sends more than once must clear it
        // between rounds or the count is no longer 1.
        if (sent.size() != 1u) return nullptr;
        auto bytes = readFile(ownChatPictureFile(sent.front()->imageUri).value_or(""));
        return bytes ? imageWithPNGData(*bytes) : nullptr;
    }
    // Checks the button before each tap, so asking for more undos than the board offers fails at
    // the first one refused. The printed number is the index of that undo, counted from 0.
    void undo(int times) {
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(board->undoButton->isEnabled()) << i;
            ASSERT_TRUE(ScreenInspector::tap(board->undoButton)) << i;
        }
    }

    unsigned status() const { return GraffitiBoardButtonManage::shareManage().nowState(); }
    // Buttons are told apart by image name, since the selected and the plain look of a tool are
    // separate images, such as pen_select.png and pen.png.
    std::string imageOf(const std::shared_ptr<UIButton>& button) const {
        return button->imageForState(UIControlStateNormal)->name();
    }
    // Pen, picture and eraser as the bottom bar shows them.
    std::vector<std::string> tools() const {
        return {imageOf(board->penButton), imageOf(board->pictButton), imageOf(board->eraserButton)};
    }
    // Also false while the panel's window has not been made yet.
    bool panelShown() const { return board->toolsWindow() && !board->toolsWindow()->isHidden(); }
    // Runs the width and colour notifications, which the board takes on a later turn.
    void settle() { RunLoop::main().runOnce(); }

    std::shared_ptr<AppDelegate> app;
    std::shared_ptr<GraffitiBoardViewModel> model;
    std::shared_ptr<GraffitiBoardViewController> board;
    std::shared_ptr<PaintingView> surface;
    std::vector<std::shared_ptr<ChatImageMessage>> sent;
};

TEST_F(GraffitiBoardScreenTest, OpensWithARedPencilNoUndoAndAClosedPanel) {
    open();
    EXPECT_EQ(board->title(), "手绘");
    EXPECT_EQ(status(), 0u);
    EXPECT_FALSE(panelShown());
    auto pencil = std::dynamic_pointer_cast<PencilBrush>(surface->paintBrush());
    ASSERT_TRUE(pencil);
    EXPECT_DOUBLE_EQ(pencil->lineWidth(), 2.25);
    EXPECT_EQ(pencil->lineColor(), UIColor::redColor());
    EXPECT_EQ(imageOf(board->undoButton), "notundo.png");
    EXPECT_FALSE(board->undoButton->isEnabled());

    // One stroke is enough to switch the undo button on, and taking that stroke back switches it
    // off again, image included.
    stroke();
    EXPECT_EQ(imageOf(board->undoButton), "undo.png");
    EXPECT_TRUE(board->undoButton->isEnabled());
    ASSERT_TRUE(ScreenInspector::tap(board->undoButton));
    EXPECT_EQ(imageOf(board->undoButton), "notundo.png");
}

// Walks one board through eighteen presses, each row starting at the status where the row before
// ended. The panel is open in statuses 1 and 2 and closed in 0 and 3. Closing the picture panel
// brings back the drawing tool used before it: pict at 2 ends with the pen selected in the fourth
// row, but with the eraser in the twelfth, because the eraser was chosen two rows earlier.
TEST_F(GraffitiBoardScreenTest, ToolButtonsFollowTheStatusTableRowByRow) {
    open();
    struct Step {
        const char* press;
        unsigned statusBefore;
        unsigned statusAfter;
        bool panel;
        std::vector<std::string> tools;
    };
    const std::vector<std::string> pen{"pen_select.png", "pict.png", "eraser.png"};
    const std::vector<std::string> pict{"pen.png", "pict_select.png", "eraser.png"};
    const std::vector<std::string> eraser{"pen.png", "pict.png", "eraser_select.png"};
    const Step steps[] = {
        {"pen", 0, 1, true, pen},        {"pen", 1, 0, false, pen},       {"pict", 0, 2, true, pict},
        {"pict", 2, 0, false, pen},      {"eraser", 0, 3, false, eraser}, {"undo", 3, 0, false, eraser},
        {"pen", 0, 1, true, pen},        {"pict", 1, 2, true, pict},      {"pen", 2, 1, true, pen},
        {"eraser", 1, 3, false, eraser}, {"pict", 3, 2, true, pict},      {"pict", 2, 0, false, eraser},
        {"eraser", 0, 3, false, eraser}, {"eraser", 3, 3, false, eraser}, {"pen", 3, 1, true, pen},
        {"undo", 1, 0, false, pen},      {"pict", 0, 2, true, pict},      {"eraser", 2, 3, false, eraser},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.press) + " at " + std::to_string(step.statusBefore));
        // The rows build on each other, so a wrong starting status stops the test here instead of
        // producing a string of misleading failures.
        ASSERT_EQ(status(), step.statusBefore);
        std::string press = step.press;
        auto button = press == "pen"    ? board->penButton
                      : press == "pict" ? board->pictButton
                      : press == "undo" ? board->undoButton
                                        : board->eraserButton;
        // Undo is disabled with nothing drawn: its action is what the tap would run.
        if (press == "undo") {
            board->undoAction();
        } else {
            ASSERT_TRUE(ScreenInspector::tap(button));
        }
        settle();
        EXPECT_EQ(status(), step.statusAfter);
        EXPECT_EQ(panelShown(), step.panel);
        EXPECT_EQ(tools(), step.tools);
    }
}

TEST_F(GraffitiBoardScreenTest, ATouchOutsideTheOpenPanelClosesItAndRestoresTheButtons) {
    open();
    for (const char* button : {"pen", "pict"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(
            ScreenInspector::tap(std::string(button) == "pen" ? board->penButton : board->pictButton));
        settle();
        ASSERT_TRUE(panelShown());
        // The touch outside the panel is an ordinary stroke on the surface. Both rounds use the
        // same board, so the second depends on the first having returned the status to 0.
        stroke();
        EXPECT_FALSE(panelShown());
        EXPECT_EQ(status(), 0u);
        EXPECT_EQ(tools(), (std::vector<std::string>{"pen_select.png", "pict.png", "eraser.png"}));
    }
}

TEST_F(GraffitiBoardScreenTest, BrushWidthsFollowThePanelTheEraserAndTheZoom) {
    open();
    ASSERT_TRUE(ScreenInspector::tap(board->eraserButton));
    auto brush = surface->paintBrush();
    ASSERT_TRUE(std::dynamic_pointer_cast<EraserBrush>(brush));
    // Twice the 2.25 that the pencil starts with.
    EXPECT_EQ(brush->lineWidth(), 4.5) << "the panel has given no width yet";
    EXPECT_EQ(brush->lineColor(), UIColor::whiteColor());

    ASSERT_TRUE(ScreenInspector::tap(board->penButton));
    settle();
    auto pencil = surface->paintBrush();
    // The second cast rules the eraser out, so the check holds even if an EraserBrush also passes
    // as a PencilBrush.
    ASSERT_TRUE(std::dynamic_pointer_cast<PencilBrush>(pencil) &&
                !std::dynamic_pointer_cast<EraserBrush>(pencil));
    EXPECT_EQ(pencil->lineColor(), colorWithHexString("#e53d3b")) << "the first showing chose colour 0";
    EXPECT_DOUBLE_EQ(pencil->lineWidth(), 6);

    auto panel = board->settingBoardView();
    ASSERT_TRUE(ScreenInspector::tap(panel->rectangleButton));
    EXPECT_TRUE(std::dynamic_pointer_cast<RectangleBrush>(surface->paintBrush()));
    ASSERT_TRUE(panel->sliderView->slideTo(0.5));
    settle();
    EXPECT_DOUBLE_EQ(surface->paintBrush()->lineWidth(), 13);

    // No settle() follows, because the zoom must reach the brush at once, unlike a width sent by
    // the panel.
    board->paintingView->setZoomScale(2);
    EXPECT_DOUBLE_EQ(surface->paintBrush()->lineWidth(), 6.5) << "the width shrinks with the zoom";
    ASSERT_TRUE(panel->sliderView->slideTo(1));
    settle();
    EXPECT_DOUBLE_EQ(surface->paintBrush()->lineWidth(), 20) << "the slider sets it undivided";

    ASSERT_TRUE(ScreenInspector::tap(board->eraserButton));
    EXPECT_DOUBLE_EQ(surface->paintBrush()->lineWidth(), 40) << "twice the panel's width";
}

// Takes both routes to a picture on one board and checks the status each leaves: 2 after the
// refusal for want of a camera, 0 with the pen selected after a cancelled picker, and 2 after a
// picture was chosen.
TEST_F(GraffitiBoardScreenTest, PicturesComeFromTheCameraOrTheAlbum) {
    open();
    ASSERT_TRUE(ScreenInspector::tap(board->pictButton));
    ASSERT_TRUE(ScreenInspector::tapText("拍照"));
    auto alert = ScreenInspector::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "你没有摄像头");
    ASSERT_TRUE(ScreenInspector::answerAlert("确定"));
    EXPECT_EQ(status(), 2u);

    UIImagePickerController::setCameraAvailable(true);
    // The alert left the status at 2, so the first tap closes the picture panel and the second
    // opens it again before the camera entry is pressed.
    ASSERT_TRUE(ScreenInspector::tap(board->pictButton));
    ASSERT_TRUE(ScreenInspector::tap(board->pictButton));
    ASSERT_TRUE(ScreenInspector::tapText("拍照"));
    runUntil([&] { return presented() != nullptr; });
    auto camera = std::dynamic_pointer_cast<UIImagePickerController>(presented());
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->sourceType, UIImagePickerControllerSourceType::Camera);
    camera->cancel();
    runUntil([&] { return !presented(); });
    EXPECT_EQ(status(), 0u);
    EXPECT_EQ(tools(), (std::vector<std::string>{"pen_select.png", "pict.png", "eraser.png"}));

    // The file has to be in the photos directory before the album opens, because the test then
    // waits for its name to appear in the list.
    std::filesystem::create_directories(UIImagePickerController::photosDirectory());
    ASSERT_TRUE(writeFileAtomically(UIImagePickerController::photosDirectory() / "beach.png",
                                    UIImagePNGRepresentation(*filled({1280, 960}, UIColor::blueColor()))));
    stroke();
    ASSERT_TRUE(ScreenInspector::tap(board->pictButton));
    ASSERT_TRUE(ScreenInspector::tapText("相册"));
    runUntil([&] { return ScreenInspector::findViewWithText("beach.png") != nullptr; });
    ASSERT_TRUE(ScreenInspector::tapText("beach.png"));
    runUntil([&] { return !presented(); });
    EXPECT_EQ(surface->backgroundImage()->size(), CGSizeMake(1280, 960));
    // The layer shows the picture at a quarter of each side, 1280 / 4 = 320 and 960 / 4 = 240,
    // while the background image keeps its full size.
    EXPECT_EQ(surface->imageLayer->bounds(), CGRectMake(0, 0, 320, 240));
    EXPECT_FALSE(surface->canUndo.get()) << "a new picture takes the strokes away";
    EXPECT_EQ(status(), 2u);
}

// What counts is whether a stroke is on the board at the moment of sending. An undone stroke, or a
// picture alone, closes the board without a call to the block. Each case opens a board of its own.
TEST_F(GraffitiBoardScreenTest, SendHandsOverThePictureOnlyWhenStrokesShow) {
    struct Case {
        const char* name;
        bool picture;
        int strokes;
        bool undo;
        bool sends;
    };
    const Case cases[] = {{"nothing drawn", false, 0, false, false},
                          {"one stroke undone", false, 1, true, false},
                          {"a picture without strokes", true, 0, false, false},
                          {"a stroke over a picture", true, 1, false, true},
                          {"a stroke on the blank page", false, 1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        open(c.picture ? filled({200, 100}, UIColor::blueColor()) : nullptr);
        for (int i = 0; i < c.strokes; ++i) stroke();
        if (c.undo) {
            ASSERT_TRUE(ScreenInspector::tap(board->undoButton));
        }
        ASSERT_TRUE(ScreenInspector::tapText("发送"));
        runUntil([&] { return closed(); });
        EXPECT_TRUE(closed());
        // Fatal, because the lines below read sent.front(), which needs an entry.
        ASSERT_EQ(sent.size(), c.sends ? 1u : 0u);
        if (!c.sends) continue;
        auto bytes = readFile(ownChatPictureFile(sent.front()->imageUri).value_or(""));
        ASSERT_TRUE(bytes);
        auto picture = imageWithPNGData(*bytes);
        ASSERT_TRUE(picture);
        if (c.picture) {
            EXPECT_EQ(picture->cgImage()->width(), 400u) << "the picture's area at the screen's scale";
            // A picture 200 points wide comes out 400 pixels wide, so there are two pixels to a
            // point. Pixel (4, 4) is point (2, 2), away from the stroke and still blue, and point
            // (40, 9) is read at (80, 18).
            EXPECT_EQ(picture->cgImage()->pixelAt(4, 4), (Pixel{0, 0, 255, 255}));
            // The stroke's first dot: (100, 250) of the view is (40, 9) on the picture.
            EXPECT_EQ(picture->cgImage()->pixelAt(80, 18), (Pixel{255, 0, 0, 255}));
        }
    }
}

// With a stroke on the board and no block to take the picture, Send must leave the board open so
// that the drawing is not lost; Cancel still has to close it.
TEST_F(GraffitiBoardScreenTest, WithoutABlockSendDoesNothingWhileSomethingIsDrawnAndCancelCloses) {
    open(nullptr, false);
    stroke();
    ASSERT_TRUE(ScreenInspector::tapText("发送"));
    // Gives a close that was started by mistake one turn to show itself before the check.
    RunLoop::main().runOnce();
    EXPECT_FALSE(closed());
    ASSERT_TRUE(ScreenInspector::tapText("取消"));
    runUntil([&] { return closed(); });
    EXPECT_TRUE(closed());
}

TEST_F(GraffitiBoardScreenTest, ObserversEndWithTheScreen) {
    open();
    std::weak_ptr<GraffitiBoardViewController> gone = board;
    ASSERT_TRUE(ScreenInspector::tapText("取消"));
    runUntil([&] { return closed(); });
    // The fixture's own strong references have to go first, or the weak pointer could not expire.
    board.reset();
    surface.reset();
    model.reset();
    runUntil([&] { return gone.expired(); });
    ASSERT_TRUE(gone.expired());
    // Both notifications are posted after the board is destroyed, and the turn that follows runs
    // whatever was put off. There is nothing to compare: the test passes when no leftover observer
    // touches the dead board.
    NotificationCenter::defaultCenter().postNotificationName(kTapActionNotification);
    NotificationCenter::defaultCenter().postNotificationName(kSendColorAndWidthNotification);
    RunLoop::main().runOnce();
}

// Here the block and the picture travel in the parameter dictionary instead of being set on the
// model as open() does. The picture is compared by pointer, so the model has to hold the same
// object and not a copy. A model made without parameters has the default title and neither of the
// two.
TEST_F(GraffitiBoardScreenTest, AChatMayHandOverTheBlockAndThePictureAsParameters) {
    int calls = 0;
    auto block = std::make_shared<ChatImageMessageBlock>([&](std::shared_ptr<ChatImageMessage>) { ++calls; });
    auto picture = filled({200, 100}, UIColor::blueColor());
    auto handed = create<GraffitiBoardViewModel>(
        app->services, Value::Dictionary{{"block", Value(block)}, {"image", Value(picture)}});
    EXPECT_EQ(handed->image.get(), picture);
    ASSERT_TRUE(handed->block);
    // The model's block must lead to the one handed in, which shows as calls going from 0 to 1.
    handed->block(nullptr);
    EXPECT_EQ(calls, 1);

    auto plain = create<GraffitiBoardViewModel>(app->services);
    EXPECT_EQ(plain->title.get(), "手绘");
    EXPECT_FALSE(plain->block);
    EXPECT_EQ(plain->image.get(), nullptr);
}

// Stroke i runs across the board at height 60 + 12 i, so the sent picture tells which are on it.
TEST_F(GraffitiBoardScreenTest, EveryStrokeUndoesToTheBlankPageAndSendSendsWhatTheBoardShows) {
    auto heightOf = [](int stroke) { return static_cast<CGFloat>(60 + 12 * stroke); };
    open();
    // The last of the forty strokes runs at height 60 + 12 x 39 = 528. Each needs an undo step of
    // its own, back to a layer that has no bitmap at all.
    for (int i = 0; i < 40; ++i) strokeAcross(heightOf(i));
    undo(40);
    EXPECT_FALSE(board->undoButton->isEnabled());
    EXPECT_FALSE(surface->canUndo.get());
    EXPECT_FALSE(surface->paintingLayer->bitmap) << "the blank page";

    // Goes on from the emptied board: 22 strokes less 20 undos leave strokes 0 and 1, at heights
    // 60 and 72.
    for (int i = 0; i < 22; ++i) strokeAcross(heightOf(i));
    undo(20);
    ASSERT_TRUE(surface->canUndo.get()) << "two strokes are still on the board";
    auto picture = sendTheOnePicture();
    ASSERT_TRUE(picture);
    // The whole board at the screen's scale.
    for (int i = 0; i < 4; ++i) {
        // Column 320 is x = 160, halfway along a stroke from 60 to 260. Stroke 1 at height 72 is
        // read in row 144 and must be red; strokes 2 and 3, in rows 168 and 192, must not be.
        Pixel pixel = picture->cgImage()->pixelAt(320, static_cast<size_t>(2 * heightOf(i)));
        EXPECT_EQ(pixel == (Pixel{255, 0, 0, 255}), i < 2) << "stroke " << i;
    }
}

TEST_F(GraffitiBoardScreenTest, TheSnapshotsGoWhenTheBoardCloses) {
    for (const char* button : {"发送", "取消"}) {
        SCOPED_TRACE(button);
        open();
        for (int i = 0; i < 3; ++i) stroke();
        // The empty block is there for the wait: once it has run, the snapshot writes queued
        // before it are expected to be on disk.
        ImageManger::sharedImageManger().imageIOQueue().sync([] {});
        // Without this check the test would also pass if no snapshot had ever been written.
        ASSERT_FALSE(std::filesystem::is_empty(ImageManger::cachesFolder()));
        ASSERT_TRUE(ScreenInspector::tapText(button));
        runUntil([&] { return closed(); });
        ASSERT_TRUE(closed());
        ImageManger::sharedImageManger().imageIOQueue().sync([] {});
        // is_empty throws on a missing path, so the files must go while the folder itself stays.
        EXPECT_TRUE(std::filesystem::is_empty(ImageManger::cachesFolder()));
    }
}

// The chat service ends the session while the board is open: the board closes with the session's
// screens, and what was drawn on it goes too.
TEST_F(GraffitiBoardScreenTest, TheSnapshotsGoWhenTheSessionEndsWithTheBoardOpen) {
    open();
    for (int i = 0; i < 3; ++i) stroke();
    ImageManger::sharedImageManger().imageIOQueue().sync([] {});
    ASSERT_FALSE(std::filesystem::is_empty(ImageManger::cachesFolder()));

    // The status goes straight to the delegate, so neither of the board's own buttons takes part
    // in this closing.
    app->onConnectionStatusChanged(ChatConnectionStatus::KickedOfflineByOtherClient);
    runUntil([&] { return closed(); });

    ImageManger::sharedImageManger().imageIOQueue().sync([] {});
    EXPECT_TRUE(std::filesystem::is_empty(ImageManger::cachesFolder()));
}

// Stroke i runs across the board at height 60 + 12 i.
TEST_F(GraffitiBoardScreenTest, WhenTheDiskRefusesTheSnapshotsAnUndoStillTakesOnlyItsStroke) {
    open();
    // A file where the folder should be refuses every write, whoever runs the test.
    std::filesystem::remove_all(ImageManger::cachesFolder());
    // The stream is a temporary that closes at the end of the statement, so the file is in place
    // before the first stroke. This comes after open(), so the folder is lost under a board
    // already in use.
    std::ofstream(ImageManger::cachesFolder()) << "not a folder";
    for (int i = 0; i < 30; ++i) strokeAcross(static_cast<CGFloat>(60 + 12 * i));
    undo(1);
    auto picture = sendTheOnePicture();
    ASSERT_TRUE(picture);
    // The first stroke, the last one kept and the one undone. Stroke 28 is read in row 2 x 396 =
    // 792 and stroke 29 in row 816.
    for (int i : {0, 28, 29}) {
        Pixel pixel = picture->cgImage()->pixelAt(320, static_cast<size_t>(2 * (60 + 12 * i)));
        EXPECT_EQ(pixel == (Pixel{255, 0, 0, 255}), i < 29) << "stroke " << i;
    }
}

// Stroke i runs across the board at height 60 + 12 i.
TEST_F(GraffitiBoardScreenTest, WhenTheUndoHistoryEndsSendSendsTheStrokesThatStayOnTheBoard) {
    open();
    // A file where the folder should be refuses every write, whoever runs the test.
    std::filesystem::remove_all(ImageManger::cachesFolder());
    std::ofstream(ImageManger::cachesFolder()) << "not a folder";
    const int strokes = 40;
    for (int i = 0; i < strokes; ++i) strokeAcross(static_cast<CGFloat>(60 + 12 * i));
    // With one snapshot after each stroke, the newest maximumCount of them reach back to the board
    // as it was after this many strokes. If the maximum were 30, kept would be 11: undo(29) would
    // go back to strokes 0 to 10, and no older snapshot would remain.
    const int kept = strokes - static_cast<int>(KeptSnapshots::maximumCount) + 1;
    undo(strokes - kept);
    // One tap more than the snapshots can serve. It must take no stroke away, as the picture below
    // still shows stroke kept - 1, but it leaves the button disabled.
    ASSERT_TRUE(ScreenInspector::tap(board->undoButton));
    ASSERT_FALSE(board->undoButton->isEnabled()) << "the history ends where the snapshots end";

    auto picture = sendTheOnePicture();
    ASSERT_TRUE(picture);
    // Stroke kept - 1 is the newest that can no longer be undone, and stroke kept is the oldest
    // that was.
    for (int i : {0, kept - 1, kept}) {
        Pixel pixel = picture->cgImage()->pixelAt(320, static_cast<size_t>(2 * (60 + 12 * i)));
        EXPECT_EQ(pixel == (Pixel{255, 0, 0, 255}), i < kept) << "stroke " << i;
    }
}

// A message points to a saved picture file, so when saving fails the block must not be called at
// all, and the board stays open with the stroke on it.
TEST_F(GraffitiBoardScreenTest, APictureTheDiskCannotTakeIsNotSentAndTheBoardSaysSo) {
    open();
    stroke();
    std::filesystem::remove_all(chatImageFolder());
    std::ofstream(chatImageFolder()) << "not a folder";
    ASSERT_TRUE(ScreenInspector::tapText("发送"));
    RunLoop::main().runOnce();
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(closed()) << "the drawing is not lost";
    auto alert = ScreenInspector::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "图片无法保存，未发送");
}

// Stroke i runs across the board at height 60 + 12 i; the last is drawn after the loss.
TEST_F(GraffitiBoardScreenTest, UndoesAfterTheSnapshotFolderIsTakenAwayTakeBackOneStrokeEach) {
    // Five strokes come before the loss and one after it, so the two undos cross that point: the
    // first takes back stroke 5, the second stroke 4, which was drawn before the loss. Strokes 0
    // to 3 must remain.
    const int strokes = 6;
    for (const auto& lost : kLostSnapshotsCases) {
        SCOPED_TRACE(lost.name);
        TemporaryDirectory elsewhere;
        sent.clear();
        open();
        for (int i = 0; i < strokes - 1; ++i) strokeAcross(static_cast<CGFloat>(60 + 12 * i));
        // Waits for the snapshots queued so far, so the loss meets finished files and not writes
        // still under way.
        ImageManger::sharedImageManger().imageIOQueue().sync([] {});
        lost.lose(ImageManger::cachesFolder(), elsewhere.path());
        // Taken after lose(), which is given this directory and may change it, so the comparison
        // covers only what the board does afterwards.
        const auto before = pathsBelow(elsewhere.path());
        strokeAcross(static_cast<CGFloat>(60 + 12 * (strokes - 1)));
        undo(2);
        auto picture = sendTheOnePicture();
        ASSERT_TRUE(picture);
        for (int i = 0; i < strokes; ++i) {
            Pixel pixel = picture->cgImage()->pixelAt(320, static_cast<size_t>(2 * (60 + 12 * i)));
            EXPECT_EQ(pixel == (Pixel{255, 0, 0, 255}), i < strokes - 2) << "stroke " << i;
        }
        EXPECT_EQ(pathsBelow(elsewhere.path()), before) << "nothing is written through a link";
    }
}

// The snapshot folder swapped for a link once the board holds it: the board's lock, its snapshot,
// and the removal of a snapshot it cannot keep all stay in the folder it holds. Both folders hold
// a file named as the board's next snapshot.
TEST_F(GraffitiBoardScreenTest, ASnapshotFolderSwappedForALinkWhileDrawingLeadsNothingOutside) {
    ImageManger& store = ImageManger::sharedImageManger();
    const std::filesystem::path folder = ImageManger::cachesFolder();
    const std::filesystem::path parked = folder.parent_path() / "ImageCaches.parked";
    TemporaryDirectory outside;
    struct Case {
        const char* name;
        std::function<void()> draw;
        // Whether the held folder shows what was drawn, the board's lock and the file named as its
        // snapshot as they are then.
        std::function<bool(bool locked, const std::string& snapshot)> made;
    };
    const Case cases[] = {
        {"a stroke", [&] { stroke(); },
         [](bool locked, const std::string& snapshot) { return locked && snapshot != "mine"; }},
        {"a snapshot that cannot be kept", [&] { store.addImage(nullptr); },
         [](bool, const std::string& snapshot) { return snapshot.empty(); }},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the second round this is the link left by the first, and remove deletes the link and
        // not the directory behind it. In the first round it is the real folder, which remove
        // accepts only when empty, so nothing may be drawn before the loop.
        std::filesystem::remove(folder);
        std::filesystem::remove_all(parked);
        std::filesystem::remove_all(outside.path() / "");
        std::filesystem::create_directories(outside.path());
        store.removeAllImages();
        // Worked out after the store has been emptied, so the name matches the index that the
        // coming draw will use.
        const std::filesystem::path snapshot = store.snapshotPath(store.imageIndex + 1);
        const std::string name = snapshot.filename();
        std::ofstream(snapshot) << "mine";
        // Both folders get the same file name with different contents, so it can be told
        // afterwards which of the two files was touched.
        std::ofstream(outside.path() / name) << "theirs";
        // Swaps the folder at the moment it has been opened. Openings of other folders are
        // ignored, and the hook removes itself first, so a later opening does not rename the link.
        setFolderOpenedPauseForTesting([&](std::string_view opened) {
            if (opened != "ImageCaches") return;
            setFolderOpenedPauseForTesting(nullptr);
            // The real folder moves aside while it is held open, and its old name then leads to
            // outside. Work done through the held folder ends up in parked, while work done by
            // path would end up in outside.
            std::filesystem::rename(folder, parked);
            std::filesystem::create_directory_symlink(outside.path(), folder);
        });

        c.draw();
        store.imageIOQueue().sync([] {});
        // Clears the hook even if the folder was never opened, since it refers to locals of this
        // test.
        setFolderOpenedPauseForTesting(nullptr);

        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(outside.path()))
            names.push_back(entry.path().filename());
        // Just the planted file may be here: a lock or another snapshot beside it would have come
        // through the link.
        EXPECT_EQ(names, std::vector<std::string>{name});
        EXPECT_EQ(bytesOf(outside.path() / name), "theirs");
        bool locked = false;
        for (const auto& entry : std::filesystem::directory_iterator(parked))
            locked = locked || entry.path().extension() == ".lock";
        EXPECT_TRUE(c.made(locked, bytesOf(parked / name)));
    }
    // Takes the link away and gives the real folder its name back, because the store is shared
    // with later tests.
    std::filesystem::remove(folder);
    std::filesystem::rename(parked, folder);
}

TEST_F(GraffitiBoardScreenTest, EachShapeOfThePanelDrawsWithItsOwnBrush) {
    open();
    ASSERT_TRUE(ScreenInspector::tap(board->penButton));
    settle();
    auto panel = board->settingBoardView();
    struct Case {
        std::shared_ptr<UIButton> button;
        const std::type_info& kind;
    };
    // Coming last, pointButton has to bring the pencil back after LineBrush. As the first entry it
    // would pass without doing anything, because the board starts with a PencilBrush.
    const Case cases[] = {{panel->ellipseButton, typeid(EllipseBrush)},
                          {panel->rectangleButton, typeid(RectangleBrush)},
                          {panel->lineButton, typeid(LineBrush)},
                          {panel->pointButton, typeid(PencilBrush)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.name());
        ASSERT_TRUE(ScreenInspector::tap(c.button));
        auto brush = surface->paintBrush();
        ASSERT_TRUE(brush);
        // typeid on the reference gives the brush's actual class, and the comparison is exact,
        // where a cast would also accept a derived brush.
        const auto& made = *brush;
        EXPECT_EQ(typeid(made), c.kind);
    }
}

}  // namespace
