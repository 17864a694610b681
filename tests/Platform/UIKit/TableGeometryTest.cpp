/*
 * Checks that TableGeometry places headers, rows and footers where a plain walk from the top
 * would. The same sections go to the geometry and to a slow reference that adds up the heights one
 * by one, and both write what they find as strings, so a mismatch is easy to read. The stretches
 * start above the content, move down a point at a time until past its end, and include empty ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/UIKit/TableGeometry.h"

namespace {

// What lies in a stretch, as "h<section>@<top>", "<section>.<row>@<top>" and "f<section>@<top>".
using Placements = std::vector<std::string>;

// The cast drops any fraction; the heights in this test are whole, so no position is blurred.
std::string at(CGFloat top) {
    return "@" + std::to_string(static_cast<int>(top));
}

Placements foundBetween(const TableGeometry& geometry, CGFloat top, CGFloat bottom) {
    Placements found;
    geometry.forEachBetween(
        top, bottom,
        {.header = [&](int s, CGFloat y, CGFloat) { found.push_back("h" + std::to_string(s) + at(y)); },
         .row = [&](const NSIndexPath& p, CGFloat y, CGFloat) { found.push_back(p.text() + at(y)); },
         .footer = [&](int s, CGFloat y, CGFloat) { found.push_back("f" + std::to_string(s) + at(y)); }});
    return found;
}

// The same found by walking every section and row from the top.
Placements walkedBetween(const std::vector<TableGeometry::Section>& sections, CGFloat header, CGFloat top,
                         CGFloat bottom) {
    Placements found;
    auto overlaps = [&](CGFloat y, CGFloat height) {
        // Edges that merely touch do not count, nor does a part of height 0 or an empty stretch: a
        // row from 70 to 114 is not found by a stretch that starts at 114.
        return height > 0 && bottom > top && y < bottom && y + height > top;
    };
    CGFloat y = header;
    for (size_t s = 0; s < sections.size(); ++s) {
        if (overlaps(y, sections[s].header)) found.push_back("h" + std::to_string(s) + at(y));
        y += sections[s].header;
        for (size_t r = 0; r < sections[s].rows.size(); ++r) {
            if (overlaps(y, sections[s].rows[r]))
                found.push_back(NSIndexPath{static_cast<int>(s), static_cast<int>(r)}.text() + at(y));
            y += sections[s].rows[r];
        }
        if (overlaps(y, sections[s].footer)) found.push_back("f" + std::to_string(s) + at(y));
        y += sections[s].footer;
    }
    return found;
}

}  // namespace

TEST(TableGeometryTest, WhatLiesInAnyStretchAndAtAnyPointIsWhatAWalkFromTheTopFinds) {
    const std::vector<TableGeometry::Section> sections{
        {.header = 22, .footer = 10, .rows = {44, 0, 60}}, {.header = 0, .footer = 0, .rows = {}},
        {.header = 22, .footer = 0, .rows = {0, 0}},       {.header = 0, .footer = 30, .rows = {44, 44, 44}},
        {.header = 28, .footer = 28, .rows = {}},
    };
    constexpr CGFloat kTableHeader = 48;
    TableGeometry geometry;
    geometry.setSections(sections);
    CGFloat content = geometry.layOut(kTableHeader, 40);
    EXPECT_EQ(content, 48 + 22 + 10 + 104 + 22 + 30 + 132 + 56 + 40);

    for (CGFloat top = -30; top < content + 30; top += 1) {
        for (CGFloat height : {0.0, 1.0, 22.0, 50.0, 300.0}) {
            EXPECT_EQ(foundBetween(geometry, top, top + height),
                      walkedBetween(sections, kTableHeader, top, top + height))
                << "from " << top << " for " << height;
        }
        auto row = geometry.rowAt(top);
        // A stretch this thin meets just the part that covers `top`. At 114 that is row 0.2, since
        // row 0.0 ends there and row 0.1 has no height.
        auto walked = walkedBetween(sections, kTableHeader, top, top + 1e-9);
        std::string expected;
        for (const auto& placed : walked) {
            // Over a header, a footer or bare space `expected` stays empty, which stands for no
            // row.
            if (placed[0] != 'h' && placed[0] != 'f') expected = placed.substr(0, placed.find('@'));
        }
        EXPECT_EQ(row ? row->text() : "", expected) << "at " << top;
    }
}
