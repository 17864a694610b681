#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Http/Curl/CurlExchange.h"
#include "Platform/Http/HttpMessage.h"

// Drives every transfer of a session through one curl multi handle on the main run loop, so
// connections are reused and a slow request never holds up the others. The loop watches curl's
// sockets and keeps its timer; a transfer's completion runs on the loop's turn that ends it, never
// inline in start() or cancel(). Use it on the main loop's thread only, owned by a shared_ptr.
// Transfers still pending when it stops end without completion. With connection limits set, a
// transfer past them waits its turn outside curl, in the order started, and joins the multi handle
// only when a running one ends: curl's own queue would count the wait against the transfer's
// time-out, and a line behind a server that never answers would fail as a whole once the first
// gave up. Internal to Platform/Http.
class CurlMultiDriver : public std::enable_shared_from_this<CurlMultiDriver> {
public:
    using Completion = std::function<void(HttpResponse)>;

    CurlMultiDriver();
    ~CurlMultiDriver();
    CurlMultiDriver(const CurlMultiDriver&) = delete;
    CurlMultiDriver& operator=(const CurlMultiDriver&) = delete;

    // The returned identifier names the transfer for cancel().
    uint64_t start(HttpRequest request, Completion completion);
    // Ends a pending transfer with a Cancelled error on a later turn; does nothing once it has ended.
    void cancel(uint64_t identifier);
    void stop();
    // From now on the cookies replies set are kept and sent with the later transfers.
    void keepCookies();
    // Drops every cookie kept so far; the kept ones only, when cookies are not kept.
    void forgetCookies();
    // At most `perHost` transfers to one scheme, host and port at once and `total` in all, each
    // with its own connection (0: no limit). Set before the first transfer.
    void limitConnections(size_t perHost, size_t total);
    // Transfers started and not yet ended, running or waiting their turn.
    size_t transferCount() const { return transfers_.size(); }

private:
    struct Transfer {
        std::unique_ptr<CurlExchange> exchange;
        Completion completion;
        // The loop's generation at the start: a transfer that outlives a reset of the loop ends
        // without its completion.
        uint64_t generation = 0;
        // Until its completion has run, the app waits on it.
        RunLoop::AwaitedWork awaited;
        // Scheme, host and port, which the per-host limit counts.
        std::string origin;
        bool running = false;
        // Its place in its origin's line while it waits its turn.
        std::list<uint64_t>::iterator place;
    };

    static int onSocket(CURL* easy, curl_socket_t socket, int what, void* driver, void* socketData);
    static int onTimer(CURLM* multi, long timeoutMs, void* driver);
    void watchSocket(curl_socket_t socket, int what);
    void setTimer(long timeoutMs);
    // Tells curl what happened to `socket` (or that its timer fired), then ends what finished.
    void act(curl_socket_t socket, int events);
    void endFinished();
    // Ends without completion the transfers begun before the loop's last reset, so that what one
    // test started never reaches a server that came after it (which may have its port), nor holds
    // a place under the connection limits.
    void dropStale();
    // Runs `completion` with `response` on a later turn, unless the driver has stopped by then.
    void completeLater(Completion completion, HttpResponse response);
    bool hasRoomFor(const std::string& origin) const;
    // Hands the transfer to curl, or ends it when curl refuses it.
    void run(uint64_t identifier);
    // Takes `transfer` out of curl or out of its line.
    void release(Transfer& transfer);
    // Runs the longest waiting transfers while the limits leave room.
    void admitWaiting();

    RunLoop& loop_;
    CURLM* multi_ = nullptr;
    CURLSH* cookies_ = nullptr;
    std::map<uint64_t, Transfer> transfers_;
    std::map<curl_socket_t, RunLoop::WatchId> watches_;
    std::optional<RunLoop::TimerId> timer_;
    uint64_t nextIdentifier_ = 1;
    // The loop's generation when the stale transfers were last dropped.
    uint64_t checkedGeneration_ = 0;
    size_t perHostLimit_ = 0;
    size_t totalLimit_ = 0;
    std::map<std::string, size_t> runningPerOrigin_;
    size_t running_ = 0;
    // The transfers waiting their turn, by origin, each line in the order started.
    std::map<std::string, std::list<uint64_t>> waiting_;
    bool stopped_ = false;
};
