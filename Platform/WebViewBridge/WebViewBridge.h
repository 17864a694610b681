#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/UIWebView.h"
#include "Platform/WebViewBridge/BridgeEndpoint.h"

// The native end of the web-view bridge: named handlers the page may call with a JSON value and
// a reply, and calls to the page's functions. It attaches to a web view as its delegate and
// passes every delegate call on to the delegate the web view had. Calls made before the page's
// side is ready (and those made while a new page loads) are held and go once it is.
//
//   bridge = WebViewBridge::bridgeForWebView(webView());
//   bridge->registerHandler("getData", [](const Value&, auto reply) { reply(data); });
//   bridge->callHandler("initJS");
//
// The owner keeps the bridge; the web view holds it only weakly, as it holds any delegate.
class WebViewBridge : public UIWebViewDelegate, public std::enable_shared_from_this<WebViewBridge> {
public:
    using Reply = BridgeEndpoint::Reply;
    using Handler = BridgeEndpoint::Handler;

    static std::shared_ptr<WebViewBridge> bridgeForWebView(const UIWebViewPtr& webView);

    void registerHandler(const std::string& name, Handler handler) {
        endpoint_.registerHandler(name, std::move(handler));
    }
    void callHandler(const std::string& name, const Value& data = Value(), Reply reply = {}) {
        endpoint_.callHandler(name, data, std::move(reply));
    }
    bool pageReady() const { return pageReady_; }

    bool webViewShouldStartLoadWithRequest(UIWebView& webView, const URLRequest& request,
                                           UIWebViewNavigationType navigationType) override;
    void webViewDidStartLoad(UIWebView& webView) override;
    void webViewDidFinishLoad(UIWebView& webView) override;
    void webViewDidFailLoadWithError(UIWebView& webView, const std::string& error) override;

    // Made only through bridgeForWebView().
    struct Creation {};
    WebViewBridge(Creation, const UIWebViewPtr& webView);

private:
    void send(const Value& message);
    void flushQueue(UIWebView& webView);

    // Replies given after the bridge has gone are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::weak_ptr<UIWebView> webView_;
    std::weak_ptr<UIWebViewDelegate> passedOn_;
    BridgeEndpoint endpoint_;
    bool pageReady_ = false;
    std::vector<Value> held_;
};
