#pragma once

#include <cstdint>
#include <memory>

class CurlMultiWorker;

// A request already started by HttpSessionManager. Dropping the handle does not stop the request;
// cancel() ends it with the failure callback (status 0, HttpErrorCode::Cancelled) unless it has
// already finished.
class HttpTask {
public:
    HttpTask(std::weak_ptr<CurlMultiWorker> worker, uint64_t identifier);

    uint64_t taskIdentifier() const { return identifier_; }
    void cancel();

private:
    std::weak_ptr<CurlMultiWorker> worker_;
    uint64_t identifier_;
};
