#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/PendingTransition.h"
#include "Platform/UIKit/UIBarItem.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UIResponder.h"
#include "Platform/UIKit/UIView.h"

class UINavigationController;
class UIScrollView;
class UITabBarController;

enum class UIStatusBarStyle { Default = 0, LightContent = 1 };
// OverFullScreen leaves the presenting screen in place, seen and appeared, behind the presented one.
enum class UIModalPresentationStyle { FullScreen, OverFullScreen };

enum UIInterfaceOrientationMask : unsigned {
    UIInterfaceOrientationMaskPortrait = 1u << 1,
    UIInterfaceOrientationMaskPortraitUpsideDown = 1u << 2,
    UIInterfaceOrientationMaskLandscapeRight = 1u << 3,
    UIInterfaceOrientationMaskLandscapeLeft = 1u << 4,
    UIInterfaceOrientationMaskLandscape = (1u << 3) | (1u << 4),
    UIInterfaceOrientationMaskAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4),
    UIInterfaceOrientationMaskAllButUpsideDown = (1u << 1) | (1u << 3) | (1u << 4),
};

// How the interface stands; the device orientation setter takes the same numbers.
enum UIInterfaceOrientation : int {
    UIInterfaceOrientationUnknown = 0,
    UIInterfaceOrientationPortrait = 1,
    UIInterfaceOrientationPortraitUpsideDown = 2,
    UIInterfaceOrientationLandscapeRight = 3,
    UIInterfaceOrientationLandscapeLeft = 4,
};

inline bool UIInterfaceOrientationIsLandscape(int orientation) {
    return orientation == UIInterfaceOrientationLandscapeRight || orientation == UIInterfaceOrientationLandscapeLeft;
}

// A screen: a view loaded on first use, its navigation and tab bar items, child screens, and
// screens it presents modally. Containers (navigation, tab bar, window, presentation) drive the
// appearance calls in UIKit's order:
//   push, pop, root change:     old will-disappear, new will-appear, old did-disappear, new did-appear
//   present, dismiss:           old will-disappear, new will-appear, new did-appear, old did-disappear
//   tab switch:                 new will-appear, old will-disappear, old did-disappear, new did-appear
// Animated transitions end on the main loop after their duration; others end at once. A screen
// gets appearance calls only while its container is on screen.
//
// Screens are made with std::make_shared; a parent owns its children and the screen it
// presents, and the links back (parent, presenting screen) are cleared when the owner goes.
class UIViewController : public UIResponder {
public:
    enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };

    UIViewController() = default;
    ~UIViewController() override;

    // The view, loaded on first use through loadView() and viewDidLoad().
    std::shared_ptr<UIView> view();
    std::shared_ptr<UIView> viewIfLoaded() const { return view_; }
    virtual void setView(std::shared_ptr<UIView> view);
    bool isViewLoaded() const { return view_ != nullptr; }
    void loadViewIfNeeded() { view(); }
    // Makes the view; the default is an empty view with the main screen's bounds.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { (void)animated; }
    virtual void viewDidAppear(bool animated) { (void)animated; }
    virtual void viewWillDisappear(bool animated) { (void)animated; }
    virtual void viewDidDisappear(bool animated) { (void)animated; }
    // Around each layout pass of the view.
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}

    // Appearance, as containers drive it; a call that does not fit the state does nothing.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();
    AppearanceState appearanceState() const { return appearance_; }
    bool isOnScreen() const {
        return appearance_ == AppearanceState::Appearing || appearance_ == AppearanceState::Appeared;
    }

    // As on the phone, the scroll view that is this screen's view (or its first subview) gets
    // content and indicator insets for the translucent navigation and tab bars that lie over it,
    // and one resting at its top keeps its first row just below the bar. On by default; a screen
    // that sets its own insets turns it off, which takes back what was given.
    bool automaticallyAdjustsScrollViewInsets() const { return adjustsScrollViewInsets_; }
    void setAutomaticallyAdjustsScrollViewInsets(bool adjusts);
    // The edges along which the view runs under translucent bars (all by default); along the
    // others it ends at the bar.
    UIRectEdge edgesForExtendedLayout() const { return edgesForExtendedLayout_; }
    void setEdgesForExtendedLayout(UIRectEdge edges);
    // Fits the insets to the bars as they lie over the view now. Navigation and tab bar
    // controllers call it on the screen they show, once they have laid it out, and pass it on.
    virtual void fitScrollViewInsetsToBars();

    // Setting the title also titles the navigation item and the tab bar item.
    const std::string& title() const { return title_; }
    virtual void setTitle(std::string title);
    // Views that show the title (a pager's tab) follow it; the token ends the observation.
    int addTitleObserver(std::function<void(const std::string& title)> observer);
    void removeTitleObserver(int token);
    const UINavigationItemPtr& navigationItem();
    const UITabBarItemPtr& tabBarItem();
    void setTabBarItem(UITabBarItemPtr item) { tabBarItem_ = std::move(item); }
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }

    // Children.
    std::shared_ptr<UIViewController> parentViewController() const;
    const std::vector<std::shared_ptr<UIViewController>>& childViewControllers() const { return children_; }
    // Adds a child and tells it willMoveToParentViewController; the container calls
    // didMoveToParentViewController when the child is in place.
    void addChildViewController(const std::shared_ptr<UIViewController>& child);
    // Tells didMoveToParentViewController(nullptr) after leaving; the container calls
    // willMoveToParentViewController(nullptr) before.
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(UIViewController* parent) { (void)parent; }
    virtual void didMoveToParentViewController(UIViewController* parent) { (void)parent; }
    // Swaps the views of two children: `to`'s view takes `from`'s frame and place at once;
    // appearance ends and `completion` runs on the main loop after `duration`.
    void transitionFromViewController(const std::shared_ptr<UIViewController>& from,
                                      const std::shared_ptr<UIViewController>& to, double duration,
                                      UIViewAnimationOptions options, std::function<void()> animations,
                                      std::function<void(bool)> completion);

    // The nearest navigation / tab bar controller among this screen and its ancestors' parents.
    std::shared_ptr<UINavigationController> navigationController() const;
    std::shared_ptr<UITabBarController> tabBarController() const;

    // Modal presentation, full screen, in the window of this screen's view. The outermost parent
    // presents; it may present one screen at a time (a second present is refused and logged, its
    // completion never runs). Dismissing on a screen that presents removes what it presents;
    // on a presented screen (or its child) removes that screen; with nothing presented it is
    // ignored and the completion does not run.
    void presentViewController(const std::shared_ptr<UIViewController>& controller, bool animated,
                               std::function<void()> completion = nullptr);
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = nullptr);
    std::shared_ptr<UIViewController> presentedViewController() const { return presented_; }
    std::shared_ptr<UIViewController> presentingViewController() const;
    UIModalPresentationStyle modalPresentationStyle = UIModalPresentationStyle::FullScreen;

    virtual UIStatusBarStyle preferredStatusBarStyle() const { return UIStatusBarStyle::Default; }
    virtual bool prefersStatusBarHidden() const { return false; }
    virtual bool shouldAutorotate() const { return true; }
    virtual UIInterfaceOrientationMask supportedInterfaceOrientations() const {
        return UIInterfaceOrientationMaskAllButUpsideDown;
    }
    virtual void didReceiveMemoryWarning() {}
    // Told by the device when the visible screen turns to `orientation`; the screen bounds have
    // already changed.
    virtual void willAnimateRotationToInterfaceOrientation(UIInterfaceOrientation orientation, double duration) {
        (void)orientation;
        (void)duration;
    }

    UIResponder* nextResponder() const override;

    std::string className() const override { return "UIViewController"; }

    // How far the translucent bars of the containers this screen is shown in reach over `view`.
    UIEdgeInsets barsOver(const UIView& view) const;

