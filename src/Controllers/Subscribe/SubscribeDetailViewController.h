#pragma once

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "View-Models/Subscribe/SubscribeDetailViewModel.h"

// The page of one subscription account: its header and its files.
class SubscribeDetailViewController : public KAVOTableViewController {
public:
    explicit SubscribeDetailViewController(std::shared_ptr<SubscribeDetailViewModel> viewModel)
        : KAVOTableViewController(std::move(viewModel)) {}

    std::string className() const override { return "SubscribeDetailViewController"; }
};
