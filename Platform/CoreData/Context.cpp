/*
 * Gives context classes access to a row's id and deleted mark, and cancels inserts that were never
 * written.
 */
#include "Platform/CoreData/Context.h"

#include <algorithm>

#include "Platform/CoreData/ManagedObject.h"

void Context::setRowId(ManagedObject& object, int64_t rowId) {
    object.rowId_ = rowId;
}

void Context::markDeleted(ManagedObject& object) {
    object.deleted_ = true;
}

bool Context::dropPendingInsert(std::vector<std::shared_ptr<ManagedObject>>& inserted,
                                const ManagedObject& object) {
    // A written object has a row id, so only unwritten ones need the search.
    if (object.rowId() != 0) return false;
    // Compared by address, since unwritten objects all share row id 0.
    auto pending = std::find_if(inserted.begin(), inserted.end(),
                                [&](const auto& candidate) { return candidate.get() == &object; });
    if (pending == inserted.end()) return false;
    // Marked first, since the list may hold the last reference and erasing would then destroy the
    // object.
    markDeleted(**pending);
    inserted.erase(pending);
    return true;
}
