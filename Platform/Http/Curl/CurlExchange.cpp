/*
 * Carries one HTTP request through a curl easy handle and turns the outcome into an HttpResponse.
 * The constructor sets up the handle from the stored request, curl then pushes body bytes into
 * received_ through appendBody(), and finish() reads the status, headers and error back out.
 * perform() does all this on the calling thread; a multi handle may instead run the transfer and
 * call finish() itself. Since curl holds pointers into the object, it has to stay in place until
 * the transfer is over.
 */
#include "Platform/Http/Curl/CurlExchange.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

#include "Platform/Foundation/Value.h"
#include "Platform/Http/Curl/TransportError.h"

// call_once makes a second thread wait until the first has finished the global set-up, so no
// handle is made on a half-initialized library.
void initializeCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlExchange::CurlExchange(HttpRequest request) : request_(std::move(request)) {
    initializeCurlOnce();
    handle_ = curl_easy_init();
    if (handle_) configure();
}

CurlExchange::~CurlExchange() {
    if (handle_) curl_easy_cleanup(handle_);
    // curl does not copy the header list, so it is freed only after the handle that points to it.
    curl_slist_free_all(headers_);
}

void CurlExchange::configure() {
    curl_easy_setopt(handle_, CURLOPT_URL, request_.url.c_str());
    // Keeps curl from using signals for its time-outs, which would not suit a process with several
    // threads.
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle_, CURLOPT_TIMEOUT_MS, static_cast<long>(request_.timeout.count()));
    curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, request_.followRedirects ? 1L : 0L);
    curl_easy_setopt(handle_, CURLOPT_MAXREDIRS, maximumRedirects);
    curl_easy_setopt(handle_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Invalid certificates are never accepted, whoever asks.
    curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYHOST, 2L);
    // A declared length past the limit is refused before any of the body is read.
    curl_easy_setopt(handle_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maximumReplyBodySize));
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &CurlExchange::appendBody);
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, this);

    if (request_.method == "POST") {
        curl_easy_setopt(handle_, CURLOPT_POST, 1L);
        // curl keeps this pointer without copying the bytes, so request_.body must not change
        // while the transfer runs. The explicit size below lets a body contain zero bytes.
        curl_easy_setopt(handle_, CURLOPT_POSTFIELDS, request_.body.data());
        curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
    } else if (request_.method != "GET") {
        curl_easy_setopt(handle_, CURLOPT_CUSTOMREQUEST, request_.method.c_str());
    }
    for (const auto& [name, value] : request_.headers) {
        headers_ = curl_slist_append(headers_, (name + ": " + value).c_str());
    }
    // Without this curl waits for "100 Continue" before sending larger bodies.
    headers_ = curl_slist_append(headers_, "Expect:");
    curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_);
}

// curl calls this for each piece of the body. received_ never grows past the limit, so the
// subtraction cannot wrap. Were the limit 100 bytes with 90 held, a piece of 10 would still fit,
// while one of 11 would set bodyTooLarge_ and end the transfer.
size_t CurlExchange::appendBody(char* data, size_t size, size_t count, void* context) {
    auto* exchange = static_cast<CurlExchange*>(context);
    size_t length = size * count;
    // A body that never ends would otherwise fill memory until the time-out; taking less than
    // was given makes curl end the transfer.
    if (length > maximumReplyBodySize - exchange->received_.size()) {
        exchange->bodyTooLarge_ = true;
        return 0;
    }
    exchange->received_.append(data, length);
    return length;
}

std::string CurlExchange::redirectTarget() const {
    curl_header* location = nullptr;
    if (curl_easy_header(handle_, "Location", 0, CURLH_HEADER, -1, &location) != CURLHE_OK || !location)
        return {};
    // curl resolves relative addresses, but would take one of a scheme it does not speak (the
    // pages' own "kvcl:close") for a path.
    std::string_view named = location->value;
    // For "kvcl:close" the colon is at 4 and "kvcl" is a well-formed scheme, so the text is
    // returned untouched. "/next?t=1:2" also has a colon but starts with a slash, so it goes to
    // curl to be resolved.
    size_t colon = named.find(':');
    bool hasScheme =
        colon != std::string_view::npos && colon > 0 && std::isalpha(static_cast<unsigned char>(named[0])) &&
        std::all_of(named.begin(), named.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        });
    if (hasScheme) return std::string(named);
    char* resolved = nullptr;
    // The string belongs to the handle, so it is copied into the result.
    curl_easy_getinfo(handle_, CURLINFO_REDIRECT_URL, &resolved);
    return resolved ? resolved : "";
}

std::optional<uint64_t> CurlExchange::declaredLength() const {
    curl_header* length = nullptr;
    if (curl_easy_header(handle_, "Content-Length", 0, CURLH_HEADER, -1, &length) != CURLHE_OK || !length)
        return std::nullopt;
    // Only a plain decimal count: the server's word is shown, never trusted further.
    auto bytes = Value(std::string(length->value)).numberAs<int64_t>(Value::NumberText::whole);
    if (!bytes || *bytes < 0) return std::nullopt;
    return static_cast<uint64_t>(*bytes);
}

HttpResponse CurlExchange::perform() {
    // Without a handle the code passed here does not matter: finish() reports NetworkFailure
    // before looking at it.
    if (!handle_) return finish(CURLE_OUT_OF_MEMORY);
    return finish(curl_easy_perform(handle_));
}

// Call it once, while the handle still exists: the details are read from the handle and the body
// is moved out of received_.
HttpResponse CurlExchange::finish(CURLcode result) {
    HttpResponse response;
    if (!handle_) {
        response.error = HttpError::withCode(HttpErrorCode::NetworkFailure);
        return response;
    }
    // Stays 0 when no reply arrived.
    long status = 0;
    curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    char* contentType = nullptr;
    curl_easy_getinfo(handle_, CURLINFO_CONTENT_TYPE, &contentType);
    if (contentType) response.contentType = contentType;
    char* answeredURL = nullptr;
    curl_easy_getinfo(handle_, CURLINFO_EFFECTIVE_URL, &answeredURL);
    response.url = answeredURL ? answeredURL : request_.url;
    // Only a caller that follows redirects itself needs the target. A 304, say, normally names
    // none and leaves it empty.
    if (!request_.followRedirects && status >= 300 && status <= 399) response.redirectURL = redirectTarget();
    std::optional<HttpErrorCode> failure;
    // Cut where it passed the limit; curl refuses one by its declared length before any body came.
    if (bodyTooLarge_) {
        failure = HttpErrorCode::ReplyTooLarge;
    } else if (result != CURLE_OK) {
        // The system's error number and the presence of a network interface help tell apart
        // failures that share one curl code.
        long osErrno = 0;
        curl_easy_getinfo(handle_, CURLINFO_OS_ERRNO, &osErrno);
        failure = transportErrorCode(result, osErrno, networkInterfacePresent());
    }
    if (failure) response.error = HttpError::withCode(*failure);
    if (failure == HttpErrorCode::ReplyTooLarge) {
        response.oversizedBody = OversizedBody{declaredLength()};
    } else {
        // Other failures keep the bytes that came before the break; a reply that was too large
        // gives up its partial body and reports only the declared length.
        response.body = std::move(received_);
    }
    return response;
}
