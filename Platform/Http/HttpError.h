#pragma once

#include <string>

// Why a request did not end in a usable reply. Transport errors (no reply arrived) carry the
// domain HttpError::transportDomain; reply errors (a reply arrived but was refused) carry
// HttpError::replyDomain. `description` is plain text fit to show a person.
enum class HttpErrorCode {
    BadURL = 1,
    CannotConnect,
    TimedOut,
    SecureConnectionFailed,
    NetworkFailure,
    Cancelled,
    BadStatus,
    UnacceptableContentType,
    CannotDecodeReply,
};

struct HttpError {
    static constexpr const char* transportDomain = "HttpTransportError";
    static constexpr const char* replyDomain = "HttpReplyError";

    // The error of `code` with its domain and description; `detail` ends the description when given.
    static HttpError withCode(HttpErrorCode code, const std::string& detail = {});

    std::string domain;
    HttpErrorCode code = HttpErrorCode::NetworkFailure;
    std::string description;
};
