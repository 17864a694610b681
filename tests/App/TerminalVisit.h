// Piped visits of `kavo` against the demo school: the fixture that starts both, and the steps a
// visit is written in. Each area's visits live in a file of their own and share this.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "demo-school/TemporaryDirectory.h"

inline const char* const kScreenRule = "---- screen ----\n";
// The demo student's password as a piped script's transcript echoes it.
inline const char* const kPasswordEcho = "type 输入密码 ●●●●●●●●";

// One thing a person does, what the screen then shows, and how the transcript echoes the
// command when not as it was typed.
struct Step {
    std::string command;
    std::vector<std::string> shows;
    std::string echoed = "";
};

// The demo's bound student signing in from the guide, then `then`.
std::vector<Step> signedIn(std::vector<Step> then);

// The demo school on a free port, with a bundle that points the app at it.
class TerminalVisitTest : public ::testing::Test {
protected:
    void SetUp() override;

    std::filesystem::path bundle() const { return directory.path() / "bundle"; }
    // Stops the demo school and starts a new one, with nothing kept of the first, and points the
    // bundle at it: on a free port, or at the first one's address, as a person starts the demo
    // school again at the port the bundle names.
    enum class SchoolPort { any, same };
    void restartSchool(SchoolPort port = SchoolPort::any);

    // Pipes the steps into `kavo`; its transcript, once it has ended with `status` (0 when every
    // command was done, 1 when one was refused).
    std::string visit(const std::vector<Step>& steps, int status = 0) {
        return visitWith(bundle(), steps, status);
    }
    std::string visitWith(const std::filesystem::path& appBundle, const std::vector<Step>& steps,
                          int status = 0);
    // The same on the same data, with every service out of reach, as if the school had stopped.
    std::string visitWithoutSchool(const std::vector<Step>& steps, int status = 0);

    TemporaryDirectory directory;
    // Where the app keeps its data: "data" in `directory`, unless a test moves it.
    std::filesystem::path dataFolder;
    std::unique_ptr<ChildProcess> school;
    // Where the demo school answers: "http://127.0.0.1:<port>".
    std::string schoolAddress;
};

// What the transcript shows after the echo of `command` (the launch for ""), up to the next command;
// none when the command was not echoed. A command that changed nothing shows nothing: the next
// echo follows at once.
std::optional<std::string> shownAfter(const std::string& transcript, size_t& from,
                                      const std::string& command);

// Every step was echoed in order and its screen showed each of its fragments.
void expectEachScreen(const std::string& transcript, const std::vector<Step>& steps);
