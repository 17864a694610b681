#include "support/ControlReach.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "Platform/UIKit/ListActions.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/ScreenDescription.h"
#include "Platform/UIKit/SystemAlert.h"
#include "Platform/UIKit/UICollectionView.h"
#include "Platform/UIKit/UIControl.h"
#include "Platform/UIKit/UIGestureRecognizer.h"
#include "Platform/UIKit/UIKeyInput.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UITabBar.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UITableViewCell.h"
#include "Platform/UIKit/UITextView.h"
#include "Platform/UIKit/UIWindow.h"

namespace {

struct ReachCheck {
    std::string screen;
    std::vector<std::string> covers;
    size_t rowBound;
};

using ViewPtr = std::shared_ptr<UIView>;
using Windows = std::vector<std::shared_ptr<UIWindow>>;

template <class T>
std::shared_ptr<T> enclosing(const ViewPtr& view) {
    for (auto v = view->superview(); v; v = v->superview()) {
        if (auto found = std::dynamic_pointer_cast<T>(v)) return found;
    }
    return nullptr;
}

bool takesTap(const ViewPtr& view) {
    if (!view->isInteractiveInTree()) return false;
    for (const auto& recognizer : view->gestureRecognizers()) {
        if (recognizer->isEnabled() && recognizer->recognizesTap()) return true;
    }
    if (auto control = std::dynamic_pointer_cast<UIControl>(view)) return control->isEnabled();
    if (dynamic_cast<UIKeyInput*>(view.get())) return true;
    if (std::dynamic_pointer_cast<UITableViewCell>(view)) {
        auto table = enclosing<UITableView>(view);
        return table && table->allowsSelection();
    }
    if (std::dynamic_pointer_cast<UICollectionViewCell>(view)) {
        auto collection = enclosing<UICollectionView>(view);
        return collection && collection->allowsSelection();
    }
    return false;
}

bool isRow(const ViewPtr& view) {
    return std::dynamic_pointer_cast<UITableViewCell>(view) || std::dynamic_pointer_cast<UICollectionViewCell>(view);
}

std::string firstLine(const UIView& view) {
    ScreenDescription description;
    view.describe(description);
    return description.lines().empty() ? "" : description.lines().front().text;
}

// The control as the screen shows it: the first line it describes (with the text of a row), else
// what a person reads on it, else its class.
std::string shownAs(const ViewPtr& view) {
    ScreenDescription description;
    view->describeTree(description);
    const auto& lines = description.lines();
    if (lines.empty()) {
        std::string text = ScreenInspector::shownText(*view);
        return text.empty() ? view->className() : view->className() + " \"" + text + "\"";
    }
    return isRow(view) && lines.size() > 1 ? lines[0].text + " showing " + lines[1].text : lines[0].text;
}

std::string barHolding(const ViewPtr& view) {
    for (auto v = view; v; v = v->superview()) {
        if (std::dynamic_pointer_cast<UINavigationBar>(v)) return "the navigation bar";
        if (std::dynamic_pointer_cast<UITabBar>(v)) return "the tab bar";
    }
    return "";
}

std::string placeText(CGRect rect) {
    auto number = [](CGFloat value) { return std::to_string(static_cast<long>(std::lround(value))); };
    return "(" + number(rect.origin.x) + ", " + number(rect.origin.y) + ", " + number(rect.size.width) + " x " +
           number(rect.size.height) + ")";
}

// A view as a person would point it out: a bar, else the line the screen shows for it, else its
// class and place.
std::string nameOf(const ViewPtr& view) {
    if (!view) return "nothing";
    if (auto bar = barHolding(view); !bar.empty()) return bar;
    if (auto line = firstLine(*view); !line.empty()) return line;
    return view->className() + " at " + placeText(view->convertRectToView(view->bounds(), nullptr));
}

bool isNamedCover(const ViewPtr& hit, const std::vector<std::string>& covers) {
    for (auto v = hit; v; v = v->superview()) {
        std::string line = firstLine(*v);
        for (const auto& cover : covers) {
            if (v->className() == cover || line == cover || line.starts_with(cover + " ")) return true;
        }
    }
    return false;
}

// Whether a person sees anything of `view`: a colour, a text or a picture, its own or a subview's.
bool showsSomething(const ViewPtr& view) {
    if (!view->isVisibleInTree()) return false;
    if (view->backgroundColor().alpha() > 0.01 || !ScreenInspector::shownText(*view).empty()) return true;
    return std::any_of(view->subviews().begin(), view->subviews().end(), showsSomething);
}

bool isControlOfItsOwn(const UIResponder* responder) {
    return dynamic_cast<const UIControl*>(responder) || dynamic_cast<const UIKeyInput*>(responder) ||
           dynamic_cast<const UITableViewCell*>(responder) || dynamic_cast<const UICollectionViewCell*>(responder);
}

// Whether the tap sets off `control`'s own action: its recogniser, or its touch handling, which
// may be a part of it (a segment of a segmented control). A row's tap may also go to a control
// the row shows (a button that fills it); never to one a person cannot see.
bool isOwnAction(const TapOutcome& outcome, const ViewPtr& control) {
    for (const auto& recognizer : outcome.recognizers) {
        if (recognizer->view() == control) return true;
    }
    auto taker = std::dynamic_pointer_cast<UIView>(outcome.touchTaker);
    if (!outcome.touchesDelivered || !taker) return false;
    if (taker == control) return true;
    if (!taker->isDescendantOfView(control.get())) return false;
    return !isControlOfItsOwn(taker.get()) || (isRow(control) && showsSomething(taker));
}

std::string whatTook(const TapOutcome& outcome) {
    if (!outcome.hit) return "nothing";
    if (auto bar = barHolding(outcome.hit); !bar.empty()) return bar;
    if (!outcome.recognizers.empty()) return "the tap recogniser of " + nameOf(outcome.recognizers.front()->view());
    if (auto view = std::dynamic_pointer_cast<UIView>(outcome.touchTaker)) return nameOf(view);
    if (outcome.touchTaker) return outcome.touchTaker->className();
    return nameOf(outcome.hit) + ", which does nothing with it";
}

struct Landing {
    bool own = false;
    bool excused = false;
    std::string met;
};

class ReachSweep {
public:
    explicit ReachSweep(const ReachCheck& check) : check_(check) {}

