#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/HeadlessPage.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/WebViewBridge/WebPageBridge.h"

// A hosted page that speaks to the app only through the web-view bridge and shows lines of text
// and a row of buttons, top down, filling the web view. Its side of the bridge announces itself
// once the page has loaded and registered its functions.
class BridgedPage : public HeadlessPage, public std::enable_shared_from_this<BridgedPage> {
public:
    struct Button {
        std::string title;
        std::function<void()> action;
        bool selected = false;
    };

    void didLoad(const std::shared_ptr<UIWebView>& webView) final;
    std::string evaluate(const std::string& script) final;
    void willUnload() final;

    const std::shared_ptr<UIView>& pageView() const { return pageView_; }

protected:
    // Registers the page's functions on the bridge; runs before the bridge announces itself.
    virtual void registerFunctions(WebPageBridge& bridge) = 0;
    WebPageBridge& bridge() { return *bridge_; }
    // Replaces what the page shows.
    void show(const std::vector<std::string>& lines, const std::vector<Button>& buttons);
    // An action that runs only while the page is alive.
    template <class Page>
    std::function<void()> whileAlive(void (Page::*action)()) {
        return [weak = weak_from_this(), action] {
            if (auto self = std::static_pointer_cast<Page>(weak.lock())) ((*self).*action)();
        };
    }

private:
    std::shared_ptr<UIView> pageView_;
    std::unique_ptr<WebPageBridge> bridge_;
};
