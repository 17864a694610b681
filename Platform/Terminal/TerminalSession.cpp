#include "Platform/Terminal/TerminalSession.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>

#include "Platform/Foundation/ControlCharacters.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Terminal/FingerPath.h"
#include "Platform/Terminal/PrintedLine.h"
#include "Platform/UIKit/ListActions.h"
#include "Platform/UIKit/PageTurn.h"
#include "Platform/UIKit/ScreenDescription.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/ScreenPositions.h"
#include "Platform/UIKit/SwitchToggle.h"
#include "Platform/UIKit/TransitionsUnderWay.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UITextField.h"

namespace {

using Kind = TerminalCommand::Kind;
using SteadyClock = std::chrono::steady_clock;

const char* const kScreenRule = "---- screen ----\n";
const char* const kPrompt = "> ";
// Begins the line that tells what the app handed to the rest of the phone.
const char* const kHandOffMark = "phone: ";
// The longest the loop sleeps between looks at the input; typed input wakes it at once.
const std::chrono::milliseconds kIdleWait{1000};

// How much of a line too long to be a command its echo shows.
constexpr size_t kEchoOfCutLine = 60;

const char* const kNoSelection = "the list takes no selection; picking a row does nothing";

// The first `bytes` of `text` at most, not cutting a character.
std::string utf8Beginning(const std::string& text, size_t bytes) {
    if (text.size() <= bytes) return text;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
    return text.substr(0, bytes);
}

// The list a command acts on, for the commands that act on one.
std::optional<ScreenInspector::ListCommand> listActedOn(Kind kind) {
    switch (kind) {
        case Kind::Row:
        case Kind::Swipe:
            return ScreenInspector::ListCommand::OnRows;
        case Kind::Refresh:
        case Kind::End:
            return ScreenInspector::ListCommand::Scrolling;
        default:
            return std::nullopt;
    }
}

bool movesList(Kind kind) {
    return listActedOn(kind) == ScreenInspector::ListCommand::Scrolling;
}

// "" when the tap acted, else why not; where a tap landed instead of on what it named is kept in
// `landedElsewhere`, to be told once the app has settled.
std::string tookTap(const ScreenInspector::TapReport& report, std::string& landedElsewhere) {
    if (report.acted && !report.told.empty()) landedElsewhere = report.told;
    return report.acted ? "" : report.told;
}

}  // namespace

TerminalSession::TerminalSession(int inputFd, std::ostream& out, Timing timing, size_t longestLine)
    : input_(inputFd, longestLine), out_(out), timing_(timing), interactive_(input_.isTerminal()) {}

int TerminalSession::run() {
    // The app may end itself (an update accepted): what it handed over on the way is told first.
    auto& application = UIApplication::sharedApplication();
    auto ending = application.exitHandler();
    application.setExitHandler([this, ending](int code) {
        tellHandOffs();
        flushOutput();
        if (ending) {
            ending(code);
        } else {
            std::exit(code);
        }
    });
    int status = takeCommands();
    application.setExitHandler(ending);
    return status;
}

int TerminalSession::takeCommands() {
    settle(true);
    tellHandOffs();
    show(true);
    awaitCommand();
    while (true) {
        auto line = input_.nextLine();
        if (!line) {
            if (input_.ended()) break;
            // Nothing typed yet: the app runs meanwhile, and what its replies change shows. A line
            // that has just come is carried out first, as a person expects of what they typed.
            if (RunLoop::main().runOnce(kIdleWait) && input_.awaitsInput() && settle(false)) {
                bool told = tellHandOffs();
                if (show(false) || told) awaitCommand();
            }
            continue;
        }
        if (!carryOut(*line)) break;
        // Every command ends here, whatever it did: a program that drives the terminal waits for
        // each answer, a refusal's too, before it sends the next command.
        awaitCommand();
    }
    flushOutput();
    return everyCommandWorked_ ? 0 : 1;
}

