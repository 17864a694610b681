/*
 * Reads the guide's title and way of leaving from its parameters at construction.
 */
#include "View-Models/GuidePage/GuidePageViewModel.h"

GuidePageViewModel::GuidePageViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params)
    : KAVOViewModel(creation, std::move(services), std::move(params)) {
    // Goes through this->params() because the argument params is already moved from.
    const Value& enablePush = this->params()["enablePushButton"];
    enablePushButton = enablePush.isString() && enablePush.string() == "1";
    title.set(this->params()["title"].string());
}
