#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Http/HttpMessage.h"

// Once per process, before the first curl handle; safe from any thread.
void initializeCurlOnce();

// One request on its own curl easy handle, with the buffers curl reads and writes while the
// transfer runs. Used by one thread at a time. Internal to Platform/Http.
class CurlExchange {
public:
    explicit CurlExchange(HttpRequest request);
    ~CurlExchange();
    CurlExchange(const CurlExchange&) = delete;
    CurlExchange& operator=(const CurlExchange&) = delete;

    // Null when curl could not make a handle; perform() and finish() then report the failure.
    CURL* handle() const { return handle_; }

    // Runs the whole transfer on the calling thread.
    HttpResponse perform();
    // The response once curl has ended the transfer with `result`.
    HttpResponse finish(CURLcode result);

private:
    static size_t appendBody(char* data, size_t size, size_t count, void* context);
    void configure();
    // The absolute address the redirect just received names; empty when it names none.
    std::string redirectTarget() const;
    // The body length the reply's head declared, when it declared a plain one.
    std::optional<uint64_t> declaredLength() const;

    HttpRequest request_;
    CURL* handle_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::string received_;
    bool bodyTooLarge_ = false;
};
