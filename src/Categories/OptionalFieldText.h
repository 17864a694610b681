#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A model's optional fields as requests send them and rows show them: an absent field is the
// empty text, or 0 where a number is wanted.

inline std::string fieldText(const std::optional<std::string>& value) {
    return value.value_or("");
}

inline std::string fieldDecimal(const std::optional<int64_t>& value) {
    return value ? std::to_string(*value) : "";
}

inline int64_t fieldNumber(const std::optional<int64_t>& value) {
    return value.value_or(0);
}