bool TerminalSession::carryOut(const std::string& line) {
    TerminalCommand command;
    std::string echo;
    if (input_.lastLineCut()) {
        // Refused whole: no part of it may run as a command of its own.
        std::string beginning = utf8Beginning(line, kEchoOfCutLine);
        echo = hidingSecret(beginning, TerminalCommand::parse(beginning)) + "…";
        command = {Kind::Invalid, "", "the line is too long to be a command; none of it was done"};
    } else {
        command = TerminalCommand::parse(line);
        echo = hidingSecret(line, command);
    }
    // A piped script is echoed, so that the output reads as a transcript of the visit.
    if (!interactive_) printLine(kPrompt + echo);
    if (command.kind == Kind::Quit) return false;
    bool movesEmptyList = movesList(command.kind) && ScreenInspector::frontListIsEmpty();
    switch (execute(command)) {
        case Outcome::Acted:
            settle(true);
            tellHandOffs();
            tellLandedElsewhere();
            // The list was pulled or pushed, but the screen may show nothing new: the person is told why.
            if (movesEmptyList && ScreenInspector::frontListIsEmpty())
                printLine(std::string("the list is empty, and the ") +
                          (command.kind == Kind::Refresh ? "pull" : "push") + " brought no rows");
            // What was waited for is shown, also when it had already shown.
            show(command.kind == Kind::Wait);
            break;
        case Outcome::Looked:
            if (command.kind != Kind::Help && command.kind != Kind::Nothing) show(true);
            break;
        case Outcome::Refused:
            everyCommandWorked_ = false;
            tellHandOffs();
            show(false);
            break;
    }
    return true;
}

void TerminalSession::awaitCommand() {
    if (interactive_) out_ << kPrompt;
    flushOutput();
}

void TerminalSession::flushOutput() {
    out_.flush();
    // The app's log goes to standard error: whoever reads both sees it beside the screen it led to.
    std::cerr.flush();
}

std::string TerminalSession::hidingSecret(const std::string& line, const TerminalCommand& command) const {
    bool namesField = command.kind == Kind::Type || command.kind == Kind::Enter ||
                      command.kind == Kind::Delete || command.kind == Kind::Invalid;
    if (!namesField || command.textStart == 0) return line;
    auto dotsFrom = [&](size_t start) {
        std::string_view meant = command.kind == Kind::Type ? std::string_view(command.text)
                                                            : std::string_view(line).substr(start);
        return line.substr(0, start) + UITextField::secureDots(meant);
    };
    if (command.fieldUnread) return dotsFrom(command.textStart);
    // What goes into a secure field is echoed as the field shows it, never in clear; so is all
    // that is not certainly for a field that shows what is typed: a field that is not on the
    // screen or misspelt may be the password field.
    auto field = ScreenInspector::fieldNamed(command.target);
    if (command.textStart < line.size()) {
        auto textField = std::dynamic_pointer_cast<UITextField>(field);
        bool shownAsTyped = field && !(textField && textField->isSecureTextEntry());
        return shownAsTyped ? line : dotsFrom(command.textStart);
    }
    // Nothing follows the field: a name that names no field may be the secret itself.
    return field || command.target.empty() || command.fieldStart == 0 ? line : dotsFrom(command.fieldStart);
}

TerminalSession::Outcome TerminalSession::execute(const TerminalCommand& command) {
    if (command.kind == Kind::Nothing) return Outcome::Looked;
    if (command.kind == Kind::Help) {
        out_ << kTerminalCommandHelp;
        return Outcome::Looked;
    }
    if (command.kind == Kind::Invalid) return refuse(command.text);
    // A text that showed and went since the previous command has been seen all the same.
    // The screen quotes its texts with their quotes, backslashes and control characters escaped;
    // so is what is waited for.
    std::string awaited;
    if (command.kind == Kind::Wait) {
        std::string quoted = escapingControlCharacters(quotedForDescription(command.target));
        awaited = quoted.substr(1, quoted.size() - 2);
    }
    bool seenAlready = command.kind == Kind::Wait && hasShown(awaited);
    seen_.clear();
    switch (command.kind) {
        case Kind::Show:
            return Outcome::Looked;
        case Kind::Wait:
            if (seenAlready) return Outcome::Looked;
            // Shown is what the screen reads, or what a command may name (a picture by its label).
            if (!RunLoop::main().runUntil(
                    [&] {
                        return ScreenInspector::screenDescription().contains(awaited) ||
                               ScreenInspector::findViewWithText(command.target);
                    },
                    timing_.waitLimit)) {
                return refuse(quotedForMessage(command.target) + " did not show");
            }
            return Outcome::Acted;
        default: {
            // Looking for what the command names may scroll or take the keyboard; a refused
            // command leaves the screen as it was.
            auto before = ScreenPositions::take();
            std::string complaint = act(command);
            if (complaint.empty()) return Outcome::Acted;
            before.restore();
            return refuse(complaint);
        }
    }
}

TerminalSession::Outcome TerminalSession::refuse(const std::string& complaint) {
    printLine("! " + complaint);
    return Outcome::Refused;
}

