/*
 * Keeps the view tree and works out window, tint, coordinates and visibility by walking superview
 * links, with nothing cached. Position is stored as centre, bounds and transform, and the frame is
 * computed from them. A changed size or a move in the tree marks views for layout, which the root
 * window schedules and layoutIfNeeded() runs from parent to child. A move between trees calls its
 * hooks in two rounds, before and after the links change, so the order of steps there matters.
 */
#include "Platform/UIKit/UIView.h"

#include <algorithm>
#include <cassert>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIGestureRecognizer.h"
#include "Platform/UIKit/UIViewController.h"
#include "Platform/UIKit/UIWindow.h"

namespace {

// Compared with <=, so a view at exactly this alpha already counts as hidden.
constexpr CGFloat kInvisibleAlpha = 0.01;

// Undoes a transform for mapping points down the tree. Scaling by 2 and moving x by 10 has det 4
// and inverts to scale 0.5 and move -5: 1 goes to 12 and back to 1. A transform with no inverse,
// such as scale 0, is returned unchanged to avoid dividing by zero.
CGAffineTransform inverted(CGAffineTransform t) {
    CGFloat det = t.a * t.d - t.b * t.c;
    if (det == 0) return t;
    return {t.d / det,
            -t.b / det,
            -t.c / det,
            t.a / det,
            (t.c * t.ty - t.d * t.tx) / det,
            (t.b * t.tx - t.a * t.ty) / det};
}

// One axis of a frame following its superview from `oldLength` to `newLength`: the flexible
// parts among the leading margin, the length and the trailing margin share the change.
void autoresizeAxis(CGFloat& origin, CGFloat& length, CGFloat oldLength, CGFloat newLength, bool leading,
                    bool flexibleLength, bool trailing) {
    CGFloat delta = newLength - oldLength;
    CGFloat trailingMargin = oldLength - origin - length;
    // Example: origin 10, length 60 and trailing 30 in 100, growing to 190 with length and
    // trailing flexible. The parts are 0, 60 and 30, so the length gains 60 of the 90 and becomes
    // 120, and trailing is left with 60.
    CGFloat parts[3] = {leading ? origin : 0, flexibleLength ? length : 0, trailing ? trailingMargin : 0};
    int flexible = int(leading) + int(flexibleLength) + int(trailing);
    if (flexible == 0 || delta == 0) return;
    CGFloat sum = parts[0] + parts[1] + parts[2];
    auto share = [&](int part, bool isFlexible) {
        if (!isFlexible) return CGFloat(0);
        // Flexible parts that are all zero have no proportions: two zero margins then take half
        // the change each, and nothing is divided by zero.
        return sum == 0 ? delta / flexible : delta * parts[part] / sum;
    };
    origin += share(0, leading);
    // The trailing share is not stored, since that margin is whatever origin and length leave
    // over. A shrinking superview cannot make the length negative.
    length = std::max<CGFloat>(0, length + share(1, flexibleLength));
}

}  // namespace

UIView::UIView(CGRect frame) {
    // Called from a constructor, this runs UIView's own setFrame(), not a subclass's override.
    setFrame(frame);
}

UIView::~UIView() {
    // Subviews and recognizers may be held elsewhere and outlive this view, so their raw back
    // links must be cleared. No move hooks run here.
    for (auto& subview : subviews_) subview->superview_ = nullptr;
    for (auto& recognizer : recognizers_) recognizer->setView(nullptr);
}

CGRect UIView::frame() const {
    CGSize size = bounds_.size;
    if (CGAffineTransformIsIdentity(transform_)) {
        return {{center_.x - size.width / 2, center_.y - size.height / 2}, size};
    }
    CGFloat minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    // Takes the box around the four transformed corners. A 100 by 50 view turned a quarter about
    // centre (200, 200) gives the frame (175, 150, 50, 100).
    for (CGPoint corner :
         {CGPoint{-size.width / 2, -size.height / 2}, CGPoint{size.width / 2, -size.height / 2},
          CGPoint{-size.width / 2, size.height / 2}, CGPoint{size.width / 2, size.height / 2}}) {
        CGPoint p = CGPointApplyAffineTransform(corner, transform_);
        minX = first ? p.x : std::min(minX, p.x);
        minY = first ? p.y : std::min(minY, p.y);
        maxX = first ? p.x : std::max(maxX, p.x);
        maxY = first ? p.y : std::max(maxY, p.y);
        first = false;
    }
    return CGRectMake(center_.x + minX, center_.y + minY, maxX - minX, maxY - minY);
}

