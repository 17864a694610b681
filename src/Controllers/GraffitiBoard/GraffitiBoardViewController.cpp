/*
 * Runs a drawing board: the bottom bar picks a pen, a picture or the eraser, a panel in its own
 * window sets width, colour and brush, and the result goes to the view model's block as a chat
 * message. The tool status steers what a tap does: 1 goes with the pen panel, 2 with the picture
 * panel, 3 with the eraser and 0 with none. It lives in a shared object, not in the board, so each
 * board resets it when it loads. Undo snapshots are shared too and are removed both at the start
 * and on leaving.
 */
#include "Controllers/GraffitiBoard/GraffitiBoardViewController.h"

#include "Categories/ImageUtil.h"
#include "Platform/ChatUI/ChatConversationViewController.h"
#include "Platform/Reactive/Signal.h"
#include "Platform/UIKit/UIAlertView.h"
#include "Platform/UIKit/UIBarItem.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UIScreen.h"
#include "Views/GraffitiBoard/BaseBrush.h"
#include "Views/GraffitiBoard/GraffitiBoardBars.h"
#include "Views/GraffitiBoard/GraffitiBoardButtonManage.h"
#include "Views/GraffitiBoard/ImageManger.h"
#include "Views/GraffitiBoard/PencilBrush.h"

namespace {

constexpr CGFloat kPanelHeight = 177;
// The pen before the panel has given a width, and the eraser's then.
constexpr double kPenWidth = 2.25;
// Twice the pen's 2.25, the same ratio eraserAction applies to a width from the panel.
constexpr double kEraserWidth = 4.5;

void showNotice(const std::string& message) {
    std::make_shared<UIAlertView>("提示", message, nullptr, "确定", std::vector<std::string>{})->show();
}

GraffitiBoardButtonManage& toolStatus() {
    return GraffitiBoardButtonManage::shareManage();
}

std::shared_ptr<UIButton> titledBarButton(const std::string& title) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(0, 0, 50, 44));
    button->setTitle(title, UIControlStateNormal);
    button->setTintColor(UIColor::whiteColor());
    return button;
}

}  // namespace

GraffitiBoardViewController::GraffitiBoardViewController(std::shared_ptr<GraffitiBoardViewModel> viewModel)
    : KAVOViewController(std::move(viewModel)) {}

std::shared_ptr<GraffitiBoardViewModel> GraffitiBoardViewController::boardViewModel() const {
    return std::static_pointer_cast<GraffitiBoardViewModel>(viewModel());
}

void GraffitiBoardViewController::viewDidLoad() {
    KAVOViewController::viewDidLoad();
    CGSize size = view()->bounds().size;
    view()->setBackgroundColor(UIColor::whiteColor());
    paintingView = PaintingScrollView::create(
        CGRectMake(0, GraffitiBoardBars::kTopHeight, size.width,
                   size.height - GraffitiBoardBars::kTopHeight - GraffitiBoardBars::kBottomHeight));
    paintingView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(paintingView);
    // Must come before setupPaintBrush, whose undo subscription uses undoButton.
    buildBottomBar();

    setupPaintBrush();
    addObserver();
    creatBarButtonItem();
    std::weak_ptr<GraffitiBoardViewController> weak =
        std::static_pointer_cast<GraffitiBoardViewController>(shared_from_this());
    // Divides the width by the zoom so that a stroke looks equally thick on the screen at every
    // scale: 2.25 at zoom 3 becomes 0.75 on the surface, which the zoom draws as 2.25 again.
    paintingView->block = [weak] {
        auto self = weak.lock();
        if (!self || !self->paintingView->paintingView->paintBrush()) return;
        self->paintingView->paintingView->paintBrush()->setLineWidth(self->panelWidthOr(kPenWidth) /
                                                                     self->paintingView->zoomScale());
    };
}

// Four equal buttons share the width: on 320 points each gets 80, and the picture button, index 2,
// starts at 160. Undo starts disabled because nothing has been drawn.
void GraffitiBoardViewController::buildBottomBar() {
    CGSize size = view()->bounds().size;
    auto bar = std::make_shared<UIView>(CGRectMake(0, size.height - GraffitiBoardBars::kBottomHeight,
                                                   size.width, GraffitiBoardBars::kBottomHeight));
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    bar->setBackgroundColor(UIColor::whiteColor());
    CGFloat width = size.width / 4;
    auto make = [&](int index, const char* image) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(CGRectMake(width * index, 0, width, GraffitiBoardBars::kBottomHeight));
        button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
        bar->addSubview(button);
        return button;
    };
    undoButton = make(0, "notundo.png");
    undoButton->setEnabled(false);
    penButton = make(1, "pen_select.png");
    pictButton = make(2, "pict.png");
    eraserButton = make(3, "eraser.png");
    view()->addSubview(bar);
}

