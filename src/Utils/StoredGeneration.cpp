/*
 * Keeps the rows in a list and, for rows with an id, their list positions in a map. Both ways of
 * taking a row out end in forget, which keeps the two in step. The stored positions rely on
 * std::list, where erasing one row leaves the iterators to the others valid.
 */
#include "Utils/StoredGeneration.h"

StoredGeneration::StoredGeneration(std::vector<Row> rows, const std::string& idAttribute)
    : idAttribute_(idAttribute) {
    index_.reserve(rows.size());
    for (Row& row : rows) {
        auto position = rows_.insert(rows_.end(), std::move(row));
        if (auto id = idOf(**position)) index_[*id].push_back(position);
    }
}

std::optional<std::string> StoredGeneration::idOf(const ManagedObject& row) const {
    Value id = row.valueForKey(idAttribute_);
    if (id.isNull()) return std::nullopt;
    return id.string();
}

std::vector<StoredGeneration::Row> StoredGeneration::takeFront(size_t count) {
    std::vector<Row> taken;
    while (taken.size() < count && !rows_.empty()) {
        taken.push_back(rows_.front());
        forget(rows_.begin());
    }
    return taken;
}

StoredGeneration::Row StoredGeneration::takeById(const std::string& id) {
    auto found = index_.find(id);
    if (found == index_.end()) return nullptr;
    Row row = *found->second.front();
    // The position is passed by value, since forget erases this very element from the vector.
    forget(found->second.front());
    return row;
}

void StoredGeneration::forget(Position position) {
    // The index entry goes before the row, because the id is read through the position. That id
    // must still be the one the row was indexed under.
    if (auto id = idOf(**position)) {
        auto found = index_.find(*id);
        if (found != index_.end()) {
            std::erase(found->second, position);
            // No empty vector stays behind, so takeById may call front() on whatever it finds.
            if (found->second.empty()) index_.erase(found);
        }
    }
    rows_.erase(position);
}
