#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Http/HttpError.h"

// One request as the transport sends it.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::chrono::milliseconds timeout{30000};
    // Off, a redirect is the response itself, with the address it names in its redirectURL: the
    // caller decides about each hop, as a web view asks its delegate.
    bool followRedirects = true;
};

// Redirects followed before a request fails with HttpErrorCode::TooManyRedirects; only to http(s).
inline constexpr long maximumRedirects = 10;

// The largest reply body taken in, far above any real page of the services; a longer body ends
// the request with HttpErrorCode::ReplyTooLarge and is not kept: only its head is.
inline constexpr size_t maximumReplyBodySize = 32 * 1024 * 1024;

// What the head of a reply told of a body past maximumReplyBodySize: the length its Content-Length
// declared, none when it declared none (the body is then only known to be longer than the limit).
struct OversizedBody {
    std::optional<uint64_t> declaredLength;
};

// What came back: `status` is 0 when no response arrived; `error` is set only when the transport
// failed (no connection, time-out, cancelled, a body past the limit), whatever the status. `url`
// is the address that answered, after any redirects. A redirect not followed gives the absolute
// address it names, of any scheme, as `redirectURL`; it is empty for every other response.
// `oversizedBody` is set, with `status` and `contentType` as the head gave them, when the body
// passed the limit.
struct HttpResponse {
    int status = 0;
    std::string url;
    std::string redirectURL;
    std::string contentType;
    std::string body;
    std::optional<HttpError> error;
    std::optional<OversizedBody> oversizedBody;
};
