/*
 * Loads pages into a UIWebView from a scripted local server, from files and from strings, and
 * checks what the delegate hears and what the page then shows. The fixture points the data root
 * and the bundle at temporary directories, and load() turns asynchronous delegate calls into one
 * string: a load starts, the main run loop turns, and the recorder's last entry is the verdict.
 * Tests compare it with the page's title, its described text and the requests the server received.
 * The run loop, data root and bundle are shared state, so the fixture sets them up anew for each
 * test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/KeptFile.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Http/HttpMessage.h"
#include "Platform/UIKit/PageReadingQueue.h"
#include "Platform/UIKit/PdfPageText.h"
#include "Platform/UIKit/ScreenDescription.h"
#include "Platform/UIKit/UIWebView.h"
#include "demo-school/DemoSchoolDocuments.h"
#include "demo-school/FakeSchoolServer.h"
#include "demo-school/TemporaryDirectory.h"
#include "support/ClosedPort.h"
#include "support/EndlessBodyServer.h"

using namespace std::chrono_literals;

namespace {

// Keeps the end of a load in `calls` and its start in `started`, because the waits in these tests
// take a non-empty `calls` to mean that a load has ended. Recording starts there too would let
// load() return too early.
struct LoadRecorder : UIWebViewDelegate {
    std::vector<std::string> calls;
    std::string refusedScheme;
    // What the delegate was asked: the method, the address and whether it was a link or another
    // navigation.
    std::vector<std::string> asked;
    int started = 0;

    bool webViewShouldStartLoadWithRequest(UIWebView&, const URLRequest& request,
                                           UIWebViewNavigationType type) override {
        // Recorded before the answer is worked out, so that refused requests are listed too. A
        // form posted to /cart gives "POST", the address and "other with body"; a plain request
        // for it gives "GET", the address and "other".
        asked.push_back(request.httpMethod + " " + request.url + " " +
                        (type == UIWebViewNavigationType::Other ? "other" : "link") +
                        (request.httpBody.empty() ? "" : " with body"));
        return refusedScheme.empty() || request.scheme() != refusedScheme;
    }
    void webViewDidStartLoad(UIWebView&) override { ++started; }
    void webViewDidFinishLoad(UIWebView&) override { calls.push_back("finish"); }
    void webViewDidFailLoadWithError(UIWebView&, const std::string& error) override {
        calls.push_back("fail " + error);
    }
};

ScriptedReply htmlPage(int status, const std::string& html) {
    return ScriptedReply::raw(status, "text/html; charset=utf-8", html);
}

}  // namespace

class WebPageLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The main run loop outlives a test, so whatever an earlier one left in it is cleared
        // before this one's paths and delegate are set.
        RunLoop::main().reset();
        FileLocations::setDataRoot(data.path());
        Bundle::main().load(bundle.path());
        web->setDelegate(recorder);
    }
    // gtest calls TearDown before it destroys the fixture, so the loop is cleared while the web
    // view, server and directories still exist.
    void TearDown() override { RunLoop::main().reset(); }

    // Loads `request` and runs the main loop until the load has ended; the delegate's verdict.
    std::string load(const URLRequest& request) {
        // An entry left from an earlier load would satisfy the wait at once and pass for this
        // load's verdict. Tests that wait for a load without load() empty the list themselves for
        // the same reason.
        recorder->calls.clear();
        web->loadRequest(request);
        // runUntil gives false when its time runs out first. That becomes "still loading", which
        // matches no expected verdict, so a hung load fails the comparison instead of reading
        // back() from an empty list.
        bool ended = RunLoop::main().runUntil([this] { return !recorder->calls.empty(); });
        return ended ? recorder->calls.back() : "still loading";
    }

    std::string shown() const {
        ScreenDescription description;
        web->describe(description);
        return description.text();
    }

    // Declared before the web view so that they are destroyed after it: pages are loaded from
    // files in both directories.
    TemporaryDirectory data;
    TemporaryDirectory bundle;
    FakeSchoolServer server;
    std::shared_ptr<UIWebView> web = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 568));
    std::shared_ptr<LoadRecorder> recorder = std::make_shared<LoadRecorder>();
};

TEST_F(WebPageLoadTest, ARequestIsSentAsItIsAndItsPageShowsItsTitleAndVisibleText) {
    // The page holds one of each thing the text must handle: script and style contents are
    // dropped, the two spaces after C1701 and the line break in the last paragraph each become one
    // space, the ampersand entity is decoded, and the bold words do not split their sentence,
    // while the heading, list items and paragraph each give a line.
    server.reply("/NrvB/Cart/AddClass",
                 htmlPage(200,
                          "<html><head><title>确认 报名</title><script>var x = '隐藏';</script>"
                          "<style>p{}</style></head><body><h3>已加入报名</h3><ul><li>C1701  高一数学暑假班</li>"
                          "<li>C1703 &amp; 物理</li></ul><p>请在<b>我的订单</b>中\n确认付款</p></body></html>"));
    URLRequest request(server.url("/NrvB/Cart/AddClass"));
    request.httpMethod = "POST";
    // Holds bytes that a re-encoding would change: a plus sign, a percent escape, raw non-ASCII
    // bytes and a NUL. The length is sizeof less one for the closing NUL; a string built from the
    // pointer alone would stop at the embedded NUL and lose "end".
    static const char body[] = "classCodes=C1701,C1703&note=a+b%20c&raw=\xE4\xB8\xAD\0end";
    request.httpBody = std::string(body, sizeof body - 1);
    request.headerFields["X-Page"] = "cart";

    EXPECT_EQ(load(request), "finish");

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, request.httpBody) << "the body arrives byte for byte";
    EXPECT_EQ(requests[0].header("X-Page"), "cart");
    EXPECT_EQ(shown(), "web page \"" + server.url("/NrvB/Cart/AddClass") +
                           "\" titled \"确认 报名\"\n"
                           "  text \"已加入报名\"\n"
                           "  text \"C1701 高一数学暑假班\"\n"
                           "  text \"C1703 & 物理\"\n"
                           "  text \"请在我的订单中 确认付款\"\n");
}

TEST_F(WebPageLoadTest, PagesThatWereLeftAreNeverReadAndDelayNoOther) {
    // The reading queue is held by a reading under way until the last page has been asked for, so
    // that the pages left before then wait in it: they must be dropped, not read in turn.
    auto& queue = PageReadingQueue::shared();
    std::atomic<bool> holding{false};
    // Spins until its flag is set, which the test does through `*holder` once the last page has
    // started. `holding` tells the main loop that the queue is really occupied.
    auto holder = queue.async([&holding](const std::atomic<bool>& abandoned) {
        holding = true;
        while (!abandoned) std::this_thread::yield();
    });
    ASSERT_TRUE(RunLoop::main().runUntil([&holding] { return holding.load(); }, 30s));
    // Taken once the holder is running, so that the difference at the end leaves it out and counts
    // just the readings begun since.
    int begun = queue.readingsBegun();

    for (int i = 0; i < 20; ++i) {
        // Waiting for each start makes sure that the page was under way before the next load
        // replaces it. The recorder is new in each test and counts from 0, so these twenty starts
        // and the next page's make the 21 awaited below.
        int started = recorder->started;
        web->loadHTMLString("<title>留下的页</title><p>" + std::to_string(i) + "</p>", "http://example.com/left");
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return recorder->started > started; }, 30s));
    }
    recorder->calls.clear();
    web->loadHTMLString("<title>下一页</title>", "http://example.com/next");
    ASSERT_TRUE(RunLoop::main().runUntil([this] { return recorder->started == 21; }, 30s));
    *holder = true;

    ASSERT_TRUE(RunLoop::main().runUntil([this] { return !recorder->calls.empty(); }, 30s));
    // Comparing the whole list, not just its last entry, also shows that none of the twenty left
    // pages has reported an end since the list was cleared.
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"finish"});
    EXPECT_EQ(web->pageTitle(), "下一页");
    EXPECT_EQ(queue.readingsBegun() - begun, 1) << "only the page shown is read";
}

TEST_F(WebPageLoadTest, FailuresAreToldInTheTransportsWordsAndAFailingPageStillShows) {
    ClosedPort closed;
    server.reply("/missing", htmlPage(404, "<title>404</title><p>找不到页面</p>"));
    // /loop names itself as its target, so that load runs into the limit on redirects. /to-file
    // sends a web page on to a local file, which must fail without the file being shown.
    server.reply("/loop", ScriptedReply{302, "text/html", "", false, {{"Location", "/loop"}}});
    server.reply("/to-file", ScriptedReply{302, "text/html", "", false, {{"Location", "file:///etc/passwd"}}});
    const struct Case {
        std::string url;
        std::string verdict;
        std::string shows;
    } cases[] = {
        {server.url("/missing"), "fail 请求失败，HTTP 状态码：404", "text \"找不到页面\""},
        {closed.baseURL() + "/page", "fail 未能连接到服务器。", ""},
        {server.url("/loop"), "fail 重定向次数过多。", ""},
        {server.url("/to-file"), "fail 网址无效。", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(load(URLRequest(c.url)), c.verdict);
        EXPECT_NE(shown().find(c.shows), std::string::npos) << shown();
        // An entry of the password file normally begins with "root:", so this text on the page
        // would mean that the redirect to /etc/passwd had been read.
        EXPECT_EQ(shown().find("root:"), std::string::npos) << shown();
    }
    // One request for /missing, eleven for /loop (the first and ten redirects) and one for
    // /to-file make 13; the closed port's row does not reach this server.
    EXPECT_EQ(server.requestCount(), 1u + 11u + 1u) << "a redirect loop ends after ten redirects";
}

// As when another person starts using the app: the pages' cookies go, and later replies set new
// ones.
TEST_F(WebPageLoadTest, ForgottenCookiesAreNotSentAgain) {
    server.reply("/cart", ScriptedReply{200, "text/html", "<title>确认报名</title>", false,
                                        {{"Set-Cookie", "student=S2016101; Path=/"}}});
    server.reply("/orders", htmlPage(200, "<title>我的订单</title>"));
    EXPECT_EQ(load(URLRequest(server.url("/cart"))), "finish");

    // Called on the class and not on `web`, since the app's pages share their cookies.
    UIWebView::forgetCookies();

    EXPECT_EQ(load(URLRequest(server.url("/orders"))), "finish");
    // nullopt means that no Cookie header was sent at all, not that one came without a value.
    EXPECT_EQ(server.requests().back().header("Cookie"), std::nullopt);
    // Forgetting must not turn cookies off: this reply sets the cookie anew, and the next request
    // has to carry it.
    EXPECT_EQ(load(URLRequest(server.url("/cart"))), "finish");
    EXPECT_EQ(load(URLRequest(server.url("/orders"))), "finish");
    EXPECT_EQ(server.requests().back().header("Cookie"), "student=S2016101");
}

TEST_F(WebPageLoadTest, RedirectsAreFollowedCookiesComeBackAndTheBackListReturns) {
    server.reply("/start", ScriptedReply{302, "text/html", "", false,
                                         {{"Location", "/orders"}, {"Set-Cookie", "student=S2016101; Path=/"}}});
    server.reply("/orders", htmlPage(200, "<title>我的订单</title><p>C1701</p>"));
    server.reply("/about", htmlPage(200, "<title>关于</title>"));

    // The redirect's reply carries the cookie along with the target, so cookies have to be taken
    // from replies that are passed through, not just from the final page's.
    EXPECT_EQ(load(URLRequest(server.url("/start"))), "finish");
    EXPECT_EQ(web->currentURL(), server.url("/orders"));
    EXPECT_EQ(web->pageTitle(), "我的订单");

    // This second web view reports to the same recorder. No reply to it has set a cookie, so the
    // one it sends must come from the first view's load.
    auto other = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 568));
    other->setDelegate(recorder);
    recorder->calls.clear();
    other->loadRequest(URLRequest(server.url("/orders")));
    ASSERT_TRUE(RunLoop::main().runUntil([this] { return !recorder->calls.empty(); }, 30s));
    EXPECT_EQ(server.requests().back().header("Cookie"), "student=S2016101")
        << "the app's pages share the cookies their replies set";

    EXPECT_EQ(load(URLRequest(server.url("/about"))), "finish");
    ASSERT_TRUE(web->canGoBack());
    recorder->calls.clear();
    web->goBack();
    ASSERT_TRUE(RunLoop::main().runUntil([this] { return !recorder->calls.empty(); }, 30s));
    // The requests so far are /start, /orders, /orders from the other view, /about, then /start
    // and /orders again, so the second from the end is /start. Had going back asked for the
    // redirected address, /about would stand there.
    auto requests = server.requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[requests.size() - 2].path, "/start") << "the page before, then its redirect";
    EXPECT_EQ(web->pageTitle(), "我的订单");

    recorder->refusedScheme = "http";
    size_t loaded = web->loadedRequests().size();
    // A refusal is settled within loadRequest, which is why the checks follow without turning the
    // main loop.
    web->loadRequest(URLRequest(server.url("/about")));
    EXPECT_FALSE(web->isLoading()) << "a load the delegate refuses starts nothing";
    EXPECT_EQ(web->loadedRequests().size(), loaded);
}

TEST_F(WebPageLoadTest, OnlyTheBundlesPagesAndTheCopiesInDocumentsLoadFromFiles) {
    // Creates the parent directories first, so writing 501.html also makes the documents directory
    // that the symlink and the fifo below need.
    auto write = [](const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    };
    write(bundle.path() / "HTML/about.html", "<title>关于卡沃课</title><p>版本 4.9</p>");
    auto documents = FileLocations::documentsDirectory();
    write(documents / "501.html", "<title>讲义</title>");
    // Lies outside documents, and three rows try to reach it: by its own path, through the symlink
    // and by way of "..". The last two begin with the documents path, so comparing the start of
    // the path is not enough to refuse them.
    write(data.path() / "private.html", "<title>私密</title>");
    std::filesystem::create_symlink(data.path() / "private.html", documents / "link.html");
    // Opening a fifo for reading normally blocks until a writer comes, and /dev/zero has no end,
    // so both rows would hang rather than fail if the load tried to read them.
    ASSERT_EQ(mkfifo((documents / "fifo.html").c_str(), 0600), 0);

    const std::string refused = "fail 网址无效。";
    const struct Case {
        std::string url;
        std::string verdict;
        std::string title;
    } cases[] = {
        {"file://" + (bundle.path() / "HTML/about.html").string(), "finish", "关于卡沃课"},
        {"file://" + (documents / "501.html").string(), "finish", "讲义"},
        {"file:///etc/passwd", refused, ""},
        {"file:///dev/zero", refused, ""},
        {"file://" + (data.path() / "private.html").string(), refused, ""},
        {"file://" + (documents / "link.html").string(), refused, ""},
        {"file://" + (documents / ".." / "private.html").string(), refused, ""},
        {"file://" + (documents / "fifo.html").string(), refused, ""},
        {"file://" + (bundle.path() / "HTML/none.html").string(), refused, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(load(URLRequest(c.url)), c.verdict);
        // The first two rows leave a title behind, so the third also shows that a refused load
        // clears the title of the page before.
        EXPECT_EQ(web->pageTitle(), c.title);
    }
}

TEST_F(WebPageLoadTest, EachRedirectIsANavigationTheDelegateIsAskedAbout) {
    // 303 and 307 differ in what the next request carries: after the 303 the POST becomes a GET
    // without its body, after the 307 both method and body are kept.
    server.reply("/cart", ScriptedReply{303, "text/html", "", false, {{"Location", "/orders"}}});
    server.reply("/orders", htmlPage(200, "<title>我的订单</title>"));
    server.reply("/kept", ScriptedReply{307, "text/html", "", false, {{"Location", "/orders"}}});
    // The app's own scheme is written once with slashes and once without; the delegate must
    // recognise and refuse both, which ends the load as cancelled.
    server.reply("/pay", ScriptedReply{303, "text/html", "", false, {{"Location", "kvcl://close"}}});
    server.reply("/bare", ScriptedReply{302, "text/html", "", false, {{"Location", "kvcl:close"}}});
    auto documents = FileLocations::documentsDirectory();
    std::filesystem::create_directories(documents);
    std::ofstream(documents / "501.html") << "<title>讲义</title>";
    // The test above loads a copy like this one when asked for it directly. Here a web reply leads
    // to it: the delegate is asked and agrees, yet the load fails, so the delegate's consent does
    // not open local files to a web page.
    server.reply(
        "/to-copy",
        ScriptedReply{
            302, "text/html", "", false, {{"Location", "file://" + (documents / "501.html").string()}}});
    recorder->refusedScheme = "kvcl";
    auto post = [](const std::string& url) {
        URLRequest request(url);
        request.httpMethod = "POST";
        request.httpBody = "classCodes=C1701";
        return request;
    };
    const struct Case {
        URLRequest request;
        std::string verdict;
        std::string title;
        std::vector<std::string> asked;
    } cases[] = {
        {post(server.url("/cart")),
         "finish",
         "我的订单",
         {"POST " + server.url("/cart") + " other with body", "GET " + server.url("/orders") + " other"}},
        {post(server.url("/kept")),
         "finish",
         "我的订单",
         {"POST " + server.url("/kept") + " other with body",
          "POST " + server.url("/orders") + " other with body"}},
        {post(server.url("/pay")),
         "fail 请求已取消。",
         "",
         {"POST " + server.url("/pay") + " other with body", "GET kvcl://close other"}},
        {URLRequest(server.url("/bare")),
         "fail 请求已取消。",
         "",
         {"GET " + server.url("/bare") + " other", "GET kvcl:close other"}},
        {URLRequest(server.url("/to-copy")),
         "fail 网址无效。",
         "",
         {"GET " + server.url("/to-copy") + " other",
          "GET file://" + (documents / "501.html").string() + " other"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.url);
        // load() clears just `calls`, so without this a row would also be compared with the
        // navigations of the rows before it.
        recorder->asked.clear();
        server.clearRequests();
        EXPECT_EQ(load(c.request), c.verdict);
        EXPECT_EQ(recorder->asked, c.asked);
        EXPECT_EQ(web->pageTitle(), c.title);
        EXPECT_FALSE(web->isLoading());
    }
    // The rows check what the delegate was asked; this load checks what was really sent. Emptying
    // the log leaves the form's POST and the GET that follows it.
    server.clearRequests();
    load(post(server.url("/cart")));
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].body, "") << "a 303 asks for the page it names without the form";
}

TEST_F(WebPageLoadTest, AKeptFileShowsAsTheTypeItsReplyGaveAndOneWithoutAsItsNameSays) {
    auto documents = FileLocations::documentsDirectory();
    std::filesystem::create_directories(documents);
    // The name says PDF but the kept type says HTML in GBK. The title and text come out as 中文 and
    // 讲义 when both the type and its charset are taken from what was kept.
    ASSERT_TRUE(writeKeptFile(documents / "9.pdf", "<title>\xD6\xD0\xCE\xC4</title><p>\xBD\xB2\xD2\xE5</p>",
                              "text/html; charset=GBK"));
    // Read as HTML by its name, this would show the title. As a PDF it cannot be read, so its type
    // and size appear: 7 + 3 + 8 + 8 = 26 bytes, the character between the title tags taking 3 in
    // UTF-8.
    ASSERT_TRUE(writeKeptFile(documents / "10.html", "<title>假</title>%PDF-1.4", "application/pdf"));
    // Written without writeKeptFile, so this file and the next have no kept type and the ending of
    // the name decides.
    std::ofstream(documents / "11.pdf") << "<title>假</title>%PDF-1.4";
    std::ofstream(documents / "12.html") << "<title>旧页</title>";
    // The name does not tell that this is a PDF, so its title and text depend on the kept type.
    ASSERT_TRUE(writeKeptFile(documents / "13.bin", DemoSchool::pdfDocument("讲义", {"第一段"}), "application/pdf"));
    const struct Case {
        std::string name;
        std::string title;
        std::string shows;
    } cases[] = {
        {"9.pdf", "中文", "text \"讲义\""},
        {"10.html", "", "of type \"application/pdf\"\n  text \"application/pdf, 26 bytes\""},
        {"11.pdf", "", "of type \"application/pdf\"\n  text \"application/pdf, 26 bytes\""},
        {"12.html", "旧页", "titled \"旧页\""},
        {"13.bin", "讲义", "text \"第一段\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(load(URLRequest("file://" + (documents / c.name).string())), "finish");
        EXPECT_EQ(web->pageTitle(), c.title);
        EXPECT_NE(shown().find(c.shows), std::string::npos) << shown();
    }
}

TEST_F(WebPageLoadTest, APdfShowsItsTitleAndTextAndAnythingElseItsTypeAndSize) {
    const std::string notes = DemoSchool::pdfDocument("函数的单调性讲义", {"先看单调性的定义。", "再做例题 1 到 3。"});
    // Starts as the readable notes and is padded with maximumPdfSize newlines, so it passes the
    // limit by the length of the notes. Their title must not appear, although the same bytes give
    // it in the first row.
    std::string huge = notes + std::string(PdfPageText::maximumPdfSize, '\n');
    // A readable PDF shows its lines, title first; the other rows fall back to one line of type
    // and byte count. For /broken.pdf that is 9 bytes up to and including the newline and 10 after
    // it, 19 in all.
    const struct Case {
        std::string path;
        std::string type;
        std::string body;
        std::string title;
        std::vector<std::string> text;
    } cases[] = {
        {"/notes.pdf", "application/pdf", notes, "函数的单调性讲义",
         {"函数的单调性讲义", "先看单调性的定义。", "再做例题 1 到 3。"}},
        {"/broken.pdf", "application/pdf", "%PDF-1.4\n1 0 obj <<", "", {"application/pdf, 19 bytes"}},
        {"/huge.pdf", "application/pdf", huge, "", {"application/pdf, " + std::to_string(huge.size()) + " bytes"}},
        {"/lesson.mp3", "audio/mpeg", std::string(1234, '\xFF'), "", {"audio/mpeg, 1234 bytes"}},
        {"/notes.docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document", "PK\x03\x04",
         "", {"application/vnd.openxmlformats-officedocument.wordprocessingml.document, 4 bytes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        server.reply(c.path, ScriptedReply::raw(200, c.type, c.body));
        EXPECT_EQ(load(URLRequest(server.url(c.path))), "finish");
        EXPECT_EQ(web->pageTitle(), c.title);
        EXPECT_EQ(web->pageText(), c.text);
        EXPECT_NE(shown().find("of type \"" + c.type + "\""), std::string::npos) << shown();
    }
}

// A body past the reply limit is never taken in; its head still tells what it was, a scanned
// handout as much as a long page, and with no length declared, that it passed the limit.
TEST_F(WebPageLoadTest, AReplyPastTheLimitShowsTheTypeAndSizeItsHeadTold) {
    EndlessBodyServer large;
    const std::string pastLimit = "more than " + std::to_string(maximumReplyBodySize) + " bytes";
    // `shows` is all that follows the quoted address, as the whole description is compared. PDF
    // rows name the type in the first line, HTML rows do not, and the charset is left out of the
    // type shown.
    const struct Case {
        std::string url;
        std::string shows;
    } cases[] = {
        {large.lengthURL(40'000'000, "application/pdf"),
         " of type \"application/pdf\"\n  text \"application/pdf, 40000000 bytes\"\n"},
        {large.lengthURL(77'000'000, "text/html; charset=utf-8"), "\n  text \"text/html, 77000000 bytes\"\n"},
        {large.endlessURL("application/pdf"),
         " of type \"application/pdf\"\n  text \"application/pdf, " + pastLimit + "\"\n"},
        {large.endlessURL("text/html"), "\n  text \"text/html, " + pastLimit + "\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Waits here instead of through load() to allow 60 seconds: with no length declared, the
        // body has to arrive up to the limit before the load can fail.
        recorder->calls.clear();
        web->loadRequest(URLRequest(c.url));
        ASSERT_TRUE(RunLoop::main().runUntil([this] { return !recorder->calls.empty(); }, 60s));
        EXPECT_EQ(recorder->calls.back(), "fail 服务器返回的数据过大。");
        EXPECT_EQ(shown(), "web page \"" + c.url + "\"" + c.shows);
        EXPECT_EQ(web->pageTitle(), "");
    }
}
