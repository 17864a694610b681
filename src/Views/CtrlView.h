#pragma once

#include <memory>

#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UISlider.h"

// The video's control bar: play button, progress slider, the current and total time, and the
// full-screen button. Its owner wires the actions.
class CtrlView : public UIView {
public:
    explicit CtrlView(CGRect frame);
    void layoutSubviews() override;

    std::shared_ptr<UIButton> playBtn;
    std::shared_ptr<UISlider> progressSlider;
    std::shared_ptr<UILabel> timeLabel;
    std::shared_ptr<UIButton> scareAction;

    std::string className() const override { return "CtrlView"; }
};