std::string TerminalSession::act(const TerminalCommand& command) {
    const std::string& target = command.target;
    // A list command moves or picks in the list below what covers it without a touch: refused
    // first, as a finger would be kept off the list.
    if (auto list = listActedOn(command.kind)) {
        if (std::string refusal = ScreenInspector::listCommandRefusal(*list); !refusal.empty())
            return refusal;
    }
    switch (command.kind) {
        case Kind::Tap:
            return tookTap(ScreenInspector::tapShowing(target, command.row), landedElsewhere_);
        case Kind::Tab:
            return tookTap(ScreenInspector::tapTab(target), landedElsewhere_);
        case Kind::Hold:
            return ScreenInspector::holdText(target)
                       ? ""
                       : "nothing that shows " + quotedForMessage(target) + " takes a long press";
        case Kind::Type:
            return ScreenInspector::typeText(ScreenInspector::fieldNamed(target), command.text)
                       ? ""
                       : "no field " + quotedForMessage(target) + " takes typing";
        case Kind::Enter:
            return pressReturn(target);
        case Kind::Delete:
            return pressDelete(target);
        case Kind::Slide:
            return slide(target, command.text);
        case Kind::Row:
            return pickRow(target);
        case Kind::Swipe:
            return swipeRow(target, command.row);
        case Kind::Toggle:
            return ScreenInspector::toggleShowing(target, command.row);
        case Kind::Refresh:
            return ScreenInspector::pullToRefresh() ? "" : "no list to pull down";
        case Kind::End:
            return ScreenInspector::scrollToEnd() ? "" : "no list to push past its end";
        case Kind::Back:
            return tookTap(ScreenInspector::tapBack(), landedElsewhere_);
        case Kind::Alert: {
            auto alert = ScreenInspector::visibleAlert();
            if (!alert) return "no alert is shown";
            return ScreenInspector::answerAlert(target)
                       ? ""
                       : ScreenInspector::alertNamed(*alert) + " has no button " + quotedForMessage(target);
        }
        case Kind::Draw:
            return drawStroke(target);
        case Kind::Next:
        case Kind::Prev:
            return ScreenInspector::turnPage(target, command.kind == Kind::Next)
                       ? ""
                       : "nothing paged shows " + quotedForMessage(target);
        default:
            return "";
    }
}

std::string TerminalSession::pressReturn(const std::string& field) {
    auto view = ScreenInspector::fieldNamed(field);
    if (ScreenInspector::pressReturn(view)) return "";
    // The name was echoed as dots when it names no field, and is not repeated here.
    return view ? "the field " + quotedForMessage(field) + " does not take the return key"
                : "no field of that name takes the return key";
}

std::string TerminalSession::pressDelete(const std::string& field) {
    auto view = ScreenInspector::fieldNamed(field);
    if (ScreenInspector::pressDelete(view)) return "";
    return view ? "the field " + quotedForMessage(field) + " does not take the delete key"
                : "no field of that name takes the delete key";
}

std::string TerminalSession::slide(const std::string& slider, const std::string& value) {
    static const std::regex number(R"(-?\d{1,9}(?:\.\d{1,6})?)");
    if (!std::regex_match(value, number)) return quotedForMessage(value) + " is no number";
    return ScreenInspector::slide(slider, std::stof(value))
               ? ""
               : "no slider " + quotedForMessage(slider) + " takes a finger";
}

std::string TerminalSession::swipeRow(const std::string& target, const std::string& row) {
    if (ScreenInspector::swipeRowShowing(target, row)) return "";
    if (!row.empty()) return "no row " + row + " of the list shows " + quotedForMessage(target);
    if (!ScreenInspector::scrollToRowShowing(target)) return "no row shows " + quotedForMessage(target);
    auto table = ScreenInspector::frontTableView();
    auto dataSource = table ? table->dataSource() : nullptr;
    if (!dataSource || !dataSource->implementsCommitEditingStyle())
        return "the rows of this list take no swipe";
    // A list being edited (the cart with its delete buttons out) lets no row be swiped aside.
    return "the row that shows " + quotedForMessage(target) +
           " takes no swipe now; a list being edited takes none";
}

std::string TerminalSession::pickRow(const std::string& target) {
    // A row is named as the screen shows it: "2", or "1.3" in a table of several sections.
    static const std::regex position(R"((?:(\d{1,6})\.)?(\d{1,6}))");
    std::smatch match;
    std::optional<ScreenInspector::TapReport> touch;
    if (std::regex_match(target, match, position)) {
        int section = match[1].matched ? std::stoi(match[1].str()) : 0;
        touch = ScreenInspector::touchRow(NSIndexPath::indexPathForRow(std::stoi(match[2].str()), section));
        if (!touch) return "the list has no row " + target;
    } else {
        touch = ScreenInspector::touchRowShowing(target);
        if (!touch) return "no row shows " + quotedForMessage(target);
    }
    // What lay in front of the row and took the finger is told, as the person named the row.
    if (touch->acted && !touch->told.empty()) printLine(touch->told);
    if (touch->acted) return "";
    // The row is there, but the list only shows it (a teacher's page).
    return touch->told.empty() ? kNoSelection : touch->told;
}

