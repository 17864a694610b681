#pragma once

#include <memory>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "Models/Records/AccountRecord.h"
#include "View-Models/Data/DataViewModel.h"

// The resource list: the newest stored rows at once, then the server's first page (for an account
// without a student code, the followed files), pull-down to refresh and load-more at the end.
// Rows show their titles.
class DataListViewController : public KAVOTableViewController {
public:
    explicit DataListViewController(std::shared_ptr<DataViewModel> viewModel);

    std::shared_ptr<DataViewModel> dataViewModel() const {
        return std::static_pointer_cast<DataViewModel>(viewModel());
    }

    void viewDidLoad() override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;

    // The signed-in account as the screen was made.
    AccountRecord::Ptr user;

    std::string className() const override { return "DataListViewController"; }

private:
    void followProgress(Command& command);
};
