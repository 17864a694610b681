/*
 * Converts loosely typed reply values into the types that models and stored records need. The
 * scalar helpers refuse containers and objects, and recordPropertiesFromReply applies the same
 * Value conversions to a whole entity, one attribute at a time.
 */
#include "Models/ModelFields.h"

std::optional<std::string> modelText(const Value& value) {
    if (value.isArray() || value.isDictionary() || value.isObject()) return std::nullopt;
    return value.string();
}

// The number 12 gives "12"; a value that is neither text nor convertible to int64_t gives the
// empty text.
std::string textOrWholeNumber(const Value& value) {
    if (value.isString()) return value.string();
    auto whole = value.isNumber() ? value.numberAs<int64_t>() : std::nullopt;
    return whole ? std::to_string(*whole) : std::string();
}

std::optional<double> modelNumber(const Value& value) {
    if (value.isArray() || value.isDictionary() || value.isObject()) return std::nullopt;
    return value.number();
}

std::optional<int64_t> modelInteger(const Value& value) {
    if (value.isArray() || value.isDictionary() || value.isObject()) return std::nullopt;
    return value.integer();
}

Value recordPropertiesFromReply(const Value& object, const EntityDescription& entity,
                                const std::map<std::string, std::string>& replyKeys) {
    Value properties = Value::Dictionary{};
    for (const AttributeDescription& attribute : entity.attributes()) {
        // With replyKeys {"id": "Id"}, the value is read from "Id" but stored under "id";
        // attributes without an entry use their own name.
        auto renamed = replyKeys.find(attribute.name);
        const Value& value = object[renamed == replyKeys.end() ? attribute.name : renamed->second];
        switch (attribute.kind) {
            case AttributeKind::Text:
                properties.set(attribute.name, value.string());
                break;
            case AttributeKind::Integer:
                properties.set(attribute.name, value.integer());
                break;
            case AttributeKind::Double:
                properties.set(attribute.name, value.number());
                break;
            // Dates are left out of the result, so the caller finds no entry for them.
            case AttributeKind::Date:
                break;
        }
    }
    return properties;
}
