/*
 * These tests check how many connections picture loading holds and when it lets them go. Image
 * views in a window ask the shared loader for pictures, the downloader queues the fetches, and
 * servers on loopback stay silent so that fetches remain open and can be counted. Two views are
 * compared: the downloader's count of fetches under way, which includes waiting ones, and what is
 * seen outside it, as sockets of this process or requests reaching a server. Taking a view off the
 * window, scrolling its row away or destroying it must cancel its fetch. Servers and client share
 * the main loop, so nothing moves unless a test runs it.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Http/HttpSessionManager.h"
#include "Platform/Http/ImageDownloader.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UIWindow.h"
#include "demo-school/FakeSchoolServer.h"
#include "demo-school/TemporaryDirectory.h"
#include "support/HttpOutcome.h"

using namespace std::chrono_literals;

namespace {

// A port on 127.0.0.1 that takes connections into its queue and never accepts or answers them:
// a picture server that never answers. Only the client's ends of its connections are this
// process's files.
class SilentPort {
public:
    SilentPort() {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // The port is left at zero, so the system picks a free one at bind and getsockname reads
        // it back. After listen the kernel completes connections by itself, which is why a client
        // can connect though accept is never called.
        if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(socket_, 64) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("no silent port");
        port_ = ntohs(address.sin_port);
    }
    ~SilentPort() { ::close(socket_); }
    // A copy would close the same descriptor a second time.
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    // Each number gives a different address, so no two pictures can share a fetch.
    std::string url(int picture) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/portraits/" + std::to_string(picture) + ".png";
    }

private:
    int socket_ = -1;
    int port_ = 0;
};

// A server on 127.0.0.1 that reads requests on the main loop and never answers them; it notes the
// path of each request that arrives and closes its end when the client closes its own.
class ServerOnTheLoop {
public:
    ServerOnTheLoop() {
        // Non-blocking, because accept() below runs on the main loop and calls accept4 until it
        // fails. A blocking socket would stop the whole loop there.
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener_, 64) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("no port");
        port_ = ntohs(address.sin_port);
        // The callback holds this, so the server must not move and has to take the watch back
        // before it goes.
        listening_ = RunLoop::main().watch(listener_, RunLoop::readable, [this](RunLoop::IoEvents) { accept(); });
    }
    ~ServerOnTheLoop() {
        // Watches are removed before their sockets are closed. A closed descriptor's number can be
        // given out again, and a watch left behind would then fire for somebody else's file.
        RunLoop::main().unwatch(listening_);
        ::close(listener_);
        for (const auto& [socket, connection] : connections_) {
            RunLoop::main().unwatch(connection.watch);
            ::close(socket);
        }
    }
    ServerOnTheLoop(const ServerOnTheLoop&) = delete;
    ServerOnTheLoop& operator=(const ServerOnTheLoop&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    bool hasSeen(const std::string& path) const { return seen_.contains(path); }
    // Connections whose client has closed them.
    size_t closedByClients() const { return closed_; }

private:
    struct Connection {
        RunLoop::WatchId watch;
        // Grows until the request line is complete, since TCP may deliver it in pieces.
        std::string received;
    };

    void accept() {
        // One wake-up can stand for several queued connections, so all are taken until accept4 has
        // no more to give.
        while (true) {
            int socket = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK);
            if (socket < 0) return;
            // The callback keeps the socket number and looks the connection up at each call,
            // because the record does not exist yet when the watch is made.
            auto watch = RunLoop::main().watch(socket, RunLoop::readable,
                                               [this, socket](RunLoop::IoEvents) { read(socket); });
            connections_.emplace(socket, Connection{watch, ""});
        }
    }
    void read(int socket) {
        auto& connection = connections_.at(socket);
        char buffer[4096];
        ssize_t length = ::recv(socket, buffer, sizeof(buffer), 0);
        if (length > 0) {
            connection.received.append(buffer, static_cast<size_t>(length));
            // "GET /path HTTP/1.1"
            size_t end = connection.received.find(' ', 4);
            // For "GET /later.png HTTP/1.1" the path starts at 4 and the next space is at 14, so
            // ten characters are taken. The line end is required too, or a path cut off mid-way
            // could be noted. The text is never cleared, so this notes the first request of a
            // connection.
            if (connection.received.find("\r\n") != std::string::npos && end != std::string::npos)
                seen_.insert(connection.received.substr(4, end - 4));
            return;
        }
        // Nothing to read for now, which is not the same as a closed connection.
        if (length < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        // Reached when the client has closed (length 0) or the connection failed; both count as
        // closed. The erase comes after the last use of connection, which refers into the map.
        RunLoop::main().unwatch(connection.watch);
        ::close(socket);
        connections_.erase(socket);
        ++closed_;
    }

    int listener_ = -1;
    int port_ = 0;
    RunLoop::WatchId listening_ = 0;
    std::map<int, Connection> connections_;
    std::set<std::string> seen_;
    size_t closed_ = 0;
};

// Counts this process's open sockets through Linux's /proc, where a socket's link reads
// "socket:[...]". A descriptor may be gone between listing and reading; the error overload then
// gives an empty path, which is not counted, instead of throwing.
size_t openSockets() {
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error).string().starts_with("socket:")) ++count;
    }
    return count;
}

std::string portraitPath(int row) {
    return "/portraits/" + std::to_string(row) + ".png";
}

// Rows of portraits, each row's address its own.
class PortraitList : public Object, public UITableViewDataSource {
public:
    // Keeps a reference to the server, which must outlive the list. The tests declare the server
    // first.
    PortraitList(const ServerOnTheLoop& server, int rows) : server_(server), rows_(rows) {}

    int tableViewNumberOfRowsInSection(UITableView&, int) override { return rows_; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table,
                                                                    const NSIndexPath& indexPath) override {
        auto cell = table.dequeueReusableCellWithIdentifier("Portrait");
        if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "Portrait");
        // A reused cell still has its former row's address. Setting the new one replaces it, so a
        // cell asks for one picture at a time.
        cell->imageView()->setImageWithURL(server_.url(portraitPath(indexPath.row)));
        return cell;
    }

private:
    const ServerOnTheLoop& server_;
    int rows_;
};

}  // namespace

// Image views fetch through the app's downloader, against servers on loopback.
class PictureConnectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().reset();
        downloader = std::make_shared<ImageDownloader>(caches.path() / "Images", 1024 * 1024);
        UIImageView::setImageLoader(
            [downloader = downloader](const std::string& url, size_t maxPixelSize, UIImageView::LoadCompletion done) {
                // What load returns is handed to onCancel, which ties the view's loss of interest
                // to the downloader. Without it a view taken off the screen could not end its
                // fetch.
                done.onCancel(downloader->load(url, maxPixelSize, done));
            });
    }
    void TearDown() override {
        // The shared loader holds the downloader too, so both references are dropped before the
        // loop is reset.
        UIImageView::setImageLoader(nullptr);
        downloader.reset();
        RunLoop::main().reset();
    }

    // Sockets opened since socketsBefore was read. A test must read it after opening its own
    // server, or the listener would be counted as a picture connection.
    size_t socketsHeld() const { return openSockets() - socketsBefore; }
    bool runUntil(const std::function<bool()>& condition) { return RunLoop::main().runUntil(condition); }

    TemporaryDirectory caches;
    std::shared_ptr<ImageDownloader> downloader;
    size_t socketsBefore = 0;
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
};

TEST_F(PictureConnectionsTest, PicturesThatNeverComeHoldAFewConnectionsAndOnlyWhileShown) {
    SilentPort silent;
    socketsBefore = openSockets();
    const int pictures = 1000;
    std::vector<std::shared_ptr<UIImageView>> views;
    for (int n = 0; n < pictures; ++n) {
        views.push_back(std::make_shared<UIImageView>(CGRectMake(0, 0, 40, 40)));
        window->addSubview(views.back());
        views.back()->setImageWithURL(silent.url(n));
    }
    // Waits for at least the limit, not for exactly the limit, so that a downloader opening too
    // many is caught by the check that follows and not hidden by the wait.
    ASSERT_TRUE(runUntil([&] {
        return downloader->fetchesUnderWay() == pictures && socketsHeld() >= ImageDownloader::connectionsPerHost;
    }));
    EXPECT_EQ(socketsHeld(), ImageDownloader::connectionsPerHost);

    // Off the screen: given up. The first ones held the connections.
    for (int n = 0; n < pictures / 2; ++n) views[static_cast<size_t>(n)]->removeFromSuperview();
    // Leaves 500 fetches. The views removed are the first asked for, so those holding connections
    // are among them and waiting ones have to take over.
    ASSERT_TRUE(runUntil([&] { return downloader->fetchesUnderWay() == pictures / 2; }));
    EXPECT_LE(socketsHeld(), ImageDownloader::connectionsPerHost);
    EXPECT_EQ(views.front()->loadingURL(), silent.url(0)) << "still wanted once shown again";

    // Adding a view back is enough to start its fetch again, from the address it kept;
    // setImageWithURL is not called a second time.
    for (int n = 0; n < pictures / 2; ++n) window->addSubview(views[static_cast<size_t>(n)]);
    ASSERT_TRUE(runUntil([&] { return downloader->fetchesUnderWay() == pictures; }));

    // The screen goes with its views.
    views.clear();
    // The window holds its subviews as well, so clearing the vector alone would not destroy them.
    window.reset();
    ASSERT_TRUE(runUntil([&] { return downloader->fetchesUnderWay() == 0 && socketsHeld() == 0; }));
}

TEST_F(PictureConnectionsTest, RowsScrolledAwayGiveUpTheirPictures) {
    ServerOnTheLoop server;
    const int rows = 1000;
    auto list = std::make_shared<PortraitList>(server, rows);
    auto table = std::make_shared<UITableView>(CGRectMake(0, 0, 320, 568), UITableViewStyle::Plain);
    table->setDataSource(list);
    window->addSubview(table);
    table->layoutIfNeeded();
    // The top row's picture reaches the server only once the rows before gave up their connections.
    auto onlyShownRowsFetch = [&] {
        std::string top = portraitPath(table->indexPathsForVisibleRows().front().row);
        // Both parts are needed: the count shows that the rows scrolled away were given up, and
        // the arrival at the server shows that their connections were really freed for the new
        // ones.
        return runUntil([&] {
            return downloader->fetchesUnderWay() == table->visibleCells().size() && server.hasSeen(top);
        });
    };
    ASSERT_TRUE(onlyShownRowsFetch());
    // A person's thumb: a screenful at a time, down to the last row.
    while (table->indexPathsForVisibleRows().back().row < rows - 1) {
        // Moves by one full height of the table. The layout that follows swaps the cells and so
        // starts and cancels the fetches.
        table->setContentOffset({0, table->contentOffset().y + table->bounds().size.height});
        table->layoutIfNeeded();
        ASSERT_TRUE(onlyShownRowsFetch()) << "at row " << table->indexPathsForVisibleRows().front().row;
    }
}

TEST_F(PictureConnectionsTest, AListReloadedKeepsTheFetchesOfTheRowsItShowsAgain) {
    ServerOnTheLoop server;
    auto list = std::make_shared<PortraitList>(server, 100);
    auto table = std::make_shared<UITableView>(CGRectMake(0, 0, 320, 568), UITableViewStyle::Plain);
    table->setDataSource(list);
    window->addSubview(table);
    table->layoutIfNeeded();
    // The reload has to meet a fetch that already has a connection; otherwise there would be none
    // to lose and the test would prove nothing.
    ASSERT_TRUE(runUntil([&] { return server.hasSeen(portraitPath(0)); }));

    table->reloadData();
    table->layoutIfNeeded();
    // Whatever the reload gave up has gone by the time a picture asked after it arrives elsewhere.
    ServerOnTheLoop elsewhere;
    auto later = std::make_shared<UIImageView>(CGRectMake(0, 0, 40, 40));
    window->addSubview(later);
    later->setImageWithURL(elsewhere.url("/later.png"));
    ASSERT_TRUE(runUntil([&] { return elsewhere.hasSeen("/later.png"); }));
    // Giving up and asking again would leave the fetch count the same, but it would close a
    // connection. That is why the server's own count is checked.
    EXPECT_EQ(server.closedByClients(), 0u);
    // One more than the rows shown, for the later picture, which also gets no answer.
    EXPECT_EQ(downloader->fetchesUnderWay(), table->visibleCells().size() + 1);
}

TEST_F(PictureConnectionsTest, AWaitingPictureComesOnceOneBeforeItIsGivenUpAndTheAppsRequestsNeverWait) {
    FakeSchoolServer server;
    server.reply("/held", ScriptedReply::never());
    server.reply("/portrait.png",
                 ScriptedReply::raw(200, "image/png",
                                    UIImagePNGRepresentation(*UIImage::imageWithColor(UIColor::redColor(), {8, 8}))));
    std::vector<std::shared_ptr<UIImageView>> held;
    // Takes up exactly the connections allowed for one host. The query makes the addresses differ,
    // or the views would share one fetch.
    for (size_t n = 0; n < ImageDownloader::connectionsPerHost; ++n) {
        held.push_back(std::make_shared<UIImageView>(CGRectMake(0, 0, 40, 40)));
        window->addSubview(held.back());
        held.back()->setImageWithURL(server.url("/held?n=" + std::to_string(n)));
    }
    auto waiting = std::make_shared<UIImageView>(CGRectMake(0, 0, 40, 40));
    window->addSubview(waiting);
    waiting->setImageWithURL(server.url("/portrait.png"));
    ASSERT_TRUE(runUntil([&] {
        // The picture in waiting counts as under way for the downloader, but its request has not
        // reached the server: one fetch more than there are requests.
        return downloader->fetchesUnderWay() == held.size() + 1 && server.requestCount() == held.size();
    }));

    // Asks the same server for the very address that is waiting. It is answered at once, so the
    // limit on picture connections does not hold back the app's own requests.
    HttpSessionManager app;
    HttpOutcome outcome;
    app.GETData(server.url("/portrait.png"), outcome.dataSuccess(), outcome.failure());
    ASSERT_TRUE(outcome.wait());
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_FALSE(waiting->image()) << "the picture still waits its turn";

    // Frees one connection, which is all the waiting picture needs.
    held.front()->removeFromSuperview();
    ASSERT_TRUE(runUntil([&] { return waiting->image() != nullptr; }));
    EXPECT_EQ(waiting->image()->displayName(), server.url("/portrait.png"));
}