// Takes the rectangle as the box without the transform, and keeps the bounds origin, which carries
// a scroll position. A move without a size change asks for no layout.
void UIView::setFrame(CGRect frame) {
    frame = CGRectStandardize(frame);
    CGSize oldSize = bounds_.size;
    center_ = {CGRectGetMidX(frame), CGRectGetMidY(frame)};
    bounds_.size = frame.size;
    if (oldSize != frame.size) {
        setNeedsLayout();
        resizeSubviewsWithOldSize(oldSize);
    }
}

// The centre stays, so a new size grows both ways: a view at x 0 and 100 wide, given bounds 200
// wide, then has its frame at x -50.
void UIView::setBounds(CGRect bounds) {
    bounds = CGRectStandardize(bounds);
    CGSize oldSize = bounds_.size;
    bounds_ = bounds;
    if (oldSize != bounds.size) {
        setNeedsLayout();
        resizeSubviewsWithOldSize(oldSize);
    }
}

void UIView::resizeSubviewsWithOldSize(CGSize oldSize) {
    if (!autoresizesSubviews_) return;
    CGSize newSize = bounds_.size;
    // Copy: a subview's resize may change this tree.
    auto children = subviews_;
    for (const auto& child : children) {
        unsigned mask = child->autoresizingMask_;
        if (mask == UIViewAutoresizingNone) continue;
        // UIKit resizes the centre and bounds, so a transform the subview carries (an input bar
        // lifted above the keyboard) stays as it was rather than being added to its place again.
        CGAffineTransform transform = child->transform();
        child->setTransform(CGAffineTransformIdentity);
        CGRect frame = child->frame();
        autoresizeAxis(frame.origin.x, frame.size.width, oldSize.width, newSize.width,
                       mask & UIViewAutoresizingFlexibleLeftMargin, mask & UIViewAutoresizingFlexibleWidth,
                       mask & UIViewAutoresizingFlexibleRightMargin);
        autoresizeAxis(frame.origin.y, frame.size.height, oldSize.height, newSize.height,
                       mask & UIViewAutoresizingFlexibleTopMargin, mask & UIViewAutoresizingFlexibleHeight,
                       mask & UIViewAutoresizingFlexibleBottomMargin);
        // A changed size makes the child resize its own subviews in turn, before its transform is
        // put back.
        child->setFrame(frame);
        child->setTransform(transform);
    }
}

// Tags start at 0, so a search for 0 on an untagged view finds that view itself.
std::shared_ptr<UIView> UIView::viewWithTag(int tag) {
    if (tag_ == tag) return std::static_pointer_cast<UIView>(shared_from_this());
    for (const auto& subview : subviews_) {
        if (auto found = subview->viewWithTag(tag)) return found;
    }
    return nullptr;
}

UIColor UIView::tintColor() const {
    for (const UIView* v = this; v; v = v->superview_) {
        if (v->tintColor_) return *v->tintColor_;
    }
    return UIColor::colorWithRed(0, 122 / 255.0, 1, 1);
}

std::shared_ptr<UIView> UIView::superview() const {
    if (!superview_) return nullptr;
    // The link can be set while this still answers null: a view that adds subviews in its
    // constructor is not yet owned by a shared pointer. window() behaves alike.
    return std::static_pointer_cast<UIView>(superview_->weak_from_this().lock());
}

UIWindow* UIView::rootWindow() const {
    const UIView* root = this;
    while (root->superview_) root = root->superview_;
    return dynamic_cast<UIWindow*>(const_cast<UIView*>(root));
}

std::shared_ptr<UIWindow> UIView::window() const {
    UIWindow* w = rootWindow();
    if (!w) return nullptr;
    return std::static_pointer_cast<UIWindow>(w->weak_from_this().lock());
}

