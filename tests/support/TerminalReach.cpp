#include "support/TerminalReach.h"

#include <optional>
#include <vector>
#include <regex>

#include "Platform/UIKit/ListActions.h"
#include "Platform/UIKit/ScreenDescription.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/SwitchToggle.h"
#include "Platform/UIKit/UICollectionView.h"
#include "Platform/UIKit/UISwitch.h"
#include "Platform/UIKit/UITableViewCell.h"
#include "Platform/UIKit/UIWindow.h"
#include "support/TapJudgement.h"

// Named rather than anonymous: its helpers stay out of the files a unity batch compiles with it.
namespace TerminalReachCheck {

using ViewPtr = std::shared_ptr<UIView>;

std::string ownLine(const UIView& view) {
    ScreenDescription own;
    view.describe(own);
    return own.lines().empty() ? "" : own.lines().front().text;
}

// The first text a line quotes, as a person types it: `button "4" image "zannoclick"` gives 4.
std::optional<std::string> firstQuoted(const std::string& line) {
    size_t at = line.find('"');
    if (at == std::string::npos) return std::nullopt;
    std::string text;
    for (size_t i = at + 1; i < line.size(); ++i) {
        if (line[i] == '"') return text;
        if (line[i] == '\\' && i + 1 < line.size()) {
            ++i;
            text += line[i] == 'n' ? '\n' : line[i];
        } else {
            text += line[i];
        }
    }
    return std::nullopt;
}

// The texts `view` and what it holds show, its own line's first.
std::vector<std::string> textsWithin(const UIView& view) {
    ScreenDescription tree;
    view.describeTree(tree);
    std::vector<std::string> texts;
    for (const auto& line : tree.lines()) {
        if (auto text = firstQuoted(line.text)) texts.push_back(*text);
    }
    return texts;
}


// What a person reads beside a switch: the first text of the nearest view around it that shows one.
std::optional<std::string> textBeside(const ViewPtr& toggle) {
    for (auto around = toggle; around; around = around->superview()) {
        if (auto texts = textsWithin(*around); !texts.empty()) return texts.front();
    }
    return std::nullopt;
}

// Another visible view that a person names by `text` as well.
bool anotherAlikeShows(const ViewPtr& control, const std::string& text) {
    for (const auto& view : ScreenInspector::findViewsWithText(text)) {
        if (!view->isDescendantOfView(control.get()) && !control->isDescendantOfView(view.get())) return true;
    }
    return false;
}

// The texts a person may type to name the control, those only it shows first. An item of a
// collection whose own line quotes nothing is named by no text of its own.
std::vector<std::string> namesFor(const ViewPtr& control) {
    bool quotesItself = firstQuoted(ownLine(*control)).has_value();
    if (!quotesItself && std::dynamic_pointer_cast<UICollectionViewCell>(control)) return {};
    std::vector<std::string> unique, alike;
    for (const auto& text : textsWithin(*control)) (anotherAlikeShows(control, text) ? alike : unique).push_back(text);
    unique.insert(unique.end(), alike.begin(), alike.end());
    return unique;
}

std::string typed(const std::string& text) {
    return text.find_first_of(" \t\"\\") == std::string::npos ? text : quotedForDescription(text);
}

// The view as the screen prints it, and where it lies.
std::string described(const ViewPtr& view) {
    if (!view) return "nothing";
    std::string line = ownLine(*view);
    return (line.empty() ? view->className() : line) + " at " + TapJudgement::placeText(view->visibleRectInWindow());
}

std::string fault(const std::string& screen, const ViewPtr& control, const std::string& command,
                  const ViewPtr& resolved) {
    return screen + ": " + described(control) + ": `" + command + "` resolves to " + described(resolved);
}

std::string rowMisses(const std::string& screen, const ViewPtr& cell) {
    std::string row = ScreenInspector::rowShownFor(*cell);
    static const std::regex position(R"((?:(\d+)\.)?(\d+))");
    std::smatch match;
    if (!std::regex_match(row, match, position)) return "";
    auto path = NSIndexPath::indexPathForRow(std::stoi(match[2].str()),
                                             match[1].matched ? std::stoi(match[1].str()) : 0);
    auto table = ScreenInspector::frontTableCovered() ? nullptr : ScreenInspector::frontTableView();
    ViewPtr resolved = table ? table->cellForRowAtIndexPath(path) : nullptr;
    return resolved == cell ? "" : fault(screen, cell, "row " + row, resolved);
}

}  // namespace TerminalReachCheck

std::string terminalMisses(const std::string& screen, const std::shared_ptr<UIView>& control) {
    using namespace TerminalReachCheck;
    // A list is reached by its rows, `refresh` and `end`; a control partly out of view, by the
    // scrolling a tap does first.
    if (!control || std::dynamic_pointer_cast<UIScrollView>(control) || !ScreenInspector::isReachable(control)) return "";
    CGRect whole = control->convertRectToView(control->bounds(), nullptr);
    CGRect visible = control->visibleRectInWindow();
    if (visible.size.width < whole.size.width || visible.size.height < whole.size.height) return "";
    if (auto cell = std::dynamic_pointer_cast<UITableViewCell>(control);
        cell && !ScreenInspector::rowShownFor(*cell).empty())
        return rowMisses(screen, control);
    bool isSwitch = std::dynamic_pointer_cast<UISwitch>(control) != nullptr;
    std::vector<std::string> names;
    if (isSwitch) {
        if (auto text = textBeside(control)) names.push_back(*text);
    } else {
        names = namesFor(control);
    }
    // A person types any text the control shows; the first of them names it in a fault.
    std::string firstCommand;
    ViewPtr firstResolved;
    for (const auto& text : names) {
        std::string row = anotherAlikeShows(control, text) ? ScreenInspector::rowShownFor(*control) : "";
        std::string command = (isSwitch ? "toggle " : "tap ") + typed(text) + (row.empty() ? "" : " in row " + row);
        ViewPtr resolved = isSwitch ? ScreenInspector::switchToggled(text, row) : ScreenInspector::tapLanding(text, row);
        if (resolved && resolved->isDescendantOfView(control.get())) return "";
        if (firstCommand.empty()) {
            firstCommand = command;
            firstResolved = resolved;
        }
    }
    return names.empty() ? "" : fault(screen, control, firstCommand, firstResolved);
}

std::string terminalMissesList(const std::string& screen, const std::shared_ptr<UIScrollView>& list) {
    using namespace TerminalReachCheck;
    bool isList = std::dynamic_pointer_cast<UITableView>(list) || std::dynamic_pointer_cast<UICollectionView>(list);
    if (!isList || !list->isScrollEnabled() || !list->isInteractiveInTree()) return "";
    CGPoint least = list->minimumContentOffset(), most = list->maximumContentOffset();
    if (!list->alwaysBounceVertical() && most.y <= least.y) return "";
    auto front = ScreenInspector::frontList();
    if (front == list) return "";
    // A scroll view laid over the list (an open menu, a panel lowered over it) takes the swipe of a
    // finger on the list's middle, as on the phone.
    CGRect shown = list->visibleRectInWindow();
    auto window = list->window();
    auto touched = window ? window->hitTest({CGRectGetMidX(shown), CGRectGetMidY(shown)}) : nullptr;
    if (front && touched && touched->isDescendantOfView(front.get())) return "";
    return screen + ": " + described(list) + ": `refresh` and `end` act on " + described(front);
}
