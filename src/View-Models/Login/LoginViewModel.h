#pragma once

#include "View-Models/BaseClass/KAVOViewModel.h"

// The sign-in screen's view model, made with the services object and no parameters.
class LoginViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    std::string className() const override { return "LoginViewModel"; }
};
