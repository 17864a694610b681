#include "Categories/StringUtil.h"

#include <memory>

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "Platform/Foundation/IcuSupport.h"

namespace {

// Built once per thread: a transliterator is costly to make and not safe to share.
const icu::Transliterator* mandarinToLatin() {
    thread_local std::unique_ptr<icu::Transliterator> transliterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(
            "Han-Latin; NFD; [:Nonspacing Mark:] Remove; NFC", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return transliterator.get();
}

// Words are delimited by white space only, so "1abc" stays "1abc".
icu::UnicodeString capitalizedString(const icu::UnicodeString& text) {
    icu::UnicodeString result;
    bool wordStart = true;
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        UChar32 c = text.char32At(i);
        if (u_isUWhiteSpace(c)) {
            result.append(c);
            wordStart = true;
            continue;
        }
        result.append(wordStart ? u_totitle(c) : u_tolower(c));
        wordStart = false;
    }
    return result;
}

icu::UnicodeString pinyinOf(std::string_view name) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(name);
    if (const icu::Transliterator* transliterator = mandarinToLatin()) transliterator->transliterate(text);
    return capitalizedString(text);
}

}  // namespace

bool myContainsString(std::string_view text, std::string_view part) {
    return !part.empty() && text.find(part) != std::string_view::npos;
}

bool isExist(std::string_view text) {
    return !text.empty();
}

std::string getPinyin(std::string_view name) {
    return toUtf8(pinyinOf(name));
}

std::string firstCharactor(std::string_view name) {
    icu::UnicodeString pinyin = pinyinOf(name);
    if (pinyin.isEmpty()) return "#";
    return toUtf8(icu::UnicodeString(pinyin.char32At(0)));
}

std::string noBindName(std::string_view loginName) {
    if (loginName.find('@') != std::string_view::npos) return std::string(loginName);
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(loginName);
    int32_t maskStart = text.moveIndex32(0, 3);
    int32_t maskEnd = text.moveIndex32(maskStart, 4);
    text.replace(maskStart, maskEnd - maskStart, icu::UnicodeString(u"****"));
    return toUtf8(text);
}

std::string URLEncodedString(std::string_view text) {
    static constexpr std::string_view kKept = "!$&'()*+,-./:;=?@_~%#[]";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (alphanumeric || kKept.find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}
