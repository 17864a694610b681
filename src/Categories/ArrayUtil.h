#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/Locale.h"
#include "Platform/Foundation/Value.h"

// Sorting of people and subscription accounts by the first letter of their names
// (firstCharactor), letters compared as the device's locale orders them. The sort is stable:
// names with the same first letter keep their order. Each returns a new array.
//
//   shortArrayForUser({Value::Dictionary{{"name", "王五"}}, Value::Dictionary{{"name", "安娜"}}});
//   // 安娜 first, then 王五

// The positions of `keys` in the order of the texts themselves that `locale` gives, stable; any
// thread.
std::vector<size_t> localizedOrder(const std::vector<std::string>& keys,
                                   const Locale& locale = Locale::currentLocale());
// The same for items that share texts: item i has the text texts[textOf[i]].
std::vector<size_t> localizedOrder(const std::vector<std::string>& texts, const std::vector<size_t>& textOf,
                                   const Locale& locale);
// The positions of `names` in first-letter order.
std::vector<size_t> firstLetterOrder(const std::vector<std::string>& names);

template <class T, class NameOf>
std::vector<T> shortArrayByFirstLetter(const std::vector<T>& items, NameOf nameOf) {
    std::vector<std::string> names;
    names.reserve(items.size());
    for (const T& item : items) names.emplace_back(nameOf(item));
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (size_t index : firstLetterOrder(names)) sorted.push_back(items[index]);
    return sorted;
}

// Dictionaries, by the text under "name".
Value::Array shortArrayForUser(const Value::Array& users);

// Teachers, classmates and subscription accounts, by their `name`.
template <class T>
std::vector<std::shared_ptr<T>> shortArrayForTeachers(const std::vector<std::shared_ptr<T>>& teachers) {
    return shortArrayByFirstLetter(teachers, [](const auto& teacher) { return teacher->name; });
}
template <class T>
std::vector<std::shared_ptr<T>> shortArrayForClassmates(const std::vector<std::shared_ptr<T>>& classmates) {
    return shortArrayByFirstLetter(classmates, [](const auto& classmate) { return classmate->name; });
}
template <class T>
std::vector<std::shared_ptr<T>> shortArrayForSubcribe(const std::vector<std::shared_ptr<T>>& accounts) {
    return shortArrayByFirstLetter(accounts, [](const auto& account) { return account->name; });
}
