#include "Categories/NameReading.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <unordered_map>

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uniset.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include "Categories/StringUtil.h"
#include "Platform/Foundation/CharacterBreaks.h"

namespace {

// Of a name, its letter and its place in a sorted list are read from this many characters at most.
constexpr int32_t kCharactersRead = 64;

std::atomic<size_t> transcribed{0};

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

// The thread's Mandarin-to-Latin transform, or null when ICU cannot make one. Making one takes a
// tenth of a second, and one is not safe to share.
icu::Transliterator* mandarinToLatin() {
    thread_local std::unique_ptr<icu::Transliterator> transliterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(
            icu::Transliterator::createInstance("Han-Latin", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return transliterator.get();
}

// A rule of the transform that reads one character alone: "x > ..." or "[...] > ...".
bool readsOneCharacter(const icu::UnicodeString& matched) {
    if (matched.countChar32() == 1) return true;
    static const char16_t kSyntax[] = u"[]{}$\\'";
    if (!matched.startsWith(u"[") || !matched.endsWith(u"]")) return false;
    icu::UnicodeString inside = matched.tempSubString(1, matched.length() - 2);
    return std::none_of(std::begin(kSyntax), std::end(kSyntax) - 1,
                        [&](char16_t c) { return inside.indexOf(c) >= 0; });
}

// Where the transform's rules read a character beside others otherwise than alone.
struct ContextRules {
    // The Chinese characters whose reading the characters beside them may change: 重 of
    // "{重}' '?庆 > chóng".
    icu::UnicodeSet readInContext;
    // Whether a rule reads several characters as one ("重庆 > ..."), so that a run holding one of
    // them must be read whole rather than a character at a time.
    bool wordsReadWhole = false;
    // How many characters before and after one read in context a rule may look at.
    int32_t before = 0;
    int32_t after = 0;
};

// The characters a context of a rule may match, at most: quotes and an optional mark match none.
// Null when a context may repeat without bound.
std::optional<int32_t> contextLength(const icu::UnicodeString& context) {
    if (context.indexOf(u'*') >= 0 || context.indexOf(u'+') >= 0) return std::nullopt;
    int32_t length = 0;
    for (int32_t i = 0; i < context.length(); i = context.moveIndex32(i, 1)) {
        UChar32 c = context.char32At(i);
        if (c != u'\'' && c != u'?' && c != u'|') ++length;
    }
    return length;
}

// Read once from the transform's own rules. Rules too intricate to see through, or none to be had,
// read every Chinese character in context and every run whole.
const ContextRules& contextRules() {
    static const ContextRules rules = [] {
        ContextRules found;
        icu::UnicodeString text;
        if (icu::Transliterator* transliterator = mandarinToLatin()) transliterator->toRules(text, false);
        bool intricate = text.isEmpty();
        for (int32_t start = 0; start < text.length() && !intricate;) {
            int32_t end = text.indexOf(u'\n', start);
            if (end < 0) end = text.length();
            icu::UnicodeString rule = text.tempSubString(start, end - start);
            start = end + 1;
            int32_t arrow = rule.indexOf(u'>');
            if (rule.startsWith(u"::") || arrow < 0) continue;
            icu::UnicodeString matched = rule.tempSubString(0, arrow).trim();
            if (readsOneCharacter(matched)) continue;
            // A set or a variable in a context could name any character.
            intricate = matched.indexOf(u'[') >= 0 || matched.indexOf(u'$') >= 0;
            int32_t open = matched.indexOf(u'{');
            int32_t close = matched.indexOf(u'}');
            bool braced = open >= 0 && close > open;
            icu::UnicodeString key = braced ? matched.tempSubString(open + 1, close - open - 1) : matched;
            std::optional<int32_t> before = braced ? contextLength(matched.tempSubString(0, open)) : 0;
            std::optional<int32_t> after = braced ? contextLength(matched.tempSubString(close + 1)) : 0;
            intricate = intricate || !before || !after;
            if (intricate) break;
            int32_t word = key.countChar32() - 1;
            found.before = std::max(found.before, *before + word);
            found.after = std::max(found.after, *after + word);
            found.wordsReadWhole = found.wordsReadWhole || key.countChar32() > 1;
            for (int32_t i = 0; i < key.length(); i = key.moveIndex32(i, 1))
                if (isHan(key.char32At(i))) found.readInContext.add(key.char32At(i));
        }
        if (intricate) {
            UErrorCode status = U_ZERO_ERROR;
            found.readInContext.applyPattern(u"[:Han:]", status);
            found.wordsReadWhole = true;
            found.before = kCharactersRead;
            found.after = kCharactersRead;
        }
        found.readInContext.freeze();
        return found;
    }();
    return rules;
}

// A Chinese character as the transform reads it alone, without diacritics; one it does not know
// stays as it is. The transform takes some microseconds a character, so each is asked of it once
// per thread.
const icu::UnicodeString& spelledAlone(UChar32 han) {
    thread_local std::unordered_map<UChar32, icu::UnicodeString> spelled;
    auto known = spelled.find(han);
    if (known != spelled.end()) return known->second;
    icu::UnicodeString text(han);
    if (icu::Transliterator* transliterator = mandarinToLatin()) transliterator->transliterate(text);
    return spelled.emplace(han, withoutDiacritics(text)).first->second;
}

// The character at `at` of a run as the transform reads it there, the rest of the run its context.
icu::UnicodeString spelledInContext(icu::Transliterator& transliterator, const icu::UnicodeString& run,
                                    int32_t at) {
    icu::UnicodeString text(run);
    UTransPosition position{0, run.length(), at, run.moveIndex32(at, 1)};
    transliterator.filteredTransliterate(text, position, false);
    icu::UnicodeString spelled(text, at, position.limit - at);
    return withoutDiacritics(spelled.trim());
}

struct TextHash {
    size_t operator()(const icu::UnicodeString& text) const { return static_cast<size_t>(text.hashCode()); }
};

// spelledInContext of the characters as far around `at` as the rules look, which is all that can
// change its reading. Names of a few characters repeat those stretches, so each is asked of the
// transform once per thread.
const icu::UnicodeString& spelledAmong(icu::Transliterator& transliterator, const icu::UnicodeString& run,
                                       int32_t at) {
    constexpr size_t kKept = 1 << 16;
    thread_local std::unordered_map<icu::UnicodeString, icu::UnicodeString, TextHash> spelled;
    const ContextRules& rules = contextRules();
    int32_t from = run.moveIndex32(at, -rules.before);
    int32_t to = run.moveIndex32(at, 1 + rules.after);
    icu::UnicodeString stretch = run.tempSubString(from, to - from);
    icu::UnicodeString key = stretch;
    key.append(static_cast<char16_t>(at - from));
    auto known = spelled.find(key);
    if (known != spelled.end()) return known->second;
    if (spelled.size() >= kKept) spelled.clear();
    return spelled.emplace(std::move(key), spelledInContext(transliterator, stretch, at - from))
        .first->second;
}

// A run of Chinese characters in Latin letters as the transform reads it whole, syllables apart by
// a space: a character whose reading its neighbours may change is read among them, any other as it
// reads alone, which is what the transform would make of it there.
icu::UnicodeString spelledRun(const icu::UnicodeString& run) {
    const ContextRules& rules = contextRules();
    icu::Transliterator* transliterator = mandarinToLatin();
    bool inContext = transliterator && rules.readInContext.containsSome(run);
    icu::UnicodeString latin;
    if (inContext && rules.wordsReadWhole) {
        latin = run;
        transliterator->transliterate(latin);
        return withoutDiacritics(latin);
    }
    for (int32_t i = 0; i < run.length(); i = run.moveIndex32(i, 1)) {
        if (i > 0) latin.append(u' ');
        UChar32 c = run.char32At(i);
        if (inContext && rules.readInContext.contains(c)) {
            latin.append(spelledAmong(*transliterator, run, i));
        } else {
            latin.append(spelledAlone(c));
        }
    }
    return latin;
}

// Chinese characters in Latin letters, set apart by a space from a letter beside them
// ("李Lily" reads "li Lily", "7号" "7hao"), without diacritics.
icu::UnicodeString latinOf(const icu::UnicodeString& text) {
    // Room for a syllable and a space a character, so that a long list's names grow no buffers.
    icu::UnicodeString latin(text.length() * 8, 0, 0);
    bool afterHan = false;
    bool afterLetter = false;
    // Only a character past ASCII besides the Chinese ones may carry a diacritic.
    bool mayCarryDiacritics = false;
    for (int32_t i = 0; i < text.length();) {
        UChar32 c = text.char32At(i);
        bool han = isHan(c);
        int32_t end = text.moveIndex32(i, 1);
        while (han && end < text.length() && isHan(text.char32At(end))) end = text.moveIndex32(end, 1);
        transcribed.fetch_add(static_cast<size_t>(text.countChar32(i, end - i)), std::memory_order_relaxed);
        if (u_isalpha(c) && afterLetter && (han || afterHan)) latin.append(u' ');
        if (han) {
            latin.append(spelledRun(text.tempSubString(i, end - i)));
        } else {
            latin.append(c);
            mayCarryDiacritics = mayCarryDiacritics || c > 0x7F;
        }
        afterHan = han;
        afterLetter = u_isalpha(text.char32At(text.moveIndex32(end, -1)));
        i = end;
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

// Where the first character a person sees in `text` begins (a grapheme: "🇨🇳", "é"): past the
// invisible ones and an accent that stands alone, which spells nothing.
int32_t firstVisible(const icu::UnicodeString& text) {
    icu::BreakIterator* characters = characterBreaks();
    if (characters) characters->setText(text);
    for (int32_t at = 0; at < text.length();) {
        UChar32 c = text.char32At(at);
        if (!isInvisible(c) && u_charType(c) != U_NON_SPACING_MARK) return at;
        at = characters ? characters->following(at) : text.moveIndex32(at, 1);
    }
    return text.length();
}

}  // namespace

icu::UnicodeString latinReading(const icu::UnicodeString& text) {
    return capitalizedString(latinOf(text));
}

icu::UnicodeString nameReading(std::string_view name) {
    icu::UnicodeString beginning = beginningOf(name, kCharactersRead);
    return latinReading(beginning.tempSubString(firstVisible(beginning)));
}

icu::UnicodeString letterReading(std::string_view name) {
    constexpr size_t kKept = 1 << 16;
    thread_local std::unordered_map<icu::UnicodeString, icu::UnicodeString, TextHash> readings;
    icu::UnicodeString beginning = beginningOf(name, kCharactersRead);
    int32_t start = firstVisible(beginning);
    if (start == beginning.length()) return {};
    int32_t end = beginning.moveIndex32(start, 1);
    if (icu::BreakIterator* characters = characterBreaks()) {
        characters->setText(beginning);
        end = characters->following(start);
    }
    end = beginning.moveIndex32(end, contextRules().after);
    icu::UnicodeString read = beginning.tempSubString(start, end - start);
    auto known = readings.find(read);
    if (known != readings.end()) return known->second;
    if (readings.size() >= kKept) readings.clear();
    return readings.emplace(read, latinReading(read)).first->second;
}

size_t transcribedCharacterCount() {
    return transcribed.load(std::memory_order_relaxed);
}
