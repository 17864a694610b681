#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Http/Curl/CurlExchange.h"
#include "Platform/Http/HttpMessage.h"

// Drives every transfer of a session through one curl multi handle on the main run loop, so
// connections are reused and a slow request never holds up the others. The loop watches curl's
// sockets and keeps its timer; a transfer's completion runs on the loop's turn that ends it, never
// inline in start() or cancel(). Use it on the main loop's thread only, owned by a shared_ptr.
// Transfers still pending when it stops end without completion. Internal to Platform/Http.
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

private:
    struct Transfer {
        std::unique_ptr<CurlExchange> exchange;
        Completion completion;
        // The loop's generation at the start: a transfer that outlives a reset of the loop ends
        // without its completion.
        uint64_t generation = 0;
        // Until its completion has run, the app waits on it.
        RunLoop::AwaitedWork awaited;
    };

    static int onSocket(CURL* easy, curl_socket_t socket, int what, void* driver, void* socketData);
    static int onTimer(CURLM* multi, long timeoutMs, void* driver);
    void watchSocket(curl_socket_t socket, int what);
    void setTimer(long timeoutMs);
    // Tells curl what happened to `socket` (or that its timer fired), then ends what finished.
    void act(curl_socket_t socket, int events);
    void endFinished();
    // Ends without completion the transfers begun before the loop's last reset, so that what one
    // test started never reaches a server that came after it (which may have its port).
    void dropStale();
    // Runs `completion` with `response` on a later turn, unless the driver has stopped by then.
    void completeLater(Completion completion, HttpResponse response);

    RunLoop& loop_;
    CURLM* multi_ = nullptr;
    CURLSH* cookies_ = nullptr;
    std::map<uint64_t, Transfer> transfers_;
    std::map<curl_socket_t, RunLoop::WatchId> watches_;
    std::optional<RunLoop::TimerId> timer_;
    uint64_t nextIdentifier_ = 1;
    bool stopped_ = false;
};
