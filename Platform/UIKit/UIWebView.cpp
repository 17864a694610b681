#include "Platform/UIKit/UIWebView.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/RegularFileRead.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Http/HttpSessionManager.h"
#include "Platform/Http/ReplyJudging.h"
#include "Platform/UIKit/HtmlPageText.h"
#include "Platform/UIKit/UIApplication.h"

namespace {

constexpr std::string_view kFileScheme = "file://";

// The web pages of the app share their cookies, as the phone's web views share one store: a page
// that signs the student in is still signed in on the next page the app opens.
HttpSessionManager& webSession() {
    struct CookieKeepingSession : HttpSessionManager {
        CookieKeepingSession() { keepCookies(); }
    };
    static CookieKeepingSession session;
    return session;
}

bool isWithin(const std::filesystem::path& file, const std::filesystem::path& folder) {
    if (folder.empty()) return false;
    std::error_code error;
    auto root = std::filesystem::canonical(folder, error);
    if (error) return false;
    auto [end, ignored] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return end == root.end();
}

// The page files the app itself carries or keeps: its bundle, and the copies it saves in Documents.
// Links and symbolic links are followed first, so neither ".." nor a link leads elsewhere.
std::optional<std::filesystem::path> appPageFile(const std::string& url) {
    std::error_code error;
    auto file = std::filesystem::canonical(std::filesystem::path(url.substr(kFileScheme.size())), error);
    if (error) return std::nullopt;
    if (isWithin(file, Bundle::main().bundlePath()) || isWithin(file, FileLocations::documentsDirectory()))
        return file;
    return std::nullopt;
}

bool showsAsHtml(const std::string& contentType) {
    std::string type = mediaTypeOf(contentType);
    return type.empty() || type == "text/html" || type == "application/xhtml+xml";
}

}  // namespace

UIWebView::~UIWebView() {
    cancelTransfer();
}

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
    startLoad(URLRequest(baseURL), html);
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
    cancelTransfer();
}

void UIWebView::cancelTransfer() {
    if (transfer_) transfer_->cancel();
    transfer_.reset();
}

void UIWebView::startLoad(const URLRequest& request, std::optional<std::string> html) {
    cancelTransfer();
    loading_ = true;
    currentURL_ = request.url;
    uint64_t generation = ++loadGeneration_;
    std::weak_ptr<Object> weak = weak_from_this();
    // The page loads on a later turn, as a real one would arrive; a newer load replaces it.
    dispatchMain([weak, generation, request, html = std::move(html)] {
        auto self = std::static_pointer_cast<UIWebView>(weak.lock());
        if (!self || self->loadGeneration_ != generation) return;
        if (auto d = self->delegate_.lock()) d->webViewDidStartLoad(*self);
        if (self->loadGeneration_ != generation) return;
        self->unloadHostedPage();
        self->pageTitle_.clear();
        self->pageText_.clear();
        if (self->loadHandler_) {
            self->finishLoad(self->loadHandler_(request));
        } else if (html) {
            self->showPage(*html, "");
            self->finishLoad("");
        } else if (request.scheme() == "http" || request.scheme() == "https") {
            self->fetchPage(request, generation);
        } else {
            self->finishLoad(self->loadFilePage(request));
        }
    });
}

void UIWebView::fetchPage(const URLRequest& request, uint64_t generation) {
    HttpRequest http;
    http.method = request.httpMethod;
    http.url = request.url;
    http.headers.assign(request.headerFields.begin(), request.headerFields.end());
    http.body = request.httpBody;
    http.timeout = std::chrono::milliseconds(static_cast<int64_t>(request.timeoutInterval * 1000));
    std::weak_ptr<Object> weak = weak_from_this();
    transfer_ = webSession().dataTaskWithRequest(std::move(http), [weak, generation](HttpResponse response) {
        auto self = std::static_pointer_cast<UIWebView>(weak.lock());
        if (!self || self->loadGeneration_ != generation) return;
        self->transfer_.reset();
        if (response.error) {
            self->finishLoad(response.error->description);
            return;
        }
        self->currentURL_ = response.url;
        if (showsAsHtml(response.contentType)) self->showPage(response.body, charsetOf(response.contentType));
        auto refusal = judgeDataReply(response);
        self->finishLoad(refusal ? refusal->description : "");
    });
}

std::string UIWebView::loadFilePage(const URLRequest& request) {
    if (request.scheme() != "file") return {};
    hostedPage_ = HeadlessPage::pageFor(request.url);
    if (hostedPage_) {
        pageTitle_ = hostedPage_->title();
        return {};
    }
    const std::string refused = HttpError::withCode(HttpErrorCode::BadURL).description;
    auto file = appPageFile(request.url);
    if (!file) return refused;
    auto page = readRegularFile(*file, maximumReplyBodySize);
    if (!page) return refused;
    showPage(*page, "");
    return {};
}

void UIWebView::showPage(std::string_view html, const std::string& encoding) {
    HtmlPageText page = readHtmlPage(html, encoding);
    pageTitle_ = std::move(page.title);
    pageText_ = std::move(page.lines);
}

void UIWebView::finishLoad(const std::string& error) {
    loading_ = false;
    auto self = std::static_pointer_cast<UIWebView>(shared_from_this());
    if (hostedPage_) hostedPage_->didLoad(self);
    auto d = delegate_.lock();
    if (!d) return;
    if (error.empty()) {
        d->webViewDidFinishLoad(*self);
    } else {
        d->webViewDidFailLoadWithError(*self, error);
    }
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
    description.indent();
    for (const auto& text : pageText_) description.addLine("text " + quotedForDescription(text));
    description.outdent();
}
