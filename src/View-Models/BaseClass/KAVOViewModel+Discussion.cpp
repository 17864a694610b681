/*
 * Chooses the page on which an item is discussed and queues its push: the video page when the item
 * converts to a MovieDetailModel, otherwise the comment screen.
 */
#include "Models/Items/MovieDetailModel.h"
#include "View-Models/BaseClass/KAVOViewModel.h"
#include "View-Models/Discuss/DiscussViewModel.h"
#include "View-Models/Movie/MovieDetailViewModel.h"

void KAVOViewModel::openDiscussion(const Value& input) {
    // Other input is dropped without a push.
    if (!input.isDictionary()) return;
    std::shared_ptr<MovieDetailModel> video = MovieDetailModel::withItem(input["dataListModel"]);
    KAVOViewModelPtr page;
    if (video) {
        page = create<MovieDetailViewModel>(
            services_,
            Value::Dictionary{{"movieDetailModel", video}, {"interactiveModel", input["interactiveModel"]}});
    } else {
        // The comment screen gets the input whole, not a rebuilt dictionary.
        page = create<DiscussViewModel>(services_, input);
    }
    // Keeps this view model alive until the push has been asked for.
    auto self = shared_from_this();
    dispatchMain([self, services = services_, page] { services->pushViewModel(page, true); });
}
