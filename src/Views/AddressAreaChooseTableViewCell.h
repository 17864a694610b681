/*
 * A table cell with one public label, which starts without text, so the code that hands out a cell
 * has to write the name on every reuse.
 */
#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableViewCell.h"

// A campus of the campus picker: its name.
class AddressAreaChooseTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "AddressAreaChooseTableViewCell";

    AddressAreaChooseTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier);

    std::shared_ptr<UILabel> addressNameLabel;

    std::string className() const override { return "AddressAreaChooseTableViewCell"; }
};
