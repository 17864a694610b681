#pragma once

#include <string>

#include "Platform/UIKit/UITableViewCell.h"

// A list row in the value-1 style (title left, detail right), whatever style it is asked for.
class KAVOTableViewCellStyleValue1 : public UITableViewCell {
public:
    KAVOTableViewCellStyleValue1(UITableViewCellStyle style, std::string reuseIdentifier);

    std::string className() const override { return "KAVOTableViewCellStyleValue1"; }
};
