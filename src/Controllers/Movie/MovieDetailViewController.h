#pragma once

#include "Controllers/BaseClass/KAVOViewController.h"
#include "View-Models/Movie/MovieDetailViewModel.h"

// The video page.
class MovieDetailViewController : public KAVOViewController {
public:
    explicit MovieDetailViewController(std::shared_ptr<MovieDetailViewModel> viewModel)
        : KAVOViewController(std::move(viewModel)) {}

    std::string className() const override { return "MovieDetailViewController"; }
};