    std::vector<std::string> run() {
        if (SystemAlert::topAlert()) return faults_;
        auto windows = UIWindow::visibleWindows();
        for (const auto& window : windows) window->layoutNow();
        topFirst_.assign(windows.rbegin(), windows.rend());
        for (const auto& window : topFirst_) {
            checkShown(*window, nullptr);
            for (const auto& scrollView : scrollViewsIn(*window)) walk(*window, scrollView);
            for (const auto& subview : window->subviews()) collectOffScreen(subview, *window);
        }
        return faults_;
    }

private:
    void fault(const std::string& what) { faults_.push_back(check_.screen + ": " + what); }

    Landing landing(UIWindow& window, const ViewPtr& control, CGPoint point) const {
        CGPoint onScreen{point.x + window.frame().origin.x, point.y + window.frame().origin.y};
        for (const auto& other : topFirst_) {
            if (other.get() == &window) break;
            CGPoint local{onScreen.x - other->frame().origin.x, onScreen.y - other->frame().origin.y};
            if (auto hit = other->hitTest(local))
                return {false, isNamedCover(hit, check_.covers), nameOf(hit) + " in a window above"};
        }
        TapOutcome outcome = window.tapOutcome(point);
        if (isOwnAction(outcome, control)) return {true, false, ""};
        return {false, outcome.hit && isNamedCover(outcome.hit, check_.covers), whatTook(outcome)};
    }

    // What a finger on the control meets instead of its action: none when its middle, or the
    // middle of a ninth of it, reaches the action, or a named cover lies over it.
    std::optional<std::string> missedAction(UIWindow& window, const ViewPtr& control) const {
        CGRect visible = control->visibleRectInWindow();
        if (CGRectIsEmpty(visible)) return "nothing: it is off the screen";
        std::vector<CGPoint> points{{CGRectGetMidX(visible), CGRectGetMidY(visible)}};
        for (double row : {1.0, 3.0, 5.0}) {
            for (double column : {1.0, 3.0, 5.0}) {
                points.push_back({visible.origin.x + visible.size.width * column / 6,
                                  visible.origin.y + visible.size.height * row / 6});
            }
        }
        std::optional<Landing> middle;
        bool excused = false;
        for (CGPoint point : points) {
            Landing found = landing(window, control, point);
            if (found.own) return std::nullopt;
            if (!middle) middle = found;
            excused = excused || found.excused;
        }
        if (excused) return std::nullopt;
        return middle->met;
    }

