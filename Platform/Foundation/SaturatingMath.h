#pragma once

#include <concepts>
#include <limits>
#include <utility>

// Sums and differences of integers that stop at the type's bounds instead of overflowing: counts
// and ids read from replies and files can be anything, and a wrapped one would be nonsense.
//
//   int64_t total = 0;
//   for (const auto& part : parts) total = saturatingAdd(total, part.count);

template <std::integral T>
constexpr T saturatingAdd(T a, T b) {
    T sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T>
constexpr T saturatingSubtract(T a, T b) {
    T difference;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// `value` in type To, held at To's bounds when it lies past them.
template <std::integral To, std::integral From>
constexpr To saturatingCast(From value) {
    if (std::cmp_greater(value, std::numeric_limits<To>::max())) return std::numeric_limits<To>::max();
    if (std::cmp_less(value, std::numeric_limits<To>::min())) return std::numeric_limits<To>::min();
    return static_cast<To>(value);
}
