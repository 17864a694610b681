#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/CoreData/ManagedObject.h"

// The stored rows of one cache generation that a list has not matched or shown yet, newest
// first, with an index by item id so that a row anywhere in the list is found and taken out in
// constant time. Rows without an id are never found by id.
class StoredGeneration {
public:
    using Row = std::shared_ptr<ManagedObject>;

    StoredGeneration() = default;
    StoredGeneration(std::vector<Row> rows, const std::string& idAttribute);

    bool empty() const { return rows_.empty(); }
    size_t size() const { return rows_.size(); }
    const std::list<Row>& rows() const { return rows_; }
    std::optional<std::string> headId() const { return idOf(*rows_.front()); }

    // The first `count` rows (all when there are fewer), taken out.
    std::vector<Row> takeFront(size_t count);
    // The first row whose item id is `id`, taken out; none when no row has it.
    Row takeById(const std::string& id);

private:
    using Position = std::list<Row>::iterator;

    std::optional<std::string> idOf(const ManagedObject& row) const;
    void forget(Position position);

    std::string idAttribute_;
    std::list<Row> rows_;
    // Positions of the rows of each id, newest first (nearly always one).
    std::unordered_map<std::string, std::vector<Position>> index_;
};
