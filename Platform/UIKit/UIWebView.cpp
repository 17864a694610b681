#include "Platform/UIKit/UIWebView.h"

#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIApplication.h"

void UIWebView::loadRequest(const URLRequest& request) {
    simulatePageNavigation(request, UIWebViewNavigationType::Other);
}

void UIWebView::simulatePageNavigation(const URLRequest& request, UIWebViewNavigationType type) {
    auto delegate = delegate_.lock();
    if (delegate && !delegate->webViewShouldStartLoadWithRequest(*this, request, type)) return;
    requests_.push_back(request);
    if (request.scheme() == "tel") {
        UIApplication::sharedApplication().openURL(request.url);
        return;
    }
    if (type != UIWebViewNavigationType::BackForward) backList_.push_back(request);
    startLoad(request);
}

void UIWebView::goBack() {
    if (!canGoBack()) return;
    URLRequest previous = backList_[backList_.size() - 2];
    auto delegate = delegate_.lock();
    if (delegate &&
        !delegate->webViewShouldStartLoadWithRequest(*this, previous, UIWebViewNavigationType::BackForward))
        return;
    backList_.pop_back();
    requests_.push_back(previous);
    startLoad(previous);
}

void UIWebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    htmlStrings_.push_back(html);
    startLoad(URLRequest(baseURL));
}

const std::shared_ptr<UIScrollView>& UIWebView::scrollView() {
    if (!scrollView_) scrollView_ = std::make_shared<UIScrollView>(bounds());
    return scrollView_;
}

void UIWebView::reload() {
    if (!requests_.empty()) startLoad(requests_.back());
}

void UIWebView::stopLoading() {
    loading_ = false;
    ++loadGeneration_;
}

void UIWebView::startLoad(const URLRequest& request) {
    loading_ = true;
    currentURL_ = request.url;
    uint64_t generation = ++loadGeneration_;
    std::weak_ptr<Object> weak = weak_from_this();
    // The page loads on a later turn, as a real one would arrive; a newer load replaces it.
    dispatchMain([weak, generation, request] {
        auto self = std::static_pointer_cast<UIWebView>(weak.lock());
        if (!self || self->loadGeneration_ != generation) return;
        if (auto d = self->delegate_.lock()) d->webViewDidStartLoad(*self);
        if (self->loadGeneration_ != generation) return;
        self->unloadHostedPage();
        std::string error = self->loadHandler_ ? self->loadHandler_(request) : self->loadFilePage(request);
        self->loading_ = false;
        if (self->hostedPage_) self->hostedPage_->didLoad(self);
        auto d = self->delegate_.lock();
        if (!d) return;
        if (error.empty()) {
            d->webViewDidFinishLoad(*self);
        } else {
            d->webViewDidFailLoadWithError(*self, error);
        }
    });
}

std::string UIWebView::loadFilePage(const URLRequest& request) {
    pageTitle_.clear();
    if (request.scheme() == "file") hostedPage_ = HeadlessPage::pageFor(request.url);
    if (hostedPage_) {
        pageTitle_ = hostedPage_->title();
        return {};
    }
    if (request.scheme() != "file") return {};
    auto page = readFile(request.url.substr(std::string_view("file://").size()));
    if (!page) return "The file could not be read.";
    size_t open = page->find("<title>");
    size_t close = page->find("</title>");
    if (open != std::string::npos && close != std::string::npos && close > open)
        pageTitle_ = page->substr(open + 7, close - open - 7);
    return {};
}

void UIWebView::unloadHostedPage() {
    if (hostedPage_) hostedPage_->willUnload();
    hostedPage_.reset();
}

std::string UIWebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
    scripts_.push_back(script);
    if (scriptHandler_) return scriptHandler_(script);
    // The page may go while it answers.
    if (auto page = hostedPage_) return page->evaluate(script);
    return {};
}

void UIWebView::describe(ScreenDescription& description) const {
    std::string line = "web page " + quotedForDescription(currentURL_);
    if (!pageTitle_.empty()) line += " titled " + quotedForDescription(pageTitle_);
    description.addLine(line);
}
