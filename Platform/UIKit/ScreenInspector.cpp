#include "Platform/UIKit/ScreenInspector.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "Platform/Foundation/ControlCharacters.h"
#include "Platform/UIKit/BarButtonView.h"
#include "Platform/UIKit/ListActions.h"
#include "Platform/UIKit/MenuPanel.h"
#include "Platform/UIKit/TapOutcome.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UICollectionViewCell.h"
#include "Platform/UIKit/UIControl.h"
#include "Platform/UIKit/UIGestureRecognizer.h"
#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UIKeyInput.h"
#include "Platform/UIKit/UIKeyboard.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UISlider.h"
#include "Platform/UIKit/UITabBar.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UITableViewCell.h"
#include "Platform/UIKit/UITextField.h"
#include "Platform/UIKit/UIWindow.h"

namespace ScreenInspector {
namespace {

const char* const kTabBarName = "the tab bar";

// Shown windows, top-most first, laid out.
std::vector<std::shared_ptr<UIWindow>> windowsTopFirst() {
    auto windows = UIWindow::visibleWindows();
    for (const auto& w : windows) w->layoutNow();
    return {windows.rbegin(), windows.rend()};
}

std::vector<std::shared_ptr<UIView>> findVisible(
    const std::function<bool(const std::shared_ptr<UIView>&)>& match) {
    std::vector<std::shared_ptr<UIView>> found;
    for (const auto& window : windowsTopFirst()) {
        window->forEachVisibleView([&](const std::shared_ptr<UIView>& view) {
            if (match(view)) found.push_back(view);
            return true;
        });
    }
    return found;
}

bool related(const UIView* a, const UIView* b) {
    return a->isDescendantOfView(b) || b->isDescendantOfView(a);
}

bool hasTapRecognizer(const UIView& view) {
    for (const auto& recognizer : view.gestureRecognizers()) {
        if (recognizer->isEnabled() && recognizer->recognizesTap()) return true;
    }
    return false;
}

// Whether `view` takes a tap itself: an enabled control, or a view with a tap recognizer.
bool takesTapItself(const std::shared_ptr<UIView>& view) {
    if (hasTapRecognizer(*view)) return true;
    auto control = std::dynamic_pointer_cast<UIControl>(view);
    return control && control->isEnabled();
}

// Whether a person sees through `view` to what lies under it: it shows no colour and nothing of
// its own, no line and no part that shows a text (a list's side index prints no line, but its
// letters show). A tap on a text under such a cover (a clear button laid over a block) lands on the
// cover, as a finger's would.
bool isSeeThroughCover(const std::shared_ptr<UIView>& view) {
    if (view->backgroundColor().alpha() > 0.01 || !takesTapItself(view)) return false;
    ScreenDescription shown;
    view->describeTree(shown);
    if (shown.lineCount() > 0) return false;
    bool partShowsText = false;
    view->forEachVisibleView([&](const std::shared_ptr<UIView>& part) {
        partShowsText = partShowsText || (part != view && !part->accessibilityLabel().empty());
        return !partShowsText;
    });
    return !partShowsText;
}

// Whether a touch on `hit` ends at a disabled control: no tap recognizer on the way takes it, and
// the first control that the touch passes through ignores it.
bool endsAtDisabledControl(const std::shared_ptr<UIView>& hit) {
    for (auto view = hit; view; view = view->superview()) {
        if (hasTapRecognizer(*view)) return false;
    }
    for (auto view = hit; view; view = view->superview()) {
        if (auto control = std::dynamic_pointer_cast<UIControl>(view)) return !control->isEnabled();
    }
    return false;
}

std::vector<std::shared_ptr<UIView>> textInputsWithPlaceholder(const std::string& placeholder) {
    return findVisible([&](const std::shared_ptr<UIView>& view) {
        auto* input = dynamic_cast<UIKeyInput*>(view.get());
        return input && input->inputPlaceholder() == placeholder;
    });
}

// Whether `view` takes typing once it is in view.
bool takesTypingInView(const std::shared_ptr<UIView>& view) {
    if (!dynamic_cast<UIKeyInput*>(view.get()) || SystemAlert::topAlert() || !view->isInteractiveInTree())
        return false;
    auto control = std::dynamic_pointer_cast<UIControl>(view);
    return !control || control->isEnabled();
}

bool viewTakesTyping(const std::shared_ptr<UIView>& view) {
    return !CGRectIsEmpty(view->visibleRectInWindow()) && takesTypingInView(view);
}

// Views that `match` and that nothing hides, but that lie out of view, clipped away by what holds them.
std::vector<std::shared_ptr<UIView>> outOfView(const std::function<bool(const UIView&)>& match) {
    std::vector<std::shared_ptr<UIView>> found;
    std::function<void(const std::shared_ptr<UIView>&)> look = [&](const std::shared_ptr<UIView>& view) {
        if (match(*view) && view->isVisibleInTree() && CGRectIsEmpty(view->visibleRectInWindow()))
            found.push_back(view);
        for (const auto& child : view->subviews()) look(child);
    };
    for (const auto& window : windowsTopFirst()) look(window);
    return found;
}

}  // namespace

ScreenDescription screenDescription() {
    ScreenDescription description;
    auto windows = UIWindow::visibleWindows();
    for (const auto& window : windows) {
        window->layoutNow();
        window->describeTree(description);
    }
    if (auto alert = SystemAlert::topAlert()) alert->describe(description);
    return description;
}

std::string describeScreen() {
    return screenDescription().text();
}

std::string shownText(const UIView& view) {
    std::string label = view.accessibilityLabel();
    if (!label.empty()) return label;
    auto* picture = dynamic_cast<const UIImageView*>(&view);
    auto image = picture ? picture->displayedImage() : nullptr;
    return image ? image->displayName() : label;
}

namespace {

// Whether the line the screen prints for `view` itself quotes `text` first: `button "4" image …`.
bool lineQuotesFirst(const UIView& view, const std::string& text) {
    ScreenDescription own;
    view.describe(own);
    if (own.lines().empty()) return false;
    const std::string& line = own.lines().front().text;
    // A text longer than the line cannot be in it; a script's line may be megabytes long.
    if (text.size() > line.size()) return false;
    std::string quoted = escapingControlCharacters(quotedForDescription(text));
    size_t at = line.find('"');
    return at != std::string::npos && line.compare(at, quoted.size(), quoted) == 0 &&
           (at + quoted.size() == line.size() || line[at + quoted.size()] == ' ');
}

}  // namespace

std::string firstTextIn(const std::shared_ptr<UIView>& view) {
    std::string text;
    view->forEachVisibleView([&](const std::shared_ptr<UIView>& part) {
        if (part != view) text = shownText(*part);
        return text.empty();
    });
    return text;
}

bool isNamed(const UIView& view, const std::string& text) {
    if (shownText(view) == text) return true;
    // A screen's own clear picture beside a field's text is named as the field's line names it.
    if (auto* field = dynamic_cast<const UITextField*>(view.superview().get());
        field && field->clearControl().get() == &view && text == UITextField::kClearButtonName)
        return true;
    // A view by what its line quotes first (a button's number, a label cut to fit, a player's
    // address); a row is named by what it holds, its line quoting a sender or a title among others,
    // a control of parts (segments) by the part, and a list by neither: its line quotes the
    // entries of its side index, which are named themselves.
    bool isRow = dynamic_cast<const UITableViewCell*>(&view) || dynamic_cast<const UICollectionViewCell*>(&view);
    bool hasParts = dynamic_cast<const UIControl*>(&view) && !dynamic_cast<const UIButton*>(&view);
    bool isList = dynamic_cast<const UITableView*>(&view);
    if (!isRow && !hasParts && !isList && lineQuotesFirst(view, text)) return true;
    // A picture is named as its line shows it, also when it has a label of its own ("[图片]"), and
    // by its address while it is on its way: a row made as the list scrolls shows the placeholder
    // until the main loop delivers it.
    if (auto* picture = dynamic_cast<const UIImageView*>(&view)) {
        auto image = picture->displayedImage();
        return (image && image->displayName() == text) || (!text.empty() && picture->loadingURL() == text);
    }
    // A button that shows a title beside its picture is named by either, also when it draws the
    // picture in an image view of its own.
    auto* button = dynamic_cast<const UIButton*>(&view);
    if (!button) return false;
    for (const auto& image : {button->currentImage(), button->currentBackgroundImage()}) {
        if (image && image->displayName() == text) return true;
    }
    for (const auto& subview : button->subviews()) {
        auto* picture = dynamic_cast<const UIImageView*>(subview.get());
        auto image = picture && !picture->isHidden() ? picture->displayedImage() : nullptr;
        if (image && image->displayName() == text) return true;
    }
    return false;
}

std::vector<std::shared_ptr<UIView>> findViewsWithText(const std::string& text) {
    return findVisible([&](const std::shared_ptr<UIView>& view) { return isNamed(*view, text); });
}

std::shared_ptr<UIView> findViewWithText(const std::string& text) {
    auto found = findViewsWithText(text);
    return found.empty() ? nullptr : found.front();
}

std::shared_ptr<UIView> findTextInputWithPlaceholder(const std::string& placeholder) {
    auto found = textInputsWithPlaceholder(placeholder);
    return found.empty() ? nullptr : found.front();
}

std::shared_ptr<SystemAlert> visibleAlert() {
    return SystemAlert::topAlert();
}

namespace {

// What a finger at `point` of `window` touches; none when a window above takes the point.
std::shared_ptr<UIView> touchedAt(const std::shared_ptr<UIWindow>& window, CGPoint point) {
    CGPoint onScreen{point.x + window->frame().origin.x, point.y + window->frame().origin.y};
    for (const auto& other : windowsTopFirst()) {
        if (other == window) break;
        CGPoint local{onScreen.x - other->frame().origin.x, onScreen.y - other->frame().origin.y};
        if (other->hitTest(local)) return nullptr;
    }
    return window->hitTest(point);
}

}  // namespace

std::optional<FingerOnView> fingerOn(const std::shared_ptr<UIView>& view) {
    if (!view || SystemAlert::topAlert()) return std::nullopt;
    auto window = view->window();
    if (!window || window->isHidden()) return std::nullopt;
    CGRect visible = view->visibleRectInWindow();
    if (CGRectIsEmpty(visible)) return std::nullopt;
    window->layoutNow();
    std::vector<CGPoint> points{{CGRectGetMidX(visible), CGRectGetMidY(visible)}};
    for (double row : {1.0, 3.0, 5.0}) {
        for (double column : {1.0, 3.0, 5.0}) {
            points.push_back({visible.origin.x + visible.size.width * column / 6,
                              visible.origin.y + visible.size.height * row / 6});
        }
    }
    for (CGPoint point : points) {
        // The one hit test of this point, as a view may answer it by changing: a cover that a
        // touch dismisses (an alert's veil) has taken the touch, as it would a finger's.
        auto hit = touchedAt(window, point);
        if (hit && (related(hit.get(), view.get()) || isSeeThroughCover(hit) || hit->isHidden()))
            return FingerOnView{window, point, hit};
    }
    return std::nullopt;
}

namespace {

// The row (of a table or a collection) that `view` lies in, when nothing on the way to it (the
// view included) is a control or takes a tap of its own.
std::shared_ptr<UIView> rowTakingTapsFor(const std::shared_ptr<UIView>& view) {
    for (auto on = view; on; on = on->superview()) {
        if (std::dynamic_pointer_cast<UITableViewCell>(on) ||
            std::dynamic_pointer_cast<UICollectionViewCell>(on))
            return on;
        if (takesTapItself(on) || std::dynamic_pointer_cast<UIControl>(on)) return nullptr;
    }
    return nullptr;
}


}  // namespace

std::vector<std::shared_ptr<UIView>> findOutOfView(const std::string& text) {
    return outOfView([&](const UIView& view) { return isNamed(view, text); });
}

std::string rowShownFor(const UIView& view) {
    for (const UIView* on = &view; on; on = on->superview().get()) {
        if (!dynamic_cast<const UITableViewCell*>(on)) continue;
        ScreenDescription own;
        on->describe(own);
        const std::string line = own.lines().empty() ? "" : own.lines().front().text;
        if (!line.starts_with("row ")) return "";
        return line.substr(4, line.find(' ', 4) - 4);
    }
    return "";
}

bool liesInRow(const UIView& view, const std::string& row) {
    return row.empty() || rowShownFor(view) == row;
}

bool isReachable(const std::shared_ptr<UIView>& view) {
    return fingerOn(view).has_value();
}

namespace {

// Where a person's tap on `view` lands; none when it would not go (a disabled control, covered).
std::optional<FingerOnView> tapFinger(const std::shared_ptr<UIView>& view) {
    if (auto control = std::dynamic_pointer_cast<UIControl>(view); control && !control->isEnabled())
        return std::nullopt;
    auto finger = fingerOn(view);
    if (!finger || endsAtDisabledControl(finger->hit)) return std::nullopt;
    return finger;
}

void send(const FingerOnView& finger) {
    finger.window->sendTapTo(finger.hit, finger.point);
}

}  // namespace

bool tap(const std::shared_ptr<UIView>& view) {
    auto finger = tapFinger(view);
    if (finger) send(*finger);
    return finger.has_value();
}

namespace {

// Of several views that show one text, a person taps the one that does something: a control or
// a view that takes a tap itself, then a row, then a text; a disabled control last.
enum class TapRank { Acts, Row, Shows, Disabled };

// How a view lies among the controls and rows that hold it. Told without a hit test, since a
// hit test may itself act (an alert's veil goes at a touch).
TapRank rankOf(const std::shared_ptr<UIView>& view) {
    if (hasTapRecognizer(*view)) return TapRank::Acts;
    for (auto on = view; on; on = on->superview()) {
        // A tap recogniser above a disabled control still takes the tap, as a text's would.
        if (auto control = std::dynamic_pointer_cast<UIControl>(on))
            return control->isEnabled() ? TapRank::Acts
                                        : (endsAtDisabledControl(view) ? TapRank::Disabled : TapRank::Shows);
        if (std::dynamic_pointer_cast<UITableViewCell>(on) ||
            std::dynamic_pointer_cast<UICollectionViewCell>(on))
            return TapRank::Row;
    }
    return TapRank::Shows;
}

// The views in the order a person tries them, each with its rank.
std::vector<std::pair<std::shared_ptr<UIView>, TapRank>> rankedForTap(
    const std::vector<std::shared_ptr<UIView>>& views) {
    std::vector<std::pair<std::shared_ptr<UIView>, TapRank>> ranked;
    for (const auto& view : views) ranked.emplace_back(view, rankOf(view));
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    return ranked;
}

// Where a person's tap on `view` lands, else one on the row it lies in when only the row takes taps.
std::optional<FingerOnView> fingerOnItOrItsRow(const std::shared_ptr<UIView>& view) {
    if (auto finger = tapFinger(view)) return finger;
    auto row = rowTakingTapsFor(view);
    return row ? tapFinger(row) : std::nullopt;
}

// What a person calls `view`: its text, else the picture a button shows, else the kind its own
// line on the screen names ("field"); empty when it shows nothing of its own.
std::string nameShown(const UIView& view) {
    std::string name = shownText(view);
    if (!name.empty()) return name;
    if (auto* button = dynamic_cast<const UIButton*>(&view)) {
        for (const auto& image : {button->currentImage(), button->currentBackgroundImage()}) {
            if (image) return image->displayName();
        }
    }
    ScreenDescription own;
    view.describe(own);
    return own.lines().empty() ? "" : own.lines().front().text;
}

// The view that a tap's outcome acts through: the one whose touch handling it reaches, else the
// one whose recogniser takes it, else the view hit.
std::shared_ptr<UIView> actingView(const TapOutcome& outcome) {
    if (auto taker = std::dynamic_pointer_cast<UIView>(outcome.touchTaker)) return taker;
    for (const auto& recognizer : outcome.recognizers) {
        if (auto view = recognizer->view()) return view;
    }
    return outcome.hit;
}

// The middle of what shows of `view`, on the screen; none when nothing of it shows.
std::optional<CGPoint> middleOnScreen(const UIView& view) {
    auto window = view.window();
    CGRect visible = view.visibleRectInWindow();
    if (!window || CGRectIsEmpty(visible)) return std::nullopt;
    return CGPoint{CGRectGetMidX(visible) + window->frame().origin.x, CGRectGetMidY(visible) + window->frame().origin.y};
}

// Of the views that show a text in view, those a tap may go to in the order a person tries
// them, and whether a disabled control shows it too.
struct Showing {
    std::vector<std::shared_ptr<UIView>> enabled;
    bool disabledShows = false;
};

Showing showingInRow(const std::vector<std::shared_ptr<UIView>>& views, const std::string& row) {
    Showing showing;
    for (const auto& [view, rank] : rankedForTap(views)) {
        if (!liesInRow(*view, row)) continue;
        if (rank == TapRank::Disabled) {
            showing.disabledShows = true;
        } else {
            showing.enabled.push_back(view);
        }
    }
    return showing;
}

// Where a tap of `text` lands among what shows in view: the first that takes it, else an empty
// field showing it as its hint, which a person taps as any other text.
std::optional<FingerOnView> landingInView(const Showing& showing, const std::string& text, const std::string& row) {
    for (const auto& view : showing.enabled) {
        if (auto finger = fingerOnItOrItsRow(view)) return finger;
    }
    for (const auto& view : textInputsWithPlaceholder(text)) {
        if (!liesInRow(*view, row)) continue;
        if (auto finger = tapFinger(view)) return finger;
    }
    return std::nullopt;
}

// Whether `view` shows nothing of its own: no text, no picture, and no line on the screen but a
// bare button's.
bool showsNothingOfItsOwn(const UIView& view) {
    if (!shownText(view).empty()) return false;
    if (dynamic_cast<const UIButton*>(&view)) return true;
    ScreenDescription own;
    view.describe(own);
    return own.lineCount() == 0;
}

// How much of what lies behind `view` its colour hides: 0 clear, 1 opaque.
CGFloat opacityOf(const UIView& view) {
    CGFloat opacity = view.backgroundColor().alpha();
    for (const UIView* on = &view; on; on = on->superview().get()) opacity *= on->alpha();
    return opacity;
}

// Whether `view` dims what lies behind it and shows nothing of its own: a tinted veil (a
// pop-up's or a sheet's dimmed background).
bool isDimmingVeil(const UIView& view) {
    CGFloat opacity = opacityOf(view);
    return showsNothingOfItsOwn(view) && opacity > 0.01 && opacity < 0.99;
}

// Whether something a person sees lies in front of `view`: a part of it, or a view laid after it
// in what holds it.
bool hasPanelInFront(const UIView& view) {
    auto shows = [](const std::shared_ptr<UIView>& panel) {
        if (panel->isHidden() || panel->alpha() <= 0.01) return false;
        ScreenDescription shown;
        panel->describeTree(shown);
        return shown.lineCount() > 0;
    };
    if (std::any_of(view.subviews().begin(), view.subviews().end(), shows)) return true;
    auto holder = view.superview();
    if (!holder) return false;
    const auto& laid = holder->subviews();
    auto at = std::find_if(laid.begin(), laid.end(), [&](const auto& sibling) { return sibling.get() == &view; });
    return at != laid.end() && std::any_of(std::next(at), laid.end(), shows);
}

// Whether `view` is the ground beside a panel: it shows nothing of its own, a person sees through
// it, it fills what holds it, and a panel lies in front of it (the clear button around a pop-up
// menu's box, which closes the menu).
bool isGroundBesidePanel(const UIView& view) {
    auto holder = view.superview();
    return holder && showsNothingOfItsOwn(view) && opacityOf(view) < 0.99 &&
           CGRectIntersection(view.frame(), holder->bounds()) == holder->bounds() && hasPanelInFront(view);
}

// The backdrop a tap's outcome acts through, when the tap on `covered` lands on one: a window in
// front that takes the touch itself, through no control or recogniser (around an enrolment
// picker's panel), a dimmed veil whose own tap recogniser takes it (a pop-up's background that
// closes it), the ground beside a panel that takes it by its recogniser or as a control (a pop-up
// menu's), or a dimmed veil that takes nothing itself, whose touches the overlay holding it takes,
// an overlay that does not hold `covered` (a search's darkened screen that ends the search).
bool landsOnBackdrop(const TapOutcome& outcome, const std::shared_ptr<UIWindow>& window, const UIView& covered) {
    auto besidePanel = [&](const std::shared_ptr<UIView>& taker) {
        return taker && isGroundBesidePanel(*taker) && !covered.isDescendantOfView(taker.get());
    };
    if (!outcome.recognizers.empty()) {
        auto taker = outcome.recognizers.front()->view();
        return (taker && isDimmingVeil(*taker)) || besidePanel(taker);
    }
    if (outcome.touchTaker == window) return true;
    auto overlay = std::dynamic_pointer_cast<UIView>(outcome.touchTaker);
    if (std::dynamic_pointer_cast<UIControl>(overlay)) return besidePanel(overlay);
    const UIView& hit = *outcome.hit;
    return overlay && overlay.get() != &hit && !hit.handlesTouches() && isDimmingVeil(hit) &&
           hit.isDescendantOfView(overlay.get()) && !covered.isDescendantOfView(overlay.get());
}

// A backdrop in front that takes a finger put on the middle of `view` gets the tap, as it would a
// finger's. What a person is told then, else empty.
// `named`: how the told sentence names the view, quoted.
std::string tapBackdropOver(const std::shared_ptr<UIView>& view, const std::string& named) {
    auto window = view->window();
    auto middle = middleOnScreen(*view);
    if (!middle) return "";
    CGPoint onScreen = *middle;
    for (const auto& other : windowsTopFirst()) {
        CGPoint local{onScreen.x - other->frame().origin.x, onScreen.y - other->frame().origin.y};
        TapOutcome outcome = other->tapOutcome(local);
        if (!outcome.hit) {
            if (other == window) return "";
            continue;
        }
        if (other == UIKeyboard::window() || related(outcome.hit.get(), view.get()) ||
            !landsOnBackdrop(outcome, other, *view))
            return "";
        other->sendTapTo(outcome.hit, local);
        return named + " lies behind the backdrop of the panel in front; the tap landed on the backdrop";
    }
    return "";
}

TapReport tapShowing(const std::string& text, const std::string& row, bool mayLookThroughTheList) {
    if (auto alert = SystemAlert::topAlert()) {
        if (alert->tapButtonWithTitle(text)) return {true, ""};
        return {false, alertNamed(*alert) + " has no button " + quotedForMessage(text)};
    }
    Showing showing = showingInRow(findViewsWithText(text), row);
    if (auto finger = landingInView(showing, text, row)) {
        send(*finger);
        return {true, ""};
    }
    // A text out of view in a list or page, or under its bars, is scrolled to first, as a person
    // scrolls to it; so is a row the list has not made yet.
    Showing outOfView = showingInRow(findOutOfView(text), row);
    auto toScroll = showing.enabled;
    toScroll.insert(toScroll.end(), outOfView.enabled.begin(), outOfView.enabled.end());
    for (const auto& view : toScroll) {
        if (!scrollIntoView(view)) continue;
        if (auto finger = fingerOnItOrItsRow(view)) {
            send(*finger);
            return {true, ""};
        }
    }
    if (mayLookThroughTheList && row.empty() && showing.enabled.empty() && outOfView.enabled.empty() &&
        !frontTableCovered() && scrollToRowShowing(text))
        return tapShowing(text, row, false);
    if (showing.disabledShows) return {false, quotedForMessage(text) + " is disabled"};
    for (const auto& view : showing.enabled) {
        if (std::string told = tapBackdropOver(view, quotedForMessage(text)); !told.empty())
            return {true, told};
    }
    for (const auto& view : showing.enabled) {
        if (std::string cover = whatCovers(view); !cover.empty())
            return {false, quotedForMessage(text) + " " + cover};
    }
    std::string where = row.empty() ? "" : " in row " + row;
    return {false, "nothing that shows " + quotedForMessage(text) + where + " takes a tap"};
}

// A person's tap on `views`, one control wherever it shows, told as tapShowing tells it: a
// backdrop in front takes it where the finger lands, and a cover keeps the finger off. `named`
// names the control, quoted; `missing` is told when none of `views` is there.
TapReport tapOneOf(const std::vector<std::shared_ptr<UIView>>& views, const std::string& named,
                   const std::string& missing) {
    // The alert in front takes every tap, and has no such control.
    if (auto alert = SystemAlert::topAlert()) return {false, alertNamed(*alert) + " has " + missing};
    for (const auto& view : views) {
        if (tap(view)) return {true, ""};
    }
    for (const auto& view : views) {
        if (std::string told = tapBackdropOver(view, named); !told.empty()) return {true, told};
    }
    for (const auto& view : views) {
        if (std::string cover = whatCovers(view); !cover.empty()) return {false, named + " " + cover};
    }
    return {false, missing};
}

std::vector<std::shared_ptr<UIView>> visibleBackButtons() {
    return findVisible([](const std::shared_ptr<UIView>& view) {
        auto* button = dynamic_cast<BarButtonView*>(view.get());
        return button && button->isBackButton();
    });
}

}  // namespace

std::shared_ptr<UIView> menuHolding(const std::shared_ptr<UIView>& view) {
    for (auto on = view; on; on = on->superview()) {
        if (dynamic_cast<const MenuPanel*>(on.get())) return on;
    }
    return nullptr;
}

std::string menuNamed(const std::shared_ptr<UIView>& menu) {
    // An item reads as its title, or the picture of a button without one; its parts are not read
    // again.
    std::string items;
    menu->forEachVisibleView([&](const std::shared_ptr<UIView>& part) {
        std::string text = part->accessibilityLabel();
        if (part == menu || text.empty()) return true;
        items += (items.empty() ? " of " : ", ") + quotedForMessage(text);
        return false;
    });
    return "the menu" + items;
}

std::string whatCovers(const std::shared_ptr<UIView>& view) {
    auto window = view->window();
    auto middle = middleOnScreen(*view);
    if (!middle) return "";
    CGPoint onScreen = *middle;
    for (const auto& other : windowsTopFirst()) {
        TapOutcome outcome =
            other->tapOutcome({onScreen.x - other->frame().origin.x, onScreen.y - other->frame().origin.y});
        if (!outcome.hit) {
            if (other == window) return "";
            continue;
        }
        if (other == UIKeyboard::window()) return "is under the keyboard";
        if (related(outcome.hit.get(), view.get())) return "";
        if (auto menu = menuHolding(outcome.hit)) return "is under " + menuNamed(menu);
        if (std::string bar = barHolding(outcome.hit); !bar.empty()) return "is under " + bar;
        for (auto on = actingView(outcome); on; on = on->superview()) {
            if (std::string name = nameShown(*on); !name.empty()) return "is covered by " + name;
            // The first panel a person sees on the way is what covers: named by the first text it
            // holds (a pop-up's message), never by a text of the screen behind it.
            if (opacityOf(*on) > 0.01) {
                std::string held = firstTextIn(on);
                return held.empty() ? "is covered" : "is covered by " + held;
            }
        }
        return "is covered";
    }
    return "";
}

TapReport tapShowing(const std::string& text, const std::string& row) {
    return tapShowing(text, row, true);
}

TapReport tapTab(const std::string& title) {
    std::vector<std::shared_ptr<UIView>> tabs;
    for (const auto& view : findViewsWithText(title)) {
        if (barHolding(view) == kTabBarName) tabs.push_back(view);
    }
    return tapOneOf(tabs, quotedForMessage(title), "no tab " + quotedForMessage(title));
}

TapReport tapBack() {
    auto buttons = visibleBackButtons();
    std::string named = "the back button";
    if (!buttons.empty())
        named += " " + quotedForMessage(static_cast<const BarButtonView&>(*buttons.front()).title());
    return tapOneOf(buttons, named, "no back button");
}

std::shared_ptr<UIView> tapLanding(const std::string& text, const std::string& row) {
    if (SystemAlert::topAlert()) return nullptr;
    auto finger = landingInView(showingInRow(findViewsWithText(text), row), text, row);
    return finger ? finger->hit : nullptr;
}

bool tapText(const std::string& text) {
    return tapShowing(text).acted;
}

std::string barHolding(const std::shared_ptr<UIView>& view) {
    for (auto on = view; on; on = on->superview()) {
        if (std::dynamic_pointer_cast<UINavigationBar>(on)) return "the navigation bar";
        if (std::dynamic_pointer_cast<UITabBar>(on)) return kTabBarName;
    }
    return "";
}

bool holdText(const std::string& text) {
    if (SystemAlert::topAlert()) return false;
    for (const auto& view : findViewsWithText(text)) {
        CGRect visible = view->visibleRectInWindow();
        if (CGRectIsEmpty(visible)) continue;
        CGPoint point{CGRectGetMidX(visible), CGRectGetMidY(visible)};
        for (auto holder = view; holder; holder = holder->superview()) {
            for (const auto& recognizer : holder->gestureRecognizers()) {
                auto press = std::dynamic_pointer_cast<UILongPressGestureRecognizer>(recognizer);
                if (press && press->performLongPress(point)) return true;
            }
        }
    }
    return false;
}

std::shared_ptr<UIView> fieldNamed(const std::string& name) {
    auto named = [&](const UIView& view) {
        auto* input = dynamic_cast<const UIKeyInput*>(&view);
        return input && (input->inputPlaceholder() == name || isNamed(view, name));
    };
    // Of fields alike (a search bar and its copy in the search's own screen), typing goes to the
    // one being edited.
    if (auto* editing = dynamic_cast<UIView*>(UIResponder::currentFirstResponder())) {
        auto view = std::static_pointer_cast<UIView>(editing->shared_from_this());
        if ((name.empty() || named(*view)) && viewTakesTyping(view)) return view;
    }
    for (const auto& candidates : {textInputsWithPlaceholder(name), findViewsWithText(name)}) {
        for (const auto& view : candidates) {
            if (viewTakesTyping(view)) return view;
        }
    }
    if (name.empty()) return nullptr;
    // A field out of view in a list or page is the one meant, as a tap scrolls to what it names.
    for (const auto& view : outOfView(named)) {
        if (takesTypingInView(view)) return view;
    }
    return nullptr;
}

namespace {

// The view that holds the keyboard once a person has taken it into `view` to type: the view itself,
// or the field it handed the keyboard on to as it began (a list's search bar opens the search,
// whose own bar takes it), where a person's typing goes; none when neither took it.
std::shared_ptr<UIView> takeKeyboard(const std::shared_ptr<UIView>& view) {
    // A field out of view is scrolled to first, as a finger needs it in view.
    if (view && CGRectIsEmpty(view->visibleRectInWindow())) scrollIntoView(view);
    if (!view || !viewTakesTyping(view)) return nullptr;
    const UIResponder* before = UIResponder::currentFirstResponder();
    if (view->isFirstResponder() || view->becomeFirstResponder()) return view;
    auto* now = dynamic_cast<UIView*>(UIResponder::currentFirstResponder());
    if (!now || now == before) return nullptr;
    auto taker = std::static_pointer_cast<UIView>(now->shared_from_this());
    // The field may have just been made: it shows once its window is laid out.
    if (auto window = taker->window()) window->layoutNow();
    return viewTakesTyping(taker) ? taker : nullptr;
}

}  // namespace

bool typeText(const std::shared_ptr<UIView>& view, const std::string& text) {
    auto editing = takeKeyboard(view);
    if (!editing) return false;
    dynamic_cast<UIKeyInput&>(*editing).insertText(text);
    return true;
}

bool pressReturn(const std::shared_ptr<UIView>& view) {
    // A return key that cannot be pressed now (a search key while the bar is empty) is refused
    // before the keyboard is taken.
    auto field = std::dynamic_pointer_cast<UITextField>(view);
    if (field && field->enablesReturnKeyAutomatically() && field->text().empty()) return false;
    auto editing = takeKeyboard(view);
    if (!editing) return false;
    if (auto editedField = std::dynamic_pointer_cast<UITextField>(editing)) return editedField->pressReturn();
    // Elsewhere (a text view) the return key types a line break.
    dynamic_cast<UIKeyInput&>(*editing).insertText("\n");
    return true;
}

bool pressDelete(const std::shared_ptr<UIView>& view) {
    auto editing = takeKeyboard(view);
    if (!editing) return false;
    dynamic_cast<UIKeyInput&>(*editing).deleteBackward();
    return true;
}

bool slide(const std::string& name, float value) {
    auto sliders = findVisible([&](const std::shared_ptr<UIView>& view) {
        return dynamic_cast<UISlider*>(view.get()) &&
               (name == "slider" || view->accessibilityLabel() == name);
    });
    for (const auto& view : sliders) {
        if (isReachable(view) && std::static_pointer_cast<UISlider>(view)->slideTo(value)) return true;
    }
    return false;
}

bool typeInto(const std::string& placeholder, const std::string& text) {
    return typeText(findTextInputWithPlaceholder(placeholder), text);
}

bool answerAlert(const std::string& buttonTitle) {
    auto alert = SystemAlert::topAlert();
    return alert && alert->tapButtonWithTitle(buttonTitle);
}

bool goBack() {
    auto found = visibleBackButtons();
    return !found.empty() && tap(found.front());
}

std::string alertNamed(const SystemAlert& alert) {
    std::string kind = "the " + alert.kindName();
    const std::string& name = alert.title().empty() ? alert.message() : alert.title();
    return name.empty() ? kind : kind + " " + quotedForMessage(name);
}

}  // namespace ScreenInspector
