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
#include "Platform/UIKit/ScreenDescription.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/SystemAlert.h"
#include "Platform/UIKit/UICollectionView.h"
#include "Platform/UIKit/UIControl.h"
#include "Platform/UIKit/UIGestureRecognizer.h"
#include "Platform/UIKit/UIKeyInput.h"
#include "Platform/UIKit/UIKeyboard.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UITabBar.h"
#include "Platform/UIKit/UITabBarController.h"
#include "Platform/UIKit/UIPageControl.h"
#include "Platform/UIKit/UIPickerView.h"
#include "Platform/UIKit/UIResponder.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UITableViewCell.h"
#include "Platform/UIKit/UITextView.h"
#include "Platform/UIKit/UIWindow.h"
#include "support/TapJudgement.h"
#include "support/TerminalReach.h"

// Named rather than anonymous: the judgement's names it takes in stay out of the files a unity
// batch compiles with this one.
namespace ControlReachSweep {

using namespace TapJudgement;
using Windows = std::vector<std::shared_ptr<UIWindow>>;

struct Landing {
    bool own = false;
    bool excused = false;
    std::string met;
};

class ReachSweep {
public:
    explicit ReachSweep(const ReachCase& check) : check_(check) {}

    ReachReport run() {
        checkAlert();
        auto windows = UIWindow::visibleWindows();
        for (const auto& window : windows) window->layoutNow();
        topFirst_.assign(windows.rbegin(), windows.rend());
        checkEditedFieldShows();
        for (const auto& window : topFirst_) {
            checkShown(*window, nullptr);
            for (const auto& scrollView : scrollViewsIn(*window)) {
                if (!enclosing<UIPickerView>(scrollView)) walk(*window, scrollView);
            }
            std::vector<std::shared_ptr<UIPickerView>> pickers = pickersIn(*window);
            for (const auto& subview : window->subviews()) collectOffScreen(subview, *window, pickers);
            for (const auto& picker : pickers) turnEachWheel(*window, picker);
        }
        return {faults_, reached_, reachedViews_, named_};
    }

private:
    void fault(const std::string& what) { faults_.push_back(check_.screen + ": " + what); }

    // An alert takes every tap while it shows: its buttons are what a person can reach.
    void checkAlert() {
        auto alert = SystemAlert::topAlert();
        if (!alert) return;
        if (alert->buttonTitles().empty()) fault(nameOf(alert) + ": an alert with no button to close it");
        for (const auto& title : alert->buttonTitles()) {
            reached_.push_back("alert button " + quotedForDescription(title));
            named_.push_back(reached_.back());
        }
    }

    // Where a finger reaches the control, the command a person types for it must reach it too.
    void askTerminal(const ViewPtr& control) {
        if (auto told = terminalMisses(check_.screen, control); !told.empty()) faults_.push_back(told);
    }

    // A control is found by any text it shows, a row's or a button's labels too.
    void reachedBy(const ViewPtr& control) {
        std::string shown = shownAs(control);
        ScreenDescription description;
        control->describeTree(description);
        const auto& lines = description.lines();
        for (size_t i = 1; i < lines.size(); ++i) shown += " | " + lines[i].text;
        reached_.push_back(shown);
        reachedViews_.insert(control.get());
        named_.push_back(ownName(control));
    }

    // A view the sweep judges by itself, whose failure what holds it must not hide.
    static bool isControlOfItsOwn(const UIView& view) {
        if (dynamic_cast<const UIControl*>(&view) || dynamic_cast<const UIKeyInput*>(&view) ||
            dynamic_cast<const UITableViewCell*>(&view) || dynamic_cast<const UICollectionViewCell*>(&view))
            return true;
        const auto& recognizers = view.gestureRecognizers();
        return std::any_of(recognizers.begin(), recognizers.end(),
                           [](const auto& recognizer) { return recognizer->recognizesTap(); });
    }

