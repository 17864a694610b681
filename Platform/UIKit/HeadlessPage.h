#pragma once

#include <functional>
#include <memory>
#include <string>

class UIWebView;

// A page that the headless web view shows in place of a page file, since it runs no scripts: the
// page lays out its own views in the web view and answers the scripts evaluated on it. A page is
// hosted for the end of its address, and each load of a matching "file:" address (without a load
// handler) makes a new one.
//
//   HeadlessPage::host("HTML/test/question.html", [] { return std::make_shared<QuestionPage>(); });
class HeadlessPage {
public:
    using Factory = std::function<std::shared_ptr<HeadlessPage>()>;

    virtual ~HeadlessPage() = default;

    // Hosts pages made by `factory` for addresses ending in `addressEnd`; a second call replaces the first.
    static void host(const std::string& addressEnd, Factory factory);
    // A new page for `url`; none when no page is hosted for it.
    static std::shared_ptr<HeadlessPage> pageFor(const std::string& url);

    // The page has loaded in `webView`: it puts its views there.
    virtual void didLoad(const std::shared_ptr<UIWebView>& webView) = 0;
    // The page's answer to a script (the empty text for one it does not know).
    virtual std::string evaluate(const std::string& script) = 0;
    // The page is replaced by another load; its views are taken away.
    virtual void willUnload() {}
    virtual std::string title() const { return {}; }
};
