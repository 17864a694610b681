#pragma once

#include <memory>

#include "Controllers/BaseClass/StudyListViewController.h"
#include "View-Models/Movie/MovieViewModel.h"

// The video list: class and channel videos with their thumbnails. A tapped row opens the video
// page with the row's model and counters; coming back writes what the page changed into the row.
class MovieListViewController : public StudyListViewController {
public:
    explicit MovieListViewController(std::shared_ptr<MovieViewModel> viewModel)
        : StudyListViewController(std::move(viewModel)) {}

    std::shared_ptr<MovieViewModel> movieViewModel() const {
        return std::static_pointer_cast<MovieViewModel>(viewModel());
    }

    void viewDidAppear(bool animated) override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    std::string className() const override { return "MovieListViewController"; }

protected:
    bool copyCounters(const Value& item, const ViewInteractiveModel& counters) override;
};
