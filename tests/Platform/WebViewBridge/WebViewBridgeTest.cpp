#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/HeadlessPage.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/WebViewBridge/WebViewBridge.h"
#include "support/BridgePage.h"
#include "support/ManualClockFixture.h"

namespace {

// Records what reaches the web view's own delegate through the bridge.
struct PassedOn : UIWebViewDelegate {
    std::vector<std::string> calls;
    bool webViewShouldStartLoadWithRequest(UIWebView&, const URLRequest& request,
                                           UIWebViewNavigationType) override {
        calls.push_back("should " + request.url);
        return true;
    }
    void webViewDidStartLoad(UIWebView&) override { calls.push_back("start"); }
    void webViewDidFinishLoad(UIWebView&) override {
        calls.push_back("finish");
        // Runs after "finish" is recorded and still inside the delegate call, so a test can look
        // at the bridge at that very moment.
        if (finished) finished();
    }
    std::function<void()> finished;
};

class WebViewBridgeTest : public ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // The sink holds `this`, so it is taken away before the fixture is destroyed; a later log
        // line would otherwise be added to a dead vector.
        setLogSink(nullptr);
        ManualClockTest::TearDown();
    }

    UIWebViewPtr webView = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 568));
    std::vector<std::string> logLines;
};

TEST_F(WebViewBridgeTest, HandlersAnswerBothWaysAndCallsWaitForThePage) {
    BridgePage page(webView, {"initJS", "sum"});
    auto bridge = WebViewBridge::bridgeForWebView(webView);
    std::vector<Value> received;
    bridge->registerHandler("getData", [&](const Value& data, const WebViewBridge::Reply& reply) {
        received.push_back(data);
        reply(Value::Dictionary{{"answers", "[]"}});
    });
    // Nothing has been loaded, so the call has to be held; turning the loop once gives a call sent
    // too early the chance to show.
    bridge->callHandler("initJS");
    RunLoop::main().runOnce();
    EXPECT_TRUE(page.calls().empty()) << "no page yet";

    webView->loadRequest(URLRequest("file:///bundle/HTML/test/question.html"));
    ASSERT_TRUE(page.waitForCalls(1));
    EXPECT_EQ(page.calls(), std::vector<std::string>{"initJS"});

    auto reply = page.call("getData", Value::Dictionary{{"page", 1}});
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["answers"].string(), "[]");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], Value(Value::Dictionary{{"page", 1}}));

    // The answer is set beforehand, so 42 shows that the page's reply came back, not that 40 and 2
    // were added.
    page.answer("sum", 42);
    std::optional<Value> sum;
    bridge->callHandler("sum", Value::Array{40, 2}, [&](const Value& value) { sum = value; });
    RunLoop::main().runUntil([&] { return sum.has_value(); });
    EXPECT_EQ(sum, Value(42));

    EXPECT_FALSE(page.call("nobody", Value(), std::chrono::milliseconds(50)))
        << "an unknown handler stays silent";
    EXPECT_FALSE(page.call("no\x1b[31m\nbody", Value(), std::chrono::milliseconds(50)));
    EXPECT_EQ(logLines, (std::vector<std::string>{"The bridge has no handler \"nobody\"",
                                                  "The bridge has no handler \"no\\u001b[31m\\u000abody\""}))
        << "a page's name reaches the log escaped";
}

TEST_F(WebViewBridgeTest, TheWebViewsDelegateStillHearsItsLoadsAndANewPageWaitsForItsOwnBridge) {
    auto passedOn = std::make_shared<PassedOn>();
    // Set before the bridge is made, so the bridge has to keep this delegate informed once it
    // listens to the web view itself.
    webView->setDelegate(passedOn);
    BridgePage page(webView, {"run"});
    auto bridge = WebViewBridge::bridgeForWebView(webView);
    webView->loadRequest(URLRequest("https://school.example/a"));
    RunLoop::main().runUntil([&] { return bridge->pageReady(); });
    EXPECT_EQ(passedOn->calls,
              (std::vector<std::string>{"should https://school.example/a", "start", "finish"}))
        << "the bridge's own addresses are not passed on";

    // Starts as true, so that the false expected below also proves that the callback ran.
    bool readyWhenLoaded = true;
    passedOn->finished = [&] {
        readyWhenLoaded = bridge->pageReady();
        // Page b has loaded but not announced its bridge. If readiness were carried over from page
        // a, this call would be sent too early instead of waiting.
        bridge->callHandler("run");
    };
    webView->loadRequest(URLRequest("https://school.example/b"));
    ASSERT_TRUE(page.waitForCalls(1));
    EXPECT_FALSE(readyWhenLoaded) << "the new page has not announced its bridge yet";
    EXPECT_EQ(page.loads(), 2u);
    EXPECT_EQ(page.calls(), std::vector<std::string>{"run"}) << "delivered to the new page once it is up";
}

// A hosted page that shows one line and answers one script.
class EchoPage : public HeadlessPage {
public:
    // The vector stays the test's own and must outlive the page, which writes to it in willUnload.
    explicit EchoPage(std::vector<std::string>* unloaded) : unloaded_(unloaded) {}
    void didLoad(const std::shared_ptr<UIWebView>& webView) override {
        line_ = std::make_shared<UILabel>(CGRectMake(0, 0, 200, 20));
        line_->setText("echo page");
        webView->addSubview(line_);
    }
    std::string evaluate(const std::string& script) override { return "echo " + script; }
    void willUnload() override {
        // didLoad put this label into the web view, so the page takes it out again; the test
        // expects no subviews after the next load.
        line_->removeFromSuperview();
        unloaded_->push_back("echo");
    }
    std::string title() const override { return "回声"; }

private:
    std::vector<std::string>* unloaded_;
    std::shared_ptr<UILabel> line_;
};

TEST_F(WebViewBridgeTest, AHostedPageStandsInForItsFileUntilAnotherLoad) {
    std::vector<std::string> unloaded;
    // Registered by the end of its path: the request below puts /nowhere in front of it and still
    // gets this page.
    HeadlessPage::host("HTML/echo.html", [&] { return std::make_shared<EchoPage>(&unloaded); });
    webView->loadRequest(URLRequest("file:///nowhere/HTML/echo.html"));
    RunLoop::main().runUntil([&] { return !webView->isLoading(); });
    ASSERT_TRUE(webView->hostedPage());
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("1+1"), "echo 1+1");
    ScreenDescription shown;
    webView->describeTree(shown);
    EXPECT_TRUE(shown.contains("titled \"回声\"")) << shown.text();
    EXPECT_TRUE(shown.contains("label \"echo page\"")) << shown.text();

    // The same address is loaded again, so the load handler makes the difference: the hosted page
    // is unloaded and no longer answers scripts.
    webView->setLoadHandler([](const URLRequest&) { return std::string(); });
    webView->loadRequest(URLRequest("file:///nowhere/HTML/echo.html"));
    RunLoop::main().runUntil([&] { return !webView->isLoading(); });
    EXPECT_FALSE(webView->hostedPage()) << "a load handler plays the page itself";
    EXPECT_EQ(unloaded, std::vector<std::string>{"echo"});
    EXPECT_TRUE(webView->subviews().empty());
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("1+1"), "");
}

}  // namespace
