#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/UIKit/CALayer.h"
#include "Platform/UIKit/Geometry.h"
#include "Platform/UIKit/ScreenDescription.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIResponder.h"

class UIWindow;
class UIGestureRecognizer;

enum class UIViewContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight
};

// How a view follows its superview's size: the flexible parts of each axis share the change.
enum UIViewAutoresizing : unsigned {
    UIViewAutoresizingNone = 0,
    UIViewAutoresizingFlexibleLeftMargin = 1u << 0,
    UIViewAutoresizingFlexibleWidth = 1u << 1,
    UIViewAutoresizingFlexibleRightMargin = 1u << 2,
    UIViewAutoresizingFlexibleTopMargin = 1u << 3,
    UIViewAutoresizingFlexibleHeight = 1u << 4,
    UIViewAutoresizingFlexibleBottomMargin = 1u << 5,
};
inline UIViewAutoresizing operator|(UIViewAutoresizing a, UIViewAutoresizing b) {
    return static_cast<UIViewAutoresizing>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

enum UIViewAnimationOptions : unsigned {
    UIViewAnimationOptionNone = 0,
    UIViewAnimationOptionAllowUserInteraction = 1u << 1,
    UIViewAnimationOptionBeginFromCurrentState = 1u << 2,
    UIViewAnimationOptionRepeat = 1u << 3,
    UIViewAnimationOptionAutoreverse = 1u << 4,
    UIViewAnimationOptionCurveEaseInOut = 0u << 16,
    UIViewAnimationOptionCurveEaseIn = 1u << 16,
    UIViewAnimationOptionCurveEaseOut = 2u << 16,
    UIViewAnimationOptionCurveLinear = 3u << 16,
    UIViewAnimationOptionTransitionNone = 0u << 20,
    UIViewAnimationOptionTransitionCrossDissolve = 5u << 20,
};
inline UIViewAnimationOptions operator|(UIViewAnimationOptions a, UIViewAnimationOptions b) {
    return static_cast<UIViewAnimationOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// A rectangle of the headless screen: geometry, visibility, colours, layer attributes and a
// tree of subviews. A view keeps what a person would see and never draws; describe() tells it
// as text. Views are made with std::make_shared (a view may build and add its subviews in its
// constructor); a view owns its subviews, and the superview link is a back reference that the
// superview clears when it goes away.
//
// Subclasses override layoutSubviews() to place subviews, sizeThatFits() for their natural
// size, describe() for what they show, hitTest()/pointInside() and the touch handlers for
// touches, and the move hooks to start or stop work when they enter or leave a window.
class UIView : public UIResponder {
public:
    UIView() = default;
    explicit UIView(CGRect frame);
    ~UIView() override;

    // Geometry. The frame is the superview-coordinates box of the bounds around the centre
    // after the transform; setting it with a non-identity transform keeps the transform.
    CGRect frame() const;
    virtual void setFrame(CGRect frame);
    CGRect bounds() const { return bounds_; }
    virtual void setBounds(CGRect bounds);
    CGPoint center() const { return center_; }
    void setCenter(CGPoint center) { center_ = center; }
    CGAffineTransform transform() const { return transform_; }
    void setTransform(CGAffineTransform transform) { transform_ = transform; }

    // When this view's bounds change size, each subview's frame follows by its mask, as UIKit's
    // autoresizing does: the size change of an axis is shared among its flexible parts in
    // proportion to their sizes (equally when they are all zero); a view with none stays. A
    // subview with a transform is resized as it stands without it, and keeps it.
    UIViewAutoresizing autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(UIViewAutoresizing mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool resizes) { autoresizesSubviews_ = resizes; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // This view when it has the tag, else the first match among the subviews, depth first.
    std::shared_ptr<UIView> viewWithTag(int tag);

    bool isHidden() const { return hidden_; }
    virtual void setHidden(bool hidden) { hidden_ = hidden; }
    CGFloat alpha() const { return alpha_; }
    virtual void setAlpha(CGFloat alpha) { alpha_ = alpha; }
    const UIColor& backgroundColor() const { return backgroundColor_; }
    virtual void setBackgroundColor(const UIColor& color) { backgroundColor_ = color; }
    // The colour set on this view, else the nearest ancestor's, else the system blue.
    UIColor tintColor() const;
    void setTintColor(std::optional<UIColor> color) { tintColor_ = color; }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    UIViewContentMode contentMode() const { return contentMode_; }
    void setContentMode(UIViewContentMode mode) { contentMode_ = mode; }
    bool clipsToBounds() const { return layer_.masksToBounds; }
    void setClipsToBounds(bool clips) { layer_.masksToBounds = clips; }
    CALayer& layer() { return layer_; }
    const CALayer& layer() const { return layer_; }

    // The tree.
    std::shared_ptr<UIView> superview() const;
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
    // The window at the root of this view's tree, if the root is a window.
    std::shared_ptr<UIWindow> window() const;
    void addSubview(const std::shared_ptr<UIView>& view);
    void insertSubview(const std::shared_ptr<UIView>& view, size_t index);
    void insertSubviewBelow(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling);
    void insertSubviewAbove(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling);
    virtual void removeFromSuperview();
    void bringSubviewToFront(const std::shared_ptr<UIView>& view);
    void sendSubviewToBack(const std::shared_ptr<UIView>& view);
    bool isDescendantOfView(const UIView* view) const;

    // Hooks around moves in the tree; `newSuperview`/`newWindow` are null when leaving.
    virtual void willMoveToSuperview(UIView* newSuperview) { (void)newSuperview; }
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(UIWindow* newWindow) { (void)newWindow; }
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(UIView* subview) { (void)subview; }
    virtual void willRemoveSubview(UIView* subview) { (void)subview; }

    // Coordinates. A null view stands for the window.
    CGPoint convertPointToView(CGPoint point, const UIView* view) const;
    CGPoint convertPointFromView(CGPoint point, const UIView* view) const;
    CGRect convertRectToView(CGRect rect, const UIView* view) const;
    CGRect convertRectFromView(CGRect rect, const UIView* view) const;

    // The deepest visible, interactive view under `point` (in this view's coordinates), later
    // subviews first; null when the point is outside or this view takes no touches.
    virtual std::shared_ptr<UIView> hitTest(CGPoint point);
    virtual bool pointInside(CGPoint point) const;

    // Layout: setNeedsLayout() marks the view and has its window lay out on a later turn of the
    // main loop; layoutIfNeeded() lays out now, this view first, then its subviews.
    virtual void layoutSubviews() {}
    void setNeedsLayout();
    void layoutIfNeeded();
    bool needsLayout() const { return needsLayout_; }

    virtual CGSize sizeThatFits(CGSize size) const;
    void sizeToFit();

    // Resigns the first responder when it is this view or lies in its tree.
    bool endEditing(bool force);
    // For views that take typed text: asked to become first responder before a window shows it (a
    // screen's field taking the keyboard as the screen loads), the view becomes it once it is in
    // a window, on a later turn, when the screen's appearance has run; resigning drops the wish.
    void becomeFirstResponderOnceInWindow() { wantsFirstResponder_ = true; }
    void dropFirstResponderWish() { wantsFirstResponder_ = false; }

    // True when this view and all its ancestors are shown (not hidden, alpha above 0.01).
    bool isVisibleInTree() const;
    // True when touches reach this view: visible in its tree and interaction enabled along it.
    bool isInteractiveInTree() const;

    // The controller whose view this is, for the responder chain; set by the controller.
    void setViewController(UIResponder* controller) { viewController_ = controller; }
    UIResponder* viewController() const { return viewController_; }
    UIResponder* nextResponder() const override;

    void addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const {
        return recognizers_;
    }

    // The text a person reads on this view, by which tests and the terminal find it: a label's
    // text, a button's title, a bar item's title. Plain views answer what was set, if anything.
    virtual std::string accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(std::string label) { accessibilityLabel_ = std::move(label); }

    // What a person sees of this view alone (its own lines, not its subviews'). Plain views
    // show nothing; controls add their text and state.
    virtual void describe(ScreenDescription& description) const { (void)description; }
    // Whether describeTree() should continue into the subviews; views that describe their
    // content themselves answer false.
    virtual bool describesSubviews() const { return true; }
    // The subviews in the order a person reads them; z-order unless a container knows better.
    virtual std::vector<std::shared_ptr<UIView>> subviewsForDescription() const { return subviews_; }
    // This view and its visible subviews, skipping hidden, transparent and clipped-away ones;
    // subviews are indented below a view that added a line.
    void describeTree(ScreenDescription& description) const;
    // Visits this view and the subviews a person can see, in reading order, as describeTree()
    // does; the visitor answers whether to go on into the view's subviews.
    void forEachVisibleView(const std::function<bool(const std::shared_ptr<UIView>& view)>& visit);
    // The part of this view a person can see, in window coordinates: its rectangle cut by every
    // clipping ancestor and the window; CGRectZero when nothing of it shows.
    CGRect visibleRectInWindow() const;

    // Animations end on the main loop: the changes apply at once, and the completion runs with
    // `true` after delay + duration on the main run loop's clock.
    static void animateWithDuration(double duration, std::function<void()> animations,
                                    std::function<void(bool)> completion = nullptr);
    static void animateWithDuration(double duration, double delay, UIViewAnimationOptions options,
                                    std::function<void()> animations, std::function<void(bool)> completion);
    // The spring variant; damping and velocity change nothing headlessly.
    static void animateWithDuration(double duration, double delay, CGFloat dampingRatio, CGFloat velocity,
                                    UIViewAnimationOptions options, std::function<void()> animations,
                                    std::function<void(bool)> completion);
    static void transitionWithView(const std::shared_ptr<UIView>& view, double duration,
                                   UIViewAnimationOptions options, std::function<void()> animations,
                                   std::function<void(bool)> completion);
    static void performWithoutAnimation(const std::function<void()>& actions);

    std::string className() const override { return "UIView"; }

private:
    // Clip state of a walk down the tree, in window coordinates.
    struct Clip {
        CGRect rect;
        bool active = false;
    };
    // Whether this view shows inside `clip`; if so, narrows `clip` for its subviews.
    bool showsWithin(Clip& clip) const;
    void describeTree(ScreenDescription& description, Clip clip) const;
    void forEachVisibleView(const std::function<bool(const std::shared_ptr<UIView>&)>& visit, Clip clip);
    void attachSubview(const std::shared_ptr<UIView>& view, size_t index);
    void resizeSubviewsWithOldSize(CGSize oldSize);
    void notifyWindowChange(UIWindow* oldWindow, UIWindow* newWindow, bool after);
    UIWindow* rootWindow() const;
    // Maps a point in this view's coordinates to its superview's, and back.
    CGPoint pointToSuperview(CGPoint point) const;
    CGPoint pointFromSuperview(CGPoint point) const;

    UIView* superview_ = nullptr;
    std::vector<std::shared_ptr<UIView>> subviews_;
    CGPoint center_;
    CGRect bounds_;
    CGAffineTransform transform_;
    int tag_ = 0;
    UIViewAutoresizing autoresizingMask_ = UIViewAutoresizingNone;
    bool autoresizesSubviews_ = true;
    bool hidden_ = false;
    CGFloat alpha_ = 1;
    UIColor backgroundColor_ = UIColor::clearColor();
    std::optional<UIColor> tintColor_;
    bool userInteractionEnabled_ = true;
    UIViewContentMode contentMode_ = UIViewContentMode::ScaleToFill;
    CALayer layer_;
    bool needsLayout_ = true;
    bool inLayout_ = false;
    bool wantsFirstResponder_ = false;
    UIResponder* viewController_ = nullptr;
    std::vector<std::shared_ptr<UIGestureRecognizer>> recognizers_;
    std::string accessibilityLabel_;
};

using UIViewPtr = std::shared_ptr<UIView>;
