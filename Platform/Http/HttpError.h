#pragma once

#include <string>

// Why a request did not end in a usable reply. Transport errors (no whole reply arrived) carry the
// domain HttpError::transportDomain; reply errors (a reply arrived but was refused) carry
// HttpError::replyDomain. `description` is the text a person reads, in Chinese as the phone
// words it for a Chinese user.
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
    CannotFindHost,
    NotConnectedToInternet,
    ReplyTooLarge,
    TooManyRedirects,
};

struct HttpError {
    static constexpr const char* transportDomain = "HttpTransportError";
    static constexpr const char* replyDomain = "HttpReplyError";

    // The error of `code` with its domain and description; `detail` (a status, a media type) ends
    // the description after a colon when given.
    static HttpError withCode(HttpErrorCode code, const std::string& detail = {});

    std::string domain;
    HttpErrorCode code = HttpErrorCode::NetworkFailure;
    std::string description;
};
