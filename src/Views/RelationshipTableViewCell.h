#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableViewCell.h"

// The row of one person (a teacher or a classmate): a round portrait and the name.
class RelationshipTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kIdentifier = "RelationshipTableViewCell";

    RelationshipTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

    // Shows `placeholder` until the portrait has loaded, and for a missing or failed one.
    void show(const std::string& name, const std::string& portraitUrl, const std::string& placeholder);
    void layoutSubviews() override;

    std::shared_ptr<UIImageView> imgView;
    std::shared_ptr<UILabel> nameLabel;

    std::string className() const override { return "RelationshipTableViewCell"; }
};
