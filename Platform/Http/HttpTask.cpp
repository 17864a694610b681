/*
 * Passes a cancel on to the driver by identifier; once the driver is gone, it does nothing.
 */
#include "Platform/Http/HttpTask.h"

#include <utility>

#include "Platform/Http/Curl/CurlMultiDriver.h"

HttpTask::HttpTask(std::weak_ptr<CurlMultiDriver> driver, uint64_t identifier)
    : driver_(std::move(driver)), identifier_(identifier) {}

void HttpTask::cancel() {
    if (auto driver = driver_.lock()) driver->cancel(identifier_);
}
