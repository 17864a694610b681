#pragma once

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "View-Models/Subscribe/SearchViewModel.h"

// The subscription channel search.
class SearchSubscribeViewController : public KAVOTableViewController {
public:
    explicit SearchSubscribeViewController(std::shared_ptr<SearchViewModel> viewModel)
        : KAVOTableViewController(std::move(viewModel)) {}

    std::string className() const override { return "SearchSubscribeViewController"; }
};
