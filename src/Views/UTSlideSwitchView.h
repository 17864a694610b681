#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIScrollView.h"
#include "Platform/UIKit/UIViewController.h"

class UTSlideSwitchView;

// Supplies the pages of a slide switch and hears about selections. The optional calls default
// to doing nothing.
class UTSlideSwitchViewDelegate {
public:
    virtual ~UTSlideSwitchViewDelegate() = default;

    virtual unsigned numberOfTab(UTSlideSwitchView& view) = 0;
    // The screen whose view is page `viewOfTab` and whose title is that tab's title.
    virtual std::shared_ptr<UIViewController> slideSwitchViewViewOfTab(UTSlideSwitchView& view,
                                                                       unsigned viewOfTab) = 0;
    virtual void slideSwitchViewPanLeftEdge(UTSlideSwitchView& view, UIPanGestureRecognizer& panLeftEdge) {
        (void)view, (void)panLeftEdge;
    }
    virtual void slideSwitchViewPanRightEdge(UTSlideSwitchView& view, UIPanGestureRecognizer& panRightEdge) {
        (void)view, (void)panRightEdge;
    }
    virtual void slideSwitchViewDidSelectTab(UTSlideSwitchView& view, unsigned didSelectTab) {
        (void)view, (void)didSelectTab;
    }
};

// A tabbed pager: a 50-point row of title buttons (tags 100 + index) over a row of pages that the
// delegate supplies. Tapping a title moves the indicator behind it over 0.1 seconds, then the
// pages, then tells the delegate. Inert until buildUI(), which is called once after the owner
// has set the delegate, the colours and the images.
class UTSlideSwitchView : public UIView {
public:
    static constexpr int kFirstTabTag = 100;

    explicit UTSlideSwitchView(CGRect frame);

    void buildUI();
    void selectNameButton(const std::shared_ptr<UIButton>& button);
    void layoutSubviews() override;

    std::weak_ptr<UTSlideSwitchViewDelegate> slideSwitchViewDelegate;
    std::shared_ptr<UIScrollView> topScrollView;
    std::shared_ptr<UIScrollView> rootScrollView;
    std::shared_ptr<UIImageView> shadowImageView;
    UIImagePtr shadowImage;
    UIColor tabItemNormalColor = UIColor::blackColor();
    UIColor tabItemSelectedColor = UIColor::blackColor();
    UIImagePtr tabItemNormalBackgroundImage;
    UIImagePtr tabItemSelectedBackgroundImage;
    std::vector<std::shared_ptr<UIViewController>> viewArray;
    unsigned viewAcount = 0;
    int userSelectedChannelID = kFirstTabTag;
    CGFloat userContentOffsetX = 0;
    bool isBuildUI = false;
    bool isRootScroll = false;
    bool isLeftScroll = false;

    std::string className() const override { return "UTSlideSwitchView"; }

private:
    class PageRowDelegate;

    void createTopButtons();
    void adjustScrollViewContentX(const std::shared_ptr<UIButton>& button);
    void panEdge(UIPanGestureRecognizer& pan);
    std::shared_ptr<UIButton> titleButton(int tag) const;

    std::shared_ptr<PageRowDelegate> pageRowDelegate_;
};
