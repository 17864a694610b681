#pragma once

#include <memory>

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/AssetPickerController.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImagePickerController.h"
#include "View-Models/GraffitiBoard/GraffitiBoardViewModel.h"
#include "Views/GraffitiBoard/GraffitiBoardCustiomWindow.h"
#include "Views/GraffitiBoard/GraffitiSettingBoardView.h"
#include "Views/GraffitiBoard/PaintingScrollView.h"

// The drawing board ("手绘"): the painting surface between the navigation bar and a bottom bar
// of undo, pen, picture and eraser; the pen and picture buttons open the tool panel in its own
// window. "取消" closes the board; "发送" hands the picture to the view model's block and closes,
// or only closes when no stroke can be undone.
class GraffitiBoardViewController : public KAVOViewController,
                                    public UIImagePickerControllerDelegate,
                                    public AssetPickerControllerDelegate {
public:
    explicit GraffitiBoardViewController(std::shared_ptr<GraffitiBoardViewModel> viewModel);

    void viewDidLoad() override;
    void bindViewModel() override;
    void viewWillDisappear(bool animated) override;

    void backAction();
    void sendImageAction();
    void undoAction();
    void penAction();
    void pictAction();
    void eraserAction();
    // The tool panel's action codes: 0 to 3 a shape, 4 the camera, 5 the album.
    void settingAction(int type);

    void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                            const Value& info) override;
    void imagePickerControllerDidCancel(UIImagePickerController& picker) override;
    void assetPickerControllerDidFinishPickingAssets(AssetPickerController& picker,
                                                     const std::vector<PhotoAsset>& assets) override;
    void assetPickerControllerDidCancel(AssetPickerController& picker) override;

    // Built on first use.
    const std::shared_ptr<GraffitiSettingBoardView>& settingBoardView();
    const std::shared_ptr<GraffitiBoardCustiomWindow>& toolsWindow();

    std::shared_ptr<PaintingScrollView> paintingView;
    std::shared_ptr<UIButton> undoButton;
    std::shared_ptr<UIButton> penButton;
    std::shared_ptr<UIButton> pictButton;
    std::shared_ptr<UIButton> eraserButton;
    unsigned lastStatus = 0;

    std::string className() const override { return "GraffitiBoardViewController"; }

private:
    std::shared_ptr<GraffitiBoardViewModel> boardViewModel() const;
    void setupPaintBrush();
    void addObserver();
    void creatBarButtonItem();
    void buildBottomBar();
    void restoreToolButtons();
    void showButtons(const char* pen, const char* pict, const char* eraser);
    void showPanel();
    void hidePanel();
    // A new brush of `type` in the panel's width and colour, or the default pen's.
    void usePanelBrush(int type);
    // The panel's width when it has one, else `fallback`.
    double panelWidthOr(double fallback);
    UIColor panelColor();
    void dismiss();

    std::shared_ptr<GraffitiSettingBoardView> settingBoardView_;
    std::shared_ptr<GraffitiBoardCustiomWindow> toolsWindow_;
    NotificationObserver tapObserver_;
    NotificationObserver colorAndWidthObserver_;
};
