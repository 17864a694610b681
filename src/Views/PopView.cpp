/*
 * Lays icon-and-title items out in a grid on a scrolling sheet that fills the screen below its top
 * 64 points. addIcon puts an item in the cell after the last one, springs it open and stores its
 * block, which click runs when the item is tapped. The column count and popAmount are read when a
 * cell is computed, so they have to be set before the first addIcon. showInView takes the scroll
 * range from the last item, so it comes after the items are added.
 */
#include "Views/PopView.h"

#include <cmath>

#include "Platform/SpringAnimation/SpringAnimation.h"
#include "Platform/UIKit/UIScreen.h"

namespace {

constexpr CGFloat kPopTopBarsHeight = 64;
constexpr CGFloat kColumnGap = 40;
constexpr CGFloat kColumnStep = PopControl::kWidth + kColumnGap;
constexpr CGFloat kRowStep = 100;
constexpr CGFloat kTopMargin = 30;
constexpr CGFloat kBottomMargin = 30;
constexpr int64_t kDefaultColumns = 2;
constexpr double kPopBounciness = 15;
constexpr double kPopSpeed = 10;

}  // namespace

// A tap closes the sheet only where it meets no item, so that the item itself takes it.
class PopView::TapDelegate : public UIGestureRecognizerDelegate {
public:
    explicit TapDelegate(PopView* sheet) : sheet_(sheet) {}

    // Item frames and the touch are both in the sheet's coordinates, so they compare directly. A
    // touch in the gap between two items meets neither and closes the sheet.
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer& recognizer, const UITouch&) override {
        CGPoint location = recognizer.locationInView(sheet_);
        for (const auto& item : sheet_->items) {
            if (CGRectContainsPoint(item->frame(), location)) return false;
        }
        return true;
    }

private:
    // The sheet owns this delegate.
    PopView* sheet_;
};

PopView::PopView() : tapDelegate_(std::make_shared<TapDelegate>(this)) {
    CGSize screen = UIScreen::mainScreen().bounds().size;
    setBackgroundColor(UIColor::colorWithWhite(1, 0.8));
    setFrame(CGRectMake(0, kPopTopBarsHeight, screen.width, screen.height - kPopTopBarsHeight));
    // shared_from_this() does not work inside a constructor, so the handler reaches the sheet
    // through the recognizer's view.
    auto tap =
        std::make_shared<UITapGestureRecognizer>([](const std::shared_ptr<UIGestureRecognizer>& recognizer) {
            if (auto sheet = std::dynamic_pointer_cast<PopView>(recognizer->view())) sheet->disAppear();
        });
    tap->setDelegate(tapDelegate_);
    addGestureRecognizer(tap);
}

std::shared_ptr<PopView> PopView::initPopViewWithColumn(int64_t column) {
    auto sheet = std::make_shared<PopView>();
    sheet->column = column;
    return sheet;
}

CGRect PopView::frameForButtonAtIndex(size_t index) const {
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    auto columns = static_cast<size_t>(column > 0 ? column : kDefaultColumns);
    size_t row = index / columns;
    size_t col = index % columns;
    CGFloat itemsWidth = column > 0 ? column * PopControl::kWidth : kDefaultColumns * PopControl::kWidth;
    CGFloat gaps = column < 2 ? kColumnGap : column * kColumnGap - kColumnGap;
    // On a screen 320 wide, two columns take 140 for the items and 40 for the gap, which leaves 70
    // on each side: the columns start at 70 and 180. Index 3 is then row 1, column 1, at x = 180,
    // y = 130.
    CGFloat x = col * kColumnStep + (width - itemsWidth - gaps) * 0.5;
    if (popAmount && *popAmount == 1) x = width * 0.5 - PopControl::kWidth / 2;
    CGFloat y = row * kRowStep + kTopMargin;
    return CGRectMake(x, y, PopControl::kWidth, PopControl::kHeight);
}

void PopView::addIcon(UIImagePtr icon, std::string title, std::function<void()> selectBlock) {
    auto item = PopControl::iconWithIcon(std::move(icon), std::move(title));
    item->setFrame(CGRectMake(0, 0, PopControl::kWidth, PopControl::kHeight));
    // The item joins the list at the end of this method, so the current size is its index. Its
    // final frame must be set before the animation, which takes that frame as its end.
    item->setFrame(frameForButtonAtIndex(items.size()));
    CGRect frame = item->frame();
    showPopWithPopView(item, CGRectMake(frame.origin.x + 10, frame.origin.y, 50, 70));
    item->addTarget(std::static_pointer_cast<PopView>(shared_from_this()), &PopView::click,
                    UIControlEventTouchUpInside);
    item->selectBlock = std::move(selectBlock);
    addSubview(item);
    items.push_back(item);
}

void PopView::showPopWithPopView(const std::shared_ptr<PopControl>& item, CGRect startPosition) {
    SpringAnimation::animateFrame(item, startPosition, item->frame(), kPopBounciness, kPopSpeed,
                                  "frameAnimation");
}

void PopView::click(const std::shared_ptr<UIControl>& sender) {
    auto item = std::dynamic_pointer_cast<PopControl>(sender);
    if (item && item->selectBlock) item->selectBlock();
}

void PopView::showInView(const std::shared_ptr<UIView>& view) {
    if (!view) return;
    // The row never falls as the index grows, so the last item reaches lowest. Three items in two
    // columns end at 130 + 90 = 220, which makes the content 250 high.
    CGFloat bottom = items.empty() ? 0 : CGRectGetMaxY(items.back()->frame());
    setContentSize({UIScreen::mainScreen().bounds().size.width, std::floor(bottom + kBottomMargin)});
    view->addSubview(std::static_pointer_cast<PopView>(shared_from_this()));
}

void PopView::disAppear() {
    // The superview may hold the last reference.
    auto keepAlive = shared_from_this();
    // The block runs while the sheet is still in its superview.
    if (completeBlock) completeBlock();
    removeFromSuperview();
}