std::string TerminalSession::drawStroke(const std::string& target) {
    static const std::regex point(R"((-?\d{1,5}(?:\.\d{1,3})?),(-?\d{1,5}(?:\.\d{1,3})?))");
    std::vector<CGPoint> points;
    std::istringstream words(target);
    std::string word;
    while (words >> word) {
        std::smatch match;
        if (!std::regex_match(word, match, point)) return quotedForMessage(word) + " is no point; write x,y";
        points.push_back({std::stod(match[1].str()), std::stod(match[2].str())});
    }
    if (points.empty()) return "draw needs at least one point";
    FingerPath path(std::move(points));
    if (ScreenInspector::drawStroke([&path] { return path.next(); })) return "";
    return "nothing at " + quotedForMessage(target.substr(0, target.find(' '))) + " takes a finger";
}

bool TerminalSession::settle(bool awaitTimers) {
    auto& loop = RunLoop::main();
    auto deadline = SteadyClock::now() + timing_.settleLimit;
    auto began = SteadyClock::now();
    std::optional<std::string> beforeTimer;
    while (SteadyClock::now() < deadline) {
        // Read first: awaited work posts its result before it lets go, so a result posted after
        // this reading has been run by the time runOnce returns.
        bool awaiting = loop.awaitedWorkCount() > 0;
        loop.runOnce(timing_.quiet);
        // A request the command set off, or a save, has yet to show its result, however slow the machine.
        if (awaiting || loop.awaitedWorkCount() > 0) continue;
        // Animations that tick for ever (a GIF's frames) do not keep the app from being quiet.
        if (SteadyClock::now() - std::max(began, loop.lastActivity()) < timing_.quiet) continue;
        std::string screen = look();
        // A timer that changed nothing a person sees (a marquee's next pass) is not awaited again,
        // unless a screen is still on its way in or out.
        if (beforeTimer == screen && !screenTransitionUnderWay()) return true;
        auto untilTimer = loop.untilNextOneShotTimer();
        if (!untilTimer || *untilTimer > timing_.linger) return true;
        bool transitionUnderWay = *untilTimer <= timing_.transition;
        if (!awaitTimers) return !transitionUnderWay;
        if (!transitionUnderWay) {
            tellHandOffs();
            show(false);
        }
        beforeTimer = screen;
        auto due = SteadyClock::now() + *untilTimer;
        while (SteadyClock::now() <= due && SteadyClock::now() < deadline) {
            loop.runOnce(std::chrono::duration_cast<std::chrono::milliseconds>(due - SteadyClock::now()) +
                         std::chrono::milliseconds(1));
        }
    }
    return true;
}

std::string TerminalSession::look() {
    ScreenDescription description = ScreenInspector::screenDescription();
    for (const auto& line : description.lines()) seen_.insert(line.text);
    return description.text();
}

bool TerminalSession::hasShown(const std::string& text) const {
    return std::any_of(seen_.begin(), seen_.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

void TerminalSession::tellLandedElsewhere() {
    if (landedElsewhere_.empty()) return;
    // The finger landed, though not on what was named: the app may have moved, and the person is told.
    refuse(landedElsewhere_ + (look() == shown_ ? ", which changed nothing" : ""));
    landedElsewhere_.clear();
    everyCommandWorked_ = false;
}

bool TerminalSession::tellHandOffs() {
    const auto& handOffs = UIApplication::sharedApplication().handOffs();
    if (handOffsTold_ > handOffs.size()) handOffsTold_ = 0;
    bool told = handOffsTold_ < handOffs.size();
    for (; handOffsTold_ < handOffs.size(); ++handOffsTold_)
        printLine(kHandOffMark + handOffs[handOffsTold_]);
    return told;
}

void TerminalSession::printLine(const std::string& line) {
    out_ << printedLine(line) << '\n';
}

bool TerminalSession::show(bool evenIfUnchanged) {
    std::string screen = look();
    if (screen == shown_ && !evenIfUnchanged) return false;
    shown_ = screen;
    out_ << kScreenRule;
    if (screen.empty()) printLine("(nothing on the screen)");
    for (size_t start = 0, end; start < screen.size(); start = end + 1) {
        end = screen.find('\n', start);
        printLine(screen.substr(start, end - start));
    }
    return true;
}
