#pragma once

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "View-Models/Subscribe/SearchViewModel.h"

// The subscription channel search: it lists the channels an empty keyword finds as soon as it
// has loaded, each row showing the channel's name.
class SearchSubscribeViewController : public KAVOTableViewController {
public:
    explicit SearchSubscribeViewController(std::shared_ptr<SearchViewModel> viewModel)
        : KAVOTableViewController(std::move(viewModel)) {}

    void viewDidLoad() override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;

    std::string className() const override { return "SearchSubscribeViewController"; }
};
