#pragma once

#include <memory>
#include <vector>

#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UIView.h"

class UTSlideSwitchView;
class UIViewController;

// What a slide switch asks of the screen that fills it; the edge swipes are optional.
class UTSlideSwitchViewDelegate {
public:
    virtual ~UTSlideSwitchViewDelegate() = default;
    virtual int numberOfTab(UTSlideSwitchView& view) = 0;
    // The screen whose view is the tab's page; none leaves the tab out.
    virtual std::shared_ptr<UIViewController> slideSwitchViewViewOfTab(UTSlideSwitchView& view,
                                                                       int index) = 0;
    virtual void slideSwitchViewDidSelectTab(UTSlideSwitchView& view, int index) = 0;
    virtual void slideSwitchViewPanLeftEdge(UTSlideSwitchView& view) { (void)view; }
    virtual void slideSwitchViewPanRightEdge(UTSlideSwitchView& view) { (void)view; }
};

// Paged tabs: a row of buttons titled with the tab screens' titles over their pages, the
// selected button in its own colour with the shadow image under it. A tap on a button or a
// swipe to a page selects that tab. The delegate is held weakly.
//
//   slide->setSlideSwitchViewDelegate(screen);
//   slide->buildUI();   // starts on tab 0 and reports it
class UTSlideSwitchView : public UIView {
public:
    static constexpr CGFloat kTabHeight = 40;

    explicit UTSlideSwitchView(CGRect frame);

    UIColor tabItemNormalColor = UIColor::grayColor();
    UIColor tabItemSelectedColor = UIColor::blackColor();
    std::shared_ptr<UIImage> shadowImage;

    void setSlideSwitchViewDelegate(const std::shared_ptr<UTSlideSwitchViewDelegate>& delegate) {
        delegate_ = delegate;
    }
    void buildUI();
    // What a tap on the tab's button or a swipe to its page does.
    void selectTab(int index);
    // A swipe past the first or the last page.
    void panPastEdge(bool left);

    int selectedIndex() const { return selectedIndex_; }
    const std::vector<UIButtonPtr>& tabButtons() const { return buttons_; }
    const std::shared_ptr<UIImageView>& shadowImageView() const { return shadowImageView_; }

    std::string className() const override { return "UTSlideSwitchView"; }

private:
    std::weak_ptr<UTSlideSwitchViewDelegate> delegate_;
    std::vector<UIButtonPtr> buttons_;
    std::vector<std::shared_ptr<UIView>> pages_;
    std::shared_ptr<UIImageView> shadowImageView_;
    int selectedIndex_ = -1;
};
