/*
 * Creates the portrait and name label at fixed frames, fills them through show, and rounds the
 * portrait whenever the row is laid out.
 */
#include "Views/RelationshipTableViewCell.h"

RelationshipTableViewCell::RelationshipTableViewCell(UITableViewCellStyle style,
                                                     const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier),
      imgView(std::make_shared<UIImageView>(CGRect{{15, 16}, {40, 40}})),
      nameLabel(std::make_shared<UILabel>(CGRect{{70, 26}, {200, 20}})) {
    nameLabel->setFont(UIFont::systemFontOfSize(16));
    contentView()->addSubview(imgView);
    contentView()->addSubview(nameLabel);
}

void RelationshipTableViewCell::show(const std::string& name, const std::string& portraitUrl,
                                     const std::string& placeholder) {
    nameLabel->setText(name);
    imgView->setImageWithURL(portraitUrl, UIImage::imageNamed(placeholder));
    setSelectionStyle(UITableViewCellSelectionStyle::None);
}

void RelationshipTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    // Half of the portrait's 40-point side, which turns the square into a circle; without the
    // clipping below, the picture would still draw its square corners.
    imgView->layer().cornerRadius = 20;
    imgView->setClipsToBounds(true);
}
