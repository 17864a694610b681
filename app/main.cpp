#include <iostream>
#include <memory>
#include <string>

#include "AppDelegate.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UIApplication.h"

namespace {

// Lets what the launch started settle, then shows the screen.
void settleAndShow() {
    auto& loop = RunLoop::main();
    while (loop.runOnce(std::chrono::milliseconds(200))) {
    }
    std::cout << ScreenInspector::describeScreen() << "> " << std::flush;
}

// A person's actions, one per line: "tap <text>", "type <hint>=<text>", "back", "quit".
bool perform(const std::string& line) {
    if (line == "quit") return false;
    if (line == "back") {
        ScreenInspector::goBack();
    } else if (line.starts_with("tap ")) {
        ScreenInspector::tapText(line.substr(4));
    } else if (line.starts_with("type ")) {
        std::string rest = line.substr(5);
        auto equals = rest.find('=');
        if (equals != std::string::npos)
            ScreenInspector::typeInto(rest.substr(0, equals), rest.substr(equals + 1));
    }
    return true;
}

}  // namespace

int main() {
    auto& application = UIApplication::sharedApplication();
    application.launch(std::make_shared<AppDelegate>(), Value());
    settleAndShow();
    std::string line;
    while (std::getline(std::cin, line) && perform(line)) settleAndShow();
    application.simulateTerminate();
    return 0;
}
