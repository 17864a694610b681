#include "Models/ModelFields.h"

std::optional<std::string> modelText(const Value& value) {
    if (value.isArray() || value.isDictionary() || value.isObject()) return std::nullopt;
    return value.string();
}

std::optional<double> modelNumber(const Value& value) {
    if (value.isArray() || value.isDictionary() || value.isObject()) return std::nullopt;
    return value.number();
}

std::optional<int64_t> modelInteger(const Value& value) {
    if (value.isArray() || value.isDictionary() || value.isObject()) return std::nullopt;
    return value.integer();
}
