#include "Categories/ArrayUtil.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include <unicode/coll.h>
#include <unicode/unistr.h>

#include "Categories/StringUtil.h"
#include "Platform/Foundation/IcuSupport.h"
#include "Platform/Foundation/Locale.h"

namespace {

// Each text's collation key in the device locale's order: comparing keys byte by byte orders the
// texts as the collator would, without asking it again for every comparison of a long list.
std::vector<std::string> collationKeys(const std::vector<std::string>& texts, const Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(makeIcuLocale(locale), status));
    if (U_FAILURE(status)) return texts;
    std::vector<std::string> keys;
    keys.reserve(texts.size());
    for (const std::string& text : texts) {
        icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
        std::string key(64, '\0');
        int32_t length = collator->getSortKey(unicode, reinterpret_cast<uint8_t*>(key.data()),
                                              static_cast<int32_t>(key.size()));
        if (length > static_cast<int32_t>(key.size())) {
            key.resize(static_cast<size_t>(length));
            collator->getSortKey(unicode, reinterpret_cast<uint8_t*>(key.data()), length);
        }
        key.resize(static_cast<size_t>(length));
        keys.push_back(std::move(key));
    }
    return keys;
}

// The positions 0 to count - 1, stably sorted by `keyOf` of each.
template <class KeyOf>
std::vector<size_t> stableOrder(size_t count, KeyOf keyOf) {
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keyOf(a) < keyOf(b); });
    return order;
}

}  // namespace

std::vector<size_t> localizedOrder(const std::vector<std::string>& keys, const Locale& locale) {
    // A long list repeats its texts: each distinct one's collation key is made once.
    std::vector<std::string> texts;
    std::unordered_map<std::string_view, size_t> textIndex;
    std::vector<size_t> textOfKey;
    textOfKey.reserve(keys.size());
    for (const std::string& key : keys) {
        auto [known, added] = textIndex.emplace(key, texts.size());
        if (added) texts.push_back(key);
        textOfKey.push_back(known->second);
    }
    return localizedOrder(texts, textOfKey, locale);
}

std::vector<size_t> localizedOrder(const std::vector<std::string>& texts, const std::vector<size_t>& textOf,
                                   const Locale& locale) {
    std::vector<std::string> collation = collationKeys(texts, locale);
    return stableOrder(textOf.size(), [&](size_t at) -> const std::string& { return collation[textOf[at]]; });
}

std::vector<size_t> firstLetterOrder(const std::vector<std::string>& names) {
    // Many names share few letters: each letter's collation key is made once.
    std::vector<std::string> letters;
    std::unordered_map<std::string, size_t> letterIndex;
    std::vector<size_t> letterOfName;
    letterOfName.reserve(names.size());
    for (const std::string& name : names) {
        auto [known, added] = letterIndex.emplace(firstCharactor(name), letters.size());
        if (added) letters.push_back(known->first);
        letterOfName.push_back(known->second);
    }
    std::vector<std::string> collation = collationKeys(letters, Locale::currentLocale());
    return stableOrder(names.size(),
                       [&](size_t at) -> const std::string& { return collation[letterOfName[at]]; });
}

Value::Array shortArrayForUser(const Value::Array& users) {
    return shortArrayByFirstLetter(users, [](const Value& user) { return user["name"].string(); });
}
