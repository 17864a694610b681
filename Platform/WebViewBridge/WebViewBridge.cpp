/*
 * Acts as the web view's delegate and treats navigations to bridge addresses as signals from the
 * page. The ready address releases the held messages, and the queue address makes the bridge fetch
 * the page's messages and feed them to the endpoint. Messages from the endpoint leave through
 * send, which holds them while no page is ready.
 */
#include "Platform/WebViewBridge/WebViewBridge.h"

#include "Platform/WebViewBridge/BridgeTransport.h"

std::shared_ptr<WebViewBridge> WebViewBridge::bridgeForWebView(const UIWebViewPtr& webView) {
    // The constructor reads the current delegate, so it must run before setDelegate; in the other
    // order the bridge would pass calls on to itself.
    auto bridge = std::make_shared<WebViewBridge>(Creation{}, webView);
    webView->setDelegate(bridge);
    return bridge;
}

WebViewBridge::WebViewBridge(Creation, const UIWebViewPtr& webView)
    : webView_(webView),
      passedOn_(webView->delegate()),
      endpoint_("native", [this, alive = std::weak_ptr<bool>(alive_)](const Value& message) {
          if (!alive.expired()) send(message);
      }) {}

void WebViewBridge::send(const Value& message) {
    auto webView = webView_.lock();
    if (!pageReady_ || !webView) {
        held_.push_back(message);
        return;
    }
    webView->stringByEvaluatingJavaScriptFromString(BridgeTransport::deliveryScript(message));
}

bool WebViewBridge::webViewShouldStartLoadWithRequest(UIWebView& webView, const URLRequest& request,
                                                      UIWebViewNavigationType navigationType) {
    if (request.scheme() != BridgeTransport::kScheme) {
        auto passedOn = passedOn_.lock();
        // With no earlier delegate left, the load is allowed.
        return !passedOn || passedOn->webViewShouldStartLoadWithRequest(webView, request, navigationType);
    }
    if (request.url == BridgeTransport::kReadyAddress) {
        pageReady_ = true;
        // send puts a message back into held_ if the page stops being ready, so the loop runs over
        // a separate list.
        std::vector<Value> held = std::move(held_);
        held_.clear();
        for (const Value& message : held) send(message);
    } else if (request.url == BridgeTransport::kQueueAddress) {
        flushQueue(webView);
    }
    // Any address with the bridge's scheme is refused, even one that matches neither signal.
    return false;
}

void WebViewBridge::flushQueue(UIWebView& webView) {
    // A handler may end the screen that owns the bridge; the queue is delivered all the same.
    auto keep = shared_from_this();
    // The whole queue is fetched before the first handler runs.
    for (const Value& message : BridgeTransport::messagesOfQueue(
             webView.stringByEvaluatingJavaScriptFromString(BridgeTransport::kFetchQueueScript)))
        endpoint_.receive(message);
}

void WebViewBridge::webViewDidStartLoad(UIWebView& webView) {
    // The page being replaced takes nothing more; its successor announces itself.
    pageReady_ = false;
    if (auto passedOn = passedOn_.lock()) passedOn->webViewDidStartLoad(webView);
}

void WebViewBridge::webViewDidFinishLoad(UIWebView& webView) {
    if (auto passedOn = passedOn_.lock()) passedOn->webViewDidFinishLoad(webView);
}

void WebViewBridge::webViewDidFailLoadWithError(UIWebView& webView, const std::string& error) {
    if (auto passedOn = passedOn_.lock()) passedOn->webViewDidFailLoadWithError(webView, error);
}