    // Scrolls the scroll views around `view` the least distance that shows it clear of their
    // insets, as far as their content allows; puts back the offsets it changed when called.
    static std::function<void()> scrollIntoReach(const ViewPtr& view) {
        std::vector<std::pair<std::shared_ptr<UIScrollView>, CGPoint>> moved;
        for (auto scrollView = enclosing<UIScrollView>(view); scrollView;
             scrollView = enclosing<UIScrollView>(scrollView)) {
            CGPoint offset = scrollView->contentOffset();
            CGFloat y = ScreenInspector::offsetShowing(*scrollView, *view);
            if (y == offset.y) continue;
            scrollView->setContentOffset({offset.x, y});
            moved.emplace_back(scrollView, offset);
        }
        if (moved.empty()) return nullptr;
        return [moved] {
            for (auto it = moved.rbegin(); it != moved.rend(); ++it) it->first->setContentOffset(it->second);
        };
    }

    void checkControl(UIWindow& window, const ViewPtr& control) {
        CGRect place = control->visibleRectInWindow();
        auto missed = missedAction(window, control);
        if (!missed) return;
        if (auto putBack = scrollIntoReach(control)) {
            window.layoutNow();
            place = control->visibleRectInWindow();
            missed = missedAction(window, control);
            putBack();
            window.layoutNow();
        }
        if (missed) fault(shownAs(control) + " at " + placeText(place) + ": a tap there meets " + *missed);
    }

    // Where a row of a list lies: the list and the row's index path, for a row's cell or a view
    // in one.
    struct RowPlace {
        UIScrollView* list = nullptr;
        NSIndexPath indexPath;
        ViewPtr cell;
    };

    static std::optional<RowPlace> rowOf(const ViewPtr& view) {
        for (auto v = view; v; v = v->superview()) {
            if (auto cell = std::dynamic_pointer_cast<UITableViewCell>(v)) {
                auto table = enclosing<UITableView>(cell);
                auto path = table ? table->indexPathForCell(*cell) : std::nullopt;
                if (path) return RowPlace{table.get(), *path, cell};
            }
            if (auto cell = std::dynamic_pointer_cast<UICollectionViewCell>(v)) {
                auto collection = enclosing<UICollectionView>(cell);
                auto path = collection ? collection->indexPathForCell(*cell) : std::nullopt;
                if (path) return RowPlace{collection.get(), *path, cell};
            }
        }
        return std::nullopt;
    }

    // Rows of `list` in order, for the bound; sections one after another.
    static std::vector<NSIndexPath> rowsOf(UIScrollView& list) {
        std::vector<NSIndexPath> rows;
        if (auto* table = dynamic_cast<UITableView*>(&list)) {
            for (int section = 0; section < table->numberOfSections(); ++section) {
                for (int row = 0; row < table->numberOfRowsInSection(section); ++row)
                    rows.push_back(NSIndexPath::indexPathForRow(row, section));
            }
        } else if (auto* collection = dynamic_cast<UICollectionView*>(&list)) {
            for (int section = 0; section < collection->numberOfSections(); ++section) {
                for (int item = 0; item < collection->numberOfItemsInSection(section); ++item)
                    rows.push_back(NSIndexPath::indexPathForItem(item, section));
            }
        }
        return rows;
    }

    bool withinBound(UIScrollView& list, const NSIndexPath& path) {
        auto& rows = rowsByList_[&list];
        if (rows.empty()) rows = rowsOf(list);
        auto at = std::find(rows.begin(), rows.end(), path);
        if (at == rows.end()) return true;
        auto index = static_cast<size_t>(at - rows.begin());
        return index < check_.rowBound || index + 1 == rows.size();
    }

    // A control checked once: a row's views by the row and their place in it, as cells are reused.
    std::string keyOf(const ViewPtr& control, const std::optional<RowPlace>& row) const {
        char address[32];
        if (!row) {
            std::snprintf(address, sizeof address, "%p", static_cast<const void*>(control.get()));
            return address;
        }
        std::snprintf(address, sizeof address, "%p", static_cast<const void*>(row->list));
        CGRect inRow = control->convertRectToView(control->bounds(), row->cell.get());
        return std::string(address) + " " + row->indexPath.text() + " " + control->className() + placeText(inRow);
    }

