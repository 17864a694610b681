#pragma once

#include "View-Models/BaseClass/KAVOViewModel.h"

// The first-run guide pages' view model. {"enablePushButton": "1"} (at launch) makes leaving the
// guide lead to the sign-in screen; without it leaving closes the presented guide. "title" gives
// the title.
class GuidePageViewModel : public KAVOViewModel {
public:
    GuidePageViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params);

    bool enablePushButton = false;

    std::string className() const override { return "GuidePageViewModel"; }
};
