#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UIKit/UIWebView.h"
#include "Platform/WebViewBridge/BridgeEndpoint.h"

// The page's end of the web-view bridge, as a page's script would keep it: the page's functions
// the native end may call, and calls to the native end's handlers. It speaks only through the
// web view: it navigates to the bridge's addresses, on a later turn of the main loop as a page's
// navigation would happen, and answers the bridge's scripts through evaluate().
//
//   WebPageBridge bridge(webView);
//   bridge.registerHandler("initJS", [&](const Value&, auto) { start(); });
//   bridge.announceReady();
//   bridge.callHandler("getData", Value(), [&](const Value& data) { show(data); });
class WebPageBridge {
public:
    explicit WebPageBridge(std::weak_ptr<UIWebView> webView);
    WebPageBridge(const WebPageBridge&) = delete;
    WebPageBridge& operator=(const WebPageBridge&) = delete;

    void registerHandler(const std::string& name, BridgeEndpoint::Handler handler) {
        endpoint_->registerHandler(name, std::move(handler));
    }
    void callHandler(const std::string& name, const Value& data = Value(), BridgeEndpoint::Reply reply = {}) {
        endpoint_->callHandler(name, data, std::move(reply));
    }
    // Tells the native end that this side is up.
    void announceReady();
    // The page's answer to a script the web view evaluates on it; none for a script that is not
    // the bridge's.
    std::optional<std::string> evaluate(const std::string& script);

private:
    void navigateLater(const std::string& address);

    // Navigations still to come and replies given late end with the page.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::weak_ptr<UIWebView> webView_;
    std::vector<Value> queue_;
    bool queueAnnounced_ = false;
    std::shared_ptr<BridgeEndpoint> endpoint_;
};
