/*
 * Runs the app against a demo school and takes its transcript apart again. SetUp starts the
 * school, which writes the bundle that points at it; visitWith then joins the steps into one
 * script, pipes it into a new app process and returns all it printed. shownAfter cuts out what
 * followed one echoed command, and expectEachScreen walks through the steps with it, carrying one
 * position forward so that repeated commands match their own echo. The data folder is shared by
 * the visits of a test, so a later visit finds what an earlier one stored.
 */
#include "TerminalVisit.h"

#include <cctype>

#include "support/ClosedPort.h"
#include "demo-school/DemoSchool.h"

using namespace std::chrono_literals;

// The sign-in steps expect nothing and do not wait for the study tab, which is why the visits
// begin `then` with a wait.
std::vector<Step> signedIn(std::vector<Step> then) {
    std::vector<Step> steps = {
        {"tap t.png", {}},
        {"type 请输入手机号/邮箱 13800138000", {}},
        {"type 输入密码 kavo2016", {}, kPasswordEcho},
        {"tap 登录", {}},
    };
    steps.insert(steps.end(), then.begin(), then.end());
    return steps;
}

// If the school does not come up, the fatal failure inside restartSchool makes GoogleTest skip the
// test body.
void TerminalVisitTest::SetUp() {
    dataFolder = directory.path() / "data";
    restartSchool();
}

void TerminalVisitTest::restartSchool(SchoolPort port) {
    // Port 0 asks the system for a free one.
    std::string portNumber = "0";
    // Takes what follows the last colon, so an address ending in ":8123" gives "8123". It needs an
    // earlier start to have filled schoolAddress, and the trimming below to have removed the
    // closing slash.
    if (port == SchoolPort::same) portNumber = schoolAddress.substr(schoolAddress.rfind(':') + 1);
    // The old school has to be gone before the new one is built. Assigning alone would start the
    // new process first, while the old one still held the port.
    school.reset();
    school = std::make_unique<ChildProcess>(
        DEMO_SCHOOL_PROGRAM,
        std::vector<std::string>{"--port", portNumber, "--bundle", KAVO_SOURCE_DIR "/Resources",
                                 "--write-bundle", bundle().string()});
    // The school's first line tells that it is ready and where, so nothing may use the address or
    // the bundle before it has been read.
    auto ready = school->readLine(20s);
    ASSERT_TRUE(ready && ready->starts_with("demo school at http://127.0.0.1:"))
        << ready.value_or("(nothing)");
    schoolAddress = ready->substr(std::string("demo school at ").size());
    // Tests append paths such as "/download", so a slash or line end at the close must go. The
    // cast is needed because isspace is undefined for negative values of char.
    while (!schoolAddress.empty() &&
           (schoolAddress.back() == '/' || std::isspace(static_cast<unsigned char>(schoolAddress.back()))))
        schoolAddress.pop_back();
}

std::string TerminalVisitTest::visitWith(const std::filesystem::path& appBundle,
                                         const std::vector<Step>& steps, int status) {
    std::string script;
    for (const Step& step : steps) {
        // The step for the launch has an empty command. It exists for expectEachScreen and must
        // not send an empty line to the app.
        if (!step.command.empty()) script += step.command + "\n";
    }
    // A loaded machine, the sanitizers on, may take longer than a person waits for a reply.
    ChildProcess app(KAVO_PROGRAM,
                     {"--bundle", appBundle.string(), "--data", dataFolder.string(), "--settle", "60"}, script);
    // A wrong status is noted without stopping, so the caller still gets the transcript and can
    // report the step that went wrong.
    EXPECT_EQ(app.finish(120s), status) << app.output();
    return app.output();
}

std::string TerminalVisitTest::visitWithoutSchool(const std::vector<Step>& steps, int status) {
    // Stays in scope until the visit has returned. The changed bundle is a copy, so the one that
    // points at the school remains usable.
    ClosedPort closed;
    std::filesystem::path offlineBundle = directory.path() / "offline-bundle";
    copyBundlePointingAt(bundle(), offlineBundle, closed.baseURL());
    return visitWith(offlineBundle, steps, status);
}

// `from` moves to the next echo on success and stays as it was when the command is not found. The
// text returned keeps its last newline when another command follows, so fragments may end in one.
std::optional<std::string> shownAfter(const std::string& transcript, size_t& from,
                                      const std::string& command) {
    size_t start = from;
    if (!command.empty()) {
        start = transcript.find("> " + command + "\n", from);
        if (start == std::string::npos) return std::nullopt;
        // Skips the echo itself: two characters for "> ", the command, and one for the newline, so
        // 7 for "back".
        start += command.size() + 3;
    }
    // The search starts one character early, on the newline that ends the echo. If the next echo
    // follows at once, that newline is the one found, `from` becomes equal to `start`, and the
    // result is empty. At position 0 there is no earlier character, and subtracting would wrap
    // around.
    size_t end = transcript.find("\n> ", start > 0 ? start - 1 : 0);
    from = end == std::string::npos ? transcript.size() : end + 1;
    return transcript.substr(start, from - start);
}

// The fragments of a step may appear in any order within its screen, and each one missing is
// reported. A missing echo ends the walk, as the later steps could no longer be placed; the
// calling test itself still runs on.
void expectEachScreen(const std::string& transcript, const std::vector<Step>& steps) {
    size_t from = 0;
    for (const Step& step : steps) {
        // Names the step in each failure below it, since the line number is the same for all of
        // them.
        SCOPED_TRACE(step.command.empty() ? "(launch)" : step.command);
        auto echoed = shownAfter(transcript, from, step.echoed.empty() ? step.command : step.echoed);
        ASSERT_TRUE(echoed) << "no echo of the command";
        const std::string& shown = *echoed;
        for (const std::string& fragment : step.shows)
            EXPECT_NE(shown.find(fragment), std::string::npos) << "missing " << fragment << " in\n" << shown;
    }
}