// Brings the board to its starting state: a red pen, no snapshots, status 0 and the panel closed.
void GraffitiBoardViewController::setupPaintBrush() {
    auto brush = BaseBrush::brushWithType(0);
    brush->setLineWidth(kPenWidth);
    brush->setLineColor(UIColor::redColor());
    paintingView->paintingView->setPaintBrush(brush);
    std::weak_ptr<GraffitiBoardViewController> weak =
        std::static_pointer_cast<GraffitiBoardViewController>(shared_from_this());
    // The button's enabled state and its image change together, so it cannot look usable while it
    // is disabled.
    disposeBag.add(paintingView->paintingView->canUndo.signal().subscribeNext([weak](const bool& canUndo) {
        auto self = weak.lock();
        if (!self) return;
        self->undoButton->setEnabled(canUndo);
        self->undoButton->setImage(UIImage::imageNamed(canUndo ? "undo.png" : "notundo.png"),
                                   UIControlStateNormal);
    }));
    // Snapshots of an earlier board are never shown on this one.
    ImageManger::sharedImageManger().removeAllImages();
    // Needed because an earlier board may have left another value in the shared status.
    toolStatus().setStatus(0);
    // Hiding goes through toolsWindow(), so this call also creates the panel and its window.
    hidePanel();
}

void GraffitiBoardViewController::addObserver() {
    std::weak_ptr<GraffitiBoardViewController> weak =
        std::static_pointer_cast<GraffitiBoardViewController>(shared_from_this());
    auto& center = NotificationCenter::defaultCenter();
    tapObserver_ = center.addObserver(kTapActionNotification, nullptr, [weak](const Notification&) {
        if (auto self = weak.lock()) self->restoreToolButtons();
    });
    colorAndWidthObserver_ =
        center.addObserver(kSendColorAndWidthNotification, nullptr, [weak](const Notification&) {
            // The change is applied on the main thread, wherever the notification was posted. The
            // brush is looked up at that moment, so the new width and colour go to the one then in
            // use.
            dispatchMain([weak] {
                auto self = weak.lock();
                if (!self) return;
                const auto& brush = self->paintingView->paintingView->paintBrush();
                if (!brush) return;
                brush->setLineWidth(self->panelWidthOr(kPenWidth));
                brush->setLineColor(self->panelColor());
            });
        });
}

void GraffitiBoardViewController::creatBarButtonItem() {
    auto self = std::static_pointer_cast<GraffitiBoardViewController>(shared_from_this());
    auto cancel = titledBarButton("取消");
    cancel->addTarget(self, &GraffitiBoardViewController::backAction, UIControlEventTouchUpInside);
    auto send = titledBarButton("发送");
    send->addTarget(self, &GraffitiBoardViewController::sendImageAction, UIControlEventTouchUpInside);
    navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(cancel));
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(send));
}

void GraffitiBoardViewController::bindViewModel() {
    KAVOViewController::bindViewModel();
    std::weak_ptr<GraffitiBoardViewController> weak =
        std::static_pointer_cast<GraffitiBoardViewController>(shared_from_this());
    // Remembers the last image taken from the model. If the model sends the same one again it is
    // skipped, so it does not replace a photo the user has picked in the meantime.
    auto shown = std::make_shared<UIImagePtr>();
    disposeBag.add(boardViewModel()->image.signal().subscribeNext([weak, shown](const UIImagePtr& image) {
        auto self = weak.lock();
        if (!self || !image || image == *shown) return;
        *shown = image;
        self->paintingView->paintingView->setBackgroundImage(image);
    }));
    auto self = std::static_pointer_cast<GraffitiBoardViewController>(shared_from_this());
    // The four buttons must exist by now; viewDidLoad makes them.
    undoButton->addTarget(self, &GraffitiBoardViewController::undoAction, UIControlEventTouchUpInside);
    penButton->addTarget(self, &GraffitiBoardViewController::penAction, UIControlEventTouchUpInside);
    pictButton->addTarget(self, &GraffitiBoardViewController::pictAction, UIControlEventTouchUpInside);
    eraserButton->addTarget(self, &GraffitiBoardViewController::eraserAction, UIControlEventTouchUpInside);
}

// Tests the field and does not call toolsWindow(), which would create a window only to hide it.
void GraffitiBoardViewController::viewWillDisappear(bool animated) {
    KAVOViewController::viewWillDisappear(animated);
    // The panel's window must not stay over the screen the board goes back to.
    if (toolsWindow_) toolsWindow_->hide();
}

