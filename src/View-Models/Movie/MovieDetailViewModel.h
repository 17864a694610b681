#pragma once

#include <memory>

#include "Models/Items/MovieDetailModel.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "View-Models/BaseClass/KAVOViewModel.h"

// The video page, made with {"movieDetailModel": what it plays, "interactiveModel": the counters
// that travel with the item}.
class MovieDetailViewModel : public KAVOViewModel {
public:
    MovieDetailViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params)
        : KAVOViewModel(creation, std::move(services), std::move(params)),
          movieDetailModel(this->params()["movieDetailModel"].objectAs<MovieDetailModel>()),
          interactiveModel(this->params()["interactiveModel"].objectAs<ViewInteractiveModel>()) {}

    std::shared_ptr<MovieDetailModel> movieDetailModel;
    std::shared_ptr<ViewInteractiveModel> interactiveModel;

    std::string className() const override { return "MovieDetailViewModel"; }
};
