#include "Categories/StringUtil.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include "Platform/Foundation/CharacterBreaks.h"
#include "Platform/Foundation/IcuSupport.h"
#include "Platform/Foundation/NSRange.h"

namespace {

// Of a name, its letter and its place in a sorted list are read from this many characters at most.
constexpr int32_t kCharactersRead = 64;

thread_local size_t transcribed = 0;

bool isHan(UChar32 c) {
    UErrorCode status = U_ZERO_ERROR;
    return uscript_getScript(c, &status) == USCRIPT_HAN;
}

// Shows nothing of its own: a formatting or control character, white space, or one that is
// ignored where it stands (a joiner, a variation selector).
bool isInvisible(UChar32 c) {
    int8_t type = u_charType(c);
    return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR || u_isUWhiteSpace(c) ||
           u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

icu::UnicodeString withoutDiacritics(const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return text;
    icu::UnicodeString decomposed = nfd->normalize(text, status);
    icu::UnicodeString kept;
    for (int32_t i = 0; i < decomposed.length(); i = decomposed.moveIndex32(i, 1)) {
        UChar32 c = decomposed.char32At(i);
        if (u_charType(c) != U_NON_SPACING_MARK) kept.append(c);
    }
    icu::UnicodeString composed = nfc->normalize(kept, status);
    return U_SUCCESS(status) ? composed : kept;
}

// A Chinese character as the Mandarin-to-Latin transform spells it alone, without tone marks; one
// it does not know stays as it is. The transform takes some microseconds a character, so each is
// asked of it once per thread.
const icu::UnicodeString& spelledAlone(UChar32 han) {
    thread_local std::unordered_map<UChar32, icu::UnicodeString> spelled;
    auto known = spelled.find(han);
    if (known != spelled.end()) return known->second;
    thread_local std::unique_ptr<icu::Transliterator> transliterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(
            icu::Transliterator::createInstance("Han-Latin", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    icu::UnicodeString text(han);
    if (transliterator) transliterator->transliterate(text);
    return spelled.emplace(han, withoutDiacritics(text)).first->second;
}

// Chinese characters in Latin letters, each syllable set apart by a space from a letter beside it
// ("李Lily" reads "li Lily", "7号" "7hao"), without diacritics.
icu::UnicodeString latinOf(const icu::UnicodeString& text) {
    // Room for a syllable and a space a character, so that a long list's names grow no buffers.
    icu::UnicodeString latin(text.length() * 8, 0, 0);
    bool afterHan = false;
    bool afterLetter = false;
    // Only a character past ASCII besides the Chinese ones may carry a diacritic.
    bool mayCarryDiacritics = false;
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        UChar32 c = text.char32At(i);
        ++transcribed;
        bool han = isHan(c);
        bool letter = u_isalpha(c);
        if (letter && afterLetter && (han || afterHan)) latin.append(u' ');
        if (han) {
            latin.append(spelledAlone(c));
        } else {
            latin.append(c);
            mayCarryDiacritics = mayCarryDiacritics || c > 0x7F;
        }
        afterHan = han;
        afterLetter = letter;
    }
    return mayCarryDiacritics ? withoutDiacritics(latin) : latin;
}

// Words are delimited by white space only, so "1abc" stays "1abc".
icu::UnicodeString capitalizedString(const icu::UnicodeString& text) {
    icu::UnicodeString result(text.length(), 0, 0);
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

// The first `count` characters of UTF-8 `text` at most; a byte that is no UTF-8 reads U+FFFD.
icu::UnicodeString beginningOf(std::string_view text, int32_t count) {
    icu::UnicodeString beginning;
    int32_t length = static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX));
    for (int32_t i = 0; i < length && count > 0; --count) {
        UChar32 c;
        U8_NEXT(text.data(), i, length, c);
        beginning.append(c < 0 ? UChar32{0xFFFD} : c);
    }
    return beginning;
}

// Where each character as a person sees it (a grapheme: "🇨🇳", "é") begins in `text`, and its end.
std::vector<int32_t> graphemeBounds(const icu::UnicodeString& text) {
    icu::BreakIterator* characters = characterBreaks();
    std::vector<int32_t> bounds;
    if (!characters) {
        for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) bounds.push_back(i);
        bounds.push_back(text.length());
        return bounds;
    }
    characters->setText(text);
    for (int32_t at = characters->first(); at != icu::BreakIterator::DONE; at = characters->next())
        bounds.push_back(at);
    return bounds;
}

}  // namespace

bool myContainsString(std::string_view text, std::string_view part) {
    return !part.empty() && text.find(part) != std::string_view::npos;
}

bool isExist(std::string_view text) {
    return !text.empty();
}

std::string getPinyin(std::string_view name) {
    return toUtf8(capitalizedString(latinOf(icu::UnicodeString::fromUTF8(name))));
}

std::string pinyinSortKey(std::string_view name) {
    size_t end = 0;
    for (int32_t read = 0; end < name.size() && read < kCharactersRead; ++read)
        end += utf8CharacterLength(name, end);
    return getPinyin(name.substr(0, end));
}

std::string firstCharactor(std::string_view name) {
    icu::UnicodeString beginning = beginningOf(name, kCharactersRead);
    std::vector<int32_t> bounds = graphemeBounds(beginning);
    for (size_t i = 0; i + 1 < bounds.size(); ++i) {
        icu::UnicodeString grapheme(beginning, bounds[i], bounds[i + 1] - bounds[i]);
        if (isInvisible(grapheme.char32At(0))) continue;
        // A lone accent spells nothing; the character after it stands for the name.
        icu::UnicodeString latin = latinOf(grapheme);
        if (latin.isEmpty()) continue;
        std::vector<int32_t> spelled = graphemeBounds(latin);
        icu::UnicodeString letter(latin, 0, spelled.size() > 1 ? spelled[1] : latin.length());
        UChar32 first = letter.char32At(0);
        return toUtf8(icu::UnicodeString(u_totitle(first)).append(letter, U16_LENGTH(first), INT32_MAX));
    }
    return "#";
}

size_t transcribedCharacterCount() {
    return transcribed;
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