// Created on first use and then kept, so the width and colour chosen in it last as long as the
// board. Its callback holds the board weakly because the board owns the panel.
const std::shared_ptr<GraffitiSettingBoardView>& GraffitiBoardViewController::settingBoardView() {
    if (!settingBoardView_) {
        CGSize screen = UIScreen::mainScreen().bounds().size;
        settingBoardView_ = GraffitiSettingBoardView::create(
            CGRectMake(0, screen.height - GraffitiBoardBars::kBottomHeight, screen.width, kPanelHeight));
        std::weak_ptr<GraffitiBoardViewController> weak =
            std::static_pointer_cast<GraffitiBoardViewController>(shared_from_this());
        settingBoardView_->gainSettingType([weak](int type) {
            if (auto self = weak.lock()) self->settingAction(type);
        });
    }
    return settingBoardView_;
}

// The first call also creates the panel, which the window is built around.
const std::shared_ptr<GraffitiBoardCustiomWindow>& GraffitiBoardViewController::toolsWindow() {
    if (!toolsWindow_) toolsWindow_ = std::make_shared<GraffitiBoardCustiomWindow>(settingBoardView());
    return toolsWindow_;
}

void GraffitiBoardViewController::showPanel() {
    toolsWindow()->show();
}

void GraffitiBoardViewController::hidePanel() {
    toolsWindow()->hide();
}

// A width of 0 or less counts as not chosen yet and gives the fallback.
double GraffitiBoardViewController::panelWidthOr(double fallback) {
    double width = settingBoardView()->gainLineWidth();
    return width > 0 ? width : fallback;
}

// Red until a colour is chosen, as for the first pen in setupPaintBrush.
UIColor GraffitiBoardViewController::panelColor() {
    return settingBoardView()->gainLineColor().value_or(UIColor::redColor());
}

// A new brush type needs a new brush object, so the panel's width and colour have to be set on it
// again.
void GraffitiBoardViewController::usePanelBrush(int type) {
    auto brush = BaseBrush::brushWithType(type);
    brush->setLineWidth(panelWidthOr(kPenWidth));
    brush->setLineColor(panelColor());
    paintingView->paintingView->setPaintBrush(brush);
}

void GraffitiBoardViewController::showButtons(const char* pen, const char* pict, const char* eraser) {
    penButton->setImage(UIImage::imageNamed(pen), UIControlStateNormal);
    pictButton->setImage(UIImage::imageNamed(pict), UIControlStateNormal);
    eraserButton->setImage(UIImage::imageNamed(eraser), UIControlStateNormal);
}

// Shows which drawing tool is in use once the picture button is no longer lit. lastStatus is what
// pictAction found when it opened its panel: 3 lights the eraser, and every other value the pen.
void GraffitiBoardViewController::restoreToolButtons() {
    if (lastStatus == 3) {
        showButtons("pen.png", "pict.png", "eraser_select.png");
    } else {
        showButtons("pen_select.png", "pict.png", "eraser.png");
    }
}

// Undo also closes an open panel, and the status goes to 0 with it so that the next pen tap opens
// the panel again.
void GraffitiBoardViewController::undoAction() {
    auto& surface = *paintingView->paintingView;
    if (surface.canUndo.get()) surface.undo();
    toolStatus().setStatus(0);
    hidePanel();
}

// The first tap opens the pen panel and a second one, with the status at 1, closes it.
void GraffitiBoardViewController::penAction() {
    showButtons("pen_select.png", "pict.png", "eraser.png");
    if (toolStatus().nowState() == 1) {
        toolStatus().setStatus(0);
        hidePanel();
        return;
    }
    // Only an eraser is replaced by the basic pen. A brush picked in the panel stays, so reopening
    // the panel does not lose the choice.
    if (std::dynamic_pointer_cast<EraserBrush>(paintingView->paintingView->paintBrush())) usePanelBrush(0);
    settingBoardView()->setShowType(0);
    showPanel();
    toolStatus().setStatus(1);
}

// The first tap opens the picture panel and a second one, with the status at 2, closes it and
// lights the earlier tool again.
void GraffitiBoardViewController::pictAction() {
    showButtons("pen.png", "pict_select.png", "eraser.png");
    unsigned status = toolStatus().nowState();
    if (status == 2) {
        toolStatus().setStatus(0);
        restoreToolButtons();
        hidePanel();
        return;
    }
    // Saved before the status becomes 2, or restoreToolButtons could not tell that the eraser was
    // in use.
    lastStatus = status;
    toolStatus().setStatus(2);
    settingBoardView()->setShowType(1);
    showPanel();
}

// The eraser takes twice the panel's width: 5 there erases 10 wide. Without a chosen width it uses
// 4.5 and white. The panel closes because the eraser has no settings of its own here.
void GraffitiBoardViewController::eraserAction() {
    showButtons("pen.png", "pict.png", "eraser_select.png");
    toolStatus().setStatus(3);
    auto eraser = BaseBrush::brushWithType(1);
    double width = settingBoardView()->gainLineWidth();
    if (width > 0) {
        eraser->setLineWidth(2 * width);
        eraser->setLineColor(panelColor());
    } else {
        eraser->setLineWidth(kEraserWidth);
        eraser->setLineColor(UIColor::whiteColor());
    }
    paintingView->paintingView->setPaintBrush(eraser);
    hidePanel();
}

