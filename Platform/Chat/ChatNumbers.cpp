/*
 * Reads whole numbers and times strictly, the time check building on the number check and
 * returning the milliseconds unchanged.
 */
#include "Platform/Chat/ChatNumbers.h"

#include <cmath>

#include "Platform/Foundation/Date.h"

std::optional<int64_t> chatWholeNumber(const Value& value, int64_t least, int64_t most) {
    std::optional<int64_t> whole;
    if (value.type() == Value::Type::Integer) {
        whole = value.integer();
    } else if (value.type() == Value::Type::Double) {
        // A fraction is no whole number; past int64_t, Value's check refuses it.
        auto number = value.numberAs<double>();
        // 2.0 equals its truncation and gives 2; 2.5 differs from 2 and stays missing, as would
        // NaN, unequal even to itself.
        if (number && std::trunc(*number) == *number) whole = value.numberAs<int64_t>();
    }
    // Both bounds are inclusive.
    if (!whole || *whole < least || *whole > most) return std::nullopt;
    return whole;
}

std::optional<int64_t> chatTime(const Value& value) {
    auto milliseconds = chatWholeNumber(value);
    if (!milliseconds || !Date::fromMillisecondsSince1970(*milliseconds)) return std::nullopt;
    return milliseconds;
}
