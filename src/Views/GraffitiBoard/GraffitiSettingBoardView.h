#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UIKit/NSIndexPath.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UICollectionView.h"
#include "Views/GraffitiBoard/BallColorModel.h"
#include "Views/GraffitiBoard/ColorBall.h"
#include "Views/GraffitiBoard/PlimoSlider.h"

// The drawing board's tool panel: four shapes, ten colours, a width slider previewed by a
// coloured ball and, in picture mode, a row with the camera and the album. Choices reach the
// board through the action callback (0 free hand, 1 line, 2 rectangle, 3 ellipse, 4 camera,
// 5 album) and "SendColorAndWidthNotification"; the board reads width and colour back. Its first
// layout while shown chooses colour 0 and the smallest width and reports free hand.
class GraffitiSettingBoardView : public UIView,
                                 public UICollectionViewDataSource,
                                 public UICollectionViewDelegate {
public:
    static std::shared_ptr<GraffitiSettingBoardView> create(CGRect frame);
    explicit GraffitiSettingBoardView(CGRect frame);

    void gainSettingType(std::function<void(int type)> callback) { settingType = std::move(callback); }
    double gainLineWidth() const { return ballView->lineWidth(); }
    // None before the first layout.
    std::optional<UIColor> gainLineColor() const { return ballView->ballColor(); }
    // 0 pen mode (no picture row), 1 picture mode; any other value changes nothing.
    void setShowType(int type);

    void pointAction();
    void lineAction();
    void rectangleAction();
    void ellipseAction();
    void cameraAction();
    void albumAction();
    // The slider's value-changed action.
    void sliderViewChanged();

    void layoutSubviews() override;

    int collectionViewNumberOfItemsInSection(UICollectionView& collectionView, int section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(
        UICollectionView& collectionView, const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;

    static const std::vector<std::string>& colors();

    std::shared_ptr<UIButton> pointButton;
    std::shared_ptr<UIButton> lineButton;
    std::shared_ptr<UIButton> rectangleButton;
    std::shared_ptr<UIButton> ellipseButton;
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<ColorBall> ballView;
    std::shared_ptr<PlimoSlider> sliderView;
    std::shared_ptr<UIView> imageSelectView;
    std::shared_ptr<UIButton> cameraButton;
    std::shared_ptr<UIButton> albumButton;

    std::vector<BallColorModel> colorSelectModels;
    std::optional<NSIndexPath> lastIndexPath;
    std::function<void(int type)> settingType;

    std::string className() const override { return "GraffitiSettingBoardView"; }

private:
    void setUp();
    void chooseColor(const NSIndexPath& indexPath);
    // Shows `chosen` selected and the other shapes normal, then reports `type`.
    void chooseShape(const std::shared_ptr<UIButton>& chosen, int type);
    void report(int type);
};
