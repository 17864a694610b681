#include "Categories/ArrayUtil.h"

#include <algorithm>
#include <numeric>

#include <unicode/coll.h>
#include <unicode/unistr.h>

#include "Categories/StringUtil.h"
#include "Platform/Foundation/IcuSupport.h"
#include "Platform/Foundation/Locale.h"

std::vector<size_t> localizedOrder(const std::vector<std::string>& keys) {
    std::vector<icu::UnicodeString> texts;
    texts.reserve(keys.size());
    for (const std::string& key : keys) texts.push_back(icu::UnicodeString::fromUTF8(key));

    std::vector<size_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(makeIcuLocale(Locale::currentLocale()), status));
    if (U_FAILURE(status)) collator.reset();
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (!collator) return static_cast<bool>(texts[a] < texts[b]);
        UErrorCode compareStatus = U_ZERO_ERROR;
        return collator->compare(texts[a], texts[b], compareStatus) == UCOL_LESS;
    });
    return order;
}

std::vector<size_t> firstLetterOrder(const std::vector<std::string>& names) {
    std::vector<std::string> letters;
    letters.reserve(names.size());
    for (const std::string& name : names) letters.push_back(firstCharactor(name));
    return localizedOrder(letters);
}

Value::Array shortArrayForUser(const Value::Array& users) {
    return shortArrayByFirstLetter(users, [](const Value& user) { return user["name"].string(); });
}
