/*
 * Reads and writes a record's attributes by index, without knowing the record class. Each
 * attribute description yields the address of its member, and its kind tells which type that
 * address is cast to. The kind must therefore match the member's real type, or the access is
 * undefined. Indexes are not checked and must be below the number of attributes, as those from
 * indexOfAttribute() are.
 */
#include "Platform/CoreData/EntityDescription.h"

#include <utility>

#include "Platform/CoreData/ManagedObject.h"

EntityDescription::EntityDescription(std::string name, std::initializer_list<AttributeDescription> attributes,
                                     std::shared_ptr<ManagedObject> (*make)())
    : name_(std::move(name)), attributes_(attributes), make_(make) {}

std::optional<size_t> EntityDescription::indexOfAttribute(std::string_view name) const {
    for (size_t i = 0; i < attributes_.size(); ++i) {
        if (attributes_[i].name == name) return i;
    }
    return std::nullopt;
}

AttributeValue EntityDescription::value(const ManagedObject& object, size_t attribute) const {
    const AttributeDescription& a = attributes_[attribute];
    // The cast away from const is for address(), which setValue() also uses; nothing is written
    // through the pointer here.
    void* p = a.address(const_cast<ManagedObject&>(object));
    switch (a.kind) {
        case AttributeKind::Text:
            return *static_cast<std::string*>(p);
        case AttributeKind::Integer:
            return *static_cast<int64_t*>(p);
        case AttributeKind::Double:
            return *static_cast<double*>(p);
        case AttributeKind::Date: {
            const auto& date = *static_cast<std::optional<Clock::TimePoint>*>(p);
            // An unset date becomes an empty value, which setValue() turns back into an unset
            // date.
            return date ? AttributeValue(*date) : AttributeValue();
        }
    }
    return {};
}

void EntityDescription::setValue(ManagedObject& object, size_t attribute, const AttributeValue& value) const {
    const AttributeDescription& a = attributes_[attribute];
    void* p = a.address(object);
    // No conversion is made, so a value of another type leaves the member as it was: an int64_t 3
    // given to a Double attribute changes nothing. An empty value clears only a date.
    switch (a.kind) {
        case AttributeKind::Text:
            if (auto text = std::get_if<std::string>(&value)) *static_cast<std::string*>(p) = *text;
            break;
        case AttributeKind::Integer:
            if (auto integer = std::get_if<int64_t>(&value)) *static_cast<int64_t*>(p) = *integer;
            break;
        case AttributeKind::Double:
            if (auto number = std::get_if<double>(&value)) *static_cast<double*>(p) = *number;
            break;
        case AttributeKind::Date: {
            auto& date = *static_cast<std::optional<Clock::TimePoint>*>(p);
            if (auto time = std::get_if<Clock::TimePoint>(&value)) {
                date = *time;
            } else if (std::holds_alternative<std::monostate>(value)) {
                date.reset();
            }
            break;
        }
    }
}

void EntityDescription::copyValues(const ManagedObject& from, ManagedObject& to) const {
    // Only the described attributes go across, not the row id or the deleted mark. Both objects
    // must be of this entity, as its description locates the members in each.
    for (size_t i = 0; i < attributes_.size(); ++i) setValue(to, i, value(from, i));
}
