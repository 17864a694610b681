/*
 * Runs many transfers at once on the main loop without blocking it. start() puts a transfer at the
 * end of its origin's line, and admitWaiting() moves it into curl's multi handle when the limits
 * leave room. curl then asks through onSocket() and onTimer() for sockets and a timer to be
 * watched; when one fires, act() lets curl proceed and endFinished() delivers the results.
 * transfers_ holds both waiting and running transfers, while running_ and runningPerOrigin_ count
 * only the running ones, so whatever ends a transfer must go through release(), except stop(),
 * which clears everything together.
 */
#include "Platform/Http/Curl/CurlMultiDriver.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

RunLoop::IoEvents loopEventsOf(int what) {
    RunLoop::IoEvents events = 0;
    // The bits are tested separately because CURL_POLL_INOUT is 3, that is CURL_POLL_IN (1) and
    // CURL_POLL_OUT (2) together.
    if (what & CURL_POLL_IN) events |= RunLoop::readable;
    if (what & CURL_POLL_OUT) events |= RunLoop::writable;
    return events;
}

// "scheme://host:port"; empty for an address curl cannot read, which then counts as one origin.
std::string originOf(const std::string& url) {
    std::string origin;
    CURLU* parsed = curl_url();
    if (!parsed) return origin;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        // CURLU_DEFAULT_PORT fills in the scheme's port, so an https address without one gets 443
        // and shares a line with an address that spells out :443. A failed step leaves the later
        // pointers null, which curl_free accepts.
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
            origin = std::string(scheme) + "://" + host + ":" + port;
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(parsed);
    return origin;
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
    // Goes first, so the easy handles are out of the multi handle and freed before it is cleaned
    // up, and before the cookie share, which curl will not free while a handle uses it.
    stop();
    // Closing the cached connections needs no more watching.
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, nullptr);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, nullptr);
    curl_multi_cleanup(multi_);
    if (cookies_) curl_share_cleanup(cookies_);
    // With the callbacks cleared, curl no longer reports sockets it closes, so the watches and
    // timer left over are ended here.
    for (const auto& [socket, watch] : watches_) loop_.unwatch(watch);
    if (timer_) loop_.cancel(*timer_);
}

uint64_t CurlMultiDriver::start(HttpRequest request, Completion completion) {
    uint64_t identifier = nextIdentifier_++;
    // After stop() the caller still gets an identifier, but the request is dropped and its
    // completion is never called.
    if (stopped_) return identifier;
    dropStale();
    // Taken before the request is moved into the exchange.
    std::string origin = originOf(request.url);
    auto exchange = std::make_unique<CurlExchange>(std::move(request));
    CURL* handle = exchange->handle();
    if (!handle) {
        completeLater(std::move(completion), exchange->finish(CURLE_FAILED_INIT));
        return identifier;
    }
    // The identifier, not a pointer, travels with the handle, so endFinished() can look up a
    // transfer that may have gone meanwhile.
    curl_easy_setopt(handle, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(identifier)));
    if (cookies_) {
        curl_easy_setopt(handle, CURLOPT_SHARE, cookies_);
        // An empty name turns the cookie engine on without reading any file.
        curl_easy_setopt(handle, CURLOPT_COOKIEFILE, "");
    }
    // Even a transfer that could run at once joins the line first, so it cannot overtake older
    // ones to the same origin. It must be in transfers_ before admitWaiting(), because run() looks
    // it up there.
    auto& line = waiting_[origin];
    auto place = line.insert(line.end(), identifier);
    transfers_.emplace(identifier, Transfer{std::move(exchange), std::move(completion), loop_.generation(),
                                            loop_.awaitWork(), std::move(origin), false, place});
    admitWaiting();
    return identifier;
}

void CurlMultiDriver::cancel(uint64_t identifier) {
    auto it = transfers_.find(identifier);
    if (it == transfers_.end()) return;
    // release() needs the entry for its line position or handle, so it comes before the erase; the
    // freed place is then offered to the others.
    release(it->second);
    Completion completion = std::move(it->second.completion);
    transfers_.erase(it);
    admitWaiting();
    HttpResponse response;
    response.error = HttpError::withCode(HttpErrorCode::Cancelled);
    completeLater(std::move(completion), std::move(response));
}

void CurlMultiDriver::stop() {
    if (stopped_) return;
    stopped_ = true;
    for (auto& [identifier, transfer] : transfers_) {
        // Waiting transfers were never added to the multi handle, so only running ones are
        // removed.
        if (transfer.running) curl_multi_remove_handle(multi_, transfer.exchange->handle());
    }
    transfers_.clear();
    waiting_.clear();
    runningPerOrigin_.clear();
    running_ = 0;
}

void CurlMultiDriver::limitConnections(size_t perHost, size_t total) {
    perHostLimit_ = perHost;
    totalLimit_ = total;
    // The line above keeps curl from queueing on its own; its limits only bound what a redirect
    // to another host could add, and keep no more idle connections than the limit.
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(perHost));
    curl_multi_setopt(multi_, CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(total));
    if (total > 0) curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, static_cast<long>(total));
}

// With a per-host limit of 2 and a total of 3, two running transfers to one origin refuse a third
// there but still admit one to another origin. An origin without an entry has none running.
bool CurlMultiDriver::hasRoomFor(const std::string& origin) const {
    if (totalLimit_ > 0 && running_ >= totalLimit_) return false;
    if (perHostLimit_ == 0) return true;
    auto count = runningPerOrigin_.find(origin);
    return count == runningPerOrigin_.end() || count->second < perHostLimit_;
}

