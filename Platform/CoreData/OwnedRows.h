#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Platform/CoreData/Context.h"
#include "Platform/CoreData/EntityDescription.h"
#include "Platform/CoreData/Predicate.h"

class ManagedObject;

// A fetch of one owner's rows of an entity whose every row names its owner in one attribute. The
// owner is added to whatever else is asked, so that a reader cannot reach another user's rows by
// leaving a condition out. OwnedEntity's finders ask through these; code that knows only the
// entity's description (a list cache over several entities) asks them itself.
struct OwnedFetchRequest {
    const EntityDescription* entity = nullptr;
    std::string ownerAttribute;
    std::string owner;
    // Narrows the owner's rows further when given.
    const Predicate* predicate = nullptr;
    std::string sortKey;
    bool ascending = true;
    size_t limit = 0;
};

std::vector<std::shared_ptr<ManagedObject>> fetchOwnedRows(const OwnedFetchRequest& request,
                                                           Context& context);
// Sort and limit play no part in a count.
size_t countOwnedRows(const OwnedFetchRequest& request, Context& context);
// Deletes the owner's rows the request finds; false when its predicate is invalid.
bool deleteOwnedRows(const OwnedFetchRequest& request, Context& context);
