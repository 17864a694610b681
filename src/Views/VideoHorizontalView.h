#pragma once

#include <memory>

#include "Views/HorizontalImageButton.h"

// The video page's bar of the comment and the praise button, side by side.
class VideoHorizontalView : public UIView {
public:
    explicit VideoHorizontalView(CGRect frame);

    std::shared_ptr<HorizontalImageButton> commentButton;
    std::shared_ptr<HorizontalImageButton> clickButton;

    std::string className() const override { return "VideoHorizontalView"; }
};
