/*
 * Fixes the title and background colours for each state once, at construction, and leaves UIButton
 * to switch them; the border is recoloured separately on each selection change.
 */
#include "Views/RedAndWhiteButton.h"

#include "Categories/ImageUtil.h"

RedAndWhiteButton::RedAndWhiteButton(CGRect frame) : UIButton(frame, UIButtonType::Custom) {
    setTitleColor(UIColor::redColor(), UIControlStateNormal);
    setTitleColor(UIColor::whiteColor(), UIControlStateSelected);
    setBackgroundImage(imageWithColor(UIColor::whiteColor()), UIControlStateNormal);
    setBackgroundImage(imageWithColor(UIColor::redColor()), UIControlStateSelected);
    layer().borderWidth = 1;
    layer().borderColor = UIColor::redColor();
}

void RedAndWhiteButton::setSelected(bool selected) {
    UIButton::setSelected(selected);
    // The layer's border has no per-state value, so it must follow the selection here.
    layer().borderColor = selected ? UIColor::whiteColor() : UIColor::redColor();
}
