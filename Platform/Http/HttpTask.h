#pragma once

#include <cstdint>
#include <memory>

class CurlMultiDriver;

// A request already started by HttpSessionManager. Dropping the handle does not stop the request;
// cancel() ends it with the failure callback (status 0, HttpErrorCode::Cancelled) on a later turn
// of the main loop unless it has already finished. Call it on the main loop's thread.
class HttpTask {
public:
    HttpTask(std::weak_ptr<CurlMultiDriver> driver, uint64_t identifier);

    uint64_t taskIdentifier() const { return identifier_; }
    void cancel();

private:
    std::weak_ptr<CurlMultiDriver> driver_;
    uint64_t identifier_;
};
