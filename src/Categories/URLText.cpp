#include "Categories/URLText.h"

#include "Platform/Foundation/IcuSupport.h"
#include "Platform/Http/HttpSessionManager.h"

std::optional<std::string> textOfURL(const std::string& url) {
    static const HttpSessionManager manager;
    HttpResponse response = manager.synchronousGET(url, HttpSessionManager::synchronousTimeout);
    // An error page is no URL: only a successful reply counts.
    bool succeeded = !response.error && response.status >= 200 && response.status < 300;
    if (!succeeded || response.body.empty() || !isUtf8(response.body)) return std::nullopt;
    return response.body;
}
