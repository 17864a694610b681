#include "Platform/Chat/ChatNumbers.h"

#include <cmath>

#include "Platform/Foundation/Date.h"

namespace {

// 2^63, the first whole number past int64_t.
constexpr double kPastInt64 = 9223372036854775808.0;

}  // namespace

std::optional<int64_t> chatWholeNumber(const Value& value, int64_t least, int64_t most) {
    std::optional<int64_t> whole;
    if (value.type() == Value::Type::Integer) {
        whole = value.integer();
    } else if (value.type() == Value::Type::Double) {
        double number = value.number();
        if (std::trunc(number) == number && number >= -kPastInt64 && number < kPastInt64)
            whole = static_cast<int64_t>(number);
    }
    if (!whole || *whole < least || *whole > most) return std::nullopt;
    return whole;
}

std::optional<int64_t> chatTime(const Value& value) {
    auto milliseconds = chatWholeNumber(value);
    if (!milliseconds || !Date::fromMillisecondsSince1970(*milliseconds)) return std::nullopt;
    return milliseconds;
}
