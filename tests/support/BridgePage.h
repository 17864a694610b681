#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UIKit/UIWebView.h"
#include "Platform/WebViewBridge/WebPageBridge.h"

// Plays a web page in a headless web view as the page's script would, speaking to the app only
// through the bridge: every load succeeds and makes a new page whose side of the bridge announces
// itself once loaded; the page functions the app calls are recorded in order (and answered with
// what `answer` set); calls to the app's handlers wait on the main loop for their reply.
//
//   BridgePage page(screen->webView(), {"initJS", "pause", "run"});
//   page.waitForCalls(1);                        // "initJS"
//   auto data = page.call("getData");
class BridgePage {
public:
    BridgePage(const UIWebViewPtr& webView, std::vector<std::string> functions);

    // The page functions called so far, by name, in order.
    const std::vector<std::string>& calls() const { return calls_; }
    // Runs the main loop until `count` functions have been called (at most a few seconds).
    bool waitForCalls(size_t count);
    // Calls the app's handler and runs the main loop until it replies; none when it does not.
    std::optional<Value> call(const std::string& handler, const Value& data = Value(),
                              std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // Calls the app's handler without waiting for a reply.
    void send(const std::string& handler, const Value& data);
    // What the page function replies from now on.
    void answer(const std::string& function, const Value& reply) { answers_[function] = reply; }
    size_t loads() const { return loads_; }

private:
    void makePage();

    std::weak_ptr<UIWebView> webView_;
    std::vector<std::string> functions_;
    std::unique_ptr<WebPageBridge> bridge_;
    std::vector<std::string> calls_;
    std::map<std::string, Value> answers_;
    size_t loads_ = 0;
};
