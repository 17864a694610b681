/*
 * Builds the addresses and the cart page request of the enrolment site. The base address, the
 * close scheme and one part of the cart key come from the app bundle's info dictionary. The
 * request carries the class codes in its form body together with a key derived from the first of
 * them and the student code.
 */
#include "Models/EnrolmentSite.h"

#include <algorithm>

#include "Categories/Network/Sign.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/NSRange.h"
#include "Platform/Http/FormEncoding.h"

namespace {

constexpr const char* kCartPath = "/NrvB/Cart/AddClass";
constexpr size_t kKeyCharacters = 3;

// Up to `count` whole characters from the front of `text`, or from its end.
std::string someCharacters(const std::string& text, size_t count, bool fromEnd) {
    auto characters = utf8Characters(text);
    // Five characters with a count of 3 start at index 2 when taken from the end. A shorter text
    // is taken whole, and the size comparison keeps the unsigned subtraction from wrapping around.
    size_t first = fromEnd && characters.size() > count ? characters.size() - count : 0;
    size_t last = std::min(characters.size(), first + count);
    std::string kept;
    for (size_t i = first; i < last; ++i) kept += characters[i];
    return kept;
}

}  // namespace

namespace EnrolmentSite {

std::string url(const std::string& path) {
    return Bundle::main().stringForInfoDictionaryKey("KAVOServiceURLs.enrolment") + path;
}

std::string closeScheme() {
    return Bundle::main().stringForInfoDictionaryKey("KAVOEnrolment.closeScheme");
}

std::string cartKey(const std::string& firstCode, const std::string& studentCode) {
    // The order of the three parts decides the hash. For "ABC123" and "S0045" the hashed text is
    // "ABC", then "045", then the configured text.
    return Sign::createMD5String(someCharacters(firstCode, kKeyCharacters, false) +
                                     someCharacters(studentCode, kKeyCharacters, true) +
                                     Bundle::main().stringForInfoDictionaryKey("KAVOEnrolment.cartKey"),
                                 false);
}

URLRequest cartPageRequest(const std::vector<std::string>& classCodes, const std::string& schoolId,
                           const std::string& studentCode, const std::string& martSource,
                           const std::string& martSourceExt) {
    URLRequest request(url(kCartPath));
    request.httpMethod = "POST";
    // Without classes the request stays a POST with no body. Returning here also protects front()
    // below, which must not be called on an empty vector.
    if (classCodes.empty()) return request;
    std::string codes;
    // Each code is encoded on its own and the commas are added afterwards, so the separators
    // themselves stay unencoded.
    for (const std::string& code : classCodes) codes += (codes.empty() ? "" : ",") + percentEncode(code);
    // The key is made from the codes as given, not from their encoded forms, and only the first
    // class code enters it, so reordering the classes can change the key.
    request.httpBody = "classCodes=" + codes + "&schoolId=" + percentEncode(schoolId) +
                       "&studentCode=" + percentEncode(studentCode) +
                       "&MartSource=" + percentEncode(martSource) +
                       "&MartSourceExt=" + percentEncode(martSourceExt) +
                       "&cartKey=" + cartKey(classCodes.front(), studentCode) + "&IsApp=1";
    return request;
}

}  // namespace EnrolmentSite