    // A row or an item as its own line begins: "row 0.0", "item 3".
    static std::string rowName(const UIView& cell) {
        ScreenDescription own;
        cell.describe(own);
        if (own.lines().empty()) return cell.className();
        const std::string& line = own.lines().front().text;
        size_t kind = line.find(' ');
        return line.substr(0, kind == std::string::npos ? kind : line.find(' ', kind + 1));
    }

    // The control's own lines, else what it reads as, else the first line of what it shows; the row
    // it lies in; then the lines of what it shows besides the controls within it, which are judged
    // on their own.
    static std::string ownName(const ViewPtr& control) {
        ScreenDescription own;
        control->describe(own);
        std::vector<std::string> shown;
        for (const auto& line : own.lines()) shown.push_back(line.text);
        if (std::string text = ScreenInspector::shownText(*control); shown.empty() && !text.empty())
            shown.push_back(control->className() + " \"" + text + "\"");
        std::vector<std::string> content;
        control->forEachVisibleView([&](const ViewPtr& view) {
            if (view == control) return true;
            if (isControlOfItsOwn(*view)) return false;
            ScreenDescription lines;
            view->describe(lines);
            for (const auto& line : lines.lines()) content.push_back(line.text);
            return true;
        });
        if (shown.empty()) {
            shown.push_back(content.empty() ? control->className() : content.front());
            if (!content.empty()) content.erase(content.begin());
        }
        std::string name;
        for (const auto& line : shown) name += (name.empty() ? "" : " | ") + line;
        for (auto v = control->superview(); v; v = v->superview()) {
            if (!dynamic_cast<UITableViewCell*>(v.get()) && !dynamic_cast<UICollectionViewCell*>(v.get()))
                continue;
            name += " in " + rowName(*v);
            break;
        }
        for (const auto& line : content) name += " | " + line;
        return name;
    }

    bool isShownOnly(const ViewPtr& control) const {
        std::string shown = shownAs(control);
        return std::any_of(check_.shownOnly.begin(), check_.shownOnly.end(),
                           [&](const std::string& line) { return shown.starts_with(line); });
    }

    // A person sees what they type: the view being edited lies clear of the keyboard, whatever
    // the case excuses.
    void checkEditedFieldShows() {
        auto keyboard = UIKeyboard::window();
        auto* edited = dynamic_cast<UIView*>(UIResponder::currentFirstResponder());
        if (!keyboard || !edited || !edited->window()) return;
        auto field = std::static_pointer_cast<UIView>(edited->shared_from_this());
        CGRect shown = field->visibleRectInWindow();
        CGPoint origin = field->window()->frame().origin;
        CGRect onScreen = CGRectOffset(shown, origin.x, origin.y);
        if (CGRectIsEmpty(shown) || CGRectIntersectsRect(onScreen, keyboard->frame()))
            fault(shownAs(field) + " at " + placeText(shown) + ": being edited under the keyboard");
    }

    // A named cover excuses what lies under it, never a control of its own.
    bool coveredOnPurpose(const ViewPtr& hit, const ViewPtr& control) const {
        auto cover = hit ? namedCoverOf(hit, check_.covers) : nullptr;
        return cover && cover != control && !control->isDescendantOfView(cover.get());
    }

    Landing landing(UIWindow& window, const ViewPtr& control, CGPoint point) const {
        if (auto alert = SystemAlert::topAlert())
            return {false, coveredOnPurpose(alert, control), nameOf(alert) + " above everything"};
        CGPoint onScreen{point.x + window.frame().origin.x, point.y + window.frame().origin.y};
        for (const auto& other : topFirst_) {
            if (other.get() == &window) break;
            CGPoint local{onScreen.x - other->frame().origin.x, onScreen.y - other->frame().origin.y};
            if (auto hit = other->hitTest(local))
                return {false, coveredOnPurpose(hit, control), nameOf(hit) + " in a window above"};
        }
        TapOutcome outcome = window.tapOutcome(point);
        if (isOwnAction(outcome, control)) return {true, false, ""};
        return {false, coveredOnPurpose(outcome.hit, control), whatTook(outcome)};
    }

