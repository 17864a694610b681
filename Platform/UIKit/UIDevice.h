#pragma once

#include <string>

#include "Platform/UIKit/UIViewController.h"

// The device: how it is held. Setting the orientation (the setter screens reach by the name
// "setOrientation:") turns the screen as a person turning the phone would: the screen's bounds
// take the new shape and the visible screen, when it agrees to turn to that orientation, is told
// through willAnimateRotationToInterfaceOrientation. Each setting is recorded in CallRecorder
// (component "UIDevice").
class UIDevice {
public:
    static UIDevice& currentDevice();

    UIInterfaceOrientation orientation() const { return orientation_; }
    bool respondsToSelector(const std::string& selector) const { return selector == "setOrientation:"; }
    void setOrientation(int orientation);

    // Portrait again, with the screen's shape.
    void reset();

private:
    UIDevice() = default;

    UIInterfaceOrientation orientation_ = UIInterfaceOrientationPortrait;
};
