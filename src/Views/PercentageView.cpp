/*
 * Spreads a fixed row of captioned rings over the view's width and feeds each its share. The
 * kRings table sets their number and order, and setDatas() matches values to rings by that order.
 */
#include "Views/PercentageView.h"

#include <algorithm>

namespace {

constexpr CGFloat kRingWidth = 100;
constexpr CGFloat kRingHeight = 120;

struct Ring {
    const char* image;
    const char* caption;
};
constexpr Ring kRings[] = {
    {"data_class", "资料查看率"}, {"movie_class", "视频查看率"}, {"test_class", "测试完成率"}};
constexpr size_t kRingCount = std::size(kRings);

}  // namespace

PercentageView::PercentageView(CGRect frame) : UIView(frame) {
    initViews();
}

CGRect PercentageView::ringFrame(size_t index) const {
    // There is one more gap than rings. At width 320 the gap is (320 - 300) / 4 = 5, which puts
    // the rings at x 5, 110 and 215.
    CGFloat gap = (frame().size.width - kRingCount * kRingWidth) / (kRingCount + 1);
    return {{gap + static_cast<CGFloat>(index) * (gap + kRingWidth), 0}, {kRingWidth, kRingHeight}};
}

void PercentageView::initViews() {
    setClipsToBounds(true);
    for (size_t i = 0; i < kRingCount; ++i) {
        auto ring = std::make_shared<CircleContentView>(ringFrame(i));
        ring->setImage(UIImage::imageNamed(kRings[i].image));
        ring->setText(kRings[i].caption);
        addSubview(ring);
        views.push_back(ring);
    }
}

void PercentageView::setDatas(const std::vector<double>& values) {
    // The values are kept uncapped: 1.2 stays 1.2 here while its ring gets 1.
    datas = values;
    // Surplus values are ignored, and rings without a value keep their last share.
    for (size_t i = 0; i < values.size() && i < views.size(); ++i)
        views[i]->setPersentage(std::min(values[i], 1.0));
}

void PercentageView::layoutSubviews() {
    for (size_t i = 0; i < views.size(); ++i) views[i]->setFrame(ringFrame(i));
}
