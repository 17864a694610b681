#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/Http/FormEncoding.h"
#include "Platform/Http/HttpError.h"
#include "Platform/Http/HttpMessage.h"
#include "Platform/Http/HttpTask.h"

// The HTTP client: asynchronous form POSTs and GETs whose replies are judged and handed to
// callbacks on the main run loop, and blocking GETs and POSTs for the few calls that wait.
// Server certificates are always verified.
//
// Asynchronous calls run on the main run loop, all of one manager through one set of reused
// connections: start them on the loop's thread. Exactly one of the two callbacks runs, once, on
// a later turn of the loop, never inline; the reply is judged (and its JSON decoded) on that turn. A reply
// succeeds when its status is 200 to 299 and, for JSON calls, its media type is acceptable and its body is
// JSON (an empty body gives null). Requests still pending when the manager is destroyed end without a
// callback. Settings apply to the requests started after they change.
//
//   HttpSessionManager manager;
//   manager.POST(url, {{"appid", "5004"}},
//       [](int status, const Value& reply) { ... },
//       [](int status, const HttpError& error) { ... });
class HttpSessionManager {
public:
    using JsonSuccess = std::function<void(int status, const Value& reply)>;
    using DataSuccess = std::function<void(int status, const std::string& body)>;
    using Failure = std::function<void(int status, const HttpError& error)>;

    static constexpr std::chrono::milliseconds defaultTimeout{30000};
    static constexpr std::chrono::milliseconds synchronousTimeout{10000};

    HttpSessionManager();
    ~HttpSessionManager();
    HttpSessionManager(const HttpSessionManager&) = delete;
    HttpSessionManager& operator=(const HttpSessionManager&) = delete;

    std::chrono::milliseconds timeoutInterval() const { return timeout_; }
    void setTimeoutInterval(std::chrono::milliseconds timeout) { timeout_ = timeout; }

    // Media types without parameters, compared case-insensitively. Default: exactly
    // "application/json", "text/html" and "text/plain".
    const std::set<std::string>& acceptableContentTypes() const { return acceptableContentTypes_; }
    void setAcceptableContentTypes(std::set<std::string> types);

    // Sends `fields` as an "application/x-www-form-urlencoded" body; the reply is JSON.
    std::shared_ptr<HttpTask> POST(const std::string& url, const HttpFields& fields, JsonSuccess success,
                                   Failure failure);
    // The reply is JSON.
    std::shared_ptr<HttpTask> GET(const std::string& url, JsonSuccess success, Failure failure);
    // The reply is the raw body, of any content type.
    std::shared_ptr<HttpTask> GETData(const std::string& url, DataSuccess success, Failure failure);

    // Sends `request` as it is (method, headers and body) and hands over whatever arrived, of any
    // status and content type; its error is set only when no usable response arrived.
    std::shared_ptr<HttpTask> dataTaskWithRequest(HttpRequest request,
                                                  std::function<void(HttpResponse response)> completion);

    // From now on the cookies replies set are kept, for as long as the manager lives, and sent
    // with its later asynchronous requests.
    void keepCookies();
    // Drops the cookies kept so far; later replies set new ones.
    void forgetCookies();

    // At most `perHost` asynchronous requests to one scheme, host and port at once and `total` in
    // all (0: no limit); the others wait their turn in the order started, and their time-out runs
    // from their turn. Set before the first request.
    void limitConnections(size_t perHost, size_t total);
    // Asynchronous requests started and not yet ended, running or waiting their turn.
    size_t requestsUnderWay() const;

    // Blocking calls on the calling thread. The response is whatever arrived, of any status
    // and content type; its error is set only when no usable response arrived.
    HttpResponse synchronousGET(const std::string& url,
                                std::chrono::milliseconds timeout = synchronousTimeout) const;
    HttpResponse synchronousPOST(const std::string& url, std::string body, const std::string& contentType,
                                 std::chrono::milliseconds timeout = synchronousTimeout) const;

private:
    std::shared_ptr<HttpTask> start(HttpRequest request, std::function<void(HttpResponse)> completion);

    std::chrono::milliseconds timeout_ = defaultTimeout;
    std::set<std::string> acceptableContentTypes_;
    std::shared_ptr<CurlMultiDriver> driver_;
};
