/*
 * Fetches a share address's text by leaving the whole request to textOfURL.
 */
#include "Categories/URLText.h"
#include "Utils/KAVOUtil.h"

std::optional<std::string> KAVOUtil::getShareMovieUrl(const std::string& url) {
    return textOfURL(url);
}
