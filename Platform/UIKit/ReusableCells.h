#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UIKit/NSIndexPath.h"

// The bookkeeping that table and collection views share: the cells on screen by index path, and
// the cells kept aside for reuse by identifier.
template <typename Cell>
using ShownCells = std::map<NSIndexPath, std::shared_ptr<Cell>>;
template <typename Cell>
using ReusePool = std::map<std::string, std::vector<std::shared_ptr<Cell>>>;

// The last cell pooled under `identifier`, made ready for reuse; none when the pool has none.
template <typename Cell>
std::shared_ptr<Cell> takeReusableCell(ReusePool<Cell>& pool, const std::string& identifier) {
    auto pooled = pool.find(identifier);
    if (pooled == pool.end() || pooled->second.empty()) return nullptr;
    auto cell = pooled->second.back();
    pooled->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

// Cells without an identifier are never reused.
template <typename Cell>
void poolReusableCell(ReusePool<Cell>& pool, const std::shared_ptr<Cell>& cell) {
    if (!cell->reuseIdentifier().empty()) pool[cell->reuseIdentifier()].push_back(cell);
}

template <typename Cell>
std::optional<NSIndexPath> indexPathOfShownCell(const ShownCells<Cell>& shown, const Cell& cell) {
    for (const auto& [indexPath, candidate] : shown) {
        if (candidate.get() == &cell) return indexPath;
    }
    return std::nullopt;
}

template <typename Cell>
std::shared_ptr<Cell> shownCellAt(const ShownCells<Cell>& shown, const NSIndexPath& indexPath) {
    auto it = shown.find(indexPath);
    return it == shown.end() ? nullptr : it->second;
}

// In index path order.
template <typename Cell>
std::vector<std::shared_ptr<Cell>> shownCellList(const ShownCells<Cell>& shown) {
    std::vector<std::shared_ptr<Cell>> cells;
    for (const auto& [indexPath, cell] : shown) cells.push_back(cell);
    return cells;
}

template <typename Cell>
std::vector<NSIndexPath> shownIndexPaths(const ShownCells<Cell>& shown) {
    std::vector<NSIndexPath> indexPaths;
    for (const auto& [indexPath, cell] : shown) indexPaths.push_back(indexPath);
    return indexPaths;
}

// Takes every cell whose index path `wanted` lacks off the screen list, then hands it to
// `leave(cell, indexPath)`.
template <typename Cell, typename Wanted, typename Leave>
void removeUnwantedCells(ShownCells<Cell>& shown, const Wanted& wanted, Leave leave) {
    for (auto it = shown.begin(); it != shown.end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        auto cell = it->second;
        NSIndexPath indexPath = it->first;
        it = shown.erase(it);
        leave(cell, indexPath);
    }
}