protected:
    // Runs once per view load, after the outermost viewDidLoad() has returned, so a screen
    // framework can bind a screen once every subclass has set its view up.
    virtual void viewDidFinishLoading() {}
    // The children that share this screen's appearance: by default those whose views lie in
    // this screen's view; containers answer the one child they show.
    virtual std::vector<std::shared_ptr<UIViewController>> childrenForAppearance() const;

private:
    friend class UIWindow;
    // Removes everything this screen presents at once, with disappearance for the visible one;
    // the window does it to the root it replaces.
    void tearDownPresentation();
    UIViewController* outermost();
    // Takes `first` and what it presents off the screen; `reveal` shows this screen again.
    void finishPresentation(const std::shared_ptr<UIViewController>& first, bool animated, bool reveal,
                            std::function<void()> completion);

    std::shared_ptr<UIScrollView> scrollViewUnderBars() const;

    std::shared_ptr<UIView> view_;
    bool loadingView_ = false;
    bool adjustsScrollViewInsets_ = true;
    UIRectEdge edgesForExtendedLayout_ = UIRectEdgeAll;
    // The share of the scroll view's insets given for the bars, and the scroll view it went to.
    UIEdgeInsets barInsets_;
    std::weak_ptr<UIScrollView> insetScrollView_;
    AppearanceState appearance_ = AppearanceState::Disappeared;
    bool appearanceAnimated_ = false;
    std::string title_;
    std::map<int, std::function<void(const std::string&)>> titleObservers_;
    int nextTitleObserver_ = 1;
    UINavigationItemPtr navigationItem_;
    UITabBarItemPtr tabBarItem_;
    bool hidesBottomBarWhenPushed_ = false;
    UIViewController* parent_ = nullptr;
    std::vector<std::shared_ptr<UIViewController>> children_;
    std::shared_ptr<UIViewController> presented_;
    UIViewController* presenting_ = nullptr;
    PendingTransition presentation_;
    PendingTransition childTransition_;
};

using UIViewControllerPtr = std::shared_ptr<UIViewController>;
