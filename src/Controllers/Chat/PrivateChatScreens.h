#pragma once

#include "Platform/ChatUI/ChatConversationSettingViewController.h"
#include "Platform/ChatUI/ChatLocationPickerViewController.h"

// The one-to-one chat's settings: the client's, upright only.
class PrivateSettingViewController : public ChatConversationSettingViewController {
public:
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override {
        return UIInterfaceOrientationMaskPortrait;
    }
    std::string className() const override { return "PrivateSettingViewController"; }
};

// The app's location picker: the client's, under a light status bar.
class LocationPickerViewController : public ChatLocationPickerViewController {
public:
    UIStatusBarStyle preferredStatusBarStyle() const override { return UIStatusBarStyle::LightContent; }
    std::string className() const override { return "LocationPickerViewController"; }
};
