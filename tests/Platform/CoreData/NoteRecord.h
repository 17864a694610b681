#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/CoreData/OwnedEntity.h"

// A small entity with one attribute of each kind, each row a user's (`myId`), for the store's own tests.
class NoteRecord : public OwnedEntity<NoteRecord> {
public:
    static constexpr const char* ownerAttribute = "myId";

    static const EntityDescription& entityDescription() {
        static const EntityDescription entity = EntityDescription::describe<NoteRecord>(
            "NoteRecord", {STORE_ATTRIBUTE(NoteRecord, myId), STORE_ATTRIBUTE(NoteRecord, title),
                           STORE_ATTRIBUTE(NoteRecord, count), STORE_ATTRIBUTE(NoteRecord, price),
                           STORE_ATTRIBUTE(NoteRecord, when)});
        return entity;
    }

    std::string myId;
    std::string title;
    int64_t count = 0;
    double price = 0;
    std::optional<Clock::TimePoint> when;
};

inline CoreDataStack::Model noteModel() {
    return {&NoteRecord::entityDescription()};
}
