/*
 * Stacks an icon, a percentage and a caption on a progress ring. The constructor builds the views
 * before it sets the share, because setPersentage writes to the label and the ring at once. After
 * that setPersentage keeps the number and the arc in step.
 */
#include "Views/CircleContentView.h"

#include <cstdio>

#include "Platform/Foundation/Value.h"

namespace {

std::shared_ptr<UILabel> ringLabel(CGRect frame) {
    auto label = std::make_shared<UILabel>(frame);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setTextColor(UIColor::colorWithRed(23 / 255.0, 175 / 255.0, 132 / 255.0, 1));
    label->setFont(UIFont::systemFontOfSize(15));
    return label;
}

}  // namespace

CircleContentView::CircleContentView(CGRect frame) : UIView(frame) {
    initViews();
    setPersentage(0);
}

void CircleContentView::initViews() {
    CGFloat w = frame().size.width;
    circleView = std::make_shared<CircleView>(CGRect{{0, 0}, {w, w}});
    addSubview(circleView);
    // Centred across the ring: a width of 100 puts the 18-point icon at x 41.
    imageView = std::make_shared<UIImageView>(CGRect{{(w - 18) / 2, 30}, {18, 18}});
    imageView->setContentMode(UIViewContentMode::ScaleAspectFit);
    circleView->addSubview(imageView);
    persentageLabel = ringLabel({{0, 53}, {w, 20}});
    circleView->addSubview(persentageLabel);
    textLabel = ringLabel({{0, 88}, {w, 20}});
    addSubview(textLabel);
}

void CircleContentView::setPersentage(double persentage) {
    persentage_ = persentage;
    char text[32];
    // 0.756 shows as 75%. An int takes at most 11 characters, so the buffer has room to spare.
    std::snprintf(text, sizeof text, "%d%%", Value(persentage * 100).intValue());
    persentageLabel->setText(text);
    circleView->setProgress(static_cast<float>(persentage));
}
