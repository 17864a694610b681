/*
 * Turns names and login names into display and sort text, and percent-encodes text for URLs. The
 * name functions leave the reading to the helpers of NameReading.h and only convert between UTF-8
 * and ICU strings; the masking counts code points, while the URL encoder works on raw bytes.
 */
#include "Categories/StringUtil.h"

#include "Categories/NameReading.h"
#include "Platform/Foundation/CharacterBreaks.h"
#include "Platform/Foundation/IcuSupport.h"

namespace {

// The first character of `text` as a person sees it (a grapheme: "🇨🇳", not half of it).
icu::UnicodeString firstGrapheme(const icu::UnicodeString& text) {
    icu::BreakIterator* characters = characterBreaks();
    if (!characters) return text.tempSubString(0, text.moveIndex32(0, 1));
    characters->setText(text);
    // The text must not be empty, which firstCharactor checks first. The result can alias the
    // text's buffer, so it is to be used while the text lives.
    return text.tempSubString(0, characters->following(0));
}

}  // namespace

bool myContainsString(std::string_view text, std::string_view part) {
    return !part.empty() && text.find(part) != std::string_view::npos;
}

bool isExist(std::string_view text) {
    return !text.empty();
}

std::string getPinyin(std::string_view name) {
    return toUtf8(latinReading(icu::UnicodeString::fromUTF8(name)));
}

std::string pinyinSortKey(std::string_view name) {
    return toUtf8(nameReading(name));
}

std::string firstCharactor(std::string_view name) {
    icu::UnicodeString reading = letterReading(name);
    return reading.isEmpty() ? "#" : toUtf8(firstGrapheme(reading));
}

std::string noBindName(std::string_view loginName) {
    if (loginName.find('@') != std::string_view::npos) return std::string(loginName);
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(loginName);
    int32_t maskStart = text.moveIndex32(0, 3);
    // moveIndex32 stops at the end of the text: "13812345678" masks units 3 to 7, while "ab" gives
    // 2 and 2, so nothing is replaced and the result is "ab****".
    int32_t maskEnd = text.moveIndex32(maskStart, 4);
    text.replace(maskStart, maskEnd - maskStart, icu::UnicodeString(u"****"));
    return toUtf8(text);
}

std::string URLEncodedString(std::string_view text) {
    // "%" is kept, so text that is already escaped is not escaped twice.
    static constexpr std::string_view kKept = "!$&'()*+,-./:;=?@_~%#[]";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (alphanumeric || kKept.find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first: a space, 0x20, becomes "%20".
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}
