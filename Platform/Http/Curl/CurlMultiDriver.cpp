#include "Platform/Http/Curl/CurlMultiDriver.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

RunLoop::IoEvents loopEventsOf(int what) {
    RunLoop::IoEvents events = 0;
    if (what & CURL_POLL_IN) events |= RunLoop::readable;
    if (what & CURL_POLL_OUT) events |= RunLoop::writable;
    return events;
}

int curlEventsOf(RunLoop::IoEvents ready) {
    int events = 0;
    if (ready & RunLoop::readable) events |= CURL_CSELECT_IN;
    if (ready & RunLoop::writable) events |= CURL_CSELECT_OUT;
    if (ready & RunLoop::failed) events |= CURL_CSELECT_ERR;
    return events;
}

}  // namespace

CurlMultiDriver::CurlMultiDriver() : loop_(RunLoop::main()) {
    initializeCurlOnce();
    multi_ = curl_multi_init();
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlMultiDriver::onSocket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlMultiDriver::onTimer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
}

CurlMultiDriver::~CurlMultiDriver() {
    stop();
    // Closing the cached connections needs no more watching.
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, nullptr);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, nullptr);
    curl_multi_cleanup(multi_);
    if (cookies_) curl_share_cleanup(cookies_);
    for (const auto& [socket, watch] : watches_) loop_.unwatch(watch);
    if (timer_) loop_.cancel(*timer_);
}

uint64_t CurlMultiDriver::start(HttpRequest request, Completion completion) {
    uint64_t identifier = nextIdentifier_++;
    if (stopped_) return identifier;
    auto exchange = std::make_unique<CurlExchange>(std::move(request));
    CURL* handle = exchange->handle();
    if (!handle) {
        completeLater(std::move(completion), exchange->finish(CURLE_FAILED_INIT));
        return identifier;
    }
    curl_easy_setopt(handle, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(identifier)));
    if (cookies_) {
        curl_easy_setopt(handle, CURLOPT_SHARE, cookies_);
        // An empty name turns the cookie engine on without reading any file.
        curl_easy_setopt(handle, CURLOPT_COOKIEFILE, "");
    }
    if (curl_multi_add_handle(multi_, handle) != CURLM_OK) {
        completeLater(std::move(completion), exchange->finish(CURLE_FAILED_INIT));
        return identifier;
    }
    transfers_.emplace(identifier, Transfer{std::move(exchange), std::move(completion), loop_.generation(),
                                            loop_.awaitWork()});
    return identifier;
}

void CurlMultiDriver::cancel(uint64_t identifier) {
    auto it = transfers_.find(identifier);
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(multi_, it->second.exchange->handle());
    Completion completion = std::move(it->second.completion);
    transfers_.erase(it);
    HttpResponse response;
    response.error = HttpError::withCode(HttpErrorCode::Cancelled);
    completeLater(std::move(completion), std::move(response));
}

void CurlMultiDriver::stop() {
    if (stopped_) return;
    stopped_ = true;
    for (auto& [identifier, transfer] : transfers_)
        curl_multi_remove_handle(multi_, transfer.exchange->handle());
    transfers_.clear();
}

void CurlMultiDriver::keepCookies() {
    if (cookies_) return;
    // Every transfer runs on the loop's thread, so the share needs no locks.
    cookies_ = curl_share_init();
    if (cookies_) curl_share_setopt(cookies_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
}

int CurlMultiDriver::onSocket(CURL*, curl_socket_t socket, int what, void* driver, void*) {
    static_cast<CurlMultiDriver*>(driver)->watchSocket(socket, what);
    return 0;
}

int CurlMultiDriver::onTimer(CURLM*, long timeoutMs, void* driver) {
    static_cast<CurlMultiDriver*>(driver)->setTimer(timeoutMs);
    return 0;
}

void CurlMultiDriver::watchSocket(curl_socket_t socket, int what) {
    auto it = watches_.find(socket);
    if (what == CURL_POLL_REMOVE) {
        if (it == watches_.end()) return;
        loop_.unwatch(it->second);
        watches_.erase(it);
    } else if (it != watches_.end()) {
        loop_.changeWatch(it->second, loopEventsOf(what));
    } else {
        // The driver unwatches before it goes, so the loop never calls into a driver that is gone.
        auto watch = loop_.watch(socket, loopEventsOf(what), [this, socket](RunLoop::IoEvents ready) {
            act(socket, curlEventsOf(ready));
        });
        watches_.emplace(socket, watch);
    }
}

void CurlMultiDriver::setTimer(long timeoutMs) {
    if (timer_) loop_.cancel(*timer_);
    timer_.reset();
    if (timeoutMs < 0) return;
    timer_ = loop_.scheduleRealTime(RunLoop::Duration(timeoutMs), [this] {
        timer_.reset();
        act(CURL_SOCKET_TIMEOUT, 0);
    });
}

void CurlMultiDriver::act(curl_socket_t socket, int events) {
    // A completion may let go of the session that owns this driver.
    auto self = shared_from_this();
    dropStale();
    int running = 0;
    curl_multi_socket_action(multi_, socket, events, &running);
    endFinished();
}

void CurlMultiDriver::dropStale() {
    uint64_t now = loop_.generation();
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if (it->second.generation == now) {
            ++it;
            continue;
        }
        curl_multi_remove_handle(multi_, it->second.exchange->handle());
        it = transfers_.erase(it);
    }
}

void CurlMultiDriver::endFinished() {
    // Read out first: completions may start and cancel transfers, and curl may reuse a freed
    // handle's address for a new one.
    std::vector<std::pair<uint64_t, CURLcode>> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* identifier = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &identifier);
        finished.emplace_back(reinterpret_cast<uintptr_t>(identifier), message->data.result);
    }
    for (const auto& [identifier, result] : finished) {
        auto it = transfers_.find(identifier);
        if (it == transfers_.end()) continue;
        Transfer transfer = std::move(it->second);
        transfers_.erase(it);
        curl_multi_remove_handle(multi_, transfer.exchange->handle());
        HttpResponse response = transfer.exchange->finish(result);
        transfer.exchange.reset();
        if (transfer.completion && transfer.generation == loop_.generation())
            transfer.completion(std::move(response));
    }
}

void CurlMultiDriver::completeLater(Completion completion, HttpResponse response) {
    if (!completion) return;
    loop_.post([driver = weak_from_this(), completion = std::move(completion), response = std::move(response),
                awaited = loop_.awaitWork()]() mutable {
        auto alive = driver.lock();
        if (alive && !alive->stopped_) completion(std::move(response));
    });
}
