#pragma once

#include <chrono>
#include <ostream>
#include <set>
#include <string>

#include "Platform/Terminal/LineInput.h"
#include "Platform/Terminal/TerminalCommand.h"

// The touch screen of the headless app: shows the visible screen as text whenever it has changed
// and the app has settled, and carries out a person's commands (TerminalCommand.h), read one a
// line from a file descriptor, typed or piped in. Each command runs once the app has settled from
// the one before, so a piped script drives a whole visit; between commands the main loop keeps
// running, and replies that arrive later still show. All that a command prints, a refusal
// included, reaches the reader as the command ends, so a program that sends a line and waits for
// its answer has it without sending another.
//
// What the app hands to the rest of the phone (a call, the maps, a page for the browser, another
// app, a share) is told on a line of its own starting "phone: ", before the screen it left, and
// before the app ends when it ends itself.
//
// The app has settled when no work has run for a quiet moment, no work it awaits (a request in
// flight, a save) is outstanding, and no timer that fires once is due soon. Screen transitions
// end within that, so a screen is never shown half-way; a message that stays up a little longer
// is shown before it goes. A command that only looks (`show`, a `wait` for a text that has
// already shown) or that was refused does not wait for the app.
//
//   UIApplication::sharedApplication().launch(delegate, Value());
//   int status = TerminalSession(STDIN_FILENO, std::cout).run();
class TerminalSession {
public:
    struct Timing {
        using ms = std::chrono::milliseconds;
        // How long nothing may run before the app counts as quiet.
        ms quiet{100};
        // Timers due within this are transitions under way: the screen is not shown before they end.
        ms transition{600};
        // Timers due within this are still awaited; the screen is shown meanwhile.
        ms linger{2500};
        // The longest one command may keep the app running before the next command.
        ms settleLimit{8000};
        // The longest a `wait` waits.
        ms waitLimit{20000};
    };

    // A line longer than `longestLine` is refused whole.
    TerminalSession(int inputFd, std::ostream& out, Timing timing,
                    size_t longestLine = LineInput::kLongestLine);
    TerminalSession(int inputFd, std::ostream& out) : TerminalSession(inputFd, out, Timing{}) {}
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Shows the screen, then takes commands until "quit" or the end of the input. Returns 0 when
    // every command did what it asked, else 1.
    int run();

private:
    int takeCommands();
    // Carries out the command a line holds, its echo and what it printed included; false for "quit".
    bool carryOut(const std::string& line);
    // Ends what a command, or the app meanwhile, printed: the prompt for a person, then everything
    // printed reaches its reader, standard output and standard error alike.
    void awaitCommand();
    void flushOutput();
    // What a command did: acted on the app, which then settles; only looked; or could not be done.
    enum class Outcome { Acted, Looked, Refused };

    // The line as a piped script's transcript shows it: secrets as dots.
    std::string hidingSecret(const std::string& line, const TerminalCommand& command) const;
    // Carries out one command, writing why when it could not.
    Outcome execute(const TerminalCommand& command);
    Outcome refuse(const std::string& complaint);
    // "" when the command acted on the screen, else why it could not.
    std::string act(const TerminalCommand& command);
    std::string pickRow(const std::string& target);
    std::string swipeRow(const std::string& target, const std::string& row);
    std::string pressReturn(const std::string& field);
    std::string pressDelete(const std::string& field);
    std::string slide(const std::string& slider, const std::string& value);
    // Points "x,y" separated by spaces.
    std::string drawStroke(const std::string& target);
    // Runs the app until it has settled, at most settleLimit; with `awaitTimers` false it does not
    // wait for timers due soon. Returns false when a transition is still under way.
    bool settle(bool awaitTimers);
    // Prints a line for each hand-off to the rest of the phone since the last told; whether any.
    bool tellHandOffs();
    // Says where the last tap landed instead of on what it named, and whether that changed the screen.
    void tellLandedElsewhere();
    // Every line the terminal prints goes out here, escaped and cut as PrintedLine.h says.
    void printLine(const std::string& line);
    // Prints the screen when it differs from the one printed last; whether it printed.
    bool show(bool evenIfUnchanged);
    // The screen's description now, its lines counted as seen.
    std::string look();
    // Whether a line seen since the previous command contains `text`.
    bool hasShown(const std::string& text) const;

    LineInput input_;
    std::ostream& out_;
    Timing timing_;
    bool interactive_;
    std::string shown_;
    // The lines the screen has shown since the previous command began.
    std::set<std::string> seen_;
    bool everyCommandWorked_ = true;
    size_t handOffsTold_ = 0;
    // Where the last tap landed instead of on what it named (a backdrop in front); told once the
    // app has settled, as a refusal though the app acts on it.
    std::string landedElsewhere_;
};
