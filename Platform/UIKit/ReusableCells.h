#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/UIKit/NSIndexPath.h"

// The bookkeeping that table and collection views share: the cells on screen by index path, and
// the cells a list hands out by reuse identifier.
template <typename Cell>
using ShownCells = std::map<NSIndexPath, std::shared_ptr<Cell>>;

// The cell a list hands out for `identifier`: one its registered factory makes now, from the
// class or layout it was registered with; none when nothing is registered under it. A cell that
// showed another row is never handed out again, since it keeps whatever its last item set
// wherever the next item sets nothing (a button one kind hides, another item's time or id, a
// picture on its way). A cell made afresh is fresh by construction, whatever a row class keeps
// of its own, which no reset before reuse could list; and making one costs less than binding
// it. A cell a list lets go of leaves it at once; its image views give up their loads as they
// leave the window.
template <typename Factories, typename... Made>
auto freshCell(const Factories& factories, const std::string& identifier, Made&&... madeWith)
    -> decltype(factories.begin()->second(std::forward<Made>(madeWith)...)) {
    auto factory = factories.find(identifier);
    if (factory == factories.end()) return nullptr;
    return factory->second(std::forward<Made>(madeWith)...);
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
