/*
 * Turns an error code into a complete HttpError. One table pairs each code with its domain and its
 * Chinese text, and withCode() copies both into strings of the error's own and adds the detail, so
 * callers need to know only the code.
 */
#include "Platform/Http/HttpError.h"

namespace {

// Both pointers refer to constants that live as long as the program, so the struct can be returned
// and copied freely.
struct ErrorText {
    const char* domain;
    const char* text;
};

ErrorText errorTextOf(HttpErrorCode code) {
    const char* transport = HttpError::transportDomain;
    const char* reply = HttpError::replyDomain;
    // There is no default case, which lets a compiler warn when a new code has no text here.
    switch (code) {
        case HttpErrorCode::BadURL:
            return {transport, "网址无效。"};
        case HttpErrorCode::CannotConnect:
            return {transport, "未能连接到服务器。"};
        case HttpErrorCode::TimedOut:
            return {transport, "请求超时。"};
        case HttpErrorCode::SecureConnectionFailed:
            return {transport, "未能与服务器建立安全连接。"};
        case HttpErrorCode::NetworkFailure:
            return {transport, "网络连接已中断。"};
        case HttpErrorCode::Cancelled:
            return {transport, "请求已取消。"};
        case HttpErrorCode::CannotFindHost:
            return {transport, "未能找到使用指定主机名的服务器。"};
        case HttpErrorCode::NotConnectedToInternet:
            return {transport, "似乎已断开与互联网的连接。"};
        case HttpErrorCode::ReplyTooLarge:
            return {transport, "服务器返回的数据过大。"};
        case HttpErrorCode::TooManyRedirects:
            return {transport, "重定向次数过多。"};
        case HttpErrorCode::BadStatus:
            return {reply, "请求失败，HTTP 状态码"};
        case HttpErrorCode::UnacceptableContentType:
            return {reply, "请求失败，不接受的内容类型"};
        case HttpErrorCode::CannotDecodeReply:
            return {reply, "未能读取数据，因为它的格式不正确。"};
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return {transport, "网络连接已中断。"};
}

}  // namespace

HttpError HttpError::withCode(HttpErrorCode code, const std::string& detail) {
    auto [domain, text] = errorTextOf(code);
    std::string description = text;
    // BadStatus with the detail "404" reads "请求失败，HTTP 状态码：404"; without a detail no colon is
    // added.
    if (!detail.empty()) description += "：" + detail;
    return HttpError{domain, code, description};
}
