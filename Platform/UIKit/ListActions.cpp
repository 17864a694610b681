#include "Platform/UIKit/ListActions.h"

#include <algorithm>
#include <functional>

#include "Platform/Foundation/ControlCharacters.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/SystemAlert.h"
#include "Platform/UIKit/TapOutcome.h"
#include "Platform/UIKit/UIControl.h"
#include "Platform/UIKit/UIGestureRecognizer.h"
#include "Platform/UIKit/UITableViewCell.h"
#include "Platform/UIKit/UIWindow.h"

namespace ScreenInspector {
namespace {

// The visible view of kind T with the most area showing, of those `counts`, in the top-most
// window that has one; none behind an alert, unless `behindAlert`. A menu is no list, though it
// may scroll.
template <class T>
std::shared_ptr<T> front(const std::function<bool(const T&)>& counts = nullptr, bool behindAlert = false) {
    if (!behindAlert && SystemAlert::topAlert()) return nullptr;
    auto windows = UIWindow::visibleWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        (*it)->layoutNow();
        std::shared_ptr<T> best;
        CGFloat bestArea = 0;
        (*it)->forEachVisibleView([&](const std::shared_ptr<UIView>& view) {
            if (auto candidate = std::dynamic_pointer_cast<T>(view);
                candidate && candidate->isInteractiveInTree() && !menuHolding(view) &&
                (!counts || counts(*candidate))) {
                CGRect shown = candidate->visibleRectInWindow();
                CGFloat area = shown.size.width * shown.size.height;
                if (area > bestArea) {
                    best = candidate;
                    bestArea = area;
                }
            }
            return true;
        });
        if (best) return best;
    }
    return nullptr;
}

// The first row in view whose lines show `text` or that holds a view named by it: a row just made
// as the list scrolls shows a picture's placeholder while the picture is on its way.
std::optional<NSIndexPath> rowInViewShowing(UITableView& table, const std::string& text) {
    return table.indexPathOfVisibleRowWhere([&](UITableViewCell& cell) {
        ScreenDescription description;
        cell.describeTree(description);
        bool holds = description.contains(text);
        cell.forEachVisibleView([&](const std::shared_ptr<UIView>& view) {
            holds = holds || isNamed(*view, text);
            return !holds;
        });
        return holds;
    });
}

// The row in view showing `text`, scrolling down a screen at a time from where the list is.
std::optional<NSIndexPath> findRowBelow(UITableView& table, const std::string& text) {
    for (;;) {
        if (auto row = rowInViewShowing(table, text)) return row;
        CGPoint offset = table.contentOffset();
        CGFloat end = table.maximumContentOffset().y;
        CGFloat page = table.bounds().size.height;
        if (offset.y >= end || page <= 0) return std::nullopt;
        CGFloat before = offset.y;
        offset.y = std::min(end, offset.y + page);
        if (!table.dragTo(offset) || table.contentOffset().y <= before) return std::nullopt;
    }
}

// The row showing `text`, looked for down the list as a person does, then from its top for a
// row above the view.
std::optional<NSIndexPath> findRow(UITableView& table, const std::string& text) {
    CGPoint start = table.contentOffset();
    if (auto row = findRowBelow(table, text)) return row;
    CGFloat top = table.minimumContentOffset().y;
    if (start.y <= top || !table.dragTo({start.x, top})) return std::nullopt;
    return findRowBelow(table, text);
}

int rowCount(UITableView& table) {
    int rows = 0;
    for (int section = 0; section < table.numberOfSections(); ++section)
        rows += table.numberOfRowsInSection(section);
    return rows;
}

// Whether `view` shows over the middle and most of `shown` (window coordinates).
bool coversMost(const UIView& view, CGRect shown) {
    CGRect over = CGRectIntersection(view.visibleRectInWindow(), shown);
    return over.size.width * over.size.height * 2 >= shown.size.width * shown.size.height &&
           CGRectContainsPoint(over, {CGRectGetMidX(shown), CGRectGetMidY(shown)});
}

// A view as a person names what a finger met: the kind its line on the screen begins with
// ("button", "bar button", "switch"), and the text it shows or, failing that, the first text it holds.
std::string namedForFinger(const std::shared_ptr<UIView>& view) {
    ScreenDescription own;
    view->describe(own);
    std::string line = own.lines().empty() ? "view" : own.lines().front().text;
    size_t quote = line.find(" \"");
    std::string kind = line.substr(0, quote != std::string::npos ? quote : line.find(' '));
    std::string text = shownText(*view);
    if (text.empty()) {
        view->forEachVisibleView([&](const std::shared_ptr<UIView>& part) {
            if (part != view) text = shownText(*part);
            return text.empty();
        });
    }
    return text.empty() ? kind : kind + " " + quotedForMessage(text);
}

// What a tap at the finger sets off in front of `cell`, when not the row's own selection: the view
// whose tap recogniser takes it, else the one whose touch handling it reaches, when that is
// neither the row nor what holds it.
std::shared_ptr<UIView> takerInFront(const TapOutcome& outcome, const UITableViewCell& cell) {
    auto inFront = [&](const std::shared_ptr<UIView>& view) {
        return view && view.get() != &cell && !cell.isDescendantOfView(view.get());
    };
    for (const auto& recognizer : outcome.recognizers) {
        if (auto view = recognizer->view(); inFront(view)) return view;
    }
    auto taker = std::dynamic_pointer_cast<UIView>(outcome.touchTaker);
    return inFront(taker) ? taker : nullptr;
}

// A finger on the row at `indexPath`, as touchRow puts it.
std::optional<TapReport> touchRowOf(UITableView& table, const NSIndexPath& indexPath) {
    if (indexPath.section < 0 || indexPath.section >= table.numberOfSections() || indexPath.row < 0 ||
        indexPath.row >= table.numberOfRowsInSection(indexPath.section))
        return std::nullopt;
    auto keep = table.shared_from_this();
    if (table.swipedRow()) return TapReport{table.tapRowAtIndexPath(indexPath), ""};
    table.scrollToRowAtIndexPath(indexPath, UITableViewScrollPosition::None, false);
    table.layoutIfNeeded();
    auto cell = table.cellForRowAtIndexPath(indexPath);
    auto finger = cell ? fingerOn(cell) : std::nullopt;
    auto outcome = finger ? finger->window->tapOutcome(finger->point) : TapOutcome{};
    auto taker = cell && outcome.hit ? takerInFront(outcome, *cell) : nullptr;
    if (!taker) return TapReport{table.tapRowAtIndexPath(indexPath), ""};
    std::string told = "the finger on row " + rowShownFor(*cell) + " landed on " +
                       (taker->isDescendantOfView(cell.get()) ? "its " : "") + namedForFinger(taker);
    auto control = std::dynamic_pointer_cast<UIControl>(taker);
    if (control && !control->isEnabled() && outcome.recognizers.empty())
        return TapReport{false, told + ", which is disabled"};
    finger->window->sendTapTo(outcome.hit, finger->point);
    return TapReport{true, told + ", which took the tap"};
}

// A container that does not scroll, or scrolls only across (the pages of a teacher's class tabs),
// passes a person's pull or push to the list it shows. The finger lands on the middle of that list:
// a scroll view laid over most of it there (a panel lowered over the list) takes the swipe, and the
// list behind does not move.
std::shared_ptr<UIScrollView> frontListBehind(bool behindAlert) {
    auto takesSwipe = [](const UIScrollView& view) {
        CGPoint least = view.minimumContentOffset(), most = view.maximumContentOffset();
        bool upAndDown = view.alwaysBounceVertical() || most.y > least.y;
        bool across = view.alwaysBounceHorizontal() || most.x > least.x;
        return view.isScrollEnabled() && (upAndDown || !across);
    };
    auto list = front<UIScrollView>(takesSwipe, behindAlert);
    auto window = list ? list->window() : nullptr;
    if (!window) return list;
    CGRect shown = list->visibleRectInWindow();
    for (auto on = window->hitTest({CGRectGetMidX(shown), CGRectGetMidY(shown)}); on && on != list;
         on = on->superview()) {
        auto over = std::dynamic_pointer_cast<UIScrollView>(on);
        if (over && !menuHolding(over) && takesSwipe(*over) && coversMost(*over, shown)) return over;
    }
    return list;
}

// Whether a finger at `point` of `view`'s window acts through `view`: its tap recogniser or its own
// touch handling, or a part's, takes the touch.
bool takesFingerAt(const UIView& view, CGPoint point) {
    auto window = view.window();
    TapOutcome outcome = window ? window->tapOutcome(point) : TapOutcome{};
    auto inView = [&](const std::shared_ptr<UIView>& taker) {
        return taker && taker->isDescendantOfView(&view);
    };
    return std::any_of(outcome.recognizers.begin(), outcome.recognizers.end(),
                       [&](const auto& recognizer) { return inView(recognizer->view()); }) ||
           inView(std::dynamic_pointer_cast<UIView>(outcome.touchTaker));
}

// An overlay laid into `list` itself (the resource list's search, the subject menu) that covers it
// as one in front does, though a finger on it touches a view inside the list: over the middle and
// most of what shows of the list, a menu, even on a clear ground, or a view that shows a colour
// over the list's rows or takes the finger itself. The list's own empty state, laid in while it has
// no rows, covers nothing.
std::shared_ptr<UIView> overlayLaidInto(UIScrollView& list) {
    auto* table = dynamic_cast<UITableView*>(&list);
    if (!table) return nullptr;
    CGRect shown = list.visibleRectInWindow();
    CGPoint middle{CGRectGetMidX(shown), CGRectGetMidY(shown)};
    bool hasRows = rowCount(*table) > 0;
    for (const auto& view : list.subviews()) {
        if (table->holdsAsContent(*view) || !view->isVisibleInTree() || !coversMost(*view, shown)) continue;
        if (menuHolding(view)) return view;
        if (view->backgroundColor().alpha() > 0.01 && (hasRows || takesFingerAt(*view, middle))) return view;
    }
    return nullptr;
}

// What keeps a finger off `list`, as a refusal says it; empty when a finger reaches it.
std::string listOutOfReach(const std::shared_ptr<UIScrollView>& list) {
    if (!list) return "";
    if (auto alert = SystemAlert::topAlert()) return "the list is covered by " + alertNamed(*alert);
    std::string cover;
    if (auto overlay = overlayLaidInto(*list)) {
        std::string held = firstTextIn(overlay);
        if (auto menu = menuHolding(overlay)) {
            cover = "is under " + menuNamed(menu);
        } else if (!held.empty()) {
            cover = "is covered by " + held;
        }
    } else if (isReachable(list)) {
        return "";
    } else {
        cover = whatCovers(list);
    }
    // A cover that shows nothing a person could name (a bare tinted menu ground) is told as such.
    return "the list " + (cover.empty() ? std::string("is covered") : cover);
}

}  // namespace

