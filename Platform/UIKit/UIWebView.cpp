#include "Platform/UIKit/UIWebView.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <system_error>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/KeptFile.h"
#include "Platform/Foundation/RegularFileRead.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Http/HttpSessionManager.h"
#include "Platform/Http/ReplyJudging.h"
#include "Platform/UIKit/HtmlPageText.h"
#include "Platform/UIKit/PageReadingQueue.h"
#include "Platform/UIKit/PdfPageText.h"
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

// As a browser names a file it cannot show: one line with its type and size.
HtmlPageText typeAndSize(const std::string& contentType, const std::string& size) {
    std::string type = mediaTypeOf(contentType);
    return {{}, {type.empty() ? size : type + ", " + size}};
}

std::string byteCount(uint64_t bytes) {
    return std::to_string(bytes) + " bytes";
}

// What the view shows of `body`: a page's or a PDF's title and text, else its type and size.
HtmlPageText readDocument(std::string_view body, const std::string& contentType,
                          const std::atomic<bool>& abandoned) {
    if (showsAsHtml(contentType)) return readHtmlPage(body, charsetOf(contentType), &abandoned);
    if (mediaTypeOf(contentType) == "application/pdf") {
        if (auto pdf = readPdfPage(body, &abandoned)) return *pdf;
    }
    return typeAndSize(contentType, byteCount(body.size()));
}

// A body past the reply limit was never taken in, whatever its type: what its head told of it
// shows instead, a scanned handout's type and size as much as a page's.
HtmlPageText readHead(const std::string& contentType, const OversizedBody& body) {
    return typeAndSize(contentType, body.declaredLength ? byteCount(*body.declaredLength)
                                                        : "more than " + byteCount(maximumReplyBodySize));
}

// The request a redirect leads to, as browsers make it: a POST redirected by 301 or 302, and
// anything but a GET or HEAD redirected by 303, becomes a GET without a body; 307 and 308
// repeat the request as it was.
URLRequest redirectedRequest(const URLRequest& request, const HttpResponse& response) {
    URLRequest next(request);
    next.url = response.redirectURL;
    const std::string& method = request.httpMethod;
    bool toGet = (response.status == 303 && method != "GET" && method != "HEAD") ||
                 ((response.status == 301 || response.status == 302) && method == "POST");
    if (!toGet) return next;
    next.httpMethod = "GET";
    next.httpBody.clear();
    std::erase_if(next.headerFields, [](const auto& field) {
        std::string name = field.first;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return name == "content-type" || name == "content-length";
    });
    return next;
}

}  // namespace

UIWebView::~UIWebView() {
    cancelTransfer();
    abandonReading();
}

void UIWebView::forgetCookies() {
    webSession().forgetCookies();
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
    abandonReading();
}

void UIWebView::abandonReading() {
    if (readingAbandoned_) *readingAbandoned_ = true;
    readingAbandoned_.reset();
}

void UIWebView::cancelTransfer() {
    if (transfer_) transfer_->cancel();
    transfer_.reset();
}

void UIWebView::startLoad(const URLRequest& request, std::optional<std::string> html) {
    cancelTransfer();
    abandonReading();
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
        self->pageContentType_.clear();
        if (self->loadHandler_) {
            self->finishLoad(self->loadHandler_(request));
        } else if (html) {
            self->readPage(generation, [html = std::move(*html)](const std::atomic<bool>& abandoned) {
                return PageReading{readHtmlPage(html, "", &abandoned), "text/html", ""};
            });
        } else if (request.scheme() == "http" || request.scheme() == "https") {
            self->fetchPage(request, generation, 0);
        } else {
            self->loadFilePage(request, generation);
        }
    });
}

