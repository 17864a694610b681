#pragma once

#include <cstdint>
#include <string>

#include "Platform/CoreData/EntityDescription.h"
#include "Platform/Foundation/Object.h"
#include "Platform/Foundation/Value.h"

class Context;

// A row of the store held in memory: the record classes derive from it (through Entity<R>) and
// declare one data member per attribute. An object belongs to the context that fetched or created
// it; its row id is 0 until a save has written it. A row deleted meanwhile stays readable.
class ManagedObject : public Object {
public:
    virtual const EntityDescription& entity() const = 0;
    std::string className() const override { return entity().name(); }

    int64_t rowId() const { return rowId_; }
    // True once deleted in its context, or when a completed save deleted its row.
    bool isDeleted() const { return deleted_; }

    // Attribute access by name, as key-value coding does. Dates travel as seconds since 1970.
    // valueForKey gives the null value for an unknown key; setValueForKey reports whether the
    // value fitted the attribute (text for text, a number or decimal text for numbers, seconds or
    // null for dates) and changes nothing when it did not.
    Value valueForKey(const std::string& key) const;
    bool setValueForKey(const Value& value, const std::string& key);

private:
    friend class Context;

    int64_t rowId_ = 0;
    bool deleted_ = false;
};

// Conversions between the dynamic Value and attribute values.
Value valueFromDate(Clock::TimePoint date);
Value valueFromAttributeValue(const AttributeValue& value);
// The value as the attribute of `kind` stores it, or nothing when it does not fit. Null becomes the
// empty text, zero or no date.
std::optional<AttributeValue> attributeValueFromValue(AttributeKind kind, const Value& value);