// Runs over the whole moved subtree, parents first, once before the links change and once after. A
// move within one window ends at the first check, so no window hooks run for it.
void UIView::notifyWindowChange(UIWindow* oldWindow, UIWindow* newWindow, bool after) {
    if (oldWindow == newWindow) return;
    if (after) {
        didMoveToWindow();
        if (newWindow && wantsFirstResponder_) {
            RunLoop::main().post([weak = weak_from_this()] {
                auto self = std::static_pointer_cast<UIView>(weak.lock());
                // By this turn the view may be gone, may have resigned or may have left the window
                // again, so everything is checked anew.
                if (!self || !self->wantsFirstResponder_ || !self->window()) return;
                // Cleared before the attempt, so a refusal is not tried again at the next window,
                // and a second posted turn does nothing.
                self->wantsFirstResponder_ = false;
                self->becomeFirstResponder();
            });
        }
    } else {
        // Resigns while the view is still in its old window, before the hook announces the move.
        if (oldWindow && isFirstResponder()) resignFirstResponder();
        willMoveToWindow(newWindow);
    }
    // Copy: a hook may change the subviews.
    auto children = subviews_;
    for (auto& child : children) child->notifyWindowChange(oldWindow, newWindow, after);
}

void UIView::attachSubview(const std::shared_ptr<UIView>& view, size_t index) {
    assert(view && view.get() != this);
    if (view->superview_ == this) {
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        size_t current = static_cast<size_t>(it - subviews_.begin());
        subviews_.erase(it);
        // Erasing shifts later places down by one. In [A, B, C], putting A above B asks for index
        // 2; once A is out this becomes 1, giving [B, A, C].
        if (index > current) --index;
        subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())),
                         view);
        return;
    }
    // Both windows are read now because rootWindow() follows the links that change below.
    UIWindow* oldWindow = view->rootWindow();
    UIWindow* newWindow = rootWindow();
    // Keep the view alive while it moves from one tree to the other.
    auto keep = view;
    view->willMoveToSuperview(this);
    view->notifyWindowChange(oldWindow, newWindow, false);
    // Read again after the hooks, since one of them may already have taken the view out of its old
    // superview.
    if (view->superview_) {
        auto& siblings = view->superview_->subviews_;
        view->superview_->willRemoveSubview(view.get());
        siblings.erase(std::find(siblings.begin(), siblings.end(), view));
    }
    view->superview_ = this;
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())),
                     view);
    // The second round runs only when both sides of the link are in place, so these hooks see the
    // new tree.
    view->didMoveToSuperview();
    view->notifyWindowChange(oldWindow, newWindow, true);
    didAddSubview(view.get());
    // Must follow the linking: a new view is already marked, but only through a window can a pass
    // be scheduled.
    view->setNeedsLayout();
    setNeedsLayout();
}

void UIView::addSubview(const std::shared_ptr<UIView>& view) {
    if (view) attachSubview(view, subviews_.size());
}

void UIView::insertSubview(const std::shared_ptr<UIView>& view, size_t index) {
    if (view) attachSubview(view, index);
}

// Subviews are kept back to front, so taking the sibling's index puts the view behind it. An
// unknown sibling puts the view in front of all.
void UIView::insertSubviewBelow(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    insertSubview(view,
                  it == subviews_.end() ? subviews_.size() : static_cast<size_t>(it - subviews_.begin()));
}

void UIView::insertSubviewAbove(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    insertSubview(view,
                  it == subviews_.end() ? subviews_.size() : static_cast<size_t>(it - subviews_.begin()) + 1);
}

void UIView::removeFromSuperview() {
    if (!superview_) return;
    // The superview may hold the last reference, and erasing it below would otherwise destroy this
    // view in the middle of the call.
    auto keep = std::static_pointer_cast<UIView>(shared_from_this());
    UIWindow* oldWindow = rootWindow();
    UIView* parent = superview_;
    willMoveToSuperview(nullptr);
    notifyWindowChange(oldWindow, nullptr, false);
    parent->willRemoveSubview(this);
    auto& siblings = parent->subviews_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), keep));
    superview_ = nullptr;
    parent->setNeedsLayout();
    didMoveToSuperview();
    notifyWindowChange(oldWindow, nullptr, true);
}

void UIView::bringSubviewToFront(const std::shared_ptr<UIView>& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    // Changes only the order, with no hooks and no layout: B in [A, B, C] gives [A, C, B].
    std::rotate(it, it + 1, subviews_.end());
}

void UIView::sendSubviewToBack(const std::shared_ptr<UIView>& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    std::rotate(subviews_.begin(), it, it + 1);
}

// A view counts as its own descendant, which endEditing() relies on when the view itself is the
// responder.
bool UIView::isDescendantOfView(const UIView* view) const {
    for (const UIView* v = this; v; v = v->superview_) {
        if (v == view) return true;
    }
    return false;
}

