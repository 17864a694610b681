/*
 * Builds the two-tab page of a teacher's classes above a fixed bar with the count and the confirm
 * button. viewDidLoad() lays out the views and then makes the tab controllers. bindViewModel()
 * uses those views, so it has to run after viewDidLoad(). From then on the selected amounts of
 * both tabs flow into one label and the button's enabled state, and a tap on the button runs the
 * view model's confirm command.
 */
#include "Controllers/ClassSignUp/MyTeacherClassViewController.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Reactive/CombineLatest.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UINavigationController.h"

namespace {

constexpr CGFloat kTeacherClassBarHeight = 50;

}  // namespace

void MyTeacherClassViewController::viewDidLoad() {
    KAVOViewController::viewDidLoad();
    if (auto navigation = navigationController()) navigation->navigationBar()->setTranslucent(false);
    // Has to come first: _initSlideSwitchView() writes to slideSwitchView, which layOut() creates.
    layOut();
    _initSlideSwitchView();
}

void MyTeacherClassViewController::layOut() {
    CGRect screen = view()->bounds();
    view()->setBackgroundColor(UIColor::colorWithRed(0.94, 0.94, 0.96, 1));
    slideSwitchView = std::make_shared<UTSlideSwitchView>(
        CGRectMake(0, 0, screen.size.width, screen.size.height - kTeacherClassBarHeight));
    view()->addSubview(slideSwitchView);

    bar = std::make_shared<UIView>(CGRectMake(0, screen.size.height - kTeacherClassBarHeight,
                                              screen.size.width, kTeacherClassBarHeight));
    bar->setBackgroundColor(UIColor::whiteColor());
    view()->addSubview(bar);
    auto caption = std::make_shared<UILabel>(CGRectMake(10, 15, 70, 20));
    caption->setText("已选班级");
    bar->addSubview(caption);
    classAmountLabel = std::make_shared<UILabel>(CGRectMake(80, 15, 40, 20));
    bar->addSubview(classAmountLabel);
    confirmButton =
        std::make_shared<UIButton>(CGRectMake(screen.size.width - 110, 0, 110, kTeacherClassBarHeight));
    confirmButton->setTitle("确定", UIControlStateNormal);
    confirmButton->setBackgroundColor(UIColor::colorWithRGB255(89, 201, 173));
    bar->addSubview(confirmButton);
}

// The opaque bar leaves the screen less room than it had when the view was made.
void MyTeacherClassViewController::viewDidLayoutSubviews() {
    KAVOViewController::viewDidLayoutSubviews();
    CGRect bounds = view()->bounds();
    // Repeats the split of layOut() with the current bounds: at a height of 504 the tabs get 504 -
    // 50 = 454 and the bar starts at 454. Both views must already exist here.
    slideSwitchView->setFrame(
        CGRectMake(0, 0, bounds.size.width, bounds.size.height - kTeacherClassBarHeight));
    bar->setFrame(CGRectMake(0, bounds.size.height - kTeacherClassBarHeight, bounds.size.width,
                             kTeacherClassBarHeight));
}

void MyTeacherClassViewController::_initSlideSwitchView() {
    slideSwitchView->tabItemNormalColor = UIColor::colorWithRed(0.64, 0.64, 0.64, 1);
    slideSwitchView->tabItemSelectedColor = UIColor::colorWithRed(0.35, 0.79, 0.68, 1);
    if (auto line = UIImage::imageNamed("slide_line"))
        slideSwitchView->shadowImage = line->resizableImageWithCapInsets(UIEdgeInsets{20, 0, 0, 0});
    auto model = viewModel();
    // Constructing a tab controller starts its request, so both lists load now, whichever tab is
    // showing.
    myTeacherNoClassViewController =
        std::make_shared<MyTeacherNoClassViewController>(model->myTeacherNoClassViewModel);
    myTeacherInClassViewController =
        std::make_shared<MyTeacherInClassViewController>(model->myTeacherInClassViewModel);
    addChildViewController(myTeacherNoClassViewController);
    addChildViewController(myTeacherInClassViewController);
    // Two casts are needed: shared_from_this() gives a base pointer, and the delegate interface is
    // not part of that base, so the way leads through this class.
    slideSwitchView->slideSwitchViewDelegate = std::static_pointer_cast<UTSlideSwitchViewDelegate>(
        std::static_pointer_cast<MyTeacherClassViewController>(shared_from_this()));
    // Comes last, so that the delegate and both tab controllers are in place for the callbacks
    // that ask for tabs.
    slideSwitchView->buildUI();
}

void MyTeacherClassViewController::bindViewModel() {
    KAVOViewController::bindViewModel();
    auto model = viewModel();
    // The page owns both the bag that keeps the subscription and the button that keeps the tap
    // handler, so a strong capture in either would keep the page alive through itself.
    std::weak_ptr<MyTeacherClassViewController> weak =
        std::static_pointer_cast<MyTeacherClassViewController>(shared_from_this());
    // Emits first when both amounts have delivered a value, then on a new value of either. Amounts
    // 2 and 1 give the text "3" and an enabled button; 0 and 0 give "0" and a disabled one.
    disposeBag.add(combineLatest(model->myTeacherInClassViewModel->selectedAmount.signal(),
                                 model->myTeacherNoClassViewModel->selectedAmount.signal())
                       .subscribeNext([weak](const std::tuple<int, int>& amounts) {
                           auto self = weak.lock();
                           if (!self) return;
                           std::string text = std::to_string(std::get<0>(amounts) + std::get<1>(amounts));
                           self->classAmountLabel->setText(text);
                           self->confirmButton->setEnabled(text != "0");
                       }));
    confirmButton->addTarget(
        nullptr,
        [weak](const auto&) {
            if (auto self = weak.lock()) self->viewModel()->confirmCommand->execute();
        },
        UIControlEventTouchUpInside);
}

unsigned MyTeacherClassViewController::numberOfTab(UTSlideSwitchView&) {
    return 2;
}

std::shared_ptr<UIViewController> MyTeacherClassViewController::slideSwitchViewViewOfTab(UTSlideSwitchView&,
                                                                                         unsigned index) {
    // The index is the tab's position and must agree with numberOfTab(); an index above 1 yields
    // null.
    if (index == 0) return myTeacherNoClassViewController;
    if (index == 1) return myTeacherInClassViewController;
    return nullptr;
}

void MyTeacherClassViewController::slideSwitchViewDidSelectTab(UTSlideSwitchView&, unsigned index) {
    logLine("slideSwitchView didSelectTab " + std::to_string(index));
}