    // What a finger on the control meets instead of its action: none when its middle, or the
    // middle of a ninth of it, reaches the action, or named covers lie over every point of it.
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
        bool excused = true;
        for (CGPoint point : points) {
            Landing found = landing(window, control, point);
            if (found.own) return std::nullopt;
            if (!middle) middle = found;
            excused = excused && found.excused;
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

    // A control whose touches are switched off may still be part of what acts around it (a
    // picture on a button, a counter on a row); on its own it does nothing.
    std::optional<std::string> actsOnlyAsPart(UIWindow& window, const ViewPtr& control, const ViewPtr& stop) const {
        CGRect visible = control->visibleRectInWindow();
        TapOutcome outcome = window.tapOutcome({CGRectGetMidX(visible), CGRectGetMidY(visible)});
        for (const auto& recognizer : outcome.recognizers) {
            if (auto view = recognizer->view(); view && control->isDescendantOfView(view.get())) return std::nullopt;
        }
        auto taker = std::dynamic_pointer_cast<UIView>(outcome.touchTaker);
        if (outcome.touchesDelivered && taker && control->isDescendantOfView(taker.get())) return std::nullopt;
        return "nothing: it takes no touches, as user interaction is off on " +
               (stop == control ? std::string("it") : nameOf(stop));
    }

    void checkControl(UIWindow& window, const ViewPtr& control) {
        CGRect place = control->visibleRectInWindow();
        if (isShownOnly(control)) return;
        if (auto stop = interactionStop(control)) {
            if (auto nothing = actsOnlyAsPart(window, control, stop)) {
                fault(shownAs(control) + " at " + placeText(place) + ": a tap there sets off " + *nothing);
            } else {
                reachedBy(control);
            }
            return;
        }
        if (auto inert = inertness(control); !inert.empty()) {
            fault(shownAs(control) + " at " + placeText(place) + ": " + inert);
            return;
        }
        auto missed = missedAction(window, control);
        if (!missed) {
            reachedBy(control);
            askTerminal(control);
            return;
        }
        if (auto putBack = scrollIntoReach(control)) {
            window.layoutNow();
            place = control->visibleRectInWindow();
            missed = missedAction(window, control);
            if (!missed) askTerminal(control);
            putBack();
            window.layoutNow();
        }
        if (missed) {
            fault(shownAs(control) + " at " + placeText(place) + ": a tap there meets " + *missed);
        } else {
            reachedBy(control);
        }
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
                if (auto row = rowOf(view)) reachedRows_[row->list].insert(row->indexPath);
            }
            if (looksTappable(view)) shown.push_back(view);
            return true;
        });
        bool remade = false;
        for (const auto& control : shown) {
            // A row its list made anew meanwhile (a layout an earlier check set off) is checked as
            // the new one.
            if (!control->window()) {
                remade = true;
                continue;
            }
            seen_.insert(control.get());
            auto row = rowOf(control);
            if (row && !withinBound(*row->list, row->indexPath)) continue;
            if (!checked_.insert(keyOf(control, row)).second) continue;
            checkControl(window, control);
        }
        if (remade) checkShown(window, within);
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

    // The controls of `scrollView`'s content besides its rows, shown or not; a scroll view within
    // it is walked on its own.
    static void collectContent(const ViewPtr& view, std::vector<ViewPtr>& found) {
        for (const auto& subview : view->subviews()) {
            if (subview->isHidden() || subview->alpha() <= 0.01 || isRow(subview)) continue;
            if (looksTappable(subview)) found.push_back(subview);
            if (!std::dynamic_pointer_cast<UIScrollView>(subview) && !std::dynamic_pointer_cast<UIPickerView>(subview))
                collectContent(subview, found);
        }
    }

    // The offsets a walk visits along one axis: from the least to the most, a step of three
    // quarters of what shows at a time.
    static std::vector<CGFloat> stops(CGFloat from, CGFloat to, CGFloat shown) {
        std::vector<CGFloat> at{from};
        CGFloat step = std::max<CGFloat>(1, shown * 0.75);
        while (at.back() < to) at.push_back(std::min(to, at.back() + step));
        return at;
    }

