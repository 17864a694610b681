#pragma once

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "View-Models/Data/DataViewModel.h"

// The resource list.
class DataListViewController : public KAVOTableViewController {
public:
    explicit DataListViewController(std::shared_ptr<DataViewModel> viewModel)
        : KAVOTableViewController(std::move(viewModel)) {}

    std::string className() const override { return "DataListViewController"; }
};
