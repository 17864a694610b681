#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "Platform/UIKit/Geometry.h"
#include "Platform/UIKit/NSIndexPath.h"

// Where a table's section headers, rows and section footers lie down its content, worked out once
// for the heights the table was given, so that what shows in a stretch of the content, and the
// row at a point, are found without walking the rows above them: a scroll through a long list
// costs what it shows, not what it passes.
//
//   geometry.setSections({{.header = 22, .rows = {44, 44}}});
//   geometry.layOut(0, 0);             // content 110 points tall
//   geometry.rowAt(70);                // row 0.1
class TableGeometry {
public:
    struct Section {
        CGFloat header = 0;
        CGFloat footer = 0;
        std::vector<CGFloat> rows;
    };

    // New heights; the positions are worked out at the next layOut.
    void setSections(std::vector<Section> sections);
    // Lays the sections out below a table header `tableHeader` tall, with a table footer
    // `tableFooter` tall after them; only when the heights changed since the last time.
    // Returns the height of the whole content.
    CGFloat layOut(CGFloat tableHeader, CGFloat tableFooter);

    int sectionCount() const { return static_cast<int>(sections_.size()); }
    // 0 for a section the table does not have.
    int rowCount(int section) const;
    int totalRows() const { return totalRows_; }
    bool isValid(const NSIndexPath& indexPath) const;

    // Positions in content coordinates, as of the last layOut; for a section or row the table has.
    CGFloat sectionTop(int section) const { return placed(section).top; }
    CGFloat sectionHeight(int section) const { return placed(section).height; }
    CGFloat headerHeight(int section) const { return placed(section).heights.header; }
    CGFloat footerHeight(int section) const { return placed(section).heights.footer; }
    CGFloat rowTop(const NSIndexPath& indexPath) const;
    CGFloat rowHeight(const NSIndexPath& indexPath) const;

    // Each header, row and footer that overlaps the stretch from `top` down to `bottom`, in the
    // order they lie, with its top and height; headers and footers by their section.
    struct Visitor {
        std::function<void(int section, CGFloat top, CGFloat height)> header;
        std::function<void(const NSIndexPath& indexPath, CGFloat top, CGFloat height)> row;
        std::function<void(int section, CGFloat top, CGFloat height)> footer;
    };
    void forEachBetween(CGFloat top, CGFloat bottom, const Visitor& visit) const;
    // The row whose stretch holds `y`; none over a header, a footer or outside the rows.
    std::optional<NSIndexPath> rowAt(CGFloat y) const;

    // How many rows have been placed or looked at since the geometry was made: what laying out and
    // finding rows has cost, for tests to bound.
    size_t rowsLookedAt() const { return rowsLookedAt_; }

private:
    struct Placed {
        Section heights;
        CGFloat top = 0;
        CGFloat height = 0;
        // The top of each row, and where the rows end.
        std::vector<CGFloat> rowTops;
        CGFloat rowsEnd = 0;
    };

    const Placed& placed(int section) const { return sections_[static_cast<size_t>(section)]; }
    // The first section (at least 0) from which stretches at or below `y` may overlap.
    size_t firstSectionFrom(CGFloat y) const;
    // The first row of `section` that may overlap stretches at or below `y`.
    size_t firstRowFrom(const Placed& section, CGFloat y) const;

    std::vector<Placed> sections_;
    int totalRows_ = 0;
    std::optional<std::pair<CGFloat, CGFloat>> laidOutFor_;
    CGFloat contentHeight_ = 0;
    mutable size_t rowsLookedAt_ = 0;
};
