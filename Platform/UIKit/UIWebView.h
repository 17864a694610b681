#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/UIKit/HeadlessPage.h"
#include "Platform/UIKit/HtmlPageText.h"
#include "Platform/UIKit/UIScrollView.h"
#include "Platform/UIKit/UIView.h"
#include "Platform/UIKit/URLRequest.h"

class HttpTask;
class UIWebView;
struct HttpResponse;

enum class UIWebViewNavigationType {
    LinkClicked,
    FormSubmitted,
    BackForward,
    Reload,
    FormResubmitted,
    Other
};

// Told about a web view's loads; every call has an empty default (and loads are allowed).
class UIWebViewDelegate {
public:
    virtual ~UIWebViewDelegate() = default;
    virtual bool webViewShouldStartLoadWithRequest(UIWebView& webView, const URLRequest& request,
                                                   UIWebViewNavigationType navigationType) {
        (void)webView;
        (void)request;
        (void)navigationType;
        return true;
    }
    virtual void webViewDidStartLoad(UIWebView& webView) { (void)webView; }
    virtual void webViewDidFinishLoad(UIWebView& webView) { (void)webView; }
    virtual void webViewDidFailLoadWithError(UIWebView& webView, const std::string& error) {
        (void)webView;
        (void)error;
    }
};

// A web page in a view, headless: it records the requests and HTML it is given and the scripts
// it runs (a request's method and raw body included). A load the delegate allows starts on a later
// turn of the main loop and then finishes or fails. A "tel:" request places a call through the
// application instead of loading. Without a load handler (with which tests play the page's side):
// - an http(s) request is sent as it is (method, header fields, body) on the main loop, with the
//   cookies of the app's web pages, and its reply is the page; a transport failure, or a status
//   outside 200 to 299, fails the load with the HTTP layer's text (the page a failing status
//   brings is still shown);
// - each redirect is a navigation the delegate is asked about, as a link is (type Other); one it
//   refuses ends the load as cancelled, one to anything but http(s) is refused, and more than
//   maximumRedirects end it too;
// - a "file:" page is the headless page hosted for its address (HeadlessPage), else a page file of
//   the app's bundle or of the files it keeps in Documents, of the type it was kept with
//   (KeptFile.h); any other file, as a server may name, is refused, so no reply can make the view
//   read a device, a FIFO or a private file.
// The title and visible text of an HTML page, and the title and text of a PDF, are shown, read off
// the main loop; the load ends once they are, and a page that is left (for another load, by
// stopLoading, or with the view) stops being read at once. Anything else, and a PDF that cannot be
// read, is shown as one line naming its type and size. Scripts answer through the script
// handler, else the hosted page (the empty text by default).
class UIWebView : public UIView {
public:
    // The page's side of a load: the empty text for success, else the error text.
    using LoadHandler = std::function<std::string(const URLRequest& request)>;
    using ScriptHandler = std::function<std::string(const std::string& script)>;

    using UIView::UIView;
    ~UIWebView() override;

    // Drops the cookies the app's pages were given, as when another person starts using the app.
    static void forgetCookies();

    void loadRequest(const URLRequest& request);
    void loadHTMLString(const std::string& html, const std::string& baseURL);
    void reload();
    void stopLoading();
    // The back list: every page navigated to, the one shown last. Going back asks the delegate
    // (a back-forward navigation) and loads the page before the shown one.
    bool canGoBack() const { return backList_.size() > 1; }
    void goBack();
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);

    // The page asks to go somewhere (a link, or a bridge's message URL): the delegate decides,
    // and an allowed request loads as loadRequest() would.
    void simulatePageNavigation(const URLRequest& request, UIWebViewNavigationType type);

    std::shared_ptr<UIWebViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UIWebViewDelegate>& delegate) { delegate_ = delegate; }
    void setLoadHandler(LoadHandler handler) { loadHandler_ = std::move(handler); }
    void setScriptHandler(ScriptHandler handler) { scriptHandler_ = std::move(handler); }

    // The page's scroller, made when first asked for.
    const std::shared_ptr<UIScrollView>& scrollView();
    bool isLoading() const { return loading_; }
    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }

    const std::vector<URLRequest>& loadedRequests() const { return requests_; }
    const std::vector<std::string>& loadedHTMLStrings() const { return htmlStrings_; }
    const std::vector<std::string>& evaluatedScripts() const { return scripts_; }
    // The URL of the page shown (the base URL for HTML text); empty before any load.
    const std::string& currentURL() const { return currentURL_; }
    // The hosted page shown, if any.
    const std::shared_ptr<HeadlessPage>& hostedPage() const { return hostedPage_; }
    // The shown page's title and visible text.
    const std::string& pageTitle() const { return pageTitle_; }
    const std::vector<std::string>& pageText() const { return pageText_; }
    // The shown page's content type ("text/html; charset=utf-8"); empty when none was given.
    const std::string& pageContentType() const { return pageContentType_; }

    void describe(ScreenDescription& description) const override;

    std::string className() const override { return "UIWebView"; }

private:
    // What reading a page gave: its text, its type, and the error that ends its load, if any.
    struct PageReading {
        HtmlPageText page;
        std::string contentType;
        std::string error;
    };

    // Loads `request`, or shows `html` in its place when given.
    void startLoad(const URLRequest& request, std::optional<std::string> html = std::nullopt);
    // Sends `request`, the `redirects`th hop of its load.
    void fetchPage(const URLRequest& request, uint64_t generation, long redirects);
    void followRedirect(const URLRequest& request, const HttpResponse& response, uint64_t generation,
                        long redirects);
    void loadFilePage(const URLRequest& request, uint64_t generation);
    // Runs `read` off the main loop, then shows what it read and ends the load, unless another
    // load has begun meanwhile; `read` stops early once its flag is set.
    void readPage(uint64_t generation, std::function<PageReading(const std::atomic<bool>&)> read);
    void abandonReading();
    // Tells the hosted page and the delegate that the load ended, with `error` unless it is empty.
    void finishLoad(const std::string& error);
    void unloadHostedPage();
    void cancelTransfer();

    std::weak_ptr<UIWebViewDelegate> delegate_;
    LoadHandler loadHandler_;
    ScriptHandler scriptHandler_;
    bool loading_ = false;
    bool scalesPageToFit_ = false;
    uint64_t loadGeneration_ = 0;
    std::vector<URLRequest> requests_;
    std::vector<URLRequest> backList_;
    std::vector<std::string> htmlStrings_;
    std::vector<std::string> scripts_;
    std::string currentURL_;
    std::string pageTitle_;
    std::vector<std::string> pageText_;
    std::string pageContentType_;
    std::shared_ptr<HttpTask> transfer_;
    std::shared_ptr<std::atomic<bool>> readingAbandoned_;
    std::shared_ptr<UIScrollView> scrollView_;
    std::shared_ptr<HeadlessPage> hostedPage_;
};

using UIWebViewPtr = std::shared_ptr<UIWebView>;
