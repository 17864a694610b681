/*
 * Turns section heights into running top positions, then answers questions about them by binary
 * search. setSections stores heights and drops the old layout, layOut fills in the positions, and
 * the lookups rely on those, so layOut has to run after each setSections. Tops never decrease as
 * long as heights are not negative, which the searches need.
 */
#include "Platform/UIKit/TableGeometry.h"

#include <algorithm>

namespace {

bool overlaps(CGFloat itemTop, CGFloat height, CGFloat top, CGFloat bottom) {
    // Touching edges do not overlap: a row from 22 to 66 is outside a stretch starting at 66.
    // Items without height never count.
    return height > 0 && bottom > top && itemTop < bottom && itemTop + height > top;
}

}  // namespace

void TableGeometry::setSections(std::vector<Section> sections) {
    sections_.clear();
    sections_.reserve(sections.size());
    totalRows_ = 0;
    for (auto& heights : sections) {
        totalRows_ += static_cast<int>(heights.rows.size());
        sections_.push_back(Placed{.heights = std::move(heights)});
    }
    // Forces the next layOut to run even when the table header and footer are unchanged.
    laidOutFor_.reset();
}

CGFloat TableGeometry::layOut(CGFloat tableHeader, CGFloat tableFooter) {
    if (laidOutFor_ == std::pair{tableHeader, tableFooter}) return contentHeight_;
    CGFloat y = tableHeader;
    for (auto& section : sections_) {
        section.top = y;
        section.height = section.heights.header + section.heights.footer;
        // Header and footer are added together before the rows, so y is right only once the row
        // loop ends; rows are placed with rowY instead. With a header of 22 and two rows of 44
        // below no table header, the row tops are 22 and 66, and rowsEnd and y are both 110.
        y += section.heights.header + section.heights.footer;
        section.rowTops.clear();
        section.rowTops.reserve(section.heights.rows.size());
        CGFloat rowY = section.top + section.heights.header;
        for (CGFloat height : section.heights.rows) {
            section.rowTops.push_back(rowY);
            rowY += height;
            section.height += height;
            y += height;
        }
        section.rowsEnd = rowY;
        rowsLookedAt_ += section.heights.rows.size();
    }
    contentHeight_ = y + tableFooter;
    laidOutFor_ = std::pair{tableHeader, tableFooter};
    return contentHeight_;
}

int TableGeometry::rowCount(int section) const {
    if (section < 0 || section >= sectionCount()) return 0;
    return static_cast<int>(placed(section).heights.rows.size());
}

bool TableGeometry::isValid(const NSIndexPath& indexPath) const {
    // An unknown section has a row count of 0, so this rejects it too.
    return indexPath.row >= 0 && indexPath.row < rowCount(indexPath.section);
}

CGFloat TableGeometry::rowTop(const NSIndexPath& indexPath) const {
    // Nothing is checked here: the path must be valid, and rowTops is empty until layOut has run.
    return placed(indexPath.section).rowTops[static_cast<size_t>(indexPath.row)];
}

CGFloat TableGeometry::rowHeight(const NSIndexPath& indexPath) const {
    return placed(indexPath.section).heights.rows[static_cast<size_t>(indexPath.row)];
}

size_t TableGeometry::firstSectionFrom(CGFloat y) const {
    // Finds the last section starting at or above y, or section 0 when y lies above them all. With
    // tops 0 and 110, y = 70 gives section 0 and y = 110 gives section 1.
    auto after = std::upper_bound(sections_.begin(), sections_.end(), y,
                                  [](CGFloat at, const Placed& section) { return at < section.top; });
    return after == sections_.begin() ? 0 : static_cast<size_t>(after - sections_.begin()) - 1;
}

size_t TableGeometry::firstRowFrom(const Placed& section, CGFloat y) const {
    auto after = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), y);
    return after == section.rowTops.begin() ? 0 : static_cast<size_t>(after - section.rowTops.begin()) - 1;
}

void TableGeometry::forEachBetween(CGFloat top, CGFloat bottom, const Visitor& visit) const {
    // The first section found may end above the stretch, so each header, row and footer is still
    // tested for overlap.
    for (size_t s = firstSectionFrom(top); s < sections_.size() && sections_[s].top < bottom; ++s) {
        const Placed& section = sections_[s];
        int index = static_cast<int>(s);
        if (overlaps(section.top, section.heights.header, top, bottom))
            visit.header(index, section.top, section.heights.header);
        for (size_t r = firstRowFrom(section, top); r < section.rowTops.size() && section.rowTops[r] < bottom;
             ++r) {
            ++rowsLookedAt_;
            CGFloat height = section.heights.rows[r];
            if (overlaps(section.rowTops[r], height, top, bottom))
                visit.row(NSIndexPath{index, static_cast<int>(r)}, section.rowTops[r], height);
        }
        if (overlaps(section.rowsEnd, section.heights.footer, top, bottom))
            visit.footer(index, section.rowsEnd, section.heights.footer);
    }
}

std::optional<NSIndexPath> TableGeometry::rowAt(CGFloat y) const {
    if (sections_.empty()) return std::nullopt;
    size_t s = firstSectionFrom(y);
    const Placed& section = sections_[s];
    // Also keeps the index below within bounds, since firstRowFrom returns 0 for a section without
    // rows.
    if (section.rowTops.empty()) return std::nullopt;
    size_t r = firstRowFrom(section, y);
    ++rowsLookedAt_;
    // The first test rejects a point over the section header, the second one over the footer. With
    // row tops 22 and 66 and heights of 44, y = 70 gives row 1, while 10 and 110 give none.
    if (y < section.rowTops[r] || y >= section.rowTops[r] + section.heights.rows[r]) return std::nullopt;
    return NSIndexPath{static_cast<int>(s), static_cast<int>(r)};
}
