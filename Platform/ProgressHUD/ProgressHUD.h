#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UIView.h"

class ProgressHUD;

enum class ProgressHUDMode { Indeterminate, Text };

class ProgressHUDDelegate {
public:
    virtual ~ProgressHUDDelegate() = default;
    // The hiding has ended (after its animation, when animated).
    virtual void hudWasHidden(ProgressHUD& hud) = 0;
};

// A rounded box over a view showing a spinner or a short text, the progress-HUD component's
// kind. It covers the whole view and takes the touches that fall on it. Showing and hiding
// fade over 0.3 seconds when animated; a delayed hide waits on the main loop's clock.
//
//   auto hud = ProgressHUD::showHUDAddedTo(window, true);
//   hud->mode = ProgressHUDMode::Text;
//   hud->detailsLabelText = "网络连接失败";
//   hud->removeFromSuperViewOnHide = true;
//   hud->hide(true, 1.5);
class ProgressHUD : public UIView {
public:
    explicit ProgressHUD(const std::shared_ptr<UIView>& view);

    // A new HUD added to `view` and shown; null without a view.
    static std::shared_ptr<ProgressHUD> showHUDAddedTo(const std::shared_ptr<UIView>& view, bool animated);

    void show(bool animated);
    void hide(bool animated);
    void hide(bool animated, double afterDelay);
    bool isShowing() const { return showing_; }

    // Where the box's centre lies in the HUD: the middle moved by the offsets.
    CGPoint boxCenter() const;

    ProgressHUDMode mode = ProgressHUDMode::Indeterminate;
    std::string labelText;
    std::string detailsLabelText;
    UIFont detailsLabelFont = UIFont::boldSystemFontOfSize(12);
    CGFloat cornerRadius = 10;
    // The box's background opacity.
    CGFloat opacity = 0.8;
    CGFloat xOffset = 0;
    CGFloat yOffset = 0;
    bool removeFromSuperViewOnHide = false;
    std::weak_ptr<ProgressHUDDelegate> delegate;

    void describe(ScreenDescription& description) const override;

    std::string className() const override { return "MBProgressHUD"; }

private:
    void done();

    bool showing_ = false;
    std::unique_ptr<ScheduledTimer> hideTimer_;
};
