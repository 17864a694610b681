/*
 * Connects a screen to its view model and to page-view analytics. Once the view has loaded,
 * viewDidFinishLoading() calls bindViewModel(), whose subscriptions carry the title and the kind
 * of title view into the screen until the bag ends them.
 */
#include "Controllers/BaseClass/KAVOViewController.h"

#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/UMengAnalytic.h"
#include "Views/JXScrollLabel.h"

namespace {

enum TitleType : unsigned { kOwnTitleView = 0, kMarqueeTitle = 1 };

}  // namespace

KAVOViewController::KAVOViewController(KAVOViewModelPtr viewModel) : viewModel_(std::move(viewModel)) {}

void KAVOViewController::viewDidFinishLoading() {
    bindViewModel();
}

void KAVOViewController::bindViewModel() {
    std::weak_ptr<KAVOViewController> weak = std::static_pointer_cast<KAVOViewController>(shared_from_this());
    disposeBag.add(viewModel_->title.signal().subscribeNext([weak](const std::string& title) {
        if (auto self = weak.lock()) self->setTitle(title);
    }));

    // Kept before the subscription can replace it, so type 0 can bring it back after a marquee. A
    // title view set after this point is not the one restored.
    std::shared_ptr<UIView> ownTitleView = navigationItem()->titleView();
    disposeBag.add(viewModel_->titleType.signal().distinctUntilChanged().subscribeNext(
        [weak, ownTitleView](unsigned titleType) {
            auto self = weak.lock();
            if (!self) return;
            // Stays null for a type that is neither 0 nor 1, which clears the title view.
            std::shared_ptr<UIView> titleView;
            if (titleType == kOwnTitleView) {
                titleView = ownTitleView;
            } else if (titleType == kMarqueeTitle) {
                titleView = makeMarqueeTitleView(self->viewModel_->title.get());
            }
            self->navigationItem()->setTitleView(titleView);
        }));
}

void KAVOViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    UMengAnalytic::beginLogPageView(className());
}

void KAVOViewController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    // className() is virtual, so the page is logged under the subclass's name, which must match
    // the one given when it appeared.
    UMengAnalytic::endLogPageView(className());
}

UIStatusBarStyle KAVOViewController::preferredStatusBarStyle() const {
    std::string name = className();
    if (name == "LoginViewController" || name == "GuidePageViewController") return UIStatusBarStyle::Default;
    return UIStatusBarStyle::LightContent;
}

std::shared_ptr<UIView> makeMarqueeTitleView(const std::string& title) {
    // A screen 375 points wide gives a marquee of 250.
    CGFloat width = UIScreen::mainScreen().bounds().size.width - 125;
    auto container = std::make_shared<UIView>(CGRectMake(0, -10, width, 22));
    container->setBackgroundColor(UIColor::clearColor());
    auto marquee = std::make_shared<JXScrollLabel>(CGRectMake(0, 0, width, 22), title, 20);
    marquee->setTextColor(UIColor::whiteColor());
    marquee->leftToRightDuration = 20;
    marquee->scrollInterval = 10;
    marquee->setFadeLength(50);
    container->addSubview(marquee);
    marquee->startScroll();
    return container;
}
