#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "View-Models/Subscribe/SubscribeDetailHeaderViewModel.h"

// The head of a channel's page: the channel's icon, name, "粉丝 %@" and its description, which the
// expand button ("xiaRefresh", "shangRefresh" while expanded) asks the page to open or close. The
// page finds the description by kDetailTag and the button by kPullTag.
class SubscribeDetailHeaderView : public UIView {
public:
    static constexpr int kDetailTag = 10000;
    static constexpr int kPullTag = 2000;
    static constexpr CGFloat kCollapsedHeight = 130;

    explicit SubscribeDetailHeaderView(CGRect frame);

    void setHeaderModel(const std::shared_ptr<SubscribeDetailHeaderViewModel>& model);
    void pullBtnAction();
    // The expand button keeps to the lower right corner whatever the header's height.
    void layoutSubviews() override;

    std::shared_ptr<UIImageView> subjectImgView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UILabel> fansLabel;
    std::shared_ptr<UILabel> detailLabel;
    std::shared_ptr<UIButton> pullBtn;
    std::shared_ptr<SubscribeDetailHeaderViewModel> headerModel;
    std::function<void()> pullBlock;

    std::string className() const override { return "SubscribeDetailHeaderView"; }

private:
    void initViews();
};