    // Steps `scrollView` through its content, down and across, checking each control as it comes
    // into view, then puts it back; a row or a control of it that no scrolling brought into view
    // is a fault.
    void walk(UIWindow& window, const std::shared_ptr<UIScrollView>& scrollView) {
        // Under an alert no list takes a person's command, as none takes a finger.
        if (auto told = SystemAlert::topAlert() ? "" : terminalMissesList(check_.screen, scrollView); !told.empty())
            faults_.push_back(told);
        std::vector<ViewPtr> content;
        collectContent(scrollView, content);
        CGPoint start = scrollView->contentOffset();
        CGPoint least = scrollView->minimumContentOffset();
        CGPoint most = scrollView->maximumContentOffset();
        CGRect shown = UIEdgeInsetsInsetRect(scrollView->bounds(), scrollView->contentInset());
        // At rest, content never lies scrolled past its end: the phone moves it back.
        if (start.y > std::max(least.y, most.y) + 0.5 || start.y < least.y - 0.5 ||
            start.x > std::max(least.x, most.x) + 0.5 || start.x < least.x - 0.5)
            fault(nameOf(scrollView) + " rests scrolled to " + placeText({start, shown.size}) + ", past its content");
        std::set<std::string> pagesSeen;
        markPagesShown(*scrollView, pagesSeen);
        if (scrollView->isScrollEnabled() && (most.y > least.y || most.x > least.x)) {
            for (CGFloat x : stops(least.x, std::max(least.x, most.x), shown.size.width)) {
                auto downward = stops(least.y, std::max(least.y, most.y), shown.size.height);
                for (size_t i = 0; i < downward.size(); ++i) {
                    scrollView->setContentOffset({x, downward[i]});
                    window.layoutNow();
                    markPagesShown(*scrollView, pagesSeen);
                    checkShown(window, scrollView.get());
                    if (pastBound(*scrollView) && i + 2 < downward.size()) i = downward.size() - 2;
                }
            }
            scrollView->setContentOffset(start);
            window.layoutNow();
        }
        checkPages(scrollView, pagesSeen);
        for (const auto& control : content) {
            // A header the list made anew while scrolling is checked as the new one.
            if (seen_.count(control.get()) || !control->isDescendantOfView(scrollView.get()) || isShownOnly(control))
                continue;
            fault(shownAs(control) + " at " + placeText(control->convertRectToView(control->bounds(), nullptr)) + " in " +
                  nameOf(scrollView) + ": no scrolling brings it into view");
        }
        auto rows = rowsOf(*scrollView);
        const auto& reached = reachedRows_[scrollView.get()];
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i >= check_.rowBound && i + 1 != rows.size()) continue;
            if (reached.count(rows[i])) continue;
            fault("row " + rows[i].text() + " of " +
                  nameOf(scrollView) + ": no scrolling brings it into view");
        }
    }

    // A page by its item where a list shows its pages as cells, which it makes anew each time
    // they come into view; else the view itself.
    static std::string pageKey(const ViewPtr& page) {
        if (auto row = rowOf(page)) return "item " + row->indexPath.text();
        char address[32];
        std::snprintf(address, sizeof address, "%p", static_cast<const void*>(page.get()));
        return address;
    }

    // The pages of a paged view that show now, each a view its content holds.
    static void markPagesShown(UIScrollView& scrollView, std::set<std::string>& seen) {
        if (!scrollView.isPagingEnabled()) return;
        for (const auto& page : scrollView.subviews()) {
            if (!CGRectIsEmpty(page->visibleRectInWindow())) seen.insert(pageKey(page));
        }
    }

    // Every page of a paged view comes into view, and a page control beside it tells no more
    // pages than the content holds.
    void checkPages(const std::shared_ptr<UIScrollView>& list, const std::set<std::string>& seen) {
        UIScrollView& scrollView = *list;
        if (!scrollView.isPagingEnabled()) return;
        for (const auto& page : scrollView.subviews()) {
            if (!showsItself(*page) || CGRectIsEmpty(page->frame()) || seen.count(pageKey(page))) continue;
            fault("page " + nameOf(page) + " of " + nameOf(list) +
                  ": no scrolling brings it into view");
        }
        auto holder = scrollView.superview();
        CGFloat width = scrollView.bounds().size.width;
        if (!holder || width <= 0) return;
        int pages = static_cast<int>(std::ceil(scrollView.contentSize().width / width - 0.01));
        for (const auto& sibling : holder->subviews()) {
            auto dots = std::dynamic_pointer_cast<UIPageControl>(sibling);
            if (!dots || !showsItself(*dots) || dots->numberOfPages() <= pages) continue;
            fault(nameOf(sibling) + " tells " + std::to_string(dots->numberOfPages()) + " pages, and " +
                  nameOf(list) + " holds " + std::to_string(pages) + ": the last can never be reached");
        }
    }

    static std::vector<std::shared_ptr<UIPickerView>> pickersIn(UIWindow& window) {
        std::vector<std::shared_ptr<UIPickerView>> found;
        window.forEachVisibleView([&](const ViewPtr& view) {
            if (auto picker = std::dynamic_pointer_cast<UIPickerView>(view)) found.push_back(picker);
            return true;
        });
        return found;
    }

    // A wheel comes to rest with a row at its middle: each row (up to the bound, and the last) is
    // turned there, and a tap at the middle must reach that row. The wheels are put back.
    void turnEachWheel(UIWindow& window, const std::shared_ptr<UIPickerView>& picker) {
        std::vector<ViewPtr> wheels;
        for (const auto& subview : picker->subviews()) {
            if (std::dynamic_pointer_cast<UIScrollView>(subview)) wheels.push_back(subview);
        }
        auto delegate = picker->delegate();
        for (int component = 0; component < picker->numberOfComponents() && component < int(wheels.size()); ++component) {
            int rows = picker->numberOfRowsInComponent(component);
            int selected = picker->selectedRowInComponent(component);
            CGRect wheel = wheels[component]->convertRectToView(wheels[component]->bounds(), nullptr);
            CGPoint middle{CGRectGetMidX(wheel), CGRectGetMidY(wheel)};
            for (int row = 0; row < rows; ++row) {
                if (size_t(row) >= check_.rowBound && row + 1 != rows) continue;
                picker->selectRow(row, component, false);
                window.layoutNow();
                TapOutcome outcome = window.tapOutcome(middle);
                auto taker = std::dynamic_pointer_cast<UIView>(outcome.touchTaker);
                if (outcome.touchesDelivered && taker && taker->isDescendantOfView(wheels[component].get())) continue;
                auto title = delegate ? delegate->pickerViewTitleForRow(*picker, row, component) : std::nullopt;
                fault("wheel row \"" + title.value_or(std::to_string(row)) + "\" at the middle " + placeText(wheel) +
                      ": a tap there meets " + (outcome.hit ? whatTook(outcome) : "nothing: it is off the screen"));
            }
            if (selected >= 0) picker->selectRow(selected, component, false);
        }
        window.layoutNow();
    }

    bool pastBound(UIScrollView& list) {
        auto& rows = rowsByList_[&list];
        if (rows.empty()) rows = rowsOf(list);
        if (rows.size() <= check_.rowBound) return false;
        const auto& reached = reachedRows_[&list];
        return std::all_of(rows.begin(), rows.begin() + static_cast<long>(check_.rowBound),
                           [&](const NSIndexPath& path) { return reached.count(path) > 0; });
    }

    static bool showsItself(const UIView& view) { return !view.isHidden() && view.alpha() > 0.01; }

    // The part of `view` that only the window's edge keeps from being seen, in window coordinates.
    static CGRect rectWithinClips(const ViewPtr& view, const UIWindow& window) {
        CGRect inWindow = view->convertRectToView(view->bounds(), nullptr);
        for (auto v = view->superview(); v && v.get() != &window; v = v->superview()) {
            if (v->clipsToBounds()) inWindow = CGRectIntersection(inWindow, v->convertRectToView(v->bounds(), nullptr));
        }
        return inWindow;
    }

    // Controls and lists of `view`'s tree that nothing but the window's edge keeps from being seen;
    // a wheel laid out wholly off the screen joins `pickers`, as its rows are checked by turning.
    void collectOffScreen(const ViewPtr& view, const UIWindow& window,
                          std::vector<std::shared_ptr<UIPickerView>>& pickers) {
        if (!showsItself(*view)) return;
        bool offScreen = CGRectIsEmpty(view->visibleRectInWindow()) && !CGRectIsEmpty(rectWithinClips(view, window));
        if (auto list = std::dynamic_pointer_cast<UIScrollView>(view)) {
            if (offScreen && !rowsOf(*list).empty())
                fault(nameOf(view) + " at " + placeText(rectWithinClips(view, window)) + ": a list laid out off the screen");
            return;
        }
        if (auto picker = std::dynamic_pointer_cast<UIPickerView>(view); picker && offScreen) pickers.push_back(picker);
        if (looksTappable(view) && offScreen)
            fault(shownAs(view) + " at " + placeText(rectWithinClips(view, window)) + ": laid out off the screen");
        for (const auto& subview : view->subviews()) collectOffScreen(subview, window, pickers);
    }

    const ReachCase& check_;
    Windows topFirst_;
    std::vector<std::string> faults_;
    std::vector<std::string> reached_;
    std::set<const UIView*> reachedViews_;
    std::vector<std::string> named_;
    std::set<std::string> checked_;
    std::set<const UIView*> seen_;
    std::map<const UIScrollView*, std::set<NSIndexPath>> reachedRows_;
    std::map<const UIScrollView*, std::vector<NSIndexPath>> rowsByList_;
};

}  // namespace ControlReachSweep