    // Checks the shown controls of `window`, those in `within` only when given, once each.
    void checkShown(UIWindow& window, const UIView* within) {
        std::vector<ViewPtr> shown;
        window.forEachVisibleView([&](const ViewPtr& view) {
            if (within && !view->isDescendantOfView(within)) return true;
            if (isRow(view)) {
                if (auto row = rowOf(view)) reached_[row->list].insert(row->indexPath);
            }
            if (takesTap(view)) shown.push_back(view);
            return true;
        });
        for (const auto& control : shown) {
            auto row = rowOf(control);
            if (row && !withinBound(*row->list, row->indexPath)) continue;
            if (!checked_.insert(keyOf(control, row)).second) continue;
            checkControl(window, control);
        }
    }

    static std::vector<std::shared_ptr<UIScrollView>> scrollViewsIn(UIWindow& window) {
        std::vector<std::shared_ptr<UIScrollView>> found;
        window.forEachVisibleView([&](const ViewPtr& view) {
            auto scrollView = std::dynamic_pointer_cast<UIScrollView>(view);
            if (scrollView && !std::dynamic_pointer_cast<UITextView>(view)) found.push_back(scrollView);
            return true;
        });
        return found;
    }

    // Steps `scrollView` through its content, checking each control as it comes into view, then
    // puts it back; a row of it that no scrolling brought into view is a fault.
    void walk(UIWindow& window, const std::shared_ptr<UIScrollView>& scrollView) {
        CGPoint start = scrollView->contentOffset();
        CGPoint least = scrollView->minimumContentOffset();
        CGPoint most = scrollView->maximumContentOffset();
        bool across = most.y <= least.y && most.x > least.x;
        CGRect shown = UIEdgeInsetsInsetRect(scrollView->bounds(), scrollView->contentInset());
        CGFloat step = std::max<CGFloat>(1, (across ? shown.size.width : shown.size.height) * 0.75);
        CGFloat from = across ? least.x : least.y;
        CGFloat to = across ? most.x : most.y;
        if (scrollView->isScrollEnabled() && to > from) {
            for (CGFloat at = from;; at = std::min(to, at + step)) {
                scrollView->setContentOffset(across ? CGPoint{at, start.y} : CGPoint{start.x, at});
                window.layoutNow();
                checkShown(window, scrollView.get());
                if (at >= to) break;
                if (pastBound(*scrollView)) at = std::max(at, to - step);
            }
            scrollView->setContentOffset(start);
            window.layoutNow();
        }
        auto rows = rowsOf(*scrollView);
        const auto& reached = reached_[scrollView.get()];
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i >= check_.rowBound && i + 1 != rows.size()) continue;
            if (reached.count(rows[i])) continue;
            fault("row " + rows[i].text() + " of " +
                  nameOf(scrollView) + ": no scrolling brings it into view");
        }
    }

    bool pastBound(UIScrollView& list) {
        auto rows = rowsOf(list);
        if (rows.size() <= check_.rowBound) return false;
        const auto& reached = reached_[&list];
        return std::all_of(rows.begin(), rows.begin() + static_cast<long>(check_.rowBound),
                           [&](const NSIndexPath& path) { return reached.count(path) > 0; });
    }

    static bool showsItself(const UIView& view) { return !view.isHidden() && view.alpha() > 0.01; }

    // Controls of `view`'s tree that nothing but the window's edge keeps from being seen.
    void collectOffScreen(const ViewPtr& view, const UIWindow& window) {
        if (!showsItself(*view) || std::dynamic_pointer_cast<UIScrollView>(view)) return;
        if (takesTap(view) && CGRectIsEmpty(view->visibleRectInWindow())) {
            CGRect inWindow = view->convertRectToView(view->bounds(), nullptr);
            for (auto v = view->superview(); v && v.get() != &window; v = v->superview()) {
                if (v->clipsToBounds())
                    inWindow = CGRectIntersection(inWindow, v->convertRectToView(v->bounds(), nullptr));
            }
            if (!CGRectIsEmpty(inWindow))
                fault(shownAs(view) + " at " + placeText(inWindow) + ": laid out off the screen");
        }
        for (const auto& subview : view->subviews()) collectOffScreen(subview, window);
    }

    const ReachCheck& check_;
    Windows topFirst_;
    std::vector<std::string> faults_;
    std::set<std::string> checked_;
    std::map<const UIScrollView*, std::set<NSIndexPath>> reached_;
    std::map<const UIScrollView*, std::vector<NSIndexPath>> rowsByList_;
};

}  // namespace

std::vector<std::string> controlsOutOfReach(const std::string& screen, const std::vector<std::string>& covers,
                                            size_t rowBound) {
    return ReachSweep({screen, covers, rowBound}).run();
}
