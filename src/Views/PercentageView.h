#pragma once

#include <memory>
#include <vector>

#include "Views/CircleContentView.h"

// The class summary's three rings side by side (documents read, videos watched, tests
// completed), 100 points wide each with equal gaps around them.
class PercentageView : public UIView {
public:
    explicit PercentageView(CGRect frame);

    // One share per ring; above 1 shows as 1, below 0 as it is.
    void setDatas(const std::vector<double>& datas);
    void layoutSubviews() override;

    std::vector<std::shared_ptr<CircleContentView>> views;
    std::vector<double> datas;

    std::string className() const override { return "PercentageView"; }

private:
    void initViews();
    CGRect ringFrame(size_t index) const;
};
