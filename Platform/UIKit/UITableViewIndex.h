#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/UIKit/UIControl.h"

class UITableView;

// A table's side index: its entries stacked down the right edge of what shows of the list, each
// named by the title it shows ("🔍" for the search entry), so a finger, the terminal's or a
// test's, touches one as on the phone. A touch picks the entry nearest it (tapSectionIndex of the
// table it lies in). The table keeps it in place and in front of its rows; it prints nothing of
// its own, the table's line carries the titles.
class UITableViewIndex : public UIControl {
public:
    static constexpr CGFloat kWidth = 15;
    static constexpr CGFloat kEntryHeight = 14;

    UITableViewIndex();

    // The titles as the table shows them, top to bottom.
    void setTitles(const std::vector<std::string>& titles);
    const std::vector<std::string>& titles() const { return titles_; }
    // Lays the index along the right edge of `shown` (in the table's coordinates), its entries
    // centred between `top` and `bottom` of it.
    void placeIn(CGRect shown, CGFloat top, CGFloat bottom);

    // A touch picks an entry, whatever actions are added.
    bool setsOffActions() const override { return true; }
    void touchesEnded(const std::vector<UITouch>& touches) override;
    void layoutSubviews() override;

    std::string className() const override { return "UITableViewIndex"; }

private:
    // The entry at `y` in the index's own coordinates, the nearest one outside the entries.
    int entryAt(CGFloat y) const;
    CGFloat entryHeight() const;
    CGFloat entriesTop() const;

    std::vector<std::string> titles_;
    // The size the entries were last laid out for.
    std::optional<CGSize> entriesLaidOutFor_;
};
