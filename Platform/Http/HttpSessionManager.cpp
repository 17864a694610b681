/*
 * Builds requests, hands the asynchronous ones to one shared curl driver and wraps the caller's
 * callbacks in a single completion that judges the reply. Form and JSON calls go through
 * jsonCompletion, raw ones through dataCompletion, while dataTaskWithRequest passes its completion
 * on unwrapped. All of these meet in start(), which returns a task that can cancel by identifier.
 * The blocking calls bypass the driver and run an exchange of their own, so its cookies and
 * connection limits play no part in them.
 */
#include "Platform/Http/HttpSessionManager.h"

#include <utility>
#include <variant>

#include "Platform/Http/Curl/CurlExchange.h"
#include "Platform/Http/Curl/CurlMultiDriver.h"
#include "Platform/Http/ReplyJudging.h"

namespace {

constexpr const char* formContentType = "application/x-www-form-urlencoded";

// The completion owns its copy of the accepted types, so changing the manager's set later does not
// affect a request already started.
CurlMultiDriver::Completion jsonCompletion(std::set<std::string> types,
                                           HttpSessionManager::JsonSuccess success,
                                           HttpSessionManager::Failure failure) {
    return [types = std::move(types), success = std::move(success),
            failure = std::move(failure)](HttpResponse response) {
        auto verdict = judgeJsonReply(response, types);
        // The verdict holds either the decoded Value or the HttpError. A JSON null is still a
        // Value and so a success.
        if (const auto* reply = std::get_if<Value>(&verdict)) {
            // Either callback may be left empty; calling an empty std::function would throw.
            if (success) success(response.status, *reply);
        } else if (failure) {
            failure(response.status, std::get<HttpError>(verdict));
        }
    };
}

CurlMultiDriver::Completion dataCompletion(HttpSessionManager::DataSuccess success,
                                           HttpSessionManager::Failure failure) {
    return [success = std::move(success), failure = std::move(failure)](HttpResponse response) {
        // The judgement is an optional error: an empty one means the body is accepted.
        if (auto refusal = judgeDataReply(response)) {
            if (failure) failure(response.status, *refusal);
        } else if (success) {
            success(response.status, response.body);
        }
    };
}

}  // namespace

HttpSessionManager::HttpSessionManager() : driver_(std::make_shared<CurlMultiDriver>()) {
    setAcceptableContentTypes({"application/json", "text/html", "text/plain"});
}

// Stopped explicitly, because a task in the middle of cancel() can hold a reference that keeps the
// driver alive beyond the manager.
HttpSessionManager::~HttpSessionManager() {
    driver_->stop();
}

void HttpSessionManager::setAcceptableContentTypes(std::set<std::string> types) {
    acceptableContentTypes_.clear();
    // Each type is reduced by mediaTypeOf before it is stored, so spellings it reduces to the same
    // text become one entry.
    for (const auto& type : types) acceptableContentTypes_.insert(mediaTypeOf(type));
}

std::shared_ptr<HttpTask> HttpSessionManager::POST(const std::string& url, const HttpFields& fields,
                                                   JsonSuccess success, Failure failure) {
    // The values follow HttpRequest's member order (method, url, headers, body, timeout), so
    // reordering that struct changes their meaning. `followRedirects` is not given and stays true.
    HttpRequest request{
        "POST", url, {{"Content-Type", formContentType}}, formURLEncodedBody(fields), timeout_};
    return start(std::move(request),
                 jsonCompletion(acceptableContentTypes_, std::move(success), std::move(failure)));
}

std::shared_ptr<HttpTask> HttpSessionManager::GET(const std::string& url, JsonSuccess success,
                                                  Failure failure) {
    return start(HttpRequest{"GET", url, {}, {}, timeout_},
                 jsonCompletion(acceptableContentTypes_, std::move(success), std::move(failure)));
}

std::shared_ptr<HttpTask> HttpSessionManager::GETData(const std::string& url, DataSuccess success,
                                                      Failure failure) {
    return start(HttpRequest{"GET", url, {}, {}, timeout_},
                 dataCompletion(std::move(success), std::move(failure)));
}

// The manager's own time-out is not applied here: `request.timeout` holds, 30 seconds unless the
// caller set it.
std::shared_ptr<HttpTask> HttpSessionManager::dataTaskWithRequest(
    HttpRequest request, std::function<void(HttpResponse response)> completion) {
    return start(std::move(request), std::move(completion));
}

void HttpSessionManager::keepCookies() {
    driver_->keepCookies();
}

void HttpSessionManager::forgetCookies() {
    driver_->forgetCookies();
}

void HttpSessionManager::limitConnections(size_t perHost, size_t total) {
    driver_->limitConnections(perHost, total);
}

size_t HttpSessionManager::requestsUnderWay() const {
    return driver_->transferCount();
}

HttpResponse HttpSessionManager::synchronousGET(const std::string& url,
                                                std::chrono::milliseconds timeout) const {
    // The exchange is a temporary that lives for this one call, and its time-out is the argument,
    // not `timeout_`.
    return CurlExchange(HttpRequest{"GET", url, {}, {}, timeout}).perform();
}

HttpResponse HttpSessionManager::synchronousPOST(const std::string& url, std::string body,
                                                 const std::string& contentType,
                                                 std::chrono::milliseconds timeout) const {
    return CurlExchange(HttpRequest{"POST", url, {{"Content-Type", contentType}}, std::move(body), timeout})
        .perform();
}

std::shared_ptr<HttpTask> HttpSessionManager::start(HttpRequest request,
                                                    CurlMultiDriver::Completion completion) {
    uint64_t identifier = driver_->start(std::move(request), std::move(completion));
    // The task keeps only a weak reference, so a handle that outlives the manager does not keep
    // the driver alive.
    return std::make_shared<HttpTask>(driver_, identifier);
}
