#pragma once

#include <compare>
#include <string>

// The position of a row (or collection item) in a sectioned list: a section and a row within it.
// A plain value ordered by section, then row.
struct NSIndexPath {
    int section = 0;
    int row = 0;

    static NSIndexPath indexPathForRow(int row, int section) { return {section, row}; }
    static NSIndexPath indexPathForItem(int item, int section) { return {section, item}; }
    int item() const { return row; }

    auto operator<=>(const NSIndexPath&) const = default;

    // "section.row", as screen descriptions and logs show it.
    std::string text() const { return std::to_string(section) + "." + std::to_string(row); }
};
