#pragma once

#include <string>

#include "View-Models/BaseClass/KAVOTableViewModel.h"

// The school's other apps ("我的应用"), pushed from the user centre: one row per app, each
// opened when installed and offered in the store otherwise. The list comes with the bundle
// ("KAVOSiblingApps": name, icon image, URL scheme and store page of each app).
class MyAppStoreViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;

    // Sections of entries {"appName", "appSize", "appVersion", "appImage", "downloadURL",
    // "agreement", "install"}; whether an app is installed is decided here, once.
    KAVOSections dataList;

    // Whether an app that answers the URL scheme is installed.
    static bool isInstallThisApp(const std::string& scheme);

    std::string className() const override { return "MyAppStoreViewModel"; }

protected:
    void initialize() override;
};
