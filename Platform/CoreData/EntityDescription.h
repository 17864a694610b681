#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "Platform/Foundation/Clock.h"

class ManagedObject;

// The kinds an attribute can have and the C++ member type of each:
// Text std::string, Integer int64_t, Double double, Date std::optional<Clock::TimePoint>.
enum class AttributeKind { Text, Integer, Double, Date };

// One attribute value detached from its object: text, integer, double or a point in time
// (std::monostate is an absent date, or an argument that fits no attribute).
using AttributeValue = std::variant<std::monostate, std::string, int64_t, double, Clock::TimePoint>;

struct AttributeDescription {
    std::string name;
    AttributeKind kind;
    // Where the member lives in an object of the entity; its type follows `kind`.
    void* (*address)(ManagedObject&);
};

// An entity: its name (the table's name), its attributes in declaration order and how to make
// an empty object of its class. Declared once per record class:
//
//   const EntityDescription& NoteRecord::entityDescription() {
//       static const EntityDescription entity = EntityDescription::describe<NoteRecord>(
//           "NoteRecord", {STORE_ATTRIBUTE(NoteRecord, myId), STORE_ATTRIBUTE(NoteRecord, count)});
//       return entity;
//   }
class EntityDescription {
public:
    template <class R>
    static EntityDescription describe(std::string name,
                                      std::initializer_list<AttributeDescription> attributes) {
        return EntityDescription(std::move(name), attributes, [] { return makeObject<R>(); });
    }

    EntityDescription(const EntityDescription&) = delete;
    EntityDescription& operator=(const EntityDescription&) = delete;
    EntityDescription(EntityDescription&&) = default;

    const std::string& name() const { return name_; }
    const std::vector<AttributeDescription>& attributes() const { return attributes_; }
    // Index of the attribute called `name`, or nothing.
    std::optional<size_t> indexOfAttribute(std::string_view name) const;

    std::shared_ptr<ManagedObject> newObject() const { return make_(); }

    AttributeValue value(const ManagedObject& object, size_t attribute) const;
    // Stores `value` when it has the attribute's kind (an absent value clears a date); else does nothing.
    void setValue(ManagedObject& object, size_t attribute, const AttributeValue& value) const;
    void copyValues(const ManagedObject& from, ManagedObject& to) const;

private:
    template <class R>
    static std::shared_ptr<ManagedObject> makeObject() {
        return std::make_shared<R>();
    }

    EntityDescription(std::string name, std::initializer_list<AttributeDescription> attributes,
                      std::shared_ptr<ManagedObject> (*make)());

    std::string name_;
    std::vector<AttributeDescription> attributes_;
    std::shared_ptr<ManagedObject> (*make_)();
};

namespace entity_detail {
template <class T>
struct MemberPointer;
template <class R, class T>
struct MemberPointer<T R::*> {
    using Record = R;
    using Type = T;
};

template <class T>
constexpr AttributeKind kindOf() {
    if constexpr (std::is_same_v<T, std::string>) {
        return AttributeKind::Text;
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return AttributeKind::Integer;
    } else if constexpr (std::is_same_v<T, double>) {
        return AttributeKind::Double;
    } else {
        static_assert(std::is_same_v<T, std::optional<Clock::TimePoint>>,
                      "attributes are std::string, int64_t, double or std::optional<Clock::TimePoint>");
        return AttributeKind::Date;
    }
}
}  // namespace entity_detail

// The description of the data member `Member` stored under `name`.
template <auto Member>
AttributeDescription attributeDescription(std::string name) {
    using Traits = entity_detail::MemberPointer<decltype(Member)>;
    using Record = typename Traits::Record;
    return AttributeDescription{
        std::move(name), entity_detail::kindOf<typename Traits::Type>(),
        [](ManagedObject& object) -> void* { return &(static_cast<Record&>(object).*Member); }};
}

// Names the attribute after its member, so the two can never differ.
#define STORE_ATTRIBUTE(Record, member) attributeDescription<&Record::member>(#member)
