#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Views/CircleView.h"

// One ring of the class summary: the ring with its icon and percentage inside, the caption below.
class CircleContentView : public UIView {
public:
    explicit CircleContentView(CGRect frame);

    // 0 to 1; the label shows the whole percent, cut toward zero, and 0 for a share whose percent
    // fails Value's check as an int (one made of huge counts).
    void setPersentage(double persentage);
    double persentage() const { return persentage_; }
    void setText(const std::string& text) { textLabel->setText(text); }
    void setImage(UIImagePtr image) { imageView->setImage(std::move(image)); }

    std::shared_ptr<CircleView> circleView;
    std::shared_ptr<UIImageView> imageView;
    std::shared_ptr<UILabel> persentageLabel;
    std::shared_ptr<UILabel> textLabel;

    std::string className() const override { return "CircleContentView"; }

private:
    void initViews();

    double persentage_ = 0;
};