// The transform works around the centre, so the point is first taken relative to the middle of the
// bounds. That also removes a scroll offset: with bounds (0, 100, 320, 480) and centre (160, 240),
// point (10, 110) lands at (10, 10).
CGPoint UIView::pointToSuperview(CGPoint point) const {
    CGPoint fromCenter{point.x - CGRectGetMidX(bounds_), point.y - CGRectGetMidY(bounds_)};
    CGPoint moved = CGPointApplyAffineTransform(fromCenter, transform_);
    return {center_.x + moved.x, center_.y + moved.y};
}

CGPoint UIView::pointFromSuperview(CGPoint point) const {
    CGPoint fromCenter{point.x - center_.x, point.y - center_.y};
    CGPoint moved = CGPointApplyAffineTransform(fromCenter, inverted(transform_));
    return {CGRectGetMidX(bounds_) + moved.x, CGRectGetMidY(bounds_) + moved.y};
}

CGPoint UIView::convertPointToView(CGPoint point, const UIView* view) const {
    // Up to the root (window coordinates), then down to `view`.
    for (const UIView* v = this; v->superview_; v = v->superview_) point = v->pointToSuperview(point);
    return view ? view->convertPointFromView(point, nullptr) : point;
}

CGPoint UIView::convertPointFromView(CGPoint point, const UIView* view) const {
    if (view) point = view->convertPointToView(point, nullptr);
    // Links lead only upwards, but the mapping must start at the root, so the path is collected
    // and then walked in reverse.
    std::vector<const UIView*> chain;
    for (const UIView* v = this; v->superview_; v = v->superview_) chain.push_back(v);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) point = (*it)->pointFromSuperview(point);
    return point;
}

CGRect UIView::convertRectToView(CGRect rect, const UIView* view) const {
    CGPoint a = convertPointToView(rect.origin, view);
    CGPoint b = convertPointToView({CGRectGetMaxX(rect), CGRectGetMaxY(rect)}, view);
    // A flipping transform swaps the corners; x values 30 and 10 become x 10 with width 20.
    return CGRectStandardize(CGRectMake(a.x, a.y, b.x - a.x, b.y - a.y));
}

CGRect UIView::convertRectFromView(CGRect rect, const UIView* view) const {
    CGPoint a = convertPointFromView(rect.origin, view);
    CGPoint b = convertPointFromView({CGRectGetMaxX(rect), CGRectGetMaxY(rect)}, view);
    return CGRectStandardize(CGRectMake(a.x, a.y, b.x - a.x, b.y - a.y));
}

bool UIView::pointInside(CGPoint point) const {
    return CGRectContainsPoint(bounds_, point);
}

std::shared_ptr<UIView> UIView::hitTest(CGPoint point) {
    // These checks come before the subviews, so a disabled view blocks its whole subtree, and a
    // subview lying outside these bounds gets no touches there.
    if (hidden_ || alpha_ <= kInvisibleAlpha || !userInteractionEnabled_ || !pointInside(point))
        return nullptr;
    auto children = subviews_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (auto hit = (*it)->hitTest((*it)->pointFromSuperview(point))) return hit;
    }
    return std::static_pointer_cast<UIView>(shared_from_this());
}

void UIView::setNeedsLayout() {
    // What a view does to itself while laying out is the layout; it asks for no further pass.
    if (inLayout_) return;
    needsLayout_ = true;
    // Without a window only the mark is kept; attachSubview() asks again once the view is linked.
    if (UIWindow* w = rootWindow()) w->scheduleLayout();
}

void UIView::layoutIfNeeded() {
    if (needsLayout_) {
        needsLayout_ = false;
        inLayout_ = true;
        auto* controller = dynamic_cast<UIViewController*>(viewController_);
        if (controller) controller->viewWillLayoutSubviews();
        layoutSubviews();
        if (controller) controller->viewDidLayoutSubviews();
        inLayout_ = false;
    }
    // Walked even when this view needed nothing, because a marked subview does not mark its
    // ancestors. Copied after layoutSubviews(), so views added there are laid out in the same
    // pass.
    auto children = subviews_;
    for (auto& child : children) child->layoutIfNeeded();
}

CGSize UIView::sizeThatFits(CGSize size) const {
    (void)size;
    // The current size is the default answer, so sizeToFit() leaves a plain view as it is.
    return bounds_.size;
}

