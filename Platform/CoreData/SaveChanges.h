#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/CoreData/EntityDescription.h"

class ManagedObject;

// What a committed background save changed in existing rows, for the main context to merge.
// New rows are not listed: the main context holds no copy of them yet.
struct SaveChanges {
    uint64_t storeGeneration = 0;
    // Objects of the save's context holding the values their rows now have.
    std::vector<std::shared_ptr<ManagedObject>> updated;
    std::vector<std::pair<const EntityDescription*, int64_t>> deleted;
    // Entities emptied by the save, each with the highest row id it had then.
    std::vector<std::pair<const EntityDescription*, int64_t>> truncated;
};