void UIWebView::fetchPage(const URLRequest& request, uint64_t generation, long redirects) {
    HttpRequest http;
    http.method = request.httpMethod;
    http.url = request.url;
    http.headers.assign(request.headerFields.begin(), request.headerFields.end());
    http.body = request.httpBody;
    http.timeout = std::chrono::milliseconds(static_cast<int64_t>(request.timeoutInterval * 1000));
    http.followRedirects = false;
    std::weak_ptr<Object> weak = weak_from_this();
    transfer_ = webSession().dataTaskWithRequest(
        std::move(http), [weak, generation, request, redirects](HttpResponse response) {
            auto self = std::static_pointer_cast<UIWebView>(weak.lock());
            if (!self || self->loadGeneration_ != generation) return;
            self->transfer_.reset();
            if (response.error) {
                if (response.oversizedBody) {
                    self->currentURL_ = response.url;
                    self->pageText_ = readHead(response.contentType, *response.oversizedBody).lines;
                    self->pageContentType_ = response.contentType;
                }
                self->finishLoad(response.error->description);
                return;
            }
            if (!response.redirectURL.empty()) {
                self->followRedirect(request, response, generation, redirects);
                return;
            }
            self->currentURL_ = response.url;
            auto refusal = judgeDataReply(response);
            std::string error = refusal ? refusal->description : "";
            self->readPage(generation, [body = std::move(response.body), type = response.contentType,
                                        error](const std::atomic<bool>& abandoned) {
                return PageReading{readDocument(body, type, abandoned), type, error};
            });
        });
}

void UIWebView::followRedirect(const URLRequest& request, const HttpResponse& response, uint64_t generation,
                               long redirects) {
    if (redirects >= maximumRedirects) {
        finishLoad(HttpError::withCode(HttpErrorCode::TooManyRedirects).description);
        return;
    }
    URLRequest next = redirectedRequest(request, response);
    auto delegate = delegate_.lock();
    if (delegate &&
        !delegate->webViewShouldStartLoadWithRequest(*this, next, UIWebViewNavigationType::Other)) {
        if (loadGeneration_ == generation)
            finishLoad(HttpError::withCode(HttpErrorCode::Cancelled).description);
        return;
    }
    // The delegate may have begun another load meanwhile.
    if (loadGeneration_ != generation) return;
    // A page of the network never leads to the device's own files, nor to anything but a page.
    if (next.scheme() != "http" && next.scheme() != "https") {
        finishLoad(HttpError::withCode(HttpErrorCode::BadURL).description);
        return;
    }
    currentURL_ = next.url;
    fetchPage(next, generation, redirects + 1);
}

// A copy that the document viewer takes as kept is one this view reads.
static_assert(maximumKeptFileSize <= maximumReplyBodySize);

void UIWebView::loadFilePage(const URLRequest& request, uint64_t generation) {
    if (request.scheme() != "file") {
        finishLoad("");
        return;
    }
    hostedPage_ = HeadlessPage::pageFor(request.url);
    if (hostedPage_) {
        pageTitle_ = hostedPage_->title();
        finishLoad("");
        return;
    }
    const std::string refused = HttpError::withCode(HttpErrorCode::BadURL).description;
    auto file = appPageFile(request.url);
    if (!file) {
        finishLoad(refused);
        return;
    }
    // A kept file is shown as the type its reply gave it, whatever its name says.
    readPage(generation, [file = *file, refused](const std::atomic<bool>& abandoned) {
        auto contents = readRegularFile(file, maximumReplyBodySize);
        if (!contents) return PageReading{{}, "", refused};
        std::string type = keptFileContentType(file);
        return PageReading{readDocument(*contents, type, abandoned), type, ""};
    });
}

void UIWebView::readPage(uint64_t generation, std::function<PageReading(const std::atomic<bool>&)> read) {
    std::weak_ptr<Object> weak = weak_from_this();
    readingAbandoned_ = PageReadingQueue::shared().async(
        [weak, generation, read = std::move(read)](const std::atomic<bool>& abandoned) {
            PageReading reading = read(abandoned);
            if (abandoned) return;
            dispatchMain([weak, generation, reading = std::move(reading)] {
                auto self = std::static_pointer_cast<UIWebView>(weak.lock());
                if (!self || self->loadGeneration_ != generation) return;
                self->pageTitle_ = reading.page.title;
                self->pageText_ = reading.page.lines;
                self->pageContentType_ = reading.contentType;
                self->finishLoad(reading.error);
            });
        });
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
    // What is no page is shown as what it is.
    if (!showsAsHtml(pageContentType_))
        line += " of type " + quotedForDescription(mediaTypeOf(pageContentType_));
    description.addLine(line);
    description.indent();
    for (const auto& text : pageText_) description.addLine("text " + quotedForDescription(text));
    description.outdent();
}
