/*
 * Draws a page with native views on top of a web view and connects it to the bridge. didLoad must
 * run first: it creates the view that show fills and the bridge that evaluate asks. Until then
 * show does nothing and evaluate returns an empty string.
 */
#include "Platform/WebViewBridge/BridgedPage.h"

#include "Platform/UIKit/UIWebView.h"

namespace {

constexpr CGFloat kPageMargin = 16;
constexpr CGFloat kPageLineHeight = 24;
constexpr CGFloat kPageButtonHeight = 44;

}  // namespace

void BridgedPage::didLoad(const std::shared_ptr<UIWebView>& webView) {
    pageView_ = std::make_shared<UIView>(webView->bounds());
    pageView_->setBackgroundColor(UIColor::whiteColor());
    webView->addSubview(pageView_);
    bridge_ = std::make_unique<WebPageBridge>(webView);
    registerFunctions(*bridge_);
    bridge_->announceReady();
}

std::string BridgedPage::evaluate(const std::string& script) {
    if (!bridge_) return {};
    // A delivered message and a script the bridge does not know both come out as an empty string
    // here.
    return bridge_->evaluate(script).value_or("");
}

void BridgedPage::willUnload() {
    if (pageView_) pageView_->removeFromSuperview();
}

void BridgedPage::show(const std::vector<std::string>& lines, const std::vector<Button>& buttons) {
    if (!pageView_) return;
    // The loop walks its own list, so removing views cannot disturb it.
    for (const auto& view : std::vector<std::shared_ptr<UIView>>(pageView_->subviews()))
        view->removeFromSuperview();
    CGFloat width = pageView_->bounds().size.width - 2 * kPageMargin;
    CGFloat y = kPageMargin;
    for (const std::string& line : lines) {
        auto label = std::make_shared<UILabel>(CGRectMake(kPageMargin, y, width, kPageLineHeight));
        label->setText(line);
        pageView_->addSubview(label);
        y += kPageLineHeight;
    }
    // With two lines the labels sit at y 16 and 40, and the first button at 64 + 16 = 80.
    y += kPageMargin;
    for (const Button& spec : buttons) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(CGRectMake(kPageMargin, y, width, kPageButtonHeight));
        button->setTitle(spec.title, UIControlStateNormal);
        button->setSelected(spec.selected);
        button->addTarget(
            nullptr,
            [action = spec.action](const std::shared_ptr<UIControl>&) {
                if (action) action();
            },
            UIControlEventTouchUpInside);
        pageView_->addSubview(button);
        y += kPageButtonHeight;
    }
}
