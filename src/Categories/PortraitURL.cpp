/*
 * Joins the personal service's base URL, the avatar path and the user id into a middle-size
 * portrait's URL.
 */
#include "Categories/StringUtil.h"
#include "Categories/URLText.h"
#include "Platform/Foundation/Bundle.h"

std::optional<std::string> getPortraitUrl(const std::string& userId) {
    return textOfURL(Bundle::main().stringForInfoDictionaryKey("KAVOServiceURLs.personal") +
                     "/API_User/avatar?userId=" + userId + "&size=middle");
}
