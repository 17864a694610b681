#pragma once

#include <string>

#include "View-Models/BaseClass/KAVOWebViewModel.h"

// A page the app bundle carries, shown without a network: its request is the page's file URL.
class BundlePageViewModel : public KAVOWebViewModel {
public:
    using KAVOWebViewModel::KAVOWebViewModel;

protected:
    // Sets the title and the request for "<page>.html" of the bundle.
    void loadBundlePage(const std::string& pageTitle, const std::string& page);
};

// The frequently asked questions ("常见问题"), pushed from the settings.
class FAQViewModel : public BundlePageViewModel {
public:
    using BundlePageViewModel::BundlePageViewModel;

    std::string className() const override { return "FAQViewModel"; }

protected:
    void initialize() override;
};

// The page about the app ("关于卡沃课"), pushed from the settings.
class AboutViewModel : public BundlePageViewModel {
public:
    using BundlePageViewModel::BundlePageViewModel;

    std::string className() const override { return "AboutViewModel"; }

protected:
    void initialize() override;
};
