/*
 * Converts between the dynamic Value and the typed attribute values, and builds access by
 * attribute name on top of that. Writing goes through attributeValueFromValue, which either yields
 * a value of the attribute's own kind or refuses; reading goes through valueFromAttributeValue.
 */
#include "Platform/CoreData/ManagedObject.h"

#include <chrono>

#include "Platform/Foundation/Date.h"

namespace {

// Whole decimal text only: an optional minus sign, digits and at most one fraction; for an integer
// attribute, one that an int64_t holds (a fraction cut toward zero).
std::optional<AttributeValue> numberFromText(const Value& text, AttributeKind kind) {
    // Integers are tried first so that large ones do not pass through a double, which cannot hold
    // 9007199254740993 exactly.
    if (auto integer = text.numberAs<int64_t>(Value::NumberText::whole)) {
        if (kind == AttributeKind::Integer) return AttributeValue(*integer);
        return AttributeValue(static_cast<double>(*integer));
    }
    auto number = text.numberAs<double>(Value::NumberText::whole);
    if (!number) return std::nullopt;
    if (kind == AttributeKind::Double) return AttributeValue(*number);
    // A number outside the int64_t range yields nothing here and is refused. For an integer
    // attribute "-12.9" becomes -12.
    auto whole = Value(*number).numberAs<int64_t>();
    if (!whole) return std::nullopt;
    return AttributeValue(*whole);
}

}  // namespace

// Fractions of a second are kept: 1500 milliseconds after the epoch give 1.5.
Value valueFromDate(Clock::TimePoint date) {
    return std::chrono::duration<double>(date.time_since_epoch()).count();
}

Value valueFromAttributeValue(const AttributeValue& value) {
    if (auto text = std::get_if<std::string>(&value)) return *text;
    if (auto integer = std::get_if<int64_t>(&value)) return *integer;
    if (auto number = std::get_if<double>(&value)) return *number;
    if (auto date = std::get_if<Clock::TimePoint>(&value)) return valueFromDate(*date);
    // Only the absent value gets this far, and it becomes null.
    return {};
}

std::optional<AttributeValue> attributeValueFromValue(AttributeKind kind, const Value& value) {
    switch (kind) {
        case AttributeKind::Text:
            if (value.isNull()) return AttributeValue(std::string());
            if (value.isString() || value.isNumber()) return AttributeValue(value.string());
            return std::nullopt;
        case AttributeKind::Integer:
        case AttributeKind::Double:
            if (value.isNull()) {
                return kind == AttributeKind::Integer ? AttributeValue(int64_t{0}) : AttributeValue(0.0);
            }
            if (value.isString()) return numberFromText(value, kind);
            if (!value.isNumber()) return std::nullopt;
            if (kind == AttributeKind::Integer) return AttributeValue(value.integer());
            return AttributeValue(value.number());
        case AttributeKind::Date: {
            // This is a present result holding no date, which clears the attribute; nullopt would
            // mean that the value was refused.
            if (value.isNull()) return AttributeValue();
            // Text is refused for dates, even decimal text that a number attribute would accept.
            if (value.type() != Value::Type::Integer && value.type() != Value::Type::Double)
                return std::nullopt;
            auto seconds = value.numberAs<double>();
            auto date = seconds ? Date::fromTimeIntervalSince1970(*seconds) : std::nullopt;
            if (!date) return std::nullopt;
            return AttributeValue(date->timePoint());
        }
    }
    return std::nullopt;
}

// Null can mean an unknown key as well as a date that is not set.
Value ManagedObject::valueForKey(const std::string& key) const {
    auto index = entity().indexOfAttribute(key);
    return index ? valueFromAttributeValue(entity().value(*this, *index)) : Value();
}

bool ManagedObject::setValueForKey(const Value& value, const std::string& key) {
    auto index = entity().indexOfAttribute(key);
    if (!index) return false;
    // Conversion comes before the write, so a refused value leaves the member as it was. It also
    // ensures the right kind, since setValue ignores a mismatch without reporting it.
    auto converted = attributeValueFromValue(entity().attributes()[*index].kind, value);
    if (!converted) return false;
    entity().setValue(*this, *index, *converted);
    return true;
}