// Expects an identifier that is in transfers_ and already out of its line. A transfer curl refuses
// is erased without being counted, so release() is not called for it.
void CurlMultiDriver::run(uint64_t identifier) {
    auto it = transfers_.find(identifier);
    Transfer& transfer = it->second;
    if (curl_multi_add_handle(multi_, transfer.exchange->handle()) != CURLM_OK) {
        Completion completion = std::move(transfer.completion);
        HttpResponse response = transfer.exchange->finish(CURLE_FAILED_INIT);
        transfers_.erase(it);
        completeLater(std::move(completion), std::move(response));
        return;
    }
    transfer.running = true;
    ++running_;
    ++runningPerOrigin_[transfer.origin];
}

// Gives back what the transfer holds but leaves transfers_ alone; the caller erases the entry and
// then calls admitWaiting(). Empty lines are erased because admitWaiting() reads the front of each
// one.
void CurlMultiDriver::release(Transfer& transfer) {
    if (!transfer.running) {
        auto line = waiting_.find(transfer.origin);
        line->second.erase(transfer.place);
        if (line->second.empty()) waiting_.erase(line);
        return;
    }
    curl_multi_remove_handle(multi_, transfer.exchange->handle());
    transfer.running = false;
    --running_;
    auto count = runningPerOrigin_.find(transfer.origin);
    if (--count->second == 0) runningPerOrigin_.erase(count);
}

// A full origin does not hold up the others. With one transfer allowed per host, start 1 and 2 to
// one origin and 3 to another: 1 and 3 run, and 2 follows when 1 ends. Each round takes one
// identifier out of a line, so the loop ends.
void CurlMultiDriver::admitWaiting() {
    while (true) {
        // Identifiers grow with each start, so the smallest at a line's head waited longest.
        auto next = waiting_.end();
        for (auto line = waiting_.begin(); line != waiting_.end(); ++line) {
            if (hasRoomFor(line->first) &&
                (next == waiting_.end() || line->second.front() < next->second.front()))
                next = line;
        }
        if (next == waiting_.end()) return;
        uint64_t identifier = next->second.front();
        next->second.pop_front();
        if (next->second.empty()) waiting_.erase(next);
        run(identifier);
    }
}

void CurlMultiDriver::keepCookies() {
    if (cookies_) return;
    // Every transfer runs on the loop's thread, so the share needs no locks.
    cookies_ = curl_share_init();
    if (cookies_) curl_share_setopt(cookies_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
}

void CurlMultiDriver::forgetCookies() {
    if (!cookies_) return;
    // The share's cookies are reached only through a transfer handle that uses it.
    CURL* handle = curl_easy_init();
    if (!handle) return;
    curl_easy_setopt(handle, CURLOPT_SHARE, cookies_);
    // "ALL" is curl's command for erasing all cookies held in memory, here those of the share.
    curl_easy_setopt(handle, CURLOPT_COOKIELIST, "ALL");
    curl_easy_cleanup(handle);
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

// Replaces the timer curl asked for before, so at most one is pending; a negative time means none
// is wanted. curl calls this from within its own functions, so even a time of 0 goes through the
// loop instead of calling act() directly.
void CurlMultiDriver::setTimer(long timeoutMs) {
    if (timer_) loop_.cancel(*timer_);
    timer_.reset();
    if (timeoutMs < 0) return;
    timer_ = loop_.scheduleRealTime(RunLoop::Duration(timeoutMs), [this] {
        // Cleared before act(), during which curl may set a new timer; clearing afterwards would
        // lose that one.
        timer_.reset();
        act(CURL_SOCKET_TIMEOUT, 0);
    });
}

void CurlMultiDriver::act(curl_socket_t socket, int events) {
    // A completion may let go of the session that owns this driver.
    auto self = shared_from_this();
    // Comes before curl acts, so a transfer from before a reset makes no further progress.
    dropStale();
    int running = 0;
    curl_multi_socket_action(multi_, socket, events, &running);
    endFinished();
}

void CurlMultiDriver::dropStale() {
    uint64_t now = loop_.generation();
    // The scan runs only when the generation has changed since the last check.
    if (now == checkedGeneration_) return;
    checkedGeneration_ = now;
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if (it->second.generation == now) {
            ++it;
            continue;
        }
        release(it->second);
        it = transfers_.erase(it);
    }
    // Waits until the scan is over, since run() may erase from transfers_ and spoil the iterator.
    admitWaiting();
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
        // An earlier completion in this round may have cancelled this transfer or stopped the
        // driver.
        if (it == transfers_.end()) continue;
        Transfer transfer = std::move(it->second);
        transfers_.erase(it);
        release(transfer);
        // Older waiting transfers take the free place before the completion can start new ones.
        admitWaiting();
        HttpResponse response = transfer.exchange->finish(result);
        transfer.exchange.reset();
        // Compared again because an earlier completion may have reset the loop. The local transfer
        // keeps its awaited work until the completion has returned.
        if (transfer.completion && transfer.generation == loop_.generation())
            transfer.completion(std::move(response));
    }
}

void CurlMultiDriver::completeLater(Completion completion, HttpResponse response) {
    if (!completion) return;
    // The weak pointer lets the driver go while the call is queued, and the awaited work keeps the
    // app waiting until it has run.
    loop_.post([driver = weak_from_this(), completion = std::move(completion), response = std::move(response),
                awaited = loop_.awaitWork()]() mutable {
        auto alive = driver.lock();
        if (alive && !alive->stopped_) completion(std::move(response));
    });
}
