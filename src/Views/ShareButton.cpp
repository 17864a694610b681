/*
 * Stacks a picture and a caption inside one button, sized once from the initial frame, and
 * describes the pair as a single line.
 */
#include "Views/ShareButton.h"

ShareButton::ShareButton(CGRect frame) : UIButton(frame) {
    CGFloat w = bounds().size.width;
    // Centres the 40-point picture: in a button 66 points wide it starts at x 13.
    imgView = std::make_shared<UIImageView>(CGRectMake((w - 40) * 0.5, 0, 40, 40));
    addSubview(imgView);
    label = std::make_shared<UILabel>(CGRectMake(0, 45, w, 20));
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextAlignment(NSTextAlignment::Center);
    label->setTextColor(UIColor::lightGrayColor());
    label->setFont(UIFont::systemFontOfSize(13));
    addSubview(label);
}

void ShareButton::setImgName(const std::string& imgName) {
    imgView->setImage(UIImage::imageNamed(imgName));
}

void ShareButton::setLabelText(const std::string& labelText) {
    label->setText(labelText);
}

void ShareButton::describe(ScreenDescription& description) const {
    // The subviews are not described on their own, so the picture's name has to be added here; it
    // is left out while no picture is set.
    std::string line = "button " + quotedForDescription(label->text());
    if (auto image = imgView->image()) line += " image " + quotedForDescription(image->displayName());
    description.addLine(line + stateSuffix());
}