ReachReport sweepReach(const ReachCase& check) {
    return ControlReachSweep::ReachSweep(check).run();
}

std::vector<ShownControl> shownControls() {
    std::vector<ShownControl> shown;
    auto screen = shownScreen();
    auto view = screen ? screen->viewIfLoaded() : nullptr;
    if (!view || !view->window()) return shown;
    view->window()->layoutNow();
    auto remember = [&](const ControlReachSweep::ViewPtr& control) {
        if (ControlReachSweep::looksTappable(control)) shown.push_back({control, ControlReachSweep::shownAs(control)});
        return true;
    };
    view->forEachVisibleView(remember);
    // The tabs shown with the screen are looked for again too: a screen after it may hide the bar.
    auto tabs = screen->tabBarController();
    if (tabs && tabs->tabBar()->isVisibleInTree() && !CGRectIsEmpty(tabs->tabBar()->visibleRectInWindow()))
        tabs->tabBar()->forEachVisibleView(remember);
    return shown;
}

std::shared_ptr<UIViewController> shownScreen() {
    std::shared_ptr<UIViewController> screen;
    for (const auto& window : UIWindow::visibleWindows()) {
        if (window->rootViewController()) screen = window->rootViewController();
    }
    while (screen) {
        if (auto presented = screen->presentedViewController()) {
            screen = presented;
        } else if (auto stack = std::dynamic_pointer_cast<UINavigationController>(screen); stack && stack->topViewController()) {
            screen = stack->topViewController();
        } else if (auto tabs = std::dynamic_pointer_cast<UITabBarController>(screen); tabs && tabs->selectedViewController()) {
            screen = tabs->selectedViewController();
        } else {
            break;
        }
    }
    return screen;
}

std::vector<std::string> shownScreenNames() {
    auto screen = shownScreen();
    if (!screen) return {};
    return {screen->className(), screen->title(), screen->navigationItem()->title()};
}
