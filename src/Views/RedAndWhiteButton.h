#pragma once

#include "Platform/UIKit/UIButton.h"

// A button that reads red on white, and white on red while selected, with a matching border.
class RedAndWhiteButton : public UIButton {
public:
    explicit RedAndWhiteButton(CGRect frame);

    void setSelected(bool selected) override;

    std::string className() const override { return "RedAndWhiteButton"; }
};