std::shared_ptr<UIScrollView> frontScrollView() {
    return front<UIScrollView>();
}

std::shared_ptr<UITableView> frontTableView() {
    return front<UITableView>();
}

std::shared_ptr<UIScrollView> frontList() {
    return frontListBehind(false);
}

bool frontTableCovered() {
    return !listOutOfReach(frontTableView()).empty();
}

std::string listCommandRefusal(ListCommand command) {
    if (command == ListCommand::OnRows) return listOutOfReach(front<UITableView>(nullptr, true));
    return listOutOfReach(frontListBehind(true));
}

bool frontListIsEmpty() {
    auto table = std::dynamic_pointer_cast<UITableView>(frontList());
    return table && rowCount(*table) == 0;
}

std::optional<TapReport> touchRow(const NSIndexPath& indexPath) {
    auto table = frontTableView();
    return table ? touchRowOf(*table, indexPath) : std::nullopt;
}

std::optional<TapReport> touchRowShowing(const std::string& text) {
    auto table = frontTableView();
    auto row = table ? findRow(*table, text) : std::nullopt;
    return row ? touchRowOf(*table, *row) : std::nullopt;
}

bool pickRow(const NSIndexPath& indexPath) {
    auto touch = touchRow(indexPath);
    return touch && touch->acted;
}

