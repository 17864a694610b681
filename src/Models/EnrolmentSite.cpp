#include "Models/EnrolmentSite.h"

#include <cctype>
#include <cstdio>

#include "Categories/Network/Sign.h"
#include "Platform/Foundation/Bundle.h"

namespace {

constexpr const char* kCartPath = "/NrvB/Cart/AddClass";
constexpr size_t kKeyCharacters = 3;

bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Byte offsets of the UTF-8 characters of `text`.
std::vector<size_t> characterStarts(const std::string& text) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isContinuationByte(text[i])) starts.push_back(i);
    }
    return starts;
}

std::string leading(const std::string& text, size_t count) {
    auto starts = characterStarts(text);
    return starts.size() <= count ? text : text.substr(0, starts[count]);
}

std::string trailing(const std::string& text, size_t count) {
    auto starts = characterStarts(text);
    return starts.size() <= count ? text : text.substr(starts[starts.size() - count]);
}

std::string formValue(const std::string& text) {
    std::string encoded;
    for (unsigned char byte : text) {
        if (std::isalnum(byte) || byte == ',' || byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            encoded += static_cast<char>(byte);
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", byte);
            encoded += escape;
        }
    }
    return encoded;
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
    return Sign::createMD5String(leading(firstCode, kKeyCharacters) + trailing(studentCode, kKeyCharacters) +
                                     Bundle::main().stringForInfoDictionaryKey("KAVOEnrolment.cartKey"),
                                 false);
}

URLRequest cartPageRequest(const std::vector<std::string>& classCodes, const std::string& schoolId,
                           const std::string& studentCode, const std::string& martSource,
                           const std::string& martSourceExt) {
    URLRequest request(url(kCartPath));
    request.httpMethod = "POST";
    if (classCodes.empty()) return request;
    std::string codes;
    for (const std::string& code : classCodes) codes += (codes.empty() ? "" : ",") + code;
    request.httpBody = "classCodes=" + formValue(codes) + "&schoolId=" + formValue(schoolId) +
                       "&studentCode=" + formValue(studentCode) + "&MartSource=" + formValue(martSource) +
                       "&MartSourceExt=" + formValue(martSourceExt) +
                       "&cartKey=" + cartKey(classCodes.front(), studentCode) + "&IsApp=1";
    return request;
}

}  // namespace EnrolmentSite
