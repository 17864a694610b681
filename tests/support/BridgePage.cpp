/*
 * Hooks the web view's load and script handlers so that a load builds a fresh WebPageBridge and
 * later scripts run on it. Recorded calls and set answers belong to this object rather than to the
 * bridge, so they outlast a reload.
 */
#include "support/BridgePage.h"

#include "Platform/Foundation/RunLoop.h"

BridgePage::BridgePage(const UIWebViewPtr& webView, std::vector<std::string> functions)
    : webView_(webView), functions_(std::move(functions)) {
    webView->setLoadHandler([this](const URLRequest&) {
        makePage();
        return std::string();
    });
    webView->setScriptHandler([this](const std::string& script) {
        return bridge_ ? bridge_->evaluate(script).value_or("") : std::string();
    });
}

void BridgePage::makePage() {
    ++loads_;
    bridge_ = std::make_unique<WebPageBridge>(webView_);
    for (const std::string& function : functions_) {
        bridge_->registerHandler(function,
                                 [this, function](const Value&, const BridgeEndpoint::Reply& reply) {
                                     calls_.push_back(function);
                                     // Looked up at call time, so answer() also affects a page
                                     // already loaded; a function with no answer set is recorded
                                     // but gets no reply.
                                     if (auto answer = answers_.find(function); answer != answers_.end())
                                         reply(answer->second);
                                 });
    }
    // Comes last, so the handlers are in place before the page is announced.
    bridge_->announceReady();
}

// Counts from construction, across loads: after waitForCalls(1), the next call is awaited with
// waitForCalls(2).
bool BridgePage::waitForCalls(size_t count) {
    return RunLoop::main().runUntil([&] { return calls_.size() >= count; }, std::chrono::seconds(30));
}

std::optional<Value> BridgePage::call(const std::string& handler, const Value& data,
                                      std::chrono::milliseconds timeout) {
    if (!bridge_) return std::nullopt;
    // A reply that comes after the wait has given up lands here harmlessly.
    auto reply = std::make_shared<std::optional<Value>>();
    bridge_->callHandler(handler, data, [reply](const Value& value) { *reply = value; });
    RunLoop::main().runUntil([&] { return reply->has_value(); }, timeout);
    // Empty when no reply came in time; a reply holding a default Value still counts as one.
    return *reply;
}

void BridgePage::send(const std::string& handler, const Value& data) {
    if (bridge_) bridge_->callHandler(handler, data);
}
