/*
 * Runs transfers on a thread of its own, which alone drives the multi handle and touches active_.
 * start(), cancel() and stop() only leave word under mutex_ and wake that thread; run() picks it
 * up through takeWork() at the top of each round. Completions are therefore called on the worker's
 * thread.
 */
#include "Platform/Http/Curl/CurlMultiWorker.h"

#include <utility>

CurlMultiWorker::CurlMultiWorker() {
    initializeCurlOnce();
    multi_ = curl_multi_init();
    // Started last, since run() uses multi_ at once.
    thread_ = std::thread([this] { run(); });
}

CurlMultiWorker::~CurlMultiWorker() {
    stop();
    curl_multi_cleanup(multi_);
}

uint64_t CurlMultiWorker::start(HttpRequest request, Completion completion) {
    uint64_t identifier;
    {
        std::lock_guard lock(mutex_);
        identifier = nextIdentifier_++;
        if (stopping_) return identifier;
        incoming_.push_back(Transfer{identifier, std::move(request), std::move(completion), nullptr});
    }
    // The wake-up is remembered if the worker is not polling yet, so its next poll returns at
    // once.
    curl_multi_wakeup(multi_);
    return identifier;
}

void CurlMultiWorker::cancel(uint64_t identifier) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        cancellations_.push_back(identifier);
    }
    curl_multi_wakeup(multi_);
}

// Waits for the worker to leave run(), so it must be called from another thread, not from a
// completion.
void CurlMultiWorker::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    if (thread_.joinable()) thread_.join();
}

void CurlMultiWorker::run() {
    while (takeWork()) {
        int running = 0;
        curl_multi_perform(multi_, &running);
        collectFinished();
        // Sleeps until a socket is ready, a wake-up comes or a second has passed.
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    // Handles leave the multi handle before their exchanges free them; the completions of these
    // transfers are dropped uncalled.
    for (auto& [identifier, transfer] : active_)
        curl_multi_remove_handle(multi_, transfer.exchange->handle());
    active_.clear();
}

bool CurlMultiWorker::takeWork() {
    std::vector<Transfer> incoming;
    std::vector<uint64_t> cancellations;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return false;
        // Swapped out so that the lock is free while curl and completions run; a completion may
        // call start(), which locks mutex_ again.
        incoming.swap(incoming_);
        cancellations.swap(cancellations_);
    }
    // New transfers go in before cancellations are handled, so one started and cancelled within
    // the same round is found in active_.
    for (auto& transfer : incoming) {
        transfer.exchange = std::make_unique<CurlExchange>(std::move(transfer.request));
        auto [it, inserted] = active_.emplace(transfer.identifier, std::move(transfer));
        CURL* handle = it->second.exchange->handle();
        if (!handle || curl_multi_add_handle(multi_, handle) != CURLM_OK) {
            end(it, it->second.exchange->finish(CURLE_FAILED_INIT));
        }
    }
    for (uint64_t identifier : cancellations) {
        auto it = active_.find(identifier);
        if (it == active_.end()) continue;
        curl_multi_remove_handle(multi_, it->second.exchange->handle());
        HttpResponse response;
        response.error = HttpError::withCode(HttpErrorCode::Cancelled);
        end(it, std::move(response));
    }
    return true;
}

void CurlMultiWorker::collectFinished() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Copied out first, because the message does not outlive the handle's removal.
        CURL* handle = message->easy_handle;
        CURLcode result = message->data.result;
        CurlExchange* exchange = nullptr;
        curl_easy_getinfo(handle, CURLINFO_PRIVATE, &exchange);
        curl_multi_remove_handle(multi_, handle);
        for (auto it = active_.begin(); it != active_.end(); ++it) {
            if (it->second.exchange.get() == exchange) {
                end(it, exchange->finish(result));
                break;
            }
        }
    }
}

// The entry is erased before the completion runs, so the iterator is no longer valid once this
// returns.
void CurlMultiWorker::end(std::map<uint64_t, Transfer>::iterator transfer, HttpResponse response) {
    Completion completion = std::move(transfer->second.completion);
    active_.erase(transfer);
    if (completion) completion(std::move(response));
}
