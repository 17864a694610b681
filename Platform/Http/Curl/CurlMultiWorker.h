#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/Http/Curl/CurlExchange.h"
#include "Platform/Http/HttpMessage.h"

// One background thread that drives every transfer of a session through one curl multi handle,
// so a slow request never holds up the others. Completions run on that thread. stop() joins it;
// transfers still pending then end without completion. Internal to Platform/Http.
class CurlMultiWorker {
public:
    using Completion = std::function<void(HttpResponse)>;

    CurlMultiWorker();
    ~CurlMultiWorker();
    CurlMultiWorker(const CurlMultiWorker&) = delete;
    CurlMultiWorker& operator=(const CurlMultiWorker&) = delete;

    // Safe from any thread; the returned identifier names the transfer for cancel().
    uint64_t start(HttpRequest request, Completion completion);
    // Ends a pending transfer with a Cancelled error; does nothing once it has ended.
    void cancel(uint64_t identifier);
    void stop();

private:
    struct Transfer {
        uint64_t identifier = 0;
        HttpRequest request;
        Completion completion;
        std::unique_ptr<CurlExchange> exchange;
    };

    void run();
    // Moves new transfers into the multi handle and applies cancellations; false once stopping.
    bool takeWork();
    void collectFinished();
    void end(std::map<uint64_t, Transfer>::iterator transfer, HttpResponse response);

    CURLM* multi_ = nullptr;

    std::mutex mutex_;
    std::vector<Transfer> incoming_;
    std::vector<uint64_t> cancellations_;
    uint64_t nextIdentifier_ = 1;
    bool stopping_ = false;

    // Worker thread only.
    std::map<uint64_t, Transfer> active_;

    std::thread thread_;
};
