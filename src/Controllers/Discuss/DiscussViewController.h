#pragma once

#include "Controllers/BaseClass/KAVOViewController.h"
#include "View-Models/Discuss/DiscussViewModel.h"

// The comment screen of one study item.
class DiscussViewController : public KAVOViewController {
public:
    explicit DiscussViewController(std::shared_ptr<DiscussViewModel> viewModel)
        : KAVOViewController(std::move(viewModel)) {}

    std::string className() const override { return "DiscussViewController"; }
};
