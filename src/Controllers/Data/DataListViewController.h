#pragma once

#include <memory>

#include "Controllers/BaseClass/StudyListViewController.h"
#include "View-Models/Data/DataViewModel.h"

// The resource list. A tapped row opens in the viewer, audio in the audio page.
class DataListViewController : public StudyListViewController {
public:
    explicit DataListViewController(std::shared_ptr<DataViewModel> viewModel)
        : StudyListViewController(std::move(viewModel)) {}

    std::shared_ptr<DataViewModel> dataViewModel() const {
        return std::static_pointer_cast<DataViewModel>(viewModel());
    }

    void viewWillAppear(bool animated) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    std::string className() const override { return "DataListViewController"; }

protected:
    bool copyCounters(const Value& item, const ViewInteractiveModel& counters) override;
    // Inset 9 points at each side, as the rows' cards are.
    CGRect searchHeaderFrame() const override;
};
