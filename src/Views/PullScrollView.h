#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/UIScrollView.h"
#include "Views/PullAnimationView.h"

// The dimmed panel that drops over a class's materials and holds the summary card. It slides in
// from above with each part of the card springing open, and slides out again when dismissed.
class PullScrollView : public UIScrollView {
public:
    explicit PullScrollView(CGRect frame);

    // Hands the content to the card, which asks for the class's information.
    void setContentModel(std::shared_ptr<MyClassPullContentModel> model);
    void showPullScrollViewInSuperView(const std::shared_ptr<UIView>& view);
    void dismissPullScrollView();

    std::shared_ptr<MyClassPullContentModel> contentModel;
    std::shared_ptr<PullAnimationView> pullView;

    std::string className() const override { return "PullScrollView"; }

private:
    void initViews();
    void showCircleWithCircleView(const std::shared_ptr<UIView>& view);
};
