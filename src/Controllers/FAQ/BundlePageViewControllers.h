#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOWebViewController.h"
#include "View-Models/FAQ/BundlePageViewModels.h"

// The FAQ page, shown at the scale its HTML sets.
class FAQViewController : public KAVOWebViewController {
public:
    explicit FAQViewController(std::shared_ptr<FAQViewModel> viewModel)
        : KAVOWebViewController(std::move(viewModel)) {}

    void viewDidLoad() override;

    std::string className() const override { return "FAQViewController"; }
};

// The about page, scaled to the width of the screen.
class AboutViewController : public KAVOWebViewController {
public:
    explicit AboutViewController(std::shared_ptr<AboutViewModel> viewModel)
        : KAVOWebViewController(std::move(viewModel)) {}

    void viewDidLoad() override;

    std::string className() const override { return "AboutViewController"; }
};
