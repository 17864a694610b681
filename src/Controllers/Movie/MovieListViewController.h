#pragma once

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "View-Models/Movie/MovieViewModel.h"

// The video list.
class MovieListViewController : public KAVOTableViewController {
public:
    explicit MovieListViewController(std::shared_ptr<MovieViewModel> viewModel)
        : KAVOTableViewController(std::move(viewModel)) {}

    std::string className() const override { return "MovieListViewController"; }
};
