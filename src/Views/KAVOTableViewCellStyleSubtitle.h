#pragma once

#include <string>

#include "Platform/UIKit/UITableViewCell.h"

// A list row in the subtitle style, whatever style it is asked for, laid out with a round
// 70-point picture on the left and the two texts beside it.
class KAVOTableViewCellStyleSubtitle : public UITableViewCell {
public:
    KAVOTableViewCellStyleSubtitle(UITableViewCellStyle style, std::string reuseIdentifier);

    void layoutSubviews() override;

    std::string className() const override { return "KAVOTableViewCellStyleSubtitle"; }
};
