/*
 * Takes the web page's starting request out of the creation parameters.
 */
#include "View-Models/BaseClass/KAVOWebViewModel.h"

KAVOWebViewModel::KAVOWebViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params)
    : KAVOViewModel(creation, std::move(services), std::move(params)) {
    // this-> reaches the stored parameters; the bare name is the constructor's moved-from
    // argument.
    request = this->params()["request"].objectAs<URLRequest>();
}