void UIView::sizeToFit() {
    CGRect f = frame();
    f.size = sizeThatFits(bounds_.size);
    setFrame(f);
}

bool UIView::endEditing(bool force) {
    (void)force;
    auto* responder = dynamic_cast<UIView*>(UIResponder::currentFirstResponder());
    if (!responder || !responder->isDescendantOfView(this)) return false;
    // False can also mean that the responder refused, for example because its delegate would not
    // end editing.
    return responder->resignFirstResponder();
}

bool UIView::isVisibleInTree() const {
    for (const UIView* v = this; v; v = v->superview_) {
        // Each alpha is tested alone and never multiplied: a view at 0.1 inside one at 0.1 still
        // counts as visible.
        if (v->hidden_ || v->alpha_ <= kInvisibleAlpha) return false;
    }
    return true;
}

bool UIView::isInteractiveInTree() const {
    if (!isVisibleInTree()) return false;
    for (const UIView* v = this; v; v = v->superview_) {
        if (!v->userInteractionEnabled_) return false;
    }
    return true;
}

UIResponder* UIView::nextResponder() const {
    // Puts a controller between its view and that view's superview in the responder chain.
    if (viewController_) return viewController_;
    return superview_;
}

void UIView::addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    if (!recognizer || std::find(recognizers_.begin(), recognizers_.end(), recognizer) != recognizers_.end())
        return;
    // A recognizer belongs to one view at a time. The old view clears its link, so this must come
    // before setView(this).
    if (auto previous = recognizer->view()) previous->removeGestureRecognizer(recognizer);
    recognizers_.push_back(recognizer);
    recognizer->setView(this);
}

void UIView::removeGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    auto it = std::find(recognizers_.begin(), recognizers_.end(), recognizer);
    if (it == recognizers_.end()) return;
    // Done before the erase, which may drop the last reference or, if the argument refers into
    // this list, invalidate it.
    recognizer->setView(nullptr);
    recognizers_.erase(it);
}

bool UIView::showsWithin(Clip& clip) const {
    if (hidden_ || alpha_ <= kInvisibleAlpha) return false;
    CGRect inWindow = convertRectToView(bounds_, nullptr);
    // A view without area may still hold visible subviews, so only views with area are cut.
    if (clip.active && !CGRectIsEmpty(bounds_) && !CGRectIntersectsRect(inWindow, clip.rect)) return false;
    // A window cuts its contents even when it is not set to clip.
    if (clipsToBounds() || dynamic_cast<const UIWindow*>(this)) {
        clip.rect = clip.active ? CGRectIntersection(clip.rect, inWindow) : inWindow;
        clip.active = true;
    }
    return true;
}

void UIView::describeTree(ScreenDescription& description) const {
    describeTree(description, Clip{});
}

void UIView::describeTree(ScreenDescription& description, Clip clip) const {
    if (!showsWithin(clip)) return;
    size_t before = description.lineCount();
    describe(description);
    if (!describesSubviews()) return;
    bool added = description.lineCount() > before;
    if (added) description.indent();
    // The clip is passed by value, so what one child narrows does not affect its siblings.
    for (const auto& child : subviewsForDescription()) child->describeTree(description, clip);
    if (added) description.outdent();
}

void UIView::forEachVisibleView(const std::function<bool(const std::shared_ptr<UIView>&)>& visit) {
    forEachVisibleView(visit, Clip{});
}

void UIView::forEachVisibleView(const std::function<bool(const std::shared_ptr<UIView>&)>& visit, Clip clip) {
    if (!showsWithin(clip)) return;
    // A false answer skips only this view's subviews; the walk goes on with its siblings.
    if (!visit(std::static_pointer_cast<UIView>(shared_from_this())) || !describesSubviews()) return;
    for (const auto& child : subviewsForDescription()) child->forEachVisibleView(visit, clip);
}

CGRect UIView::visibleRectInWindow() const {
    if (!isVisibleInTree() || !rootWindow()) return CGRectZero;
    CGRect visible = convertRectToView(bounds_, nullptr);
    for (const UIView* v = superview_; v; v = v->superview_) {
        if (v->clipsToBounds() || dynamic_cast<const UIWindow*>(v)) {
            // Example: a view from y 400 to 500 in a clipping ancestor that ends at 450 keeps 400
            // to 450.
            visible = CGRectIntersection(visible, v->convertRectToView(v->bounds_, nullptr));
        }
    }
    return visible;
}