bool pickRowShowing(const std::string& text) {
    auto touch = touchRowShowing(text);
    return touch && touch->acted;
}

bool swipeRowShowing(const std::string& text, const std::string& row) {
    auto table = frontTableView();
    if (!table) return false;
    if (row.empty()) {
        auto found = findRow(*table, text);
        return found && table->swipeToDeleteRowAtIndexPath(*found);
    }
    for (const auto& view : findViewsWithText(text)) {
        if (!view->isDescendantOfView(table.get()) || rowShownFor(*view) != row) continue;
        for (auto on = view; on; on = on->superview()) {
            auto cell = std::dynamic_pointer_cast<UITableViewCell>(on);
            auto path = cell ? table->indexPathForCell(*cell) : std::nullopt;
            if (path) return table->swipeToDeleteRowAtIndexPath(*path);
        }
    }
    return false;
}

bool scrollToRowShowing(const std::string& text) {
    auto table = frontTableView();
    if (!table) return false;
    CGPoint before = table->contentOffset();
    if (findRow(*table, text)) return true;
    if (table->contentOffset().y != before.y) table->dragTo(before);
    return false;
}

bool pullToRefresh() {
    auto scrollView = frontList();
    return scrollView && scrollView->pullDown();
}

bool scrollToEnd() {
    auto scrollView = frontList();
    return scrollView && scrollView->scrollToEnd();
}

CGFloat offsetShowing(const UIScrollView& scrollView, const UIView& view) {
    // What shows clear of the bars lies between the insets.
    CGRect shown = UIEdgeInsetsInsetRect(scrollView.bounds(), scrollView.contentInset());
    CGRect rect = view.convertRectToView(view.bounds(), &scrollView);
    CGFloat y = shown.origin.y;
    if (CGRectGetMaxY(rect) > y + shown.size.height) y = CGRectGetMaxY(rect) - shown.size.height;
    if (CGRectGetMinY(rect) < y) y = CGRectGetMinY(rect);
    return std::clamp(y - scrollView.contentInset().top, scrollView.minimumContentOffset().y,
                      scrollView.maximumContentOffset().y);
}

bool scrollIntoView(const std::shared_ptr<UIView>& view) {
    if (!view || SystemAlert::topAlert() || !view->isVisibleInTree()) return false;
    for (auto holder = view->superview(); holder; holder = holder->superview()) {
        auto scrollView = std::dynamic_pointer_cast<UIScrollView>(holder);
        if (!scrollView) continue;
        CGFloat offset = offsetShowing(*scrollView, *view);
        if (offset != scrollView->contentOffset().y) scrollView->dragTo({scrollView->contentOffset().x, offset});
        if (!CGRectIsEmpty(view->visibleRectInWindow())) return true;
    }
    return false;
}

}  // namespace ScreenInspector