// Handles a choice from the panel: 0 to 3 pick a brush, 4 opens the camera and 5 the photo
// library; other values do nothing.
void GraffitiBoardViewController::settingAction(int type) {
    // Maps the panel's position to a brush type: the third button, type 2, gives brush type 4.
    static const int kBrushTypes[] = {0, 2, 4, 6};
    if (type >= 0 && type <= 3) {
        usePanelBrush(kBrushTypes[type]);
        return;
    }
    auto self = std::static_pointer_cast<GraffitiBoardViewController>(shared_from_this());
    if (type == 4) {
        // The panel has its own window and would otherwise lie over the picker or the notice.
        hidePanel();
        // Checked first because UIKit raises an exception when the camera is set as the source on
        // a device without one.
        if (!UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType::Camera)) {
            showNotice("你没有摄像头");
            return;
        }
        auto picker = std::make_shared<UIImagePickerController>();
        picker->sourceType = UIImagePickerControllerSourceType::Camera;
        picker->setDelegate(self);
        presentViewController(picker, true);
    } else if (type == 5) {
        hidePanel();
        auto picker = std::make_shared<AssetPickerController>();
        // One picture is enough, as the board has a single background; the delegate method reads
        // just the first asset.
        picker->maximumNumberOfSelection = 1;
        picker->assetsFilter = AssetsFilter::AllAssets;
        picker->showEmptyGroups = false;
        picker->setDelegate(self);
        presentViewController(picker, true);
    }
}

// If the reply has no original image the background stays as it is, and the picker closes either
// way.
void GraffitiBoardViewController::imagePickerControllerDidFinishPickingMediaWithInfo(
    UIImagePickerController& picker, const Value& info) {
    auto image = info[UIImagePickerControllerOriginalImage].objectAs<UIImage>();
    if (image) paintingView->paintingView->setBackgroundImage(fixOrientation(image));
    picker.dismissViewControllerAnimated(true);
}

void GraffitiBoardViewController::imagePickerControllerDidCancel(UIImagePickerController& picker) {
    std::weak_ptr<GraffitiBoardViewController> weak =
        std::static_pointer_cast<GraffitiBoardViewController>(shared_from_this());
    // The buttons and status are reset only after the picker has gone, and the board may have been
    // closed by then.
    picker.dismissViewControllerAnimated(true, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->restoreToolButtons();
        toolStatus().setStatus(0);
    });
}

// An empty selection passes a null image to the surface, unlike the camera path, which leaves the
// background alone.
void GraffitiBoardViewController::assetPickerControllerDidFinishPickingAssets(
    AssetPickerController&, const std::vector<PhotoAsset>& assets) {
    UIImagePtr first = assets.empty() ? nullptr : assets.front().fullScreenImage();
    paintingView->paintingView->setBackgroundImage(first);
}

// The panel was already closed when the picker opened, so only the buttons and the status need
// resetting.
void GraffitiBoardViewController::assetPickerControllerDidCancel(AssetPickerController&) {
    restoreToolButtons();
    toolStatus().setStatus(0);
}

void GraffitiBoardViewController::backAction() {
    dismiss();
}

// A board without strokes is simply closed and nothing is sent. Otherwise the surface makes the
// message first, and the block receives it only if the picture could be kept; on a failure the
// user sees which kind it was and can try again.
void GraffitiBoardViewController::sendImageAction() {
    const auto& model = boardViewModel();
    auto& surface = *paintingView->paintingView;
    // What shows is sent, also strokes the undo history no longer reaches.
    if (surface.showsStrokes()) {
        if (!model->block) return;
        auto kept = surface.sendImageMessage();
        if (kept.failure != ChatPictureFailure::none) {
            // The drawing stays open, so that it is not lost with the message.
            showNotice(kept.failure == ChatPictureFailure::unreadable
                           ? ChatConversationViewController::kUnreadablePictureText
                           : ChatConversationViewController::kUnstorablePictureText);
            return;
        }
        // Called before the board is dismissed, so the message is handed over while the board and
        // its model still exist.
        model->block(kept.message);
    }
    dismiss();
}

// The way out for both cancel and a finished send, so the snapshots are cleared in one place.
void GraffitiBoardViewController::dismiss() {
    // Whether sent or cancelled, the drawing is done with: its snapshots would only fill the disk.
    ImageManger::sharedImageManger().removeAllImages();
    viewModel()->services()->dismissViewModelAnimated(true, [] {});
}
