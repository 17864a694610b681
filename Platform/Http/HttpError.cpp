#include "Platform/Http/HttpError.h"

HttpError HttpError::withCode(HttpErrorCode code, const std::string& detail) {
    const char* domain = transportDomain;
    const char* text = "";
    switch (code) {
        case HttpErrorCode::BadURL:
            text = "The URL is not valid.";
            break;
        case HttpErrorCode::CannotConnect:
            text = "Could not connect to the server.";
            break;
        case HttpErrorCode::TimedOut:
            text = "The request timed out.";
            break;
        case HttpErrorCode::SecureConnectionFailed:
            text = "A secure connection to the server could not be made.";
            break;
        case HttpErrorCode::NetworkFailure:
            text = "The network connection failed.";
            break;
        case HttpErrorCode::Cancelled:
            text = "The request was cancelled.";
            break;
        case HttpErrorCode::BadStatus:
            domain = replyDomain;
            text = "Request failed with HTTP status";
            break;
        case HttpErrorCode::UnacceptableContentType:
            domain = replyDomain;
            text = "Request failed: unacceptable content type";
            break;
        case HttpErrorCode::CannotDecodeReply:
            domain = replyDomain;
            text = "The reply could not be read because it is not JSON.";
            break;
    }
    std::string description = text;
    if (!detail.empty()) description += " " + detail;
    return HttpError{domain, code, description};
}
