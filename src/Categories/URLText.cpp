#include "Categories/URLText.h"

#include <unicode/ustring.h>

#include "Platform/Http/HttpSessionManager.h"

namespace {

bool isUtf8(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    return status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status);
}

}  // namespace

std::optional<std::string> textOfURL(const std::string& url) {
    static const HttpSessionManager manager;
    HttpResponse response = manager.synchronousGET(url, HttpSessionManager::synchronousTimeout);
    // An error page is no URL: only a successful reply counts.
    bool succeeded = !response.error && response.status >= 200 && response.status < 300;
    if (!succeeded || response.body.empty() || !isUtf8(response.body)) return std::nullopt;
    return response.body;
}
