/*
 * Queues the page's outgoing messages and signals them to the native end by a navigation. The
 * native end then evaluates the fetch script, which empties the queue through evaluate(); delivery
 * scripts bring its own messages to the endpoint the same way.
 */
#include "Platform/WebViewBridge/WebPageBridge.h"

#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/WebViewBridge/BridgeTransport.h"

// alive_ is declared before endpoint_, so it already exists when the lambda takes its weak
// reference.
WebPageBridge::WebPageBridge(std::weak_ptr<UIWebView> webView)
    : webView_(std::move(webView)),
      endpoint_(std::make_shared<BridgeEndpoint>(
          "page", [this, alive = std::weak_ptr<bool>(alive_)](const Value& message) {
              if (alive.expired()) return;
              queue_.push_back(message);
              // Three messages before a fetch cause one navigation; the fetch clears the flag, so
              // the next message announces again.
              if (queueAnnounced_) return;
              queueAnnounced_ = true;
              navigateLater(BridgeTransport::kQueueAddress);
          })) {}

void WebPageBridge::announceReady() {
    navigateLater(BridgeTransport::kReadyAddress);
}

void WebPageBridge::navigateLater(const std::string& address) {
    dispatchMain([webView = webView_, alive = std::weak_ptr<bool>(alive_), address] {
        auto view = webView.lock();
        // By this later turn the bridge or the web view may be gone.
        if (alive.expired() || !view) return;
        view->simulatePageNavigation(URLRequest(address), UIWebViewNavigationType::Other);
    });
}

std::optional<std::string> WebPageBridge::evaluate(const std::string& script) {
    if (script == BridgeTransport::kFetchQueueScript) {
        Value::Array messages(queue_.begin(), queue_.end());
        queue_.clear();
        queueAnnounced_ = false;
        return toJsonString(messages);
    }
    if (auto message = BridgeTransport::messageOfDeliveryScript(script)) {
        // A function may end the page; it finishes on its own reference.
        auto endpoint = endpoint_;
        endpoint->receive(*message);
        return std::string();
    }
    return std::nullopt;
}
