#include "Platform/Http/HttpTask.h"

#include <utility>

#include "Platform/Http/Curl/CurlMultiWorker.h"

HttpTask::HttpTask(std::weak_ptr<CurlMultiWorker> worker, uint64_t identifier)
    : worker_(std::move(worker)), identifier_(identifier) {}

void HttpTask::cancel() {
    if (auto worker = worker_.lock()) worker->cancel(identifier_);
}
