#pragma once

#include "View-Models/BaseClass/KAVOViewModel.h"

// The home screen's view model. At launch it is made with the text "1", which asks for an
// automatic sign-in; elsewhere with no parameters.
class HomePageViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    std::string className() const override { return "HomePageViewModel"; }
};
